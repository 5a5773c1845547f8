#pragma once
// The messages of one language table by id, for a run of many lookups and appends on a table of
// many messages (AddStringIDs on an edit-fields screen asks for 160 ids): each lookup then reads
// one or two messages instead of the whole table. It follows the table only through Find and
// Appended, so it lives no longer than such a run.
#include <memory>
#include <string_view>
#include <vector>

class CVYXMessageID;

class CMessageIdIndex {
public:
    using Messages = std::vector<std::unique_ptr<CVYXMessageID>>;

    // The first message of that id in messages, as CVYXLanguageFile::FindMessage finds it.
    const CVYXMessageID* Find(const Messages& messages, std::string_view id);
    // Tells the index that messages has one more message at its end.
    void Appended(const Messages& messages);

private:
    bool Insert(const CVYXMessageID* message);
    void Rebuild(const Messages& messages);

    std::vector<const CVYXMessageID*> m_aSlots; // empty while the table is short enough to scan
    size_t m_nIndexed = 0;                      // messages of the table the slots describe
};
