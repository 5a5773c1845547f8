/*
 * Checks text measuring and line breaking with two kinds of measurer. CTextMeasurer is tested on a
 * fake with fixed character sizes, so widths, heights, run positions and mnemonics can be stated
 * exactly; the rectangle, the height and the line layout must agree on where lines break. The fake
 * has to be alive while CTextMeasurer runs, since nothing passes it in and calls fail without one.
 * CFreeTypeTextMeasurer works on real faces, so it is held mostly to ranges and comparisons.
 */
#include "screens/freetype_text_measurer.h"
#include "screens/text_measurer.h"

#include "fake_text_measurer.h"

#include <gtest/gtest.h>

namespace {

CQMFont FontOfHeight(int32_t height)
{
    CQMFont font;
    font.m_nHeight = height;
    return font;
}

} // namespace

// Height 16: characters 8 wide, lines 16 high; the rectangle is 100 wide.
TEST(TextMeasurer, WrapsBreaksAndExpandsAsTextDrawingDoes)
{
    CFakeTextMeasurer fake;
    struct Case {
        const char* text;
        uint32_t flags;
        int32_t width;
        int32_t height;
    };
    // "Hello world again" would need 17 * 8 = 136 of the 100 available, so it breaks after
    // "world": the wider line gives 11 * 8 = 88, two lines give 32. A word too long for the limit
    // is not split, so 20 letters report 160. Spaces at a break or at the end add no width,
    // leading ones do. "\r\n" counts as one break, and a final break opens no further line. An
    // expanded tab moves "b" to 64, hence 72.
    const Case cases[] = {
        {"", 0, 0, 0},
        {"", kDrawTextSingleLine, 0, 16},
        {"Hello", 0, 40, 16},
        {"Hello world", 0, 88, 16},
        {"Hello world again", 0, 88, 32},
        {"a\r\nb\nc\rd", 0, 8, 64},
        {"a\n", 0, 8, 16},
        {"\n\n", 0, 0, 32},
        {"Supercalifragilistic", 0, 160, 16},
        {"x Supercalifragilistic", 0, 160, 32},
        {"aaaaaaaaaa   bbbb", 0, 80, 32},
        {"  a", 0, 24, 16},
        {"a   ", 0, 8, 16},
        {"&File", 0, 32, 16},
        {"&File", kDrawTextNoPrefix, 40, 16},
        {"a&&b", 0, 24, 16},
        {"a\tb", kDrawTextExpandTabs, 72, 16},
        {"a\tb", 0, 24, 16},
        {"a\nb", kDrawTextSingleLine, 24, 16},
        {"one two three four", kDrawTextSingleLine, 144, 16},
    };
    CTextMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" flags " << c.flags);
        // The limit is 110 - 10 = 100. The starting height of 5 has no influence, because the
        // bottom is set from the measured height, and the right edge may move outwards as well as
        // inwards.
        CRect rect{10, 20, 110, 25};
        EXPECT_EQ(measurer.CalcTextRect(FontOfHeight(-16), rect, c.text, c.flags), c.height);
        EXPECT_EQ(rect, (CRect{10, 20, 10 + c.width, 20 + c.height}));
        CRect unchanged{10, 20, 110, 25};
        EXPECT_EQ(measurer.GetTextHeight(FontOfHeight(-16), unchanged, c.text, c.flags), c.height);
        EXPECT_EQ(unchanged, (CRect{10, 20, 110, 25}));
    }
}

// Drawing takes the lines measuring breaks: each line's runs with their x, the tabs expanded and
// the mnemonic found in the run that draws it. Characters 8 wide, the width limit 100.
TEST(TextMeasurer, LaysOutTheLinesItMeasures)
{
    CFakeTextMeasurer fake;
    // The mnemonic is an index into the run's text after the "&" has been removed, or npos if the
    // run has none.
    struct Run {
        std::string text;
        int32_t x;
        size_t mnemonic;
    };
    struct Case {
        const char* text;
        uint32_t flags;
        std::vector<std::vector<Run>> lines;
    };
    constexpr size_t none = std::string::npos;
    // In "Save &as" the marker goes and "a" is left at index 5, while "&&" becomes a plain "&"
    // without a mnemonic. In "a\tb&c" the tab splits the line into two runs, so the index 1 of "c"
    // counts from the start of "bc", not of the line.
    const Case cases[] = {
        {"", 0, {}},
        {"Hello world again", 0, {{{"Hello world", 0, none}}, {{"again", 0, none}}}},
        {"aaaaaaaaaa   bbbb", 0, {{{"aaaaaaaaaa", 0, none}}, {{"bbbb", 0, none}}}},
        {"&File name", 0, {{{"File name", 0, 0}}}},
        {"Save &as\r\n&&more", 0, {{{"Save as", 0, 5}}, {{"&more", 0, none}}}},
        {"a\tb&c", kDrawTextExpandTabs, {{{"a", 0, none}, {"bc", 64, 1}}}},
        {"a\tb", 0, {{{"a\tb", 0, none}}}},
        {"x\ny", kDrawTextSingleLine | kDrawTextNoPrefix, {{{"x\ny", 0, none}}}},
    };
    CTextMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" flags " << c.flags);
        std::vector<CTextLine> lines;
        int32_t lineHeight = 0;
        ASSERT_TRUE(measurer.LayoutLines(FontOfHeight(-16), 100, c.text, c.flags, lines,
                                         lineHeight));
        EXPECT_EQ(lineHeight, 16);
        // The counts are asserted, not just expected, because the loops below index both sides
        // with them.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].aRuns.size(), c.lines[i].size()) << "line " << i;
            for (size_t r = 0; r < c.lines[i].size(); ++r) {
                EXPECT_EQ(lines[i].aRuns[r].strText, c.lines[i][r].text);
                EXPECT_EQ(lines[i].aRuns[r].x, c.lines[i][r].x);
                EXPECT_EQ(lines[i].aRuns[r].nMnemonic, c.lines[i][r].mnemonic);
            }
        }
    }
    fake.m_bFail = true;
    std::vector<CTextLine> lines;
    int32_t lineHeight = 0;
    EXPECT_FALSE(measurer.LayoutLines(FontOfHeight(-16), 100, "x", 0, lines, lineHeight));
}

TEST(TextMeasurer, FailsWithoutAMeasurerAndLeavesTheRectangle)
{
    CRect rect{0, 0, 100, 10};
    // No fake exists yet at this point, so this covers a missing measurer; the calls further down
    // cover one that is present but fails.
    EXPECT_EQ(CTextMeasurer().CalcTextRect(CQMFont(), rect, "Next >", 0), -1);
    EXPECT_EQ(rect, (CRect{0, 0, 100, 10}));

    CFakeTextMeasurer fake;
    fake.m_bFail = true;
    EXPECT_EQ(CTextMeasurer().CalcTextRect(CQMFont(), rect, "Next >", 0), -1);
    EXPECT_EQ(CTextMeasurer().GetTextHeight(CQMFont(), rect, "Next >", 0), -1);
    EXPECT_EQ(rect, (CRect{0, 0, 100, 10}));
}

TEST(TextMeasurer, HugeTextsDoNotWrapAround)
{
    CFakeTextMeasurer fake;
    // 3,000,000 lines of 1000 make 3,000,000,000, more than the 2,147,483,647 an int32_t holds.
    // Height and bottom must stop at that maximum instead of turning negative.
    std::string lines(3'000'000, '\n');
    CRect rect{0, 0, 100, 0};
    EXPECT_EQ(CTextMeasurer().CalcTextRect(FontOfHeight(-1000), rect, lines, 0), INT32_MAX);
    EXPECT_EQ(rect.bottom, INT32_MAX);
}

TEST(FreeTypeTextMeasurer, MeasuresInstalledAndSubstitutedFaces)
{
    CFreeTypeTextMeasurer freeType;
    CQMFont regular = FontOfHeight(-16);
    regular.m_strFaceName = "DejaVu Sans";
    TextFontMetrics metrics;
    ASSERT_TRUE(freeType.GetFontMetrics(regular, metrics));
    EXPECT_GE(metrics.nLineHeight, 16);
    EXPECT_LE(metrics.nLineHeight, 24);
    EXPECT_GT(metrics.nAveCharWidth, 0);

    int32_t one = 0, two = 0, bold = 0;
    ASSERT_TRUE(freeType.GetTextWidth(regular, "Next >", one));
    ASSERT_TRUE(freeType.GetTextWidth(regular, "Next >Next >", two));
    EXPECT_GT(one, 20);
    // Two copies must be exactly twice as wide as one, so nothing may be gained or lost where they
    // join.
    EXPECT_EQ(two, 2 * one);
    CQMFont heavy = regular;
    heavy.m_nWeight = 700;
    ASSERT_TRUE(freeType.GetTextWidth(heavy, "Next >", bold));
    EXPECT_GT(bold, one);

    // A positive height is the cell height: the line is exactly as high.
    CQMFont cell = regular;
    cell.m_nHeight = 20;
    ASSERT_TRUE(freeType.GetFontMetrics(cell, metrics));
    // The check accepts 19 to 21.
    EXPECT_NEAR(metrics.nLineHeight, 20, 1);

    // The default face of a font description is not installed here: a substitute measures it.
    int32_t substituted = 0;
    EXPECT_TRUE(freeType.GetTextWidth(FontOfHeight(-16), "Next >", substituted));
    EXPECT_GT(substituted, 0);
}
