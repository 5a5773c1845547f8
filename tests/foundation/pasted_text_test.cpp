#include "foundation/pasted_text.h"

#include "foundation/line_ends.h"
#include "platform/ansi_text.h"

#include <gtest/gtest.h>

// One pass gives what the slower way gave: the code page's bytes with CR LF line ends for the
// document, and their UTF-8 for the control.
TEST(PastedText, GivesTheDocumentsBytesAndTheControlsUtf8)
{
    const struct {
        std::string m_strUtf8;
        std::string m_strAnsi;
    } cases[] = {
        {"", ""},
        {"a\tb", "a\tb"},
        {"a\nb\rc\r\nd\n\r", "a\r\nb\r\nc\r\nd\r\n\r\n"},
        {"\xE2\x82\xAC \xC3\xBC\xC3\xA9\n", "\x80 \xFC\xE9\r\n"},
        // The code page's undefined positions stand for the C1 controls of the same value.
        {"\xC2\x81\xC2\x9D", "\x81\x9D"},
        {"\xE2\x80\x9Cq\xE2\x80\x9D \xC5\xB8", "\x93q\x94 \x9F"},
    };
    for (const auto& each : cases) {
        char32_t refused = 1;
        const std::optional<SPastedText> pasted = SPastedText::FromUtf8(each.m_strUtf8, &refused);
        ASSERT_TRUE(pasted) << each.m_strUtf8;
        EXPECT_EQ(pasted->m_strAnsi, each.m_strAnsi);
        EXPECT_EQ(pasted->m_strAnsi, AnyLineEndToCrLf(pasted->m_strAnsi));
        EXPECT_EQ(pasted->m_strUtf8, AnsiToUtf8(each.m_strAnsi));
        EXPECT_EQ(refused, 0u);
    }
}

// A character outside the code page is named; bytes that are no plain text leave the caller's
// slower way to decide.
TEST(PastedText, NamesARefusedCharacterAndLeavesOddBytesAlone)
{
    const struct {
        std::string m_strUtf8;
        char32_t m_refused;
    } cases[] = {
        {"x = \"\xE4\xB8\xAD\"", 0x4E2D},
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"page\fbreak", 0x0C},
        {"\x01\tx", 0x01},
        {"a\xC3", 0},
        {"a\xC0\x80", 0},
        {std::string("a\0b", 3), 0},
    };
    for (const auto& each : cases) {
        char32_t refused = 1;
        EXPECT_FALSE(SPastedText::FromUtf8(each.m_strUtf8, &refused)) << each.m_strUtf8;
        EXPECT_EQ(refused, each.m_refused) << each.m_strUtf8;
    }
}

// Where the first refused character of a long paste lies, and how many there are, so that it can
// be found: lines end at CR LF, LF or CR, columns count characters.
TEST(PastedText, RefusedCharactersAreFoundByLineAndColumnAndCounted)
{
    std::string long_text;
    for (int line = 1; line < 5000; ++line)
        long_text += "print(\"\xC3\xA9t\xC3\xA9\")\r\n";
    long_text += "\xC3\xA9\xC3\xA9 \xE2\x94\x80\n\f";
    const struct {
        std::string m_strUtf8;
        char32_t m_first;
        size_t m_line;
        size_t m_column;
        size_t m_count;
    } cases[] = {
        {"all kept: caf\xC3\xA9 \xE2\x82\xAC?\t", 0, 0, 0, 0},
        {"page\fbreak", 0x0C, 1, 5, 1},
        {"a\r\nb\nc\rd \xE4\xB8\xAD and \xF0\x9F\x98\x80", 0x4E2D, 4, 3, 2},
        {long_text, 0x2500, 5000, 4, 2},
        {std::string("a\0b", 3), 0, 1, 2, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_strUtf8.substr(0, 40));
        const SRefusedCharacters found = SRefusedCharacters::Find(each.m_strUtf8);
        EXPECT_EQ(found.count, each.m_count);
        if (each.m_count == 0)
            continue;
        EXPECT_EQ(found.first, each.m_first);
        EXPECT_EQ(found.line, each.m_line);
        EXPECT_EQ(found.column, each.m_column);
    }
}
