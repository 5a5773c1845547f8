/*
 * Draws a button from one picture per state and turns mouse and keyboard input into wxEVT_BUTTON.
 * Motion over a normal button starts a timer that polls the pointer, and the tick that finds it
 * outside returns the button to normal. A release inside or an activating key ends in Click(),
 * which sends the event from the button itself. The background bitmap is only pointed to, so its
 * owner must keep it alive while the button can paint.
 */
#include "foundation/ui/hover_image_button.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

namespace {
constexpr int kHoverTimerId = 1;
constexpr int kHoverMilliseconds = 30;
} // namespace

CHoverImageButton::CHoverImageButton(wxWindow* parent, wxWindowID id, const wxString& label)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS),
      m_HoverTimer(this, kHoverTimerId)
{
    // The label is what a screen reader reads; the pictures carry the visible text.
    SetLabel(label);
    SetName(label);
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CHoverImageButton::OnPaint, this);
    Bind(wxEVT_MOTION, &CHoverImageButton::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &CHoverImageButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CHoverImageButton::OnLeftUp, this);
    Bind(wxEVT_TIMER, &CHoverImageButton::OnTimer, this, kHoverTimerId);
    Bind(wxEVT_KEY_DOWN, &CHoverImageButton::OnKey, this);
    // The focus rectangle is drawn in OnPaint, so gaining or losing the focus needs a repaint.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
}

void CHoverImageButton::SetStateImage(State state, const wxBitmap& bitmap)
{
    m_aImages[state] = bitmap;
    if (state == kNormal && bitmap.IsOk()) {
        SetSize(bitmap.GetWidth(), bitmap.GetHeight());
        SetMinSize(bitmap.GetSize());
    }
    Refresh();
}

void CHoverImageButton::SetState(State state)
{
    m_eState = state;
    SetCursor(state == kDisabled ? wxNullCursor : wxCursor(wxCURSOR_HAND));
    Refresh();
}

void CHoverImageButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (m_pBackground && m_pBackground->IsOk()) {
        // The place in the parent is the offset into the background: a button at (40, 60) copies
        // from pixel (40, 60), so that picture must start at the parent's origin.
        const wxPoint at = GetPosition();
        wxMemoryDC source(const_cast<wxBitmap&>(*m_pBackground));
        dc.Blit(0, 0, size.x, size.y, &source, at.x, at.y);
    } else {
        dc.SetBackground(GetParent()->GetBackgroundColour());
        dc.Clear();
    }
    // A state without a picture shows the bare background; the normal picture does not stand in
    // for it.
    const wxBitmap& picture = m_aImages[m_eState];
    if (picture.IsOk())
        dc.DrawBitmap(picture, 0, 0, true);
    if (HasFocus()) {
        dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Inset by two pixels on each side: a 100 by 30 button gets a 96 by 26 rectangle.
        dc.DrawRectangle(2, 2, size.x - 4, size.y - 4);
    }
}

bool CHoverImageButton::IsCursorInside() const
{
    return GetScreenRect().Contains(wxGetMousePosition());
}

void CHoverImageButton::OnMotion(wxMouseEvent& event)
{
    if (m_eState == kNormal) {
        SetState(kOver);
        m_HoverTimer.Start(kHoverMilliseconds);
    }
    event.Skip();
}

void CHoverImageButton::OnTimer(wxTimerEvent&)
{
    if (!IsCursorInside()) {
        m_HoverTimer.Stop();
        if (m_eState != kDisabled)
            SetState(kNormal);
        return;
    }
    // Leaving with the mouse button held resets the state to normal; after motion brings it back
    // to over, this tick shows it pressed again.
    if (wxGetMouseState().LeftIsDown() && m_eState != kPressed && m_eState != kDisabled)
        SetState(kPressed);
}

void CHoverImageButton::OnLeftDown(wxMouseEvent& event)
{
    if (m_eState != kPressed && m_eState != kDisabled)
        SetState(kPressed);
    SetFocus();
    event.Skip();
}

void CHoverImageButton::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (m_eState == kDisabled)
        return;
    const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
    // The state is reset before the click, so a handler that disables the button is not overruled.
    SetState(kNormal);
    if (inside)
        Click();
}

void CHoverImageButton::OnKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && m_eState != kDisabled) {
        Click();
        return;
    }
    // wxWANTS_CHARS brings Tab here instead of to the toolkit's navigation, so the focus must be
    // moved by hand.
    if (key == WXK_TAB) {
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    }
    event.Skip();
}

void CHoverImageButton::Click()
{
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}
