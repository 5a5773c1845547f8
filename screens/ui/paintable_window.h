#pragma once
// A control window that draws itself on any DC: its own window's while painting, or a memory
// bitmap's, so that a screen can be pictured without a screen grab.
#include <wx/gdicmn.h>

class wxDC;

class IPaintableWindow {
public:
    virtual ~IPaintableWindow() = default;
    // Draws the window as it looks now into rect of the DC (its client area's size).
    virtual void Paint(wxDC& dc, const wxRect& rect) = 0;
};
