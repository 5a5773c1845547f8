/*
 * Lets callers that know only forward-declared types reach the preview session and the preview
 * pane.
 */
#include "designer/ui/screen_preview_pane_hooks.h"

#include "designer/ui/screen_preview_session.h"
#include "designer/ui/screen_preview_wnd.h"
#include "foundation/ui/frame_pane_access.h"
#include "foundation/main_frame_command_ids.h"

void RunScreenPreviewSession(std::vector<std::unique_ptr<CVYXScreenBase>>& screens, void* parent,
                             const std::string& startScreen)
{
    CScreenPreviewSession session;
    session.Run(&screens, static_cast<wxWindow*>(parent), startScreen, false);
}

void ClearScreenPreviewPaneCache(IFramePaneAccess& panes)
{
    // The cast gives null for a missing pane window and for one of another class.
    if (auto* pane = dynamic_cast<CScreenPreviewWnd*>(panes.GetPaneWindow(MainFramePane::kScreenPreview)))
        pane->ClearCache();
}
