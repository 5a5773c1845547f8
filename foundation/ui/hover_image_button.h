#pragma once
// A button drawn from pictures: normal, over (the mouse is on it), pressed and disabled. It
// draws the part of its parent's background picture under it first, so pictures with alpha
// blend onto the background. A release inside the button sends wxEVT_BUTTON.
#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

class CHoverImageButton : public wxWindow {
public:
    enum State { kNormal = 0, kOver = 1, kPressed = 2, kDisabled = 3 };

    CHoverImageButton(wxWindow* parent, wxWindowID id, const wxString& label);

    // The picture of a state; the button takes the normal picture's size.
    void SetStateImage(State state, const wxBitmap& bitmap);
    // The parent's background picture (not owned) and the button's place on it.
    void SetBackground(const wxBitmap* background) { m_pBackground = background; }
    void SetState(State state);
    State GetState() const { return m_eState; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnKey(wxKeyEvent& event);
    bool IsCursorInside() const;
    void Click();

    wxBitmap m_aImages[4];
    const wxBitmap* m_pBackground = nullptr;
    State m_eState = kNormal;
    wxTimer m_HoverTimer;
};
