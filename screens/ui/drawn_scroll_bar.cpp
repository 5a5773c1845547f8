/*
 * Computes the bar and thumb from line counts alone and keeps no state, so drawing and click tests
 * agree when given the same numbers.
 */
#include "screens/ui/drawn_scroll_bar.h"

#include <algorithm>
#include <wx/dc.h>
#include <wx/settings.h>

wxRect CDrawnScrollBar::BarRect(const wxRect& client, int nLines, int nPage)
{
    if (nLines <= nPage)
        return wxRect();
    // GetRight is the last pixel inside, hence the + 1.
    return wxRect(client.GetRight() + 1 - kWidth, client.y, kWidth, client.height);
}

wxRect CDrawnScrollBar::ThumbRect(const wxRect& bar, int nTop, int nLines, int nPage)
{
    if (nLines <= 0)
        return bar;
    const int nHeight = std::max(8, static_cast<int>(int64_t{bar.height} * nPage / nLines));
    const int nRoom = std::max(0, bar.height - nHeight);
    const int nMaxTop = std::max(1, nLines - nPage);
    const int y = bar.y + static_cast<int>(int64_t{nRoom} * std::min(nTop, nMaxTop) / nMaxTop);
    return wxRect(bar.x + 1, y, bar.width - 2, std::min(nHeight, bar.height));
}

void CDrawnScrollBar::Draw(wxDC& dc, const wxRect& bar, int nTop, int nLines, int nPage)
{
    if (bar.IsEmpty())
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR)));
    dc.DrawRectangle(bar);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(ThumbRect(bar, nTop, nLines, nPage));
}

int CDrawnScrollBar::PageDirection(const wxRect& bar, const wxPoint& point, int nTop, int nLines,
                                   int nPage)
{
    if (bar.IsEmpty() || !bar.Contains(point))
        return 0;
    const wxRect thumb = ThumbRect(bar, nTop, nLines, nPage);
    if (point.y < thumb.y)
        return -1;
    return point.y > thumb.GetBottom() ? 1 : 0;
}
