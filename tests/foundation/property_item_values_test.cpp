/*
 * Checks the text conversions of property values: colours typed and shown, numbers clamped or read
 * from text, fonts described in points, paths escaped for Lua, and names freed from quotes. Tables
 * pair each input with its result, and the tests share no state, so their order is free.
 */
#include "foundation/property_item_values.h"

#include "foundation/qm_font.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

TEST(PropertyItemValues, ColourTexts)
{
    // "#FF" is read as the number 0xFF and filled with zeros on the left, giving "#0000FF". Spaces
    // around the text are dropped, but one between digits refuses it.
    const struct {
        const char* typed;
        const char* shown; // nullptr: refused, the old colour stays
    } cases[] = {
        {"#a0b1c2", "#A0B1C2"}, {"  # ff0000  ", "#FF0000"}, {"00ff00", "#00FF00"}, {"#FF", "#0000FF"},
        {"#GG0000", nullptr},   {"red", nullptr},            {"", nullptr},          {"#1234567", nullptr},
        {"#12 34", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<uint32_t> color = CPropertyItemValues::ParseColor(c.typed);
        if (!c.shown) {
            EXPECT_FALSE(color) << c.typed;
            continue;
        }
        ASSERT_TRUE(color) << c.typed;
        EXPECT_EQ(CPropertyItemValues::FormatColor(*color), c.shown);
    }
    // The first component lands in the lowest byte, so the three appear reversed in the packed
    // value.
    EXPECT_EQ(CPropertyItemValues::MakeColorRef(0x11, 0x22, 0x33), 0x332211u);
}

TEST(PropertyItemValues, NumbersAreClampedUnlessBothBoundsAreZero)
{
    // With both bounds zero there is no range, yet the result must still fit an int: 1 << 40 ends
    // at 2147483647.
    const struct {
        long long number;
        int minimum, maximum, expected;
    } cases[] = {{-5000, 0, 0, -5000}, {99999, 0, 0, 99999}, {0, 1, 10, 1}, {-3, 1, 10, 1},
                 {11, 1, 10, 10},      {5, 1, 10, 5},        {1LL << 40, 0, 0, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(CPropertyItemValues::ClampNumber(c.number, c.minimum, c.maximum), c.expected) << c.number;
    EXPECT_EQ(CPropertyItemValues::LeadingInteger(" -12px"), -12);
    EXPECT_EQ(CPropertyItemValues::LeadingInteger("abc"), 0);
}

TEST(PropertyItemValues, FontTextShowsPointsAtTheScreensResolution)
{
    CQMFont font;
    font.m_strFaceName = "Tahoma";
    // 16 pixels are 16 * 72 / 96 = 12 points at 96 dpi, and 16 at 72 dpi.
    font.m_nHeight = -16;
    EXPECT_EQ(CPropertyItemValues::FontValueText(font, 96), "Tahoma; 12pt");
    EXPECT_EQ(CPropertyItemValues::FontValueText(font, 72), "Tahoma; 16pt");
}

// What the argument rows' edit inserts for a chosen path, escaped or not.
TEST(PropertyItemValues, PathsBecomeLuaStringBodiesOnlyWhenAsked)
{
    const std::string path = "C:\\Program Files\\It's \"here\"\tnow";
    EXPECT_EQ(CPropertyItemValues::InsertedPath(path, true),
              "C:\\\\Program Files\\\\It\\'s \\\"here\\\"\\tnow");
    EXPECT_EQ(CPropertyItemValues::InsertedPath(path, false), path);
}

// A picked screen list's name as the argument grid passes it on: without the quotes of its literal.
TEST(PropertyItemValues, ScreenListNamesLoseTheirQuotes)
{
    // Runs of quotes go from both ends, while one inside the name stays.
    const std::pair<std::string, std::string> cases[] = {
        {"\"\"Main\"", "Main"}, {"\"Main\"", "Main"}, {"Main", "Main"}, {"\"\"", ""}, {"", ""},
        {"\"My \"List\"\"", "My \"List"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(CPropertyItemValues::StripQuotes(text), name) << text;
}

} // namespace
