#pragma once
// The client's colour values (COLORREF: red in the low byte, blue in the third) on a wxDC.
#include "screens/screen_geometry.h"

#include <cstdint>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/pen.h>

inline wxColour ColorRefToWx(uint32_t color)
{
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Fills the rectangle without an outline; nothing for an empty one.
inline void FillColorRect(wxDC& dc, const CRect& rect, uint32_t color)
{
    if (rect.IsEmpty())
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ColorRefToWx(color)));
    dc.DrawRectangle(rect.left, rect.top, rect.Width(), rect.Height());
}
