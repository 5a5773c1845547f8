// Texts drawn on a wxDC with the client's format flags: clipped to their rectangle unless asked
// not to be, aligned, word-wrapped into the measured lines, the mnemonic underlined.
#include "screens/text_measurer.h"
#include "screens/ui/screen_paint_text.h"
#include "screens/ui/wx_text_measurer.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 120;

CQMFont GuiFont()
{
    CQMFont font;
    font.m_strFaceName = "MS Shell Dlg";
    font.m_nHeight = -11;
    font.m_nWeight = 400;
    return font;
}

struct Ink {
    wxImage image;
    int draws = 0; // Draw's result

    bool At(int x, int y) const
    {
        return image.GetRed(x, y) < 128 || image.GetGreen(x, y) < 128 ||
               image.GetBlue(x, y) < 128;
    }
    // The bounding box of the dark pixels; empty without any.
    wxRect Box() const
    {
        wxRect box;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (At(x, y))
                    box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
        return box;
    }
};

// Black text on a white bitmap.
Ink DrawText(const char* text, const CRect& rect, uint32_t flags)
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    Ink ink;
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ink.draws = CScreenPaintText::Draw(dc, GuiFont(), rect, text, flags, 0x000000);
    }
    ink.image = bitmap.ConvertToImage();
    return ink;
}

int32_t LineHeight()
{
    CWxTextMeasurer measurer;
    TextFontMetrics metrics;
    EXPECT_TRUE(measurer.GetFontMetrics(GuiFont(), metrics));
    return metrics.nLineHeight;
}

bool Inside(const wxRect& box, const CRect& rect)
{
    return box.GetLeft() >= rect.left && box.GetTop() >= rect.top &&
           box.GetRight() < rect.right && box.GetBottom() < rect.bottom;
}

} // namespace

TEST(ScreenPaintText, ClipsToTheRectangleUnlessTold)
{
    const char* text = "Installation folder for everything";
    const CRect small{20, 20, 80, 40};
    const Ink clipped = DrawText(text, small, kDrawTextSingleLine);
    EXPECT_EQ(clipped.draws, LineHeight());
    ASSERT_FALSE(clipped.Box().IsEmpty());
    EXPECT_TRUE(Inside(clipped.Box(), small));
    const Ink spilled = DrawText(text, small, kDrawTextSingleLine | kDrawTextNoClip);
    EXPECT_GT(spilled.Box().GetRight(), small.right);
}

TEST(ScreenPaintText, WrapsIntoTheMeasuredLines)
{
    const char* text = "The software will be installed in the folder listed below.";
    const CRect column{10, 10, 130, 110};
    CWxTextMeasurer measurer;
    const int measured = CTextMeasurer(&measurer).GetTextHeight(GuiFont(), column, text,
                                                                kDrawTextWordBreak);
    ASSERT_GE(measured, 3 * LineHeight());
    const Ink wrapped = DrawText(text, column, kDrawTextWordBreak);
    EXPECT_EQ(wrapped.draws, measured);
    const wxRect box = wrapped.Box();
    EXPECT_TRUE(Inside(box, column));
    // The last line's glyphs lie in the last measured line.
    EXPECT_GT(box.GetBottom(), column.top + measured - LineHeight());
    EXPECT_LE(box.GetBottom(), column.top + measured);
}

TEST(ScreenPaintText, CentresSingleLines)
{
    const CRect button{50, 30, 250, 60};
    const wxRect box =
        DrawText("Next >", button, kDrawTextCenter | kDrawTextVCenter | kDrawTextSingleLine)
            .Box();
    ASSERT_FALSE(box.IsEmpty());
    const int middleX = (box.GetLeft() + box.GetRight() + 1) / 2;
    const int middleY = (box.GetTop() + box.GetBottom() + 1) / 2;
    EXPECT_NEAR(middleX, (button.left + button.right) / 2, 2);
    EXPECT_NEAR(middleY, (button.top + button.bottom) / 2, 3);
    const wxRect right = DrawText("Next >", button, kDrawTextRight | kDrawTextSingleLine).Box();
    EXPECT_NEAR(right.GetRight(), button.right - 1, 2);
}

// "&File" draws "File" with its F underlined; "&&" draws one ampersand; without prefixes the
// marker is drawn as it is.
TEST(ScreenPaintText, UnderlinesTheMnemonic)
{
    const CRect rect{10, 10, 200, 40};
    const Ink marked = DrawText("&File", rect, kDrawTextSingleLine);
    const Ink plain = DrawText("File", rect, kDrawTextSingleLine | kDrawTextNoPrefix);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (marked.At(x, y) == plain.At(x, y))
                continue;
            ++differing;
            EXPECT_EQ(y, rect.top + LineHeight() - 2) << x;
            EXPECT_TRUE(marked.At(x, y));
        }
    }
    EXPECT_GT(differing, 2);
    const Ink doubled = DrawText("&&File", rect, kDrawTextSingleLine);
    const Ink literal = DrawText("&File", rect, kDrawTextSingleLine | kDrawTextNoPrefix);
    EXPECT_EQ(doubled.Box(), literal.Box());
}

// A text far longer than its rectangle (a file's, a megabyte) is measured only as far as it
// shows: what the measurer is asked about stays within a few screenfuls, and the lines shown are
// those of the whole text's layout.
TEST(ScreenPaintText, AClippedLongTextIsMeasuredOnlyAsFarAsItShows)
{
    class CCountingMeasurer final : public ITextMeasurer {
    public:
        bool GetFontMetrics(const CQMFont& font, TextFontMetrics& metrics) override
        {
            return m_Wx.GetFontMetrics(font, metrics);
        }
        bool GetTextWidth(const CQMFont& font, std::string_view text, int32_t& width) override
        {
            m_nBytes += text.size();
            return m_Wx.GetTextWidth(font, text, width);
        }
        size_t m_nBytes = 0;

    private:
        CWxTextMeasurer m_Wx;
    };
    std::string text;
    for (int line = 0; text.size() < 1000000; ++line)
        text += "Line " + std::to_string(line) + " of a licence that goes on and on and on.\r\n";
    const CRect rect{10, 10, 290, 110};
    const uint32_t kinds[] = {kDrawTextWordBreak, kDrawTextWordBreak | kDrawTextNoPrefix | kDrawTextExpandTabs,
                              kDrawTextWordBreak | kDrawTextCenter};
    for (const uint32_t flags : kinds) {
        SCOPED_TRACE(flags);
        CCountingMeasurer counting;
        const ScopedService<ITextMeasurer> installed(counting);
        const Ink whole = DrawText(text.c_str(), rect, flags);
        EXPECT_LT(counting.m_nBytes, 20000u);
        EXPECT_GE(whole.draws, rect.Height());
        EXPECT_LT(whole.draws, rect.Height() + 2 * LineHeight());
        // The lines shown are those of a text that holds only them.
        const Ink start = DrawText(text.substr(0, 3000).c_str(), rect, flags);
        EXPECT_EQ(whole.Box(), start.Box());
    }
}
