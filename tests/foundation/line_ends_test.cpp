/*
 * Checks that mixed line ends are normalised to CR LF while other bytes stay.
 */
#include "foundation/line_ends.h"

#include <gtest/gtest.h>

#include <string>

TEST(LineEnds, EveryKindOfLineEndBecomesCrLf)
{
    // "\n\r" is two line ends, not a pair; "\r\r\n\n" is three.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"a", "a"},
        {"a\r\nb", "a\r\nb"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"\n\r", "\r\n\r\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n"},
        {"x\xE9\r\n\x80", "x\xE9\r\n\x80"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(AnyLineEndToCrLf(each.in), each.out) << each.in;
}
