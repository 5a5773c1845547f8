/*
 * Carries the project's screen requests to the open screen manager panes. Reload requests go
 * through a gate, which is handed its thread test, posting, job waiting, reloading and detaching
 * as callbacks; the other requests act at once. A theme change restarts the panes' undo, runs the
 * registered callbacks in order and then shows the client screen again.
 */
#include "designer/ui/wx_screen_designer_hooks.h"

#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/screen_preview_pane_hooks.h"
#include "foundation/ui/frame_services.h"
#include "foundation/ui/ui_thread_poster.h"

#include <wx/thread.h>

// The callbacks capture the weak link by value and never this, so one that runs after the object
// is gone touches no dead member. Each locks the link for the length of its call, which keeps the
// frame getter alive meanwhile.
CScreenPaneReloadGate::SHooks CWxScreenDesignerHooks::GateHooks(const FrameLink& frame)
{
    CScreenPaneReloadGate::SHooks hooks;
    hooks.m_IsUiThread = [] { return wxThread::IsMain(); };
    hooks.m_PostToUiThread = [](std::function<void()> call) { CUiThreadPoster().Post(std::move(call)); };
    hooks.m_IsDocumentJobRunning = [frame] {
        const std::shared_ptr<const FrameInForce> inForce = frame.lock();
        return inForce && (*inForce)().IsDocumentJobRunning();
    };
    hooks.m_CallAfterDocumentJob = [frame](std::function<void()> call) {
        if (const std::shared_ptr<const FrameInForce> inForce = frame.lock())
            (*inForce)().CallAfterDocumentJob(std::move(call));
        else
            call();
    };
    hooks.m_ReloadPanes = [frame](bool selectFirstClientScreen) { ReloadPanes(frame, selectFirstClientScreen); };
    hooks.m_DetachPanes = [] {
        for (CScreenManagerWnd* pane : CScreenManagerWnd::GetPanes())
            pane->Detach();
    };
    return hooks;
}

// GateHooks reads m_pFrame, so that member must stay declared before m_Gate: members are
// initialised in declaration order. The preview cache callback is put in first, which is why
// callbacks added later find the cache already cleared.
CWxScreenDesignerHooks::CWxScreenDesignerHooks(FrameInForce frame)
    : m_pFrame(std::make_shared<const FrameInForce>(std::move(frame))), m_Gate(GateHooks(m_pFrame)),
      m_PreviewRunner(&RunScreenPreviewSession),
      m_aThemeChanged{[this] { ClearScreenPreviewPaneCache((*m_pFrame)()); }}
{
}

void CWxScreenDesignerHooks::AddThemeChangedCallback(std::function<void()> callback)
{
    m_aThemeChanged.push_back(std::move(callback));
}

void CWxScreenDesignerHooks::ReloadScreenPanes(bool bSelectFirstClientScreen)
{
    m_Gate.Request(bSelectFirstClientScreen);
}

void CWxScreenDesignerHooks::ReloadPanes(const FrameLink& frame, bool selectFirstClientScreen)
{
    for (CScreenManagerWnd* pane : CScreenManagerWnd::GetPanes())
        pane->Reload();
    // The panes' undo bases are written on workers once the frame is shown, not before its first paint.
    if (const std::shared_ptr<const FrameInForce> inForce = frame.lock())
        (*inForce)().CallAfterFirstPaint(&CScreenManagerWnd::StartDeferredUndoBases);
    else
        CScreenManagerWnd::StartDeferredUndoBases();
    if (!selectFirstClientScreen)
        return;
    // Selecting comes after the reload loop, so it works on the reloaded pane; without a client
    // pane there is nothing to select.
    if (CScreenManagerWnd* client = CScreenManagerWnd::FindPane(CScreenPanelModel::kClientPane))
        client->SelectFirstScreen();
}

void CWxScreenDesignerHooks::RunScreenPreview(std::vector<std::unique_ptr<CVYXScreenBase>>& screens, void* parent,
                                              const std::string& startScreen)
{
    if (m_PreviewRunner)
        m_PreviewRunner(screens, parent, startScreen);
}

void CWxScreenDesignerHooks::OnProjectThemeChanged()
{
    // The theme was applied to every screen of both panes.
    OnScreensChangedOutsidePanes();
    // A callback must not add another one: growing the vector would invalidate this loop's
    // iterators.
    for (const std::function<void()>& callback : m_aThemeChanged)
        callback();
    if (CScreenManagerWnd* client = CScreenManagerWnd::FindPane(CScreenPanelModel::kClientPane))
        client->SelectScreen();
}

void CWxScreenDesignerHooks::OnScreensChangedOutsidePanes()
{
    CScreenManagerWnd::RestartUndoOfPanes();
}
