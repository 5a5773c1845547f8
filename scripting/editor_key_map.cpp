/*
 * Keeps the editor's hot keys as an ordered list of command and stroke pairs, and converts that
 * list to and from a binary block for storage. A command may have several strokes, while Bind
 * gives a stroke to one command by removing it elsewhere first. The defaults come in two steps:
 * the built-in table, then the program's changes on top.
 */
#include "scripting/editor_key_map.h"

#include "scripting/le_bytes.h"

#include <algorithm>

namespace {

// Windows virtual-key codes. Letter keys use their upper-case character, which has the same value.
constexpr uint32_t kVkBack = 0x08;
constexpr uint32_t kVkSpace = 0x20;
constexpr uint32_t kVkInsert = 0x2D;
constexpr uint32_t kVkDelete = 0x2E;
constexpr uint32_t kVkF2 = 0x71;
constexpr uint32_t kVkF3 = 0x72;

SHotKey Key(uint8_t modifiers, uint32_t key)
{
    SHotKey hotKey;
    hotKey.m_nModifiers = modifiers;
    hotKey.m_nKey = key;
    return hotKey;
}

struct SDefault {
    uint32_t command;
    uint8_t modifiers;
    uint32_t key;
};

// The editor's own table before the program adjusts it.
constexpr SDefault kDefaults[] = {
    {129, SHotKey::kCtrl, 'Z'},
    {129, SHotKey::kAlt, kVkBack},
    {139, SHotKey::kCtrl, 'Y'},
    {197, SHotKey::kCtrl, 'X'},
    {197, SHotKey::kShift, kVkDelete},
    {198, SHotKey::kCtrl, 'C'},
    {198, SHotKey::kCtrl, kVkInsert},
    {140, SHotKey::kCtrl, 'V'},
    {140, SHotKey::kShift, kVkInsert},
    {137, SHotKey::kCtrl | SHotKey::kShift, 'A'},
    {178, SHotKey::kCtrl, 'F'},
    {169, SHotKey::kCtrl, 'H'},
    {177, 0, kVkF3},
    {204, SHotKey::kCtrl, kVkF2},
    {206, 0, kVkF2},
    {205, SHotKey::kShift, kVkF2},
    {195, 0, kVkDelete},
    {213, SHotKey::kCtrl | SHotKey::kShift, 'R'},
    {214, SHotKey::kCtrl | SHotKey::kShift, 'P'},
    {185, SHotKey::kCtrl | SHotKey::kAlt, 'T'},
    {242, SHotKey::kCtrl, kVkSpace},
};

} // namespace

// Four little-endian 32-bit values, 16 bytes in all: modifiers at 0, key at 4, then the second
// stroke's at 8 and 12. FromRecord reads the same offsets.
std::string SHotKey::ToRecord() const
{
    std::string record;
    AppendLe32(record, m_nModifiers);
    AppendLe32(record, m_nKey);
    AppendLe32(record, m_nModifiers2);
    AppendLe32(record, m_nKey2);
    return record;
}

bool SHotKey::FromRecord(std::string_view record, SHotKey& key)
{
    if (record.size() != kRecordSize)
        return false;
    const uint32_t modifiers = ReadLe32(record, 0);
    const uint32_t modifiers2 = ReadLe32(record, 8);
    // Checked before narrowing to a byte, since 256 would otherwise turn into 0 and pass. Nothing
    // has been written to key yet, so a refused record leaves it unchanged.
    if (modifiers > 7 || modifiers2 > 7)
        return false;
    key.m_nModifiers = static_cast<uint8_t>(modifiers);
    key.m_nKey = ReadLe32(record, 4);
    key.m_nModifiers2 = static_cast<uint8_t>(modifiers2);
    key.m_nKey2 = ReadLe32(record, 12);
    return true;
}

CEditorKeyMap::CEditorKeyMap()
{
    ResetToDefaults();
}

void CEditorKeyMap::ResetToDefaults()
{
    m_aBindings.clear();
    for (const SDefault& entry : kDefaults)
        m_aBindings.emplace_back(entry.command, Key(entry.modifiers, entry.key));
}

// Expects the built-in table to be in place, as it is after ResetToDefaults. It replaces the first
// stroke of kSelectAll with Ctrl+A and adds the other strokes; bindings it does not mention stay.
void CEditorKeyMap::ApplyProgramDefaults()
{
    const std::vector<SHotKey> selectAll = GetHotKeys(kSelectAll);
    if (!selectAll.empty())
        Unbind(selectAll.front());
    Unbind(Key(SHotKey::kCtrl, 'A'));
    Bind(Key(SHotKey::kCtrl, 'A'), kSelectAll);
    Bind(Key(SHotKey::kCtrl, 'Z'), kUndo);
    Bind(Key(SHotKey::kCtrl | SHotKey::kShift, kVkSpace), kShowCallTip);
    Bind(Key(SHotKey::kCtrl | SHotKey::kShift, 'F'), kFindIncremental);
}

std::vector<SHotKey> CEditorKeyMap::GetHotKeys(uint32_t command) const
{
    std::vector<SHotKey> keys;
    for (const auto& [bound, key] : m_aBindings) {
        if (bound == command)
            keys.push_back(key);
    }
    return keys;
}

// Removing the stroke first keeps FindCommand unambiguous, because that returns the first match in
// the list.
void CEditorKeyMap::Bind(const SHotKey& key, uint32_t command)
{
    Unbind(key);
    m_aBindings.emplace_back(command, key);
}

void CEditorKeyMap::Unbind(const SHotKey& key)
{
    std::erase_if(m_aBindings, [&](const auto& binding) { return binding.second == key; });
}

// Compares the whole hot key, both strokes included. 0 means that the stroke is free.
uint32_t CEditorKeyMap::FindCommand(const SHotKey& key) const
{
    auto found = std::find_if(m_aBindings.begin(), m_aBindings.end(),
                              [&](const auto& binding) { return binding.second == key; });
    return found == m_aBindings.end() ? 0 : found->first;
}

// A 32-bit count, then 20 bytes per binding: the command and its 16-byte record. The 21 built-in
// bindings take 4 + 21 * 20 = 424 bytes.
std::string CEditorKeyMap::GetBlock() const
{
    std::string block;
    AppendLe32(block, static_cast<uint32_t>(m_aBindings.size()));
    for (const auto& [command, key] : m_aBindings) {
        AppendLe32(block, command);
        block += key.ToRecord();
    }
    return block;
}

bool CEditorKeyMap::SetBlock(std::string_view block)
{
    constexpr size_t kEntrySize = 4 + SHotKey::kRecordSize;
    if (block.size() < 4)
        return false;
    const uint32_t count = ReadLe32(block, 0);
    // The size must fit the count exactly: two bindings need 44 bytes. Dividing the size avoids
    // the overflow that multiplying a huge count could cause. A block with count 0 is accepted and
    // clears the map.
    if ((block.size() - 4) % kEntrySize != 0 || (block.size() - 4) / kEntrySize != count)
        return false;
    // Entries are collected aside and moved in only when all have passed, so one bad entry leaves
    // the current bindings untouched.
    std::vector<std::pair<uint32_t, SHotKey>> bindings;
    for (size_t offset = 4; offset < block.size(); offset += kEntrySize) {
        SHotKey key;
        if (!SHotKey::FromRecord(block.substr(offset + 4, SHotKey::kRecordSize), key) ||
            key.m_nKey == 0)
            return false;
        bindings.emplace_back(ReadLe32(block, offset), key);
    }
    m_aBindings = std::move(bindings);
    return true;
}
