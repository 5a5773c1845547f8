/*
 * Checks that CMessageId gives back exactly the id it was made from, whatever its length, after
 * copies, moves, table growth and a binary round trip, and when several threads make the same ids
 * at once. The first two tests draw on one set of ids of very different lengths. The last one
 * compares addresses, since equal ids are expected to share their characters.
 */
#include "screens/message_id.h"
#include "screens/vyx_language_file.h"

#include "binary_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Short and long ids, up to one longer than a block of the process's id pool (64 KB).
std::vector<std::string> IdsOfEveryLength()
{
    std::vector<std::string> ids = {"", "A"};
    for (size_t length : {size_t{38}, size_t{39}, size_t{40}, size_t{156}, size_t{16 * 1024 + 1},
                          size_t{70000}}) {
        std::string id = "IDS_";
        // The letter depends on the position: index 4 gives 'E', so the ids run "IDS_EFGH...".
        // Shifted or cut text would therefore not compare equal.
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
        // Going through a reference makes copy assignment run with source and target being the
        // same object.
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
    // The eight ids repeat each round, so the remainder gives the id and the quotient the round:
    // message 17 has id "A" and text "A2".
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
    // Every id occurs 20 times; the lookup returns the first, from round 0.
    EXPECT_EQ(readBack.FindMessage(ids.back())->m_strText, ids.back() + "0");
}

// Ids made on several threads at once, many enough to fill several blocks of the pool: each is
// kept once, and every id made earlier still reads as made.
TEST(MessageId, ThreadsInterningAtOnceShareOneCopyOfEachId)
{
    constexpr int kThreads = 4;
    constexpr int kIds = 6000;
    auto text = [](int i) { return "IDS_CTRL_INTERNED_ON_THREADS_" + std::to_string(i) + "_TEXT"; };
    // Sized before the threads start. Each thread then grows only its own inner vector, so no lock
    // is needed here.
    std::vector<std::vector<CMessageId>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&made, &text, t] {
            // Even threads count up and odd ones down, so the same id is requested at different
            // moments.
            for (int i = 0; i < kIds; ++i)
                made[t].emplace_back(text(t % 2 == 0 ? i : kIds - 1 - i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < kIds; ++i) {
        const CMessageId& first = made[0][i];
        ASSERT_EQ(first, text(i));
        ASSERT_EQ(first.size(), text(i).size());
        // Odd threads hold id i at 5999 - i. Comparing the char pointers checks for one shared
        // copy, not just equal text.
        for (int t = 1; t < kThreads; ++t)
            ASSERT_EQ(made[t][t % 2 == 0 ? i : kIds - 1 - i].c_str(), first.c_str()) << i;
    }
}
