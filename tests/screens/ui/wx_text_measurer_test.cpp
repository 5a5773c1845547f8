#include "screens/freetype_text_measurer.h"
#include "screens/text_measurer.h"
#include "screens/ui/wx_text_measurer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

CQMFont Font(const char* face, int32_t height, int32_t weight = 400)
{
    CQMFont font;
    font.m_strFaceName = face;
    font.m_nHeight = height;
    font.m_nWeight = weight;
    return font;
}

// The fonts screens use: the default GUI font (a face this system substitutes), its bold header
// form, and installed faces at other sizes.
const CQMFont kFonts[] = {
    Font("MS Shell Dlg", -11),
    Font("MS Shell Dlg", -11, 700),
    Font("DejaVu Sans", -13),
    Font("DejaVu Serif", -16),
    Font("DejaVu Sans", -19, 700),
};

constexpr const char* kParagraph =
    "Please read the following license agreement carefully. You must accept the terms of this "
    "agreement before continuing with the installation of %ProductName%.";

} // namespace

// Layout measures with wx what FreeType measures headless: the same lines, widths within a few
// pixels (hinting differs), one line's height within two.
TEST(WxTextMeasurer, AgreesWithTheFreeTypeMeasurer)
{
    CWxTextMeasurer wx;
    CFreeTypeTextMeasurer freeType;
    const CTextMeasurer byWx(&wx);
    const CTextMeasurer byFreeType(&freeType);
    for (const CQMFont& font : kFonts) {
        SCOPED_TRACE(testing::Message() << font.m_strFaceName << " " << font.m_nHeight << " "
                                        << font.m_nWeight);
        TextFontMetrics wxMetrics, ftMetrics;
        ASSERT_TRUE(wx.GetFontMetrics(font, wxMetrics));
        ASSERT_TRUE(freeType.GetFontMetrics(font, ftMetrics));
        EXPECT_NEAR(wxMetrics.nLineHeight, ftMetrics.nLineHeight, 2);
        EXPECT_GT(wxMetrics.nAveCharWidth, 0);

        for (const char* text : {"Next >", "< Back", "Cancel", "Installation Folder:",
                                 "Caf\xE9 na\xEFve \x80 5"}) {
            SCOPED_TRACE(text);
            CRect byWxRect{10, 10, 400, 10};
            CRect byFtRect{10, 10, 400, 10};
            const uint32_t flags = kDrawTextSingleLine | kDrawTextNoPrefix;
            ASSERT_EQ(byWx.CalcTextRect(font, byWxRect, text, flags), wxMetrics.nLineHeight);
            ASSERT_EQ(byFreeType.CalcTextRect(font, byFtRect, text, flags), ftMetrics.nLineHeight);
            const int32_t tolerance = std::max(3, byFtRect.Width() / 12);
            EXPECT_NEAR(byWxRect.Width(), byFtRect.Width(), tolerance);
        }

        // Word-wrapped in a column: a line more or less at most, as widths may tip one word over.
        for (int32_t width : {120, 200, 320}) {
            const CRect column{0, 0, width, 0};
            const int wxHeight = byWx.GetTextHeight(font, column, kParagraph, kDrawTextWordBreak);
            const int ftHeight =
                byFreeType.GetTextHeight(font, column, kParagraph, kDrawTextWordBreak);
            ASSERT_GT(wxHeight, 0);
            const int wxLines = wxHeight / wxMetrics.nLineHeight;
            const int ftLines = ftHeight / ftMetrics.nLineHeight;
            EXPECT_EQ(wxHeight % wxMetrics.nLineHeight, 0);
            EXPECT_LE(std::abs(wxLines - ftLines), 1) << width;
            EXPECT_GT(wxLines, 1) << width;
        }
    }
}

// Known cases, with widths taken from the measurer itself: the rectangle bounds exactly the
// lines it was broken into, and the caller's rectangle is left alone by GetTextHeight.
TEST(WxTextMeasurer, HeightsAndRectanglesOfWrappedAndSingleLines)
{
    CWxTextMeasurer wx;
    const CTextMeasurer measurer(&wx);
    const CQMFont font = Font("MS Shell Dlg", -11);
    TextFontMetrics metrics;
    ASSERT_TRUE(wx.GetFontMetrics(font, metrics));
    const int32_t line = metrics.nLineHeight;
    // Word wrapping adds up words and spaces, as the client adds whole-pixel advances; a single
    // line is measured whole.
    auto width = [&](const char* text) {
        int32_t measured = 0;
        EXPECT_TRUE(wx.GetTextWidth(font, text, measured));
        return measured;
    };
    const int32_t twoWords = width("alpha") + width(" ") + width("beta");
    const int32_t threeWords = twoWords + width(" ") + width("gamma");

    struct Case {
        const char* text;
        uint32_t flags;
        int32_t width;  // of the rectangle given
        int32_t height; // expected
        int32_t right;  // expected right edge, relative to the left
    };
    const Case cases[] = {
        {"alpha beta gamma", kDrawTextWordBreak, threeWords, line, threeWords},
        {"alpha beta gamma", kDrawTextWordBreak, threeWords - 1, 2 * line, twoWords},
        {"alpha beta gamma", kDrawTextWordBreak, twoWords, 2 * line, twoWords},
        {"alpha beta\r\ngamma", kDrawTextWordBreak, 1000, 2 * line, twoWords},
        {"alpha beta gamma", kDrawTextSingleLine, 10, line, width("alpha beta gamma")},
        {"", kDrawTextWordBreak, 100, 0, 0},
        {"", kDrawTextSingleLine, 100, line, 0},
        {"&alpha beta", kDrawTextSingleLine, 1000, line, width("alpha beta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" width " << c.width);
        const CRect given{20, 30, 20 + c.width, 35};
        EXPECT_EQ(measurer.GetTextHeight(font, given, c.text, c.flags), c.height);
        CRect rect = given;
        EXPECT_EQ(measurer.CalcTextRect(font, rect, c.text, c.flags), c.height);
        EXPECT_EQ(rect, (CRect{20, 30, 20 + c.right, 30 + c.height}));
    }
}

// Bold and larger fonts measure wider; a device context given to the measurer measures alike.
TEST(WxTextMeasurer, FontsDecideWidthsOnAnyDeviceContext)
{
    CWxTextMeasurer shared;
    wxBitmap bitmap(50, 20);
    wxMemoryDC dc(bitmap);
    CWxTextMeasurer onDc(dc);
    const std::string text = "Select Install Folder";
    int32_t regular = 0, bold = 0, large = 0, again = 0;
    ASSERT_TRUE(shared.GetTextWidth(Font("DejaVu Sans", -11), text, regular));
    ASSERT_TRUE(shared.GetTextWidth(Font("DejaVu Sans", -11, 700), text, bold));
    ASSERT_TRUE(shared.GetTextWidth(Font("DejaVu Sans", -22), text, large));
    ASSERT_TRUE(onDc.GetTextWidth(Font("DejaVu Sans", -11), text, again));
    EXPECT_GT(bold, regular);
    EXPECT_NEAR(large, 2 * regular, 4);
    EXPECT_EQ(again, regular);
}
