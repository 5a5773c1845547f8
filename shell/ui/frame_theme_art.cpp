/*
 * Turns the two theme indexes into looks and writes them into the AUI manager. The dock art's
 * metrics come first, then the panes one by one: a toolbar gets new style flags, another pane
 * outside the centre its gripper. The manager's update comes last, so that one layout takes in all
 * the changes.
 */
#include "shell/ui/frame_theme_art.h"

#include "shell/frame_themes.h"

#include <wx/aui/aui.h>
#include <wx/aui/auibar.h>

namespace {

long WithFlag(long style, long flag, bool on)
{
    // With style 5 and flag 4, on gives 5 and off gives 1; the other bits stay.
    return on ? style | flag : style & ~flag;
}

void StyleToolbar(wxAuiPaneInfo& pane, int guiTheme)
{
    auto* bar = wxDynamicCast(pane.window, wxAuiToolBar);
    if (!bar)
        return;
    const long style = CFrameThemeArt::ToolbarStyle(bar->GetWindowStyleFlag(), guiTheme);
    if (style == bar->GetWindowStyleFlag())
        return;
    bar->SetWindowStyleFlag(style);
    bar->Realize();
    // The size the bar had in the previous look is kept until dropped.
    bar->InvalidateBestSize();
    // The manager lays a bar out from the size kept in its pane, so the new size has to be stored
    // there before the update.
    pane.BestSize(bar->GetBestSize());
}

int GradientOf(CPaneLook::EGradient gradient)
{
    switch (gradient) {
    case CPaneLook::kNone: return wxAUI_GRADIENT_NONE;
    case CPaneLook::kHorizontal: return wxAUI_GRADIENT_HORIZONTAL;
    // Leaves for the return below, which also serves a value outside the enum.
    case CPaneLook::kVertical: break;
    }
    return wxAUI_GRADIENT_VERTICAL;
}

} // namespace

// Only three flags are decided here and the rest pass through, so StyleToolbar can compare the
// result with the bar's present style and skip an equal one.
long CFrameThemeArt::ToolbarStyle(long style, int guiTheme)
{
    const CToolbarLook look = CFrameThemes::ToolbarLookOf(guiTheme);
    style = WithFlag(style, wxAUI_TB_PLAIN_BACKGROUND, look.m_bPlainBackground);
    style = WithFlag(style, wxAUI_TB_GRIPPER, look.m_bGripper);
    return WithFlag(style, wxAUI_TB_OVERFLOW, look.m_bOverflow);
}

void CFrameThemeArt::Apply(wxAuiManager& manager, int guiTheme, int paneTheme)
{
    const CPaneLook panes = CFrameThemes::PaneLookOf(paneTheme);
    wxAuiDockArt* art = manager.GetArtProvider();
    art->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, GradientOf(panes.m_eGradient));
    art->SetMetric(wxAUI_DOCKART_CAPTION_SIZE, panes.m_nCaptionHeight);
    art->SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, panes.m_nBorderSize);
    art->SetMetric(wxAUI_DOCKART_SASH_SIZE, panes.m_nSashSize);
    wxAuiPaneInfoArray& all = manager.GetAllPanes();
    for (size_t i = 0; i < all.GetCount(); ++i) {
        wxAuiPaneInfo& pane = all.Item(i);
        if (pane.IsToolbar())
            StyleToolbar(pane, guiTheme);
        else if (pane.dock_direction != wxAUI_DOCK_CENTER)
            pane.Gripper(panes.m_bGripper);
    }
    manager.Update();
    manager.GetManagedWindow()->Refresh();
}
