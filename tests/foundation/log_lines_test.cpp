#include "foundation/log_lines.h"

#include <gtest/gtest.h>

TEST(LogLines, ReplaceLastLineRewritesTheLastWrittenLine)
{
    struct Case {
        std::string text;
        std::string replaced;
    } cases[] = {
        {"Building\n40%\n", "Building\n50%\n"},
        {"40%\n", "50%\n"},
        {"", "50%\n"},
        {"\n", "50%\n"},
        {"a\n\n", "a\n50%\n"},
        // The caret on an unfinished line: that line and the one before go.
        {"a\nb\nc", "a\n50%\n"},
        {"only", "50%\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLogLines::ReplaceLastLine(c.text, "50%"), c.replaced) << c.text;
}
