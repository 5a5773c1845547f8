/*
 * Gives the pane a window that leaves its painting to m_View, and registers the function that
 * makes this window for the frame's pane factory.
 */
#include "designer/ui/screen_preview_wnd.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/main_frame_pane_factory.h"
#include "screens/vyx_screen_base.h"

CScreenPreviewWnd::CScreenPreviewWnd(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE),
      m_View(*this)
{
}

void CScreenPreviewWnd::PostShowScreen(CVYXScreenBase* screen)
{
    // For a null screen the finder gets a null document, and the view posts the ID 0.
    PostShowScreen(screen, ProjectScreenFinder(screen ? screen->GetDocument() : nullptr));
}

void CScreenPreviewWnd::RegisterPane()
{
    CMainFramePaneFactory::Register(MainFramePane::kScreenPreview,
                                    [](wxWindow* parent, const CMainFramePaneFactory::SContext&) -> wxWindow* {
                                        // The parent owns the new window, as wxWidgets deletes
                                        // children with their parent.
                                        return new CScreenPreviewWnd(parent,
                                                                     MainFramePane::kScreenPreview);
                                    });
}
