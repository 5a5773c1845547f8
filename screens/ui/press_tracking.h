#pragma once
// The left button's press on an owner-drawn window: the window takes the focus and the mouse
// while the button is held, looks pressed while the pointer stays inside, and clicks when the
// button comes up inside.
#include <wx/gdicmn.h>

class wxWindow;

class CPressTracking {
public:
    // The button went down on the window: it takes the focus and the mouse, and is redrawn.
    void Press(wxWindow& window);
    // The button came up: true, a click, when the press was tracked and at lies inside the
    // window; the mouse is let go and the window redrawn. False without a tracked press.
    bool Release(wxWindow& window, const wxPoint& at);
    // The pointer moved during a press: true when the pressed look changes with it.
    bool Move(bool bInside);
    // The window lost the mouse: the press ends without a click.
    void Lose() { m_bTracking = false; }

    bool IsTracking() const { return m_bTracking; }
    // Held down with the pointer inside: the window looks pressed.
    bool IsPressed() const { return m_bTracking && m_bMouseInside; }

private:
    bool m_bTracking = false;
    bool m_bMouseInside = false;
};
