/*
 * Checks the Windows-1252 text helpers: folding case, comparing and searching without regard to
 * case, and conversion to UTF-8. Bytes above ASCII are written as escapes, so the source file's
 * own encoding plays no part.
 */
#include "platform/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(AnsiText, FoldsCaseInWindows1252)
{
    struct Case { const char* upper; const char* lower; };
    const Case cases[] = {
        {"ABC XYZ", "abc xyz"},
        {"\xC0\xC9\xDE", "\xE0\xE9\xFE"},   // accented capitals
        {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnsiLower(c.upper), AnsiLower(c.lower)) << c.upper;
    // 0xD7, the multiplication sign, lies among the capitals but has no lower case: adding 0x20 as
    // for 0xC0 would turn it into 0xF7, the division sign.
    EXPECT_EQ(AnsiLower("\xC0\xD7"), "\xE0\xD7");
    EXPECT_EQ(AnsiUpper("\xF7\xFF"), "\xF7\x9F");
}

TEST(AnsiText, ComparesAndFindsIgnoringCase)
{
    EXPECT_EQ(AnsiCompareNoCase("Hello", "hELLO"), 0);
    EXPECT_LT(AnsiCompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(AnsiCompareNoCase("abcd", "ABC"), 0);
    EXPECT_EQ(AnsiFindNoCase("Session %ProductName%", "%productname%"), 8u);
    EXPECT_EQ(AnsiFindNoCase("abc", "abcd"), std::string::npos);
    // The only match starts at 1, before the given start.
    EXPECT_EQ(AnsiFindNoCase("aXa", "xa", 2), std::string::npos);
}

// High bytes at the start, the end, side by side and between runs of ASCII.
TEST(AnsiText, ConvertsToUtf8AroundRunsOfAscii)
{
    const struct {
        std::string ansi;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\xE9", "\xC3\xA9"},
        {"\x80x", "\xE2\x82\xACx"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"a\xFC\xFC b\x81", "a\xC3\xBC\xC3\xBC b\xC2\x81"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(AnsiToUtf8(each.ansi), each.utf8) << each.ansi;
}
