/*
 * Draws a button from its own state and turns mouse and Space input into clicks. The input
 * handlers update the hover flag and m_Press and ask for a repaint; Paint then lays down face,
 * border, caption and focus mark, each over the last. An accepted mouse release and the Space key
 * both end in Click, which updates the check state before calling OnClicked.
 */
#include "screens/ui/owner_draw_button.h"

#include "screens/ui/ctrl_window_helpers.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

wxBEGIN_EVENT_TABLE(COwnerDrawButton, wxWindow)
    EVT_PAINT(COwnerDrawButton::OnPaint)
    EVT_LEFT_DOWN(COwnerDrawButton::OnLeftDown)
    EVT_LEFT_DCLICK(COwnerDrawButton::OnLeftDown)
    EVT_LEFT_UP(COwnerDrawButton::OnLeftUp)
    EVT_MOTION(COwnerDrawButton::OnMotion)
    EVT_ENTER_WINDOW(COwnerDrawButton::OnEnter)
    EVT_LEAVE_WINDOW(COwnerDrawButton::OnLeave)
    EVT_SET_FOCUS(COwnerDrawButton::OnFocus)
    EVT_KILL_FOCUS(COwnerDrawButton::OnFocus)
    EVT_KEY_DOWN(COwnerDrawButton::OnKeyDown)
    EVT_MOUSE_CAPTURE_LOST(COwnerDrawButton::OnCaptureLost)
wxEND_EVENT_TABLE()

namespace {

wxColour Sys(wxSystemColour index)
{
    return wxSystemSettings::GetColour(index);
}

void Line(wxDC& dc, const wxColour& colour, int x1, int y1, int x2, int y2)
{
    dc.SetPen(wxPen(colour));
    dc.DrawLine(x1, y1, x2, y2);
}

// A one-pixel 3-D frame: top-left colour, bottom-right colour.
void Frame3D(wxDC& dc, const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight)
{
    // DrawLine leaves out its end point, so each line stops where the next begins. The last one
    // runs to one pixel left of the frame to include the bottom-left corner, which takes the
    // bottom-right colour.
    Line(dc, topLeft, r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
    Line(dc, topLeft, r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
    Line(dc, bottomRight, r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
    Line(dc, bottomRight, r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
}

} // namespace

COwnerDrawButton::COwnerDrawButton(wxWindow* parent, int id, const wxRect& rect,
                                   const wxString& caption)
{
    // Set before Create makes the native window. With this style the toolkit erases no background
    // first, so Paint has to cover the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // wxWANTS_CHARS delivers keys such as Tab and Enter to the button; a resize repaints all of
    // it, since border and centred caption depend on the size.
    Create(parent, id, rect.GetPosition(), rect.GetSize(), wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
    SetLabel(caption);
    ResetColors(false);
    m_crHighlight = Sys(wxSYS_COLOUR_BTNHIGHLIGHT);
    m_crShadow = Sys(wxSYS_COLOUR_BTNSHADOW);
    m_crDarkShadow = Sys(wxSYS_COLOUR_3DDKSHADOW);
    m_crLight = Sys(wxSYS_COLOUR_3DLIGHT);
}

void COwnerDrawButton::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Paint(dc, GetClientRect());
}

void COwnerDrawButton::Paint(wxDC& dc, const wxRect& rect)
{
    dc.SetFont(GetFont());
    // A copy, because DrawBackground may shrink it while the border and caption need the full
    // rectangle.
    wxRect face = rect;
    DrawBackground(dc, face);
    DrawBorder(dc, rect);
    if (!GetLabel().empty())
        DrawCaption(dc, rect);
    if (HasFocusNow() && (!m_bFlat || m_bFocusOnFlat)) {
        wxRect focus = rect;
        focus.Deflate(3);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(focus);
    }
}

bool COwnerDrawButton::IsPressed() const
{
    const bool bSelected = m_Press.IsPressed();
    // In check mode a checked button counts as pressed even when no mouse button is down, and is
    // drawn so.
    return m_bCheckMode ? bSelected || m_nCheckState != 0 : bSelected;
}

bool COwnerDrawButton::HasFocusNow() const
{
    return FindFocus() == this;
}

void COwnerDrawButton::DrawBackground(wxDC& dc, wxRect& rect)
{
    if (!m_bFlat && (HasFocusNow() || m_bDefault)) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
        rect.Deflate(1);
    }
    // Hover or press outranks focus, which outranks the normal face; DrawCaption picks the text
    // colour in the same order, so face and text match.
    const int nFace = m_bHover || IsPressed() ? kFaceActive
                      : HasFocusNow()         ? kFaceFocused
                                              : kFaceNormal;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_aStateColors[nFace]));
    dc.DrawRectangle(rect);
}

void COwnerDrawButton::DrawBorder(wxDC& dc, const wxRect& rect)
{
    if (IsPressed()) {
        // A flat button with a border looks sunken by swapping the two colours of its hover frame;
        // without a border, a pressed flat button gets no edge at all.
        if (m_bFlat && m_bFlatBorder)
            Frame3D(dc, rect, m_crShadow, m_crHighlight);
        else if (!m_bFlat) {
            dc.SetPen(wxPen(m_crShadow));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(rect);
        }
        return;
    }
    if (!m_bFlat) {
        // r and b lie one past the last pixel. For an 80 by 24 button at (0, 0) they are 80 and
        // 24, so the outer dark lines fall on x = 79 and y = 23 and the inner ones on 78 and 22.
        // The light lines run the full width and come first; the dark ones then cover their ends
        // at the right.
        const int l = rect.GetLeft(), t = rect.GetTop(), r = rect.GetRight() + 1,
                  b = rect.GetBottom() + 1;
        Line(dc, m_crHighlight, l, b - 1, l, t);
        Line(dc, m_crHighlight, l, t, r, t);
        Line(dc, m_crLight, l + 1, b - 1, l + 1, t + 1);
        Line(dc, m_crLight, l + 1, t + 1, r, t + 1);
        Line(dc, m_crDarkShadow, l, b - 1, r - 1, b - 1);
        Line(dc, m_crDarkShadow, r - 1, b - 1, r - 1, t - 1);
        Line(dc, m_crShadow, l + 1, b - 2, r - 2, b - 2);
        Line(dc, m_crShadow, r - 2, b - 2, r - 2, t);
        return;
    }
    if (m_bHover && m_bFlatBorder)
        Frame3D(dc, rect, m_crHighlight, m_crShadow);
}

void COwnerDrawButton::DrawCaption(wxDC& dc, const wxRect& rect)
{
    wxRect text = rect;
    // Only a plain button's caption moves with the press; in check mode it stays put.
    if (IsPressed() && !m_bCheckMode)
        text.Offset(1, 1);
    const wxString caption = CaptionOf(GetLabel());
    if (!IsEnabled()) {
        // Embossed, whatever the state colours.
        dc.SetTextForeground(Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
        // The highlight copy goes one pixel down and right, and must come first so that the shadow
        // copy lies on top.
        dc.DrawLabel(caption, wxRect(text.GetPosition() + wxPoint(1, 1), text.GetSize()), wxALIGN_CENTER);
        dc.SetTextForeground(Sys(wxSYS_COLOUR_BTNSHADOW));
        dc.DrawLabel(caption, text, wxALIGN_CENTER);
        return;
    }
    const int nText = m_bHover || IsPressed() ? kTextActive
                      : HasFocusNow()         ? kTextFocused
                                              : kTextNormal;
    dc.SetTextForeground(m_aStateColors[nText]);
    dc.DrawLabel(caption, text, wxALIGN_CENTER);
}

void COwnerDrawButton::SetFlatLook(bool bFlat, bool bRedraw)
{
    m_bFlat = bFlat;
    if (bRedraw)
        Refresh();
}

void COwnerDrawButton::SetFocusOnFlat(bool bFocusOnFlat, bool bRedraw)
{
    m_bFocusOnFlat = bFocusOnFlat;
    if (bRedraw)
        Refresh();
}

int COwnerDrawButton::SetStateColor(int nIndex, const wxColour& colour, bool bRedraw)
{
    // An index out of range changes nothing and returns 3; success returns 0.
    if (nIndex < 0 || nIndex >= kStateColorCount)
        return 3;
    m_aStateColors[nIndex] = colour;
    if (bRedraw)
        Refresh();
    return 0;
}

void COwnerDrawButton::ResetColors(bool bRedraw)
{
    // Even indices get the face colour and odd ones the text colour, for instance 2 a face and 3 a
    // text, so the index constants have to keep alternating that way.
    for (int i = 0; i < kStateColorCount; ++i)
        m_aStateColors[i] = Sys(i % 2 == 0 ? wxSYS_COLOUR_BTNFACE : wxSYS_COLOUR_BTNTEXT);
    if (bRedraw)
        Refresh();
}

void COwnerDrawButton::SetCheckState(bool bChecked, bool bRedraw)
{
    // Outside check mode the call is ignored, without a repaint.
    if (!m_bCheckMode)
        return;
    m_nCheckState = bChecked ? 1 : 0;
    if (bRedraw)
        Refresh();
}

void COwnerDrawButton::SetDefault(bool bDefault)
{
    m_bDefault = bDefault;
    Refresh();
}

// A disabled button is no longer the default one.
bool COwnerDrawButton::Enable(bool bEnable)
{
    // The result is the base class's, but the repaint happens either way. Enabling the button
    // again does not bring back the default mark cleared below.
    const bool bChanged = wxWindow::Enable(bEnable);
    if (!bEnable) {
        ClearHover();
        m_bDefault = false;
    }
    Refresh();
    return bChanged;
}

void COwnerDrawButton::Click()
{
    // Only taking the focus depends on AcceptsUserInput; the toggle and OnClicked follow
    // regardless, so callers check first whether input is allowed. The state changes before
    // OnClicked, which therefore sees the new one.
    if (AcceptsUserInput())
        SetFocus();
    if (m_bCheckMode)
        m_nCheckState = m_nCheckState ? 0 : 1;
    Refresh();
    OnClicked();
}

void COwnerDrawButton::OnClicked() {}

void COwnerDrawButton::ClearHover()
{
    // Repaints only when the flag really changes.
    if (!m_bHover)
        return;
    m_bHover = false;
    Refresh();
}

// A double click is a second press: the button clicks twice.
void COwnerDrawButton::OnLeftDown(wxMouseEvent&)
{
    if (!AcceptsUserInput() || !IsEnabled())
        return;
    m_Press.Press(*this);
}

void COwnerDrawButton::OnLeftUp(wxMouseEvent& event)
{
    // The click depends on what m_Press answers for the release point, not on the release alone.
    if (m_Press.Release(*this, event.GetPosition()))
        Click();
}

void COwnerDrawButton::OnMotion(wxMouseEvent& event)
{
    const bool bInside = GetClientRect().Contains(event.GetPosition());
    if (m_Press.Move(bInside))
        Refresh();
}

// Entering with the left button held does not hover.
void COwnerDrawButton::OnEnter(wxMouseEvent& event)
{
    // A held button is let through only while m_Press is tracking, so a drag begun elsewhere does
    // not light the button up.
    if (!TracksHover() || m_bHover || (event.LeftIsDown() && !m_Press.IsTracking()))
        return;
    m_bHover = true;
    Refresh();
}

void COwnerDrawButton::OnLeave(wxMouseEvent&)
{
    ClearHover();
}

void COwnerDrawButton::OnFocus(wxFocusEvent& event)
{
    // Gaining and losing focus both repaint, since face, text and focus mark depend on it.
    // Skipping leaves the toolkit its own focus handling.
    if (event.GetEventType() == wxEVT_KILL_FOCUS)
        ClearHover();
    Refresh();
    event.Skip();
}

void COwnerDrawButton::OnKeyDown(wxKeyEvent& event)
{
    // Space clicks on key down and bypasses m_Press. Other keys, and Space on a button that takes
    // no input, are passed on.
    if (AcceptsUserInput() && IsEnabled() && event.GetKeyCode() == WXK_SPACE) {
        Click();
        return;
    }
    event.Skip();
}

void COwnerDrawButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Losing the mouse capture ends the press without a click.
    m_Press.Lose();
    Refresh();
}
