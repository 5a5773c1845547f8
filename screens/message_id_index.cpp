#include "screens/message_id_index.h"

#include "screens/vyx_language_file.h"

#include <functional>

namespace {

// Shorter tables are scanned: building slots would cost more than it saves.
constexpr size_t kScannedMessages = 32;

size_t IdHash(std::string_view id)
{
    return std::hash<std::string_view>()(id);
}

} // namespace

int CMessageIdIndex::FindPosition(const Messages& messages, std::string_view id)
{
    if (messages.size() < kScannedMessages) {
        for (size_t i = 0; i < messages.size(); ++i) {
            if (messages[i].m_strID == id)
                return static_cast<int>(i);
        }
        return -1;
    }
    if (m_nIndexed != messages.size())
        Rebuild(messages);
    const size_t mask = m_aSlots.size() - 1;
    size_t slot = IdHash(id) & mask;
    for (; m_aSlots[slot] >= 0; slot = (slot + 1) & mask) {
        if (messages[static_cast<size_t>(m_aSlots[slot])].m_strID == id)
            return m_aSlots[slot];
    }
    m_nMissedSlot = slot;
    return -1;
}

// The appended id goes where the search for it stopped, without hashing it again.
void CMessageIdIndex::Appended(const Messages& messages)
{
    if (m_aSlots.empty() || m_nIndexed + 1 != messages.size() || 4 * messages.size() > 3 * m_aSlots.size())
        return; // found out of step or too full: the next Find builds the slots again
    m_aSlots[m_nMissedSlot] = static_cast<int>(messages.size() - 1);
    ++m_nIndexed;
}

// Keeps the first message of each id, as a scan from the front finds it.
void CMessageIdIndex::Insert(const Messages& messages, int position)
{
    const std::string_view id = messages[static_cast<size_t>(position)].m_strID;
    const size_t mask = m_aSlots.size() - 1;
    size_t slot = IdHash(id) & mask;
    for (; m_aSlots[slot] >= 0; slot = (slot + 1) & mask) {
        if (messages[static_cast<size_t>(m_aSlots[slot])].m_strID == id)
            return;
    }
    m_aSlots[slot] = position;
}

void CMessageIdIndex::Rebuild(const Messages& messages)
{
    size_t nSlots = 64;
    while (nSlots < 2 * messages.size())
        nSlots *= 2;
    m_aSlots.assign(nSlots, -1);
    for (size_t i = 0; i < messages.size(); ++i)
        Insert(messages, static_cast<int>(i));
    m_nIndexed = messages.size();
}
