#include "foundation/ui/ansi_wx_text.h"

#include <gtest/gtest.h>

TEST(AnsiWxText, EveryWindows1252ByteRoundTrips)
{
    std::string all;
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
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(bad, wxString::FromUTF8("\xCE\xA9"));
    // A question mark typed as such is a character like any other.
    ASSERT_TRUE(WxToAnsi("why?", &text, &bad));
    EXPECT_EQ(text, "why?");
}

TEST(AnsiWxText, PathsKeepTheirSystemBytes)
{
    const std::string utf8 = "/tmp/Proj \xC3\xA9/p.rv2";
    EXPECT_EQ(PathToWx(utf8), wxString::FromUTF8(utf8.c_str()));
    EXPECT_EQ(WxToPath(PathToWx(utf8)), utf8);
    // Bytes that are not UTF-8 are a stored Windows-1252 path.
    EXPECT_EQ(PathToWx("C:\\Caf\xE9"), wxString::FromUTF8("C:\\Caf\xC3\xA9"));
}
