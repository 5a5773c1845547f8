/*
 * Runs a check box or radio button as a single self-painted window. Mouse, focus and key events
 * update the press and hover state and ask for a repaint; painting then reads that state, the
 * check value and the enabled flag to choose the glyph and the label colour. A completed press or
 * the space bar ends in Click, which leaves any change of the check value to the derived class's
 * OnClick. Caption changes, new bounds and each paint event go through FitWidth, so the window
 * sizes itself to its label.
 */
#include "screens/ui/check_wnd_base.h"

#include "screens/ui/ctrl_window_helpers.h"
#include "screens/ui/host_background.h"
#include "screens/ui/ux_theme_colors.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

wxBEGIN_EVENT_TABLE(CCheckWndBase, wxWindow)
    EVT_PAINT(CCheckWndBase::OnPaint)
    EVT_LEFT_DOWN(CCheckWndBase::OnLeftDown)
    EVT_LEFT_DCLICK(CCheckWndBase::OnLeftDown)
    EVT_LEFT_UP(CCheckWndBase::OnLeftUp)
    EVT_MOTION(CCheckWndBase::OnMotion)
    EVT_ENTER_WINDOW(CCheckWndBase::OnEnterLeave)
    EVT_LEAVE_WINDOW(CCheckWndBase::OnEnterLeave)
    EVT_SET_FOCUS(CCheckWndBase::OnFocus)
    EVT_KILL_FOCUS(CCheckWndBase::OnFocus)
    EVT_KEY_DOWN(CCheckWndBase::OnKeyDown)
    EVT_MOUSE_CAPTURE_LOST(CCheckWndBase::OnCaptureLost)
wxEND_EVENT_TABLE()

CCheckWndBase::CCheckWndBase(wxWindow* parent, CVYXCtrlBase* control, int32_t nCtrlID,
                             const CRect& rect, const wxString& label,
                             const CCtrlWindowContext& context, bool bRadio)
    : m_Link(control, nCtrlID, context, CtrlRelayKind::kButtons), m_bRadio(bRadio),
      m_crLabel(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)),
      m_crDisabledLabel(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)),
      m_PartCache("BUTTON", g_uxThemeColors)
{
    // With this style the background is not erased before painting, so Paint has to cover the
    // whole rectangle itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxRect where = WxRectOf(rect);
    // wxWANTS_CHARS brings the arrow keys to OnKeyDown instead of leaving them to dialog
    // navigation.
    Create(parent, WxIdOfCtrl(nCtrlID), where.GetPosition(), where.GetSize(),
           wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
    SetLabel(label);
    m_Link.Attach(*this);
}

bool CCheckWndBase::IsThemed() const
{
    // Setting custom colours turns the visual style off for both glyph and label.
    return !m_CustomColors && g_uxThemeColors.IsAppThemed();
}

void CCheckWndBase::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    Refresh();
}

void CCheckWndBase::SetCaption(const wxString& label)
{
    SetLabel(label);
    FitWidth();
    Refresh();
}

void CCheckWndBase::SetCustomColors(const CCheckGlyphColors& colors, const wxColour& crLabel,
                                    const wxColour& crDisabledLabel)
{
    m_CustomColors = colors;
    m_crLabel = crLabel;
    m_crDisabledLabel = crDisabledLabel;
    Refresh();
}

void CCheckWndBase::SetWidthBounds(const CRect& rcArea, bool bLimited, int nLimit)
{
    m_rcArea = rcArea;
    m_bWidthLimited = bLimited;
    m_nWidthLimit = nLimit;
    FitWidth();
}

bool CCheckWndBase::Enable(bool bEnable)
{
    const bool bChanged = wxWindow::Enable(bEnable);
    Refresh();
    return bChanged;
}

int CCheckWndBase::ThemeState() const
{
    // A press wins over the disabled and hover states. A checked, enabled box under the mouse
    // gives 6, and 7 while it is pressed.
    if (m_Press.IsPressed())
        return m_nCheck ? 7 : 3;
    if (m_nCheck)
        return !IsEnabled() ? 8 : m_bHover ? 6 : 5;
    return !IsEnabled() ? 4 : m_bHover ? 2 : 1;
}

wxRect CCheckWndBase::LabelRect(const wxRect& client) const
{
    const int nLeft = client.x + CCheckGlyphPainter::kGlyphSize + kGap;
    return wxRect(nLeft, client.y, client.GetRight() + 1 - nLeft, client.height);
}

// The label's width decides the window's.
void CCheckWndBase::FitWidth()
{
    // A label 60 pixels wide ends at 13 + 4 + 60 = 77, which without bounds gives a width of 78.
    // The next call computes 78 again and leaves the size alone; this matters because OnPaint
    // calls here and a resize causes another paint.
    const wxRect client = GetClientRect();
    const int nMeasuredRight =
        LabelRect(client).x + GetTextExtent(CaptionOf(GetLabel())).GetWidth();
    if (nMeasuredRight == client.GetRight() + 1)
        return;
    const int nWidth = CCheckGlyphPainter::FittedWidth(nMeasuredRight, m_rcArea.Width(),
                                                       m_bWidthLimited, m_nWidthLimit, m_bRadio);
    if (nWidth != client.width)
        SetSize(nWidth, -1);
}

void CCheckWndBase::OnPaint(wxPaintEvent&)
{
    // The width follows the label at every painting: a move by the screen's layout gives the
    // window its layout rectangle's width again.
    FitWidth();
    // Created after the fit, so that the buffer and the client rectangle have the final width.
    wxBufferedPaintDC dc(this);
    Paint(dc, GetClientRect());
}

void CCheckWndBase::Paint(wxDC& dc, const wxRect& rect)
{
    PaintHostBackground(*this, dc, rect, rect.GetPosition());
    dc.SetFont(GetFont());
    const wxRect glyph(rect.x, rect.y, CCheckGlyphPainter::kGlyphSize, rect.height);
    DrawGlyph(dc, rect, glyph);
    const wxRect label = LabelRect(rect);
    DrawLabelText(dc, label);
    if (FindFocus() == this) {
        const wxSize extent = dc.GetTextExtent(CaptionOf(GetLabel()));
        // The frame lies one pixel outside the text: in a label 20 high, text 14 high starts at 3,
        // so the frame starts at 2 and is 16 high. A label wider than its rectangle is framed only
        // as far as the rectangle goes.
        const wxRect around(label.x - 1, label.y + (label.height - extent.y) / 2 - 1,
                            std::min(extent.x, label.width) + 2, extent.y + 2);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(around);
    }
}

void CCheckWndBase::DrawGlyph(wxDC& dc, const wxRect& client, const wxRect& glyph)
{
    // When the part cannot be drawn, control falls through to the classic look, since a themed
    // window has no custom colours.
    if (IsThemed() &&
        m_PartCache.DrawPart(this, client, CCheckGlyphPainter::GlyphRect(glyph), dc,
                             m_bRadio ? 2 : 3, ThemeState(), GetParent()->GetBackgroundColour()))
        return;
    if (m_CustomColors && IsEnabled()) {
        if (m_bRadio)
            CCheckGlyphPainter::DrawRadio(dc, glyph, m_nCheck != 0, *m_CustomColors);
        else
            CCheckGlyphPainter::DrawCheckBox(dc, glyph, m_nCheck, *m_CustomColors);
        return;
    }
    CCheckGlyphPainter::DrawClassic(this, dc, glyph, m_bRadio, m_nCheck, !IsEnabled(),
                                    m_Press.IsPressed());
}

void CCheckWndBase::DrawLabelText(wxDC& dc, const wxRect& label)
{
    const wxString caption = CaptionOf(GetLabel());
    // The clipping must be removed on both ways out, because Paint afterwards draws the focus
    // frame partly outside this rectangle.
    dc.SetClippingRegion(label);
    if (IsThemed() && g_uxThemeColors.DrawThemeText(dc, ThemeState(), caption, label)) {
        dc.DestroyClippingRegion();
        return;
    }
    wxColour colour = m_crLabel;
    if (!IsEnabled())
        colour = m_crDisabledLabel;
    dc.SetTextForeground(colour);
    dc.DrawLabel(caption, label, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    dc.DestroyClippingRegion();
}

void CCheckWndBase::Click()
{
    OnClick();
    Refresh();
}

// A double click comes as a second press: the window clicks twice, without waiting.
void CCheckWndBase::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    m_Press.Press(*this);
}

void CCheckWndBase::OnLeftUp(wxMouseEvent& event)
{
    if (m_Press.Release(*this, event.GetPosition()))
        Click();
}

void CCheckWndBase::OnMotion(wxMouseEvent& event)
{
    const bool bInside = GetClientRect().Contains(event.GetPosition());
    // Called before the test and kept in a variable, because inside the || it would be skipped
    // whenever the hover state had changed.
    const bool bPressChanged = m_Press.Move(bInside);
    if (bInside != m_bHover || bPressChanged) {
        m_bHover = bInside;
        Refresh();
    }
}

void CCheckWndBase::OnEnterLeave(wxMouseEvent& event)
{
    m_bHover = event.Entering();
    Refresh();
}

void CCheckWndBase::OnFocus(wxFocusEvent& event)
{
    Refresh();
    // Skipped so that the toolkit's own focus handling still runs.
    event.Skip();
}

void CCheckWndBase::OnKeyDown(wxKeyEvent& event)
{
    if (m_Link.IsDesignMode() || !IsEnabled()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_SPACE:
        Click();
        return;
    case WXK_LEFT:
        // Arrow keys are passed on as Windows virtual-key codes, 0x25 for left to 0x28 for down,
        // not as WXK values. They are consumed here even when the derived class does not override
        // OnArrowKey.
        OnArrowKey(0x25);
        return;
    case WXK_UP:
        OnArrowKey(0x26);
        return;
    case WXK_RIGHT:
        OnArrowKey(0x27);
        return;
    case WXK_DOWN:
        OnArrowKey(0x28);
        return;
    default:
        event.Skip();
    }
}

void CCheckWndBase::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Ends the press without a click, since Click is not called on this path.
    m_Press.Lose();
    Refresh();
}
