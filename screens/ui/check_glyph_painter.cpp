/*
 * Draws the 13-pixel glyphs of check boxes and radio buttons straight onto a DC and works out how
 * wide a control with such a glyph should be. Custom and classic looks share the same two drawing
 * routines, which take their colours as an argument; only a plain checked or unchecked classic box
 * goes to the generic renderer instead. Nothing is remembered between calls, but the DC keeps the
 * pen and brush that were selected last.
 */
#include "screens/ui/check_glyph_painter.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace {

// The offsets fit a 13-pixel box only, so they must change together with kGlyphSize.
void DrawMark(wxDC& dc, const wxRect& box, const wxColour& colour)
{
    dc.SetPen(wxPen(colour, 2));
    const int x = box.x, y = box.y;
    const wxPoint points[] = {{x + 3, y + 6}, {x + 5, y + 9}, {x + 10, y + 3}};
    dc.DrawLines(3, points);
}

} // namespace

wxRect CCheckGlyphPainter::GlyphRect(const wxRect& area)
{
    return wxRect(area.x, area.y + (area.height - kGlyphSize) / 2, kGlyphSize, kGlyphSize);
}

int CCheckGlyphPainter::FittedWidth(int labelRight, int areaWidth, bool bLimited, int limit,
                                    bool bRadio)
{
    // With labelRight 99 the width starts at 100. An area of 101 makes it 101, since a width one
    // pixel short of a bound already takes the bound. A limit of 60 then cuts it to 60, and a
    // radio button, whose label would end beyond that, goes back up to 99 + 4 = 103.
    int width = labelRight + 1;
    if (areaWidth > 0 && width > areaWidth - 2)
        width = areaWidth;
    if (bLimited && width > limit - 2)
        width = limit;
    if (bRadio && labelRight > width)
        width = labelRight + kLabelGap;
    return width;
}

void CCheckGlyphPainter::DrawCheckBox(wxDC& dc, const wxRect& glyph, int nCheck,
                                      const CCheckGlyphColors& colors)
{
    const wxRect box = GlyphRect(glyph);
    dc.SetPen(wxPen(colors.mark));
    dc.SetBrush(wxBrush(colors.fill));
    dc.DrawRectangle(box);
    if (nCheck == 1)
        DrawMark(dc, box, colors.mark);
    else if (nCheck == 2)
        DrawMark(dc, box, wxColour(128, 128, 128));
}

void CCheckGlyphPainter::DrawRadio(wxDC& dc, const wxRect& glyph, bool bChecked,
                                   const CCheckGlyphColors& colors)
{
    const wxRect ring = GlyphRect(glyph);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colors.fill));
    dc.DrawEllipse(ring);
    // An elliptic arc fills its sector with the current brush, which would paint over the disc.
    // Angles run counterclockwise from three o'clock, so 45 to 225 is the upper left half and -135
    // to 45 the lower right.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Outer ring shadow over highlight, inner ring dark shadow over light.
    const wxRect inner = wxRect(ring).Deflate(1);
    dc.SetPen(wxPen(colors.shadow));
    dc.DrawEllipticArc(ring.x, ring.y, ring.width, ring.height, 45, 225);
    dc.SetPen(wxPen(colors.highlight));
    dc.DrawEllipticArc(ring.x, ring.y, ring.width, ring.height, -135, 45);
    dc.SetPen(wxPen(colors.darkShadow));
    dc.DrawEllipticArc(inner.x, inner.y, inner.width, inner.height, 45, 225);
    dc.SetPen(wxPen(colors.light));
    dc.DrawEllipticArc(inner.x, inner.y, inner.width, inner.height, -135, 45);
    if (!bChecked)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colors.mark));
    dc.DrawEllipse(wxRect(ring).Deflate(4));
}

void CCheckGlyphPainter::DrawClassic(wxWindow* window, wxDC& dc, const wxRect& glyph, bool bRadio,
                                     int nCheck, bool bDisabled, bool bPressed)
{
    // The toolkit's generic drawing has no radio button and no indeterminate box: those are
    // drawn here, in the system's colours (the face colour inside while disabled or pressed).
    if (bRadio || nCheck == 2) {
        const auto sys = [](wxSystemColour index) { return wxSystemSettings::GetColour(index); };
        // Filled by position, so the order must stay that of the struct's fields.
        const CCheckGlyphColors colors{
            sys(bDisabled || bPressed ? wxSYS_COLOUR_BTNFACE : wxSYS_COLOUR_WINDOW),
            sys(bDisabled ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_WINDOWTEXT),
            sys(wxSYS_COLOUR_BTNHIGHLIGHT),
            sys(wxSYS_COLOUR_BTNSHADOW),
            sys(wxSYS_COLOUR_3DDKSHADOW),
            sys(wxSYS_COLOUR_3DLIGHT)};
        if (bRadio)
            DrawRadio(dc, glyph, nCheck != 0, colors);
        else
            DrawCheckBox(dc, glyph, nCheck, colors);
        return;
    }
    int flags = nCheck == 1 ? int{wxCONTROL_CHECKED} : 0;
    if (bDisabled)
        flags |= wxCONTROL_DISABLED;
    if (bPressed)
        flags |= wxCONTROL_PRESSED;
    wxRendererNative::GetGeneric().DrawCheckBox(window, dc, GlyphRect(glyph), flags);
}
