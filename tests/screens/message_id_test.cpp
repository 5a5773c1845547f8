#include "screens/message_id.h"
#include "screens/vyx_language_file.h"

#include "binary_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Ids on both sides of what a message keeps inside itself.
std::vector<std::string> IdsOfEveryLength()
{
    const size_t inside = CMessageId::kMostKeptInside;
    std::vector<std::string> ids = {"", "A"};
    for (size_t length : {inside - 1, inside, inside + 1, 4 * inside}) {
        std::string id = "IDS_";
        for (size_t i = id.size(); i < length; ++i)
            id += static_cast<char>('A' + i % 26);
        ids.push_back(id);
    }
    return ids;
}

} // namespace

TEST(MessageId, KeepsEveryLengthThroughCopiesAndMoves)
{
    for (const std::string& text : IdsOfEveryLength()) {
        SCOPED_TRACE(text.size());
        const CMessageId id(text);
        EXPECT_EQ(id, text);
        EXPECT_EQ(id.size(), text.size());
        EXPECT_STREQ(id.c_str(), text.c_str());

        CMessageId copy(id);
        CMessageId moved(std::move(copy));
        EXPECT_EQ(moved, text);
        CMessageId assigned(std::string_view("IDS_SOMETHING_ELSE_THAT_IS_LONGER_THAN_FORTY_CHARACTERS"));
        assigned = id;
        EXPECT_EQ(assigned, text);
        CMessageId moveAssigned(std::string_view("B"));
        moveAssigned = std::move(assigned);
        EXPECT_EQ(moveAssigned, text);
        const CMessageId& self = moveAssigned;
        moveAssigned = self;
        EXPECT_EQ(moveAssigned, text);
    }
}

// A table grows by moving its messages: every id, long or short, stays with its text.
TEST(MessageId, TablesKeepIdsAsTheyGrowAndRoundTrip)
{
    const std::vector<std::string> ids = IdsOfEveryLength();
    CVYXLanguageFile table;
    table.m_Language.m_strName = "E";
    for (int round = 0; round < 20; ++round) {
        for (const std::string& id : ids)
            table.m_aMessages.emplace_back(id, id + std::to_string(round));
    }
    ASSERT_EQ(table.m_aMessages.size(), 20 * ids.size());
    for (size_t i = 0; i < table.m_aMessages.size(); ++i) {
        EXPECT_EQ(table.m_aMessages[i].m_strID, ids[i % ids.size()]);
        EXPECT_EQ(table.m_aMessages[i].m_strText, ids[i % ids.size()] + std::to_string(i / ids.size()));
    }

    const std::string bytes = StoreBytes(table);
    CVYXLanguageFile readBack;
    ASSERT_TRUE(LoadBytes(readBack, bytes));
    ASSERT_EQ(readBack.m_aMessages.size(), table.m_aMessages.size());
    for (size_t i = 0; i < table.m_aMessages.size(); ++i)
        EXPECT_EQ(readBack.m_aMessages[i].m_strID, table.m_aMessages[i].m_strID);
    EXPECT_EQ(StoreBytes(readBack), bytes);
    EXPECT_EQ(readBack.FindMessage(ids.back())->m_strText, ids.back() + "0");
}
