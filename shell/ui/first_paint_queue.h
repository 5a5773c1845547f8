#pragma once
// Work a window's start does not need: calls that wait until the window has painted for the first
// time and a second more has passed, so that a start shows the window and answers its first input
// before doing them. Once they have run, a call runs at the next turn of the event loop.
#include <functional>
#include <vector>
#include <wx/timer.h>

class wxEvtHandler;
class wxPaintEvent;

class CFirstPaintQueue {
public:
    // How long after the first paint the waiting calls run.
    static constexpr int kAfterPaintMs = 1000;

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
    // Runs the waiting calls when it fires.
    class CWaitTimer : public wxTimer {
    public:
        explicit CWaitTimer(CFirstPaintQueue& queue) : m_Queue(queue) {}
        void Notify() override { m_Queue.RunWaiting(); }

    private:
        CFirstPaintQueue& m_Queue;
    };

    void OnPaint(wxPaintEvent& event);
    void RunWaiting();

    wxEvtHandler& m_Paints;
    wxEvtHandler& m_Calls;
    bool m_bPainted = false;
    bool m_bRan = false;
    std::vector<std::function<void()>> m_aWaiting;
    CWaitTimer m_Timer{*this};
};
