/*
 * Keeps a plain pointer to the main frame beside a weak token of its life. The other getters go
 * through GetFrame, which tests the token before it gives the pointer out.
 */
#include "app/session_frame.h"

#include "shell/ui/main_frame.h"

void CSessionFrame::Attach(CMainFrame& frame)
{
    m_pFrame = &frame;
    m_Life = frame.GetLifeToken();
}

// A token never set counts as expired too, so this is null before Attach.
CMainFrame* CSessionFrame::GetFrame() const { return m_Life.expired() ? nullptr : m_pFrame; }

CDesignDoc* CSessionFrame::GetDocument() const
{
    CMainFrame* frame = GetFrame();
    return frame ? &frame->GetDocument() : nullptr;
}

wxWindow* CSessionFrame::GetWindow() const { return GetFrame(); }

IFrameServices& CSessionFrame::Services()
{
    CMainFrame* frame = GetFrame();
    return frame ? frame->Services() : m_NoFrame;
}
