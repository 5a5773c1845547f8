#include "designer/ui/wx_screen_designer_hooks.h"

#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/screen_preview_pane_hooks.h"
#include "foundation/ui/frame_services.h"
#include "foundation/ui/ui_thread_poster.h"

#include <wx/thread.h>

namespace {

// The hooks are a session service, made before any frame and outliving each: they ask the frame
// whose services are installed at the time (its jobs, its preview pane).
CScreenPaneReloadGate::SHooks GateHooks()
{
    CScreenPaneReloadGate::SHooks hooks;
    hooks.m_IsUiThread = [] { return wxThread::IsMain(); };
    hooks.m_PostToUiThread = [](std::function<void()> call) { CUiThreadPoster().Post(std::move(call)); };
    hooks.m_IsDocumentJobRunning = [] { return FrameServices().IsDocumentJobRunning(); };
    hooks.m_CallAfterDocumentJob = [](std::function<void()> call) { FrameServices().CallAfterDocumentJob(std::move(call)); };
    hooks.m_DetachPanes = [] {
        for (CScreenManagerWnd* pane : CScreenManagerWnd::GetPanes())
            pane->Detach();
    };
    return hooks;
}

} // namespace

CWxScreenDesignerHooks::CWxScreenDesignerHooks()
    : m_Gate([] {
          CScreenPaneReloadGate::SHooks hooks = GateHooks();
          hooks.m_ReloadPanes = &CWxScreenDesignerHooks::ReloadPanes;
          return hooks;
      }()),
      m_PreviewRunner(&RunScreenPreviewSession),
      m_aThemeChanged{[] { ClearScreenPreviewPaneCache(FrameServices()); }}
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

void CWxScreenDesignerHooks::ReloadPanes(bool selectFirstClientScreen)
{
    for (CScreenManagerWnd* pane : CScreenManagerWnd::GetPanes())
        pane->Reload();
    // The panes' undo bases are written on workers once the frame is shown, not before its first paint.
    FrameServices().CallAfterFirstPaint(&CScreenManagerWnd::StartDeferredUndoBases);
    if (!selectFirstClientScreen)
        return;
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
    for (const std::function<void()>& callback : m_aThemeChanged)
        callback();
    if (CScreenManagerWnd* client = CScreenManagerWnd::FindPane(CScreenPanelModel::kClientPane))
        client->SelectScreen();
}

void CWxScreenDesignerHooks::OnScreensChangedOutsidePanes()
{
    CScreenManagerWnd::RestartUndoOfPanes();
}
