#pragma once
// Work a window's first painting does not need: calls that wait until the window has painted for
// the first time, so that a start shows the window before doing them. After the first paint a
// call runs at the next turn of the event loop.
#include <functional>
#include <vector>

class wxEvtHandler;
class wxPaintEvent;

class CFirstPaintQueue {
public:
    // paints: the handler that receives the window's paint events first (a frame's AUI manager
    // pushes itself in front of the frame); it lets them through to the window's own handlers.
    // calls: where a call is posted to run at the next turn of the event loop.
    CFirstPaintQueue(wxEvtHandler& paints, wxEvtHandler& calls);
    ~CFirstPaintQueue();
    CFirstPaintQueue(const CFirstPaintQueue&) = delete;
    CFirstPaintQueue& operator=(const CFirstPaintQueue&) = delete;

    void CallAfterFirstPaint(std::function<void()> call);
    bool HasPainted() const { return m_bPainted; }

private:
    void OnPaint(wxPaintEvent& event);
    void RunWaiting();

    wxEvtHandler& m_Paints;
    wxEvtHandler& m_Calls;
    bool m_bPainted = false;
    std::vector<std::function<void()>> m_aWaiting;
};
