/*
 * Checks the conversions between wxString and Windows-1252 bytes, the search for characters that
 * cannot be stored, and the path conversions, which use UTF-8 instead. Text that does not fit is
 * refused as a whole, never stored with replacements.
 */
#include "foundation/ui/ansi_wx_text.h"

#include <gtest/gtest.h>

TEST(AnsiWxText, EveryWindows1252ByteRoundTrips)
{
    std::string all;
    // Starts at 1 to leave out NUL. The range includes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, to which
    // Windows-1252 assigns no character, and they must survive as well.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(WxToAnsi(AnsiToWx(all), &back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(AnsiToWx("\x80 caf\xE9"), wxString::FromUTF8("\xE2\x82\xAC caf\xC3\xA9"));
}

TEST(AnsiWxText, CharacterOutsideTheCodePageIsRefusedAndNamed)
{
    std::string text = "unchanged";
    wxString bad;
    EXPECT_FALSE(WxToAnsi(wxString::FromUTF8("ok \xCE\xA9 \xE2\x86\x92"), &text, &bad));
    // The output is untouched on failure, and of the two characters that do not fit, only the
    // first is named.
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(bad, wxString::FromUTF8("\xCE\xA9"));
    // A question mark typed as such is a character like any other.
    ASSERT_TRUE(WxToAnsi("why?", &text, &bad));
    EXPECT_EQ(text, "why?");
}

TEST(AnsiWxText, UnstorableCharactersAreFoundByLineAndColumnAndCounted)
{
    const struct {
        const char* utf8;
        unsigned first;
        size_t line;
        size_t column;
        size_t count;
    } cases[] = {
        {"all fine: caf\xC3\xA9 \xE2\x82\xAC?", 0, 0, 0, 0},
        {"a\fb", 0x0C, 1, 2, 1},
        {"one\r\ntwo\r\n  \xE2\x94\x80\xE2\x94\x80", 0x2500, 3, 3, 2},
        {"one\ntwo\rthree\r\n\x01", 0x01, 4, 1, 1},
        {"\r\n\r\n\xCE\xA9 and \f", 0x3A9, 3, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const SRefusedCharacters found = FindUnstorableCharacters(wxString::FromUTF8(c.utf8));
        EXPECT_EQ(found.count, c.count);
        if (c.count == 0)
            continue;
        EXPECT_EQ(static_cast<unsigned>(found.first), c.first);
        EXPECT_EQ(found.line, c.line);
        EXPECT_EQ(found.column, c.column);
    }
}

TEST(AnsiWxText, PathsKeepTheirSystemBytes)
{
    const std::string utf8 = "/tmp/Proj \xC3\xA9/p.rv2";
    EXPECT_EQ(PathToWx(utf8), wxString::FromUTF8(utf8.c_str()));
    EXPECT_EQ(WxToPath(PathToWx(utf8)), utf8);
    // Bytes that are not UTF-8 are a stored Windows-1252 path.
    EXPECT_EQ(PathToWx("C:\\Caf\xE9"), wxString::FromUTF8("C:\\Caf\xC3\xA9"));
}
