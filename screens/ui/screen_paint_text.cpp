#include "screens/ui/screen_paint_text.h"

#include "foundation/ui/ansi_wx_text.h"
#include "screens/text_measurer.h"
#include "screens/ui/screen_paint_color.h"
#include "screens/ui/wx_text_measurer.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <vector>
#include <wx/dc.h>

namespace {

// The top of the first line: vertical alignment applies to single lines only, as in the client.
int32_t FirstLineTop(const CRect& rect, uint32_t flags, int32_t height)
{
    if (!(flags & kDrawTextSingleLine))
        return rect.top;
    if (flags & kDrawTextVCenter)
        return rect.top + (rect.Height() - height) / 2;
    if (flags & kDrawTextBottom)
        return rect.bottom - height;
    return rect.top;
}

int32_t LineLeft(const CRect& rect, uint32_t flags, int32_t width)
{
    if (flags & kDrawTextCenter)
        return rect.left + (rect.Width() - width) / 2;
    if (flags & kDrawTextRight)
        return rect.right - width;
    return rect.left;
}

void DrawRun(wxDC& dc, const CTextRun& run, int32_t x, int32_t y, int32_t lineHeight)
{
    const wxString text = AnsiToWx(run.strText);
    dc.DrawText(text, x, y);
    if (run.nMnemonic == std::string::npos || run.nMnemonic >= run.strText.size())
        return;
    // The mnemonic's underline: under its character, one pixel above the line's bottom.
    wxCoord before = 0;
    wxCoord width = 0;
    wxCoord h = 0;
    dc.GetTextExtent(text.Left(run.nMnemonic), &before, &h);
    dc.GetTextExtent(text.Mid(run.nMnemonic, 1), &width, &h);
    const int32_t underline = y + lineHeight - 2;
    dc.DrawLine(x + before, underline, x + before + width, underline);
}

} // namespace

int CScreenPaintText::Draw(wxDC& dc, const CQMFont& font, const CRect& rect,
                           std::string_view text, uint32_t flags, uint32_t crColor)
{
    // Lines break as the screen's layout measured them, so that a text fills the rectangle laid
    // out for it; without an installed measurer, the device context measures.
    CWxTextMeasurer onDc(dc);
    ITextMeasurer* measurer = TextMeasurer() ? TextMeasurer() : &onDc;
    std::vector<CTextLine> lines;
    int32_t lineHeight = 0;
    // Clipped, the lines below the rectangle are neither laid out nor drawn: a long text (a
    // file's) costs what shows of it.
    const bool bClipped = !(flags & kDrawTextNoClip) && !(flags & kDrawTextSingleLine);
    const int64_t maxHeight = bClipped ? std::max<int64_t>(rect.Height(), 1) : INT64_MAX;
    if (!CTextMeasurer(measurer).LayoutLines(font, rect.Width(), text, flags, lines, lineHeight, maxHeight))
        return -1;
    const int32_t height = static_cast<int32_t>(lines.size()) * lineHeight;
    const wxColour color = ColorRefToWx(crColor);
    const wxFont previousFont = dc.GetFont();
    const wxColour previousColor = dc.GetTextForeground();
    const wxPen previousPen = dc.GetPen();
    dc.SetFont(CWxTextMeasurer::FontFor(font));
    dc.SetTextForeground(color);
    dc.SetPen(wxPen(color));
    std::optional<wxDCClipper> clip;
    if (!(flags & kDrawTextNoClip))
        clip.emplace(dc, wxRect(rect.left, rect.top, rect.Width(), rect.Height()));
    int32_t y = FirstLineTop(rect, flags, height);
    for (const CTextLine& line : lines) {
        const int32_t left = LineLeft(rect, flags, line.nWidth);
        for (const CTextRun& run : line.aRuns)
            DrawRun(dc, run, left + run.x, y, lineHeight);
        y += lineHeight;
    }
    clip.reset();
    dc.SetFont(previousFont);
    dc.SetTextForeground(previousColor);
    dc.SetPen(previousPen);
    return height;
}

CSize CScreenPaintText::Extent(wxDC& dc, const CQMFont& font, std::string_view text,
                               uint32_t flags, int32_t maxWidth)
{
    CWxTextMeasurer measurer(dc);
    CRect rect{0, 0, maxWidth, 0};
    if (CTextMeasurer(&measurer).CalcTextRect(font, rect, text, flags) < 0)
        return {};
    return {rect.Width(), rect.Height()};
}

int32_t CScreenPaintText::LineHeight(wxDC& dc, const CQMFont& font)
{
    CWxTextMeasurer measurer(dc);
    TextFontMetrics metrics;
    return measurer.GetFontMetrics(font, metrics) ? metrics.nLineHeight : 0;
}
