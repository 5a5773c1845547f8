#pragma once
// Leaves out the paint of a window that draws only beside its children (a pane manager's frame or
// notebook: captions, borders, sashes, the background between) when the spot to paint lies within
// one of its shown children, which paints it. Otherwise every spot a child repaints (the script
// editor's caret blinks twice a second while the program is idle) had the manager draw all its
// parts again. The window's background is left to the manager's paint (it ignores an erase).
// Pushed onto the window's handlers for its own lifetime; made after the manager took the window,
// it sees the paint first.
#include <wx/event.h>

class wxWindow;

class CPaintBesideChildren final : public wxEvtHandler {
public:
    explicit CPaintBesideChildren(wxWindow& window);
    CPaintBesideChildren(const CPaintBesideChildren&) = delete;
    CPaintBesideChildren& operator=(const CPaintBesideChildren&) = delete;
    ~CPaintBesideChildren() override;

private:
    void OnPaint(wxPaintEvent& event);
    bool WithinOneChild(const wxRect& spot) const;

    wxWindow& m_Window;
};
