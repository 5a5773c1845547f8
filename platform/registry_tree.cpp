/*
 * Stores a registry tree as flat records that refer to each other by number and to their bytes by
 * offset. AddSubKey finds or makes keys through the hash index, and SetValue chains values to
 * their key. Freeze then lays out the order arrays that GetSubKey, GetValue and FindValue read, so
 * it must run after building and before those calls; FindSubKey needs only the index. Mounts and
 * links are merely recorded here and followed by the node classes.
 */
#include "platform/registry_tree.h"

#include "platform/ansi_text.h"

#include <cstring>
#include <stdexcept>

namespace {

// Must be a power of two: slots are taken with size - 1 as a mask, and GrowIndex only doubles it.
constexpr size_t kFirstIndexSize = 64;

} // namespace

CRegistryTree::CRegistryTree(std::string text) : m_Text(std::move(text))
{
    // Key 0 is the root, with no name, parent or values yet; it is never entered in the index.
    m_Keys.push_back({0, 0, kNone, 0, 0, kNone, 0, 0});
}

std::string_view CRegistryTree::Rewrite(size_t at, std::string_view bytes)
{
    // Subtracting rather than adding keeps a huge size from wrapping past the check.
    if (at > m_Text.size() || bytes.size() > m_Text.size() - at)
        throw std::out_of_range("registry text rewritten past its end");
    // memmove, as bytes may themselves lie in the text and overlap their new place.
    if (!bytes.empty())
        std::memmove(m_Text.data() + at, bytes.data(), bytes.size());
    return std::string_view(m_Text).substr(at, bytes.size());
}

uint32_t CRegistryTree::Place(std::string_view bytes)
{
    const char* text = m_Text.data();
    if (bytes.data() >= text && bytes.data() + bytes.size() <= text + m_Text.size())
        return static_cast<uint32_t>(bytes.data() - text);
    // Copies are numbered on from the end of the text: with 100 bytes of text and 20 in m_Extra
    // the next gets offset 120, which Span turns back into 20. Both together must fit 32 bits.
    const size_t offset = m_Text.size() + m_Extra.size();
    m_Extra += bytes;
    return static_cast<uint32_t>(offset);
}

std::string_view CRegistryTree::Span(uint32_t offset, uint32_t size) const
{
    if (offset < m_Text.size())
        return std::string_view(m_Text).substr(offset, size);
    return std::string_view(m_Extra).substr(offset - m_Text.size(), size);
}

void CRegistryTree::SetRootName(std::string_view name)
{
    m_Keys[kRoot].m_nName = Place(name);
    m_Keys[kRoot].m_nNameSize = static_cast<uint32_t>(name.size());
}

size_t CRegistryTree::HashOf(uint32_t parent, std::string_view name)
{
    // FNV-1a over the parent's number and the folded name.
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (int shift = 0; shift < 32; shift += 8)
        mix(static_cast<unsigned char>(parent >> shift));
    // Folded so that names AnsiEqualNoCase takes as equal start at the same slot.
    for (char c : name)
        mix(static_cast<unsigned char>(AnsiToLower(c)));
    return static_cast<size_t>(hash);
}

size_t CRegistryTree::SlotOf(uint32_t parent, std::string_view name) const
{
    // Needs an index with at least one empty slot, or the search for a missing name would not end.
    const size_t mask = m_Index.size() - 1;
    for (size_t slot = HashOf(parent, name) & mask;; slot = (slot + 1) & mask) {
        const uint32_t key = m_Index[slot];
        if (key == kNone || (m_Keys[key].m_nParent == parent && AnsiEqualNoCase(GetName(key), name)))
            return slot;
    }
}

void CRegistryTree::GrowIndex()
{
    std::vector<uint32_t> grown(m_Index.empty() ? kFirstIndexSize : m_Index.size() * 2, kNone);
    const size_t mask = grown.size() - 1;
    for (uint32_t key = 1; key < m_Keys.size(); ++key) {
        // The slot depends on the mask, so each key is placed anew; the keys are distinct, so no
        // names are compared.
        size_t slot = HashOf(m_Keys[key].m_nParent, GetName(key)) & mask;
        while (grown[slot] != kNone)
            slot = (slot + 1) & mask;
        grown[slot] = key;
    }
    m_Index = std::move(grown);
}

uint32_t CRegistryTree::AddSubKey(uint32_t parent, std::string_view name)
{
    // At most three quarters full, so a search ends soon at an empty slot.
    if (m_Keys.size() * 4 > m_Index.size() * 3)
        GrowIndex();
    // Looked up after growing, which moves the slots.
    const size_t slot = SlotOf(parent, name);
    if (m_Index[slot] != kNone)
        return m_Index[slot];
    const auto key = static_cast<uint32_t>(m_Keys.size());
    m_Keys.push_back({Place(name), static_cast<uint32_t>(name.size()), parent, 0, 0, kNone, 0, 0});
    ++m_Keys[parent].m_nSubKeyCount;
    m_Index[slot] = key;
    return key;
}

void CRegistryTree::SetValue(uint32_t key, std::string_view name, uint32_t type, std::string_view data)
{
    for (uint32_t value = m_Keys[key].m_nNewestValue; value != kNone; value = m_Values[value].m_nOlder) {
        SValue& record = m_Values[value];
        if (AnsiEqualNoCase(Span(record.m_nName, record.m_nNameSize), name)) {
            record.m_nType = type;
            // Only the record changes, so the value keeps its place in the order; its former bytes
            // stay in the buffer.
            record.m_nData = Place(data);
            record.m_nDataSize = static_cast<uint32_t>(data.size());
            return;
        }
    }
    const auto value = static_cast<uint32_t>(m_Values.size());
    m_Values.push_back({Place(name), static_cast<uint32_t>(name.size()), Place(data),
                        static_cast<uint32_t>(data.size()), type, m_Keys[key].m_nNewestValue});
    m_Keys[key].m_nNewestValue = value;
    ++m_Keys[key].m_nValueCount;
}

void CRegistryTree::SetLinkTarget(uint32_t key, std::string target)
{
    m_LinkTargets[key] = std::move(target);
}

void CRegistryTree::Mount(std::shared_ptr<const CRegistryTree> tree)
{
    // Nodes reaching this key continue in the other tree, so a key already there has its own
    // values and sub keys hidden.
    const uint32_t key = AddSubKey(kRoot, tree->GetName(kRoot));
    m_Mounts[key] = std::move(tree);
}

void CRegistryTree::Freeze()
{
    // Sub keys were made in the order they were added, so placing each after its parent's
    // earlier ones keeps that order.
    uint32_t next = 0;
    for (SKey& key : m_Keys) {
        // Each key gets a run as long as its sub key count. The count restarts at zero as the
        // write position below and ends at its old value, so Freeze can run again. With A (1), A\C
        // (2) and B (3) the root's run starts at 0 and A's at 2, giving the order 1, 3, 2.
        key.m_nSubKeyBegin = next;
        next += key.m_nSubKeyCount;
        key.m_nSubKeyCount = 0;
    }
    m_SubKeyOrder.assign(next, kNone);
    for (uint32_t key = 1; key < m_Keys.size(); ++key) {
        SKey& parent = m_Keys[m_Keys[key].m_nParent];
        m_SubKeyOrder[parent.m_nSubKeyBegin + parent.m_nSubKeyCount++] = key;
    }
    m_ValueOrder.assign(m_Values.size(), kNone);
    next = 0;
    for (SKey& key : m_Keys) {
        key.m_nValueBegin = next;
        next += key.m_nValueCount;
        // The chain runs newest first, so the run is filled from its end: three values in a run
        // starting at 5 go to 7, 6 and 5.
        uint32_t place = next;
        for (uint32_t value = key.m_nNewestValue; value != kNone; value = m_Values[value].m_nOlder)
            m_ValueOrder[--place] = value;
    }
}

std::string_view CRegistryTree::GetName(uint32_t key) const
{
    return Span(m_Keys[key].m_nName, m_Keys[key].m_nNameSize);
}

uint32_t CRegistryTree::GetSubKey(uint32_t key, size_t index) const
{
    return m_SubKeyOrder[m_Keys[key].m_nSubKeyBegin + index];
}

uint32_t CRegistryTree::FindSubKey(uint32_t key, std::string_view name) const
{
    return m_Index.empty() ? kNone : m_Index[SlotOf(key, name)];
}

SRegistryValue CRegistryTree::ValueAt(uint32_t value) const
{
    const SValue& record = m_Values[value];
    return {Span(record.m_nName, record.m_nNameSize), record.m_nType, Span(record.m_nData, record.m_nDataSize)};
}

SRegistryValue CRegistryTree::GetValue(uint32_t key, size_t index) const
{
    return ValueAt(m_ValueOrder[m_Keys[key].m_nValueBegin + index]);
}

std::optional<SRegistryValue> CRegistryTree::FindValue(uint32_t key, std::string_view name) const
{
    for (size_t i = 0; i < GetValueCount(key); ++i) {
        const SRegistryValue value = GetValue(key, i);
        if (AnsiEqualNoCase(value.m_strName, name))
            return value;
    }
    return std::nullopt;
}

std::string_view CRegistryTree::GetLinkTarget(uint32_t key) const
{
    // Asked for each key on a path; a tree without links answers without a lookup.
    if (m_LinkTargets.empty())
        return {};
    const auto found = m_LinkTargets.find(key);
    return found == m_LinkTargets.end() ? std::string_view() : std::string_view(found->second);
}

const CRegistryTree* CRegistryTree::GetMounted(uint32_t key) const
{
    if (m_Mounts.empty())
        return nullptr;
    const auto found = m_Mounts.find(key);
    return found == m_Mounts.end() ? nullptr : found->second.get();
}
