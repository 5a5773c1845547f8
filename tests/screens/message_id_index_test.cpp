#include "screens/message_id_index.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a scan from the front finds: the position of the first message of the id.
int ScannedPosition(const CMessageList& messages, std::string_view id)
{
    for (size_t i = 0; i < messages.size(); ++i) {
        if (messages[i].m_strID == id)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Adding ids back as a screen does (look up, append when missing, tell the index) through the
// table's growth past the scanned length and past each rebuild of the slots: every lookup finds
// what a scan finds, repeated ids included.
TEST(MessageIdIndex, FindsWhatAScanFindsAsTheTableGrows)
{
    CMessageList messages;
    for (int i = 0; i < 20; ++i)
        messages.emplace_back("IDS_READ_" + std::to_string(i % 15), "read");
    CMessageIdIndex index;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            const std::string id = "IDS_ADDED_" + std::to_string(i);
            const int position = index.FindPosition(messages, id);
            ASSERT_EQ(position, ScannedPosition(messages, id)) << id;
            if (position < 0) {
                messages.emplace_back(id, "added");
                index.Appended(messages);
            }
        }
        for (int i = 0; i < 16; ++i) {
            const std::string id = "IDS_READ_" + std::to_string(i);
            EXPECT_EQ(index.FindPosition(messages, id), ScannedPosition(messages, id)) << id;
        }
    }
    EXPECT_EQ(messages.size(), 320u);
}
