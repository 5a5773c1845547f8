/*
 * Paints a classic window frame around a client area that the caller fills in. The rectangles come
 * from CScreenWindowFrame, and the colours are constants here, so the look does not follow the
 * desktop's own colours.
 */
#include "designer/ui/screen_window_frame_painter.h"

#include "designer/screen_window_frame.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/settings.h>

namespace {

const wxColour kFace(212, 208, 200);
const wxColour kHighlight(255, 255, 255);
const wxColour kShadow(128, 128, 128);
const wxColour kDarkShadow(64, 64, 64);
const wxColour kCaptionStart(10, 36, 106);
const wxColour kCaptionEnd(166, 202, 240);
const wxColour kCaptionText(255, 255, 255);

wxRect WxRectOf(const CRect& rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

// A raised 3-D edge: light lines on the top and left, dark ones on the bottom and right, the
// outer pair first.
void RaisedEdge(wxDC& dc, wxRect rect, const wxColour& outerLight, const wxColour& innerLight)
{
    const struct {
        wxColour light;
        wxColour dark;
    } rings[] = {{outerLight, kDarkShadow}, {innerLight, kShadow}};
    // Each pass draws one ring and then shrinks the rectangle by a pixel on every side: 100 by 50
    // at (0, 0) becomes 98 by 48 at (1, 1).
    for (const auto& ring : rings) {
        dc.SetPen(wxPen(ring.light));
        dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetLeft(), rect.GetTop());
        dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
        dc.SetPen(wxPen(ring.dark));
        dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
        // DrawLine leaves out its end point, so the line runs to one pixel left of the edge to
        // cover the corner.
        dc.DrawLine(rect.GetRight(), rect.GetBottom(), rect.GetLeft() - 1, rect.GetBottom());
        rect.Deflate(1);
    }
}

} // namespace

void CScreenWindowFramePainter::Paint(wxDC& dc, const CScreenWindowFrame& frame,
                                      const wxString& title)
{
    // The border comes first because it fills the whole window with the face colour and would
    // cover the other two.
    PaintBorder(dc, frame);
    PaintCaption(dc, frame, title);
    PaintCloseBox(dc, frame);
}

void CScreenWindowFramePainter::PaintBorder(wxDC& dc, const CScreenWindowFrame& frame)
{
    const wxRect window = WxRectOf(frame.GetWindowRect());
    // With no pen the rectangle is filled without an outline.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kFace));
    dc.DrawRectangle(window);
    RaisedEdge(dc, window, kFace, kHighlight);
}

void CScreenWindowFramePainter::PaintCaption(wxDC& dc, const CScreenWindowFrame& frame,
                                             const wxString& title)
{
    dc.GradientFillLinear(WxRectOf(frame.GetCaptionRect()), kCaptionStart, kCaptionEnd, wxEAST);
    const wxRect titleRect = WxRectOf(frame.GetTitleRect());
    // With no room for a title, the caption keeps just its gradient.
    if (titleRect.IsEmpty())
        return;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    dc.SetFont(font);
    dc.SetTextForeground(kCaptionText);
    // The text is measured with the DC's current font, so the bold font must be set before this. A
    // title that is too wide ends in an ellipsis, and the clipper holds the drawing inside the
    // rectangle.
    const wxString shown = wxControl::Ellipsize(title, dc, wxELLIPSIZE_END, titleRect.GetWidth());
    wxDCClipper clip(dc, titleRect);
    dc.DrawLabel(shown, titleRect, wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
}

void CScreenWindowFramePainter::PaintCloseBox(wxDC& dc, const CScreenWindowFrame& frame)
{
    const wxRect box = WxRectOf(frame.GetCloseBoxRect());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kFace));
    dc.DrawRectangle(box);
    // The light colours are the other way round from the window's border: white outside, face
    // colour inside.
    RaisedEdge(dc, box, kHighlight, kFace);
    // The cross: two lines two pixels thick, inside a 4-pixel inset.
    const wxRect glyph = box.Deflate(4, 4);
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(glyph.GetLeft() + 1, glyph.GetTop(), glyph.GetRight(), glyph.GetBottom());
    dc.DrawLine(glyph.GetRight(), glyph.GetTop(), glyph.GetLeft() + 1, glyph.GetBottom());
}
