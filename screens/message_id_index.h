#pragma once
// The messages of one language table by id, for a run of many lookups and appends on a table of
// many messages (AddStringIDs on an edit-fields screen asks for 160 ids; a save's plan looks up
// every id it prunes and adds back): each lookup then reads one or two messages instead of the
// whole table. It follows the table only through Find and Appended, so it lives no longer than
// such a run.
#include "screens/vyx_language_file.h"

#include <string_view>
#include <vector>

class CMessageIdIndex {
public:
    using Messages = CMessageList;

    // The position of the first message of that id in messages, as CVYXLanguageFile::FindMessage
    // finds it; -1 when there is none.
    int FindPosition(const Messages& messages, std::string_view id);
    const CVYXMessageID* Find(const Messages& messages, std::string_view id)
    {
        const int position = FindPosition(messages, id);
        return position < 0 ? nullptr : &messages[static_cast<size_t>(position)];
    }
    // Tells the index that messages has one more message at its end: the id the last
    // FindPosition did not find.
    void Appended(const Messages& messages);

private:
    void Insert(const Messages& messages, int position);
    void Rebuild(const Messages& messages);

    std::vector<int> m_aSlots; // positions, -1 when free; empty while the table is short enough to scan
    size_t m_nIndexed = 0;     // messages of the table the slots describe
    size_t m_nMissedSlot = 0;  // the free slot where the last FindPosition stopped, when it did
};
