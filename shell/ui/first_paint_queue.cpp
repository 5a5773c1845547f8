/*
 * Collects calls in a list until a one-shot timer, started by the first paint event, runs them;
 * later calls are posted.
 */
#include "shell/ui/first_paint_queue.h"

#include <utility>
#include <wx/event.h>

CFirstPaintQueue::CFirstPaintQueue(wxEvtHandler& paints, wxEvtHandler& calls) : m_Paints(paints), m_Calls(calls)
{
    m_Paints.Bind(wxEVT_PAINT, &CFirstPaintQueue::OnPaint, this);
}

CFirstPaintQueue::~CFirstPaintQueue()
{
    m_Timer.Stop();
    // OnPaint has already unbound itself once a paint came.
    if (!m_bPainted)
        m_Paints.Unbind(wxEVT_PAINT, &CFirstPaintQueue::OnPaint, this);
}

void CFirstPaintQueue::CallAfterFirstPaint(std::function<void()> call)
{
    if (m_bRan)
        m_Calls.CallAfter(std::move(call));
    else
        m_aWaiting.push_back(std::move(call));
}

void CFirstPaintQueue::OnPaint(wxPaintEvent& event)
{
    event.Skip();
    m_bPainted = true;
    // A later paint would restart the timer and delay the calls.
    m_Paints.Unbind(wxEVT_PAINT, &CFirstPaintQueue::OnPaint, this);
    m_Timer.StartOnce(kAfterPaintMs);
}

// The waiting calls were made in order, so they run in order.
void CFirstPaintQueue::RunWaiting()
{
    // Set before the loop: a call queued by a running call is posted, not left in a list that no
    // timer empties again.
    m_bRan = true;
    std::vector<std::function<void()>> waiting = std::move(m_aWaiting);
    m_aWaiting.clear();
    for (std::function<void()>& call : waiting)
        call();
}
