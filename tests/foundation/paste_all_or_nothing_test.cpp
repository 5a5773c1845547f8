// A paste into a list of records that runs out of memory part way leaves the list as it was.
#include "foundation/paste_all_or_nothing.h"
#include "foundation/scoped_service.h"
#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

struct PasteAllOrNothingTest : ::testing::Test {
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    std::vector<std::unique_ptr<std::string>> m_list;

    // Appends records one at a time, running out of memory before the one at failAt.
    size_t Paste(size_t records, std::optional<size_t> failAt)
    {
        for (size_t i = 0; i < records; ++i) {
            if (failAt == i)
                throw std::bad_alloc();
            m_list.push_back(std::make_unique<std::string>("pasted " + std::to_string(i)));
        }
        return records;
    }
};

TEST_F(PasteAllOrNothingTest, RunningOutPartWayLeavesTheListAsItWas)
{
    const struct {
        const char* name;
        std::optional<size_t> failAt;
        size_t result;
        size_t count;
        std::vector<std::string> shown;
    } cases[] = {
        {"whole", std::nullopt, 3, 4, {}},
        {"at the first", 0, 0, 1, {"Error: Out of memory while pasting; nothing was changed."}},
        {"after two", 2, 0, 1, {"Error: Out of memory while pasting; nothing was changed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.clear();
        m_list.push_back(std::make_unique<std::string>("kept"));
        m_notifier.m_shown.clear();
        EXPECT_EQ(PasteAllOrNothing(m_list, [&] { return Paste(3, c.failAt); }), c.result);
        EXPECT_EQ(m_list.size(), c.count);
        EXPECT_EQ(*m_list.front(), "kept");
        EXPECT_EQ(m_notifier.m_shown, c.shown);
    }
}

// A paste that tells "nothing to paste" apart from "none pasted" gives the former.
TEST_F(PasteAllOrNothingTest, AnOptionalResultIsEmpty)
{
    const std::optional<size_t> result = PasteAllOrNothing(m_list, [&]() -> std::optional<size_t> { return Paste(2, 1); });
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(m_list.empty());
}

} // namespace
