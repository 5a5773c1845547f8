#pragma once
// A vertical scroll bar that a painted window draws itself at its right edge: where it lies, its
// thumb for a top line of a count of lines with a page of lines, and which way a click pages.
#include <wx/gdicmn.h>

class wxDC;

class CDrawnScrollBar {
public:
    static constexpr int kWidth = 16;

    // The bar's rectangle in the client area; empty when everything fits.
    static wxRect BarRect(const wxRect& client, int nLines, int nPage);
    static void Draw(wxDC& dc, const wxRect& bar, int nTop, int nLines, int nPage);
    // -1 for a click above the thumb, 1 below it, 0 on it or outside the bar.
    static int PageDirection(const wxRect& bar, const wxPoint& point, int nTop, int nLines,
                             int nPage);

private:
    static wxRect ThumbRect(const wxRect& bar, int nTop, int nLines, int nPage);
};
