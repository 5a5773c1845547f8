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

const CVYXMessageID* CMessageIdIndex::Find(const Messages& messages, std::string_view id)
{
    if (messages.size() < kScannedMessages) {
        for (const auto& message : messages) {
            if (message->m_strID == id)
                return message.get();
        }
        return nullptr;
    }
    if (m_nIndexed != messages.size())
        Rebuild(messages);
    const size_t mask = m_aSlots.size() - 1;
    for (size_t slot = IdHash(id) & mask; m_aSlots[slot]; slot = (slot + 1) & mask) {
        if (m_aSlots[slot]->m_strID == id)
            return m_aSlots[slot];
    }
    return nullptr;
}

void CMessageIdIndex::Appended(const Messages& messages)
{
    if (m_aSlots.empty() || m_nIndexed + 1 != messages.size() || 4 * messages.size() > 3 * m_aSlots.size())
        return; // found out of step or too full: the next Find builds the slots again
    Insert(messages.back().get());
    ++m_nIndexed;
}

// Keeps the first message of each id, as a scan from the front finds it.
bool CMessageIdIndex::Insert(const CVYXMessageID* message)
{
    const size_t mask = m_aSlots.size() - 1;
    size_t slot = IdHash(message->m_strID) & mask;
    for (; m_aSlots[slot]; slot = (slot + 1) & mask) {
        if (m_aSlots[slot]->m_strID == message->m_strID)
            return false;
    }
    m_aSlots[slot] = message;
    return true;
}

void CMessageIdIndex::Rebuild(const Messages& messages)
{
    size_t nSlots = 64;
    while (nSlots < 2 * messages.size())
        nSlots *= 2;
    m_aSlots.assign(nSlots, nullptr);
    for (const auto& message : messages)
        Insert(message.get());
    m_nIndexed = messages.size();
}
