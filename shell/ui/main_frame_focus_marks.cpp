#include "shell/ui/main_frame_focus_marks.h"

#include "foundation/ui/focus_ring.h"

#include <wx/aui/aui.h>

namespace {

// The pane of the manager that window lies in; an invalid pane when none.
wxAuiPaneInfo& PaneOf(wxAuiManager& manager, wxWindow* window)
{
    for (wxWindow* at = window; at; at = at->GetParent()) {
        wxAuiPaneInfo& pane = manager.GetPane(at);
        if (pane.IsOk())
            return pane;
    }
    return manager.GetPane(static_cast<wxWindow*>(nullptr));
}

// Draws the caption of the pane that holds focus as the active one, and every other as
// inactive. The manager itself only sees a pane's own window take the focus, never a window
// inside it (the help page, a tab row).
void MarkActivePane(wxAuiManager& manager, wxWindow* focus)
{
    const wxAuiPaneInfo& active = PaneOf(manager, focus);
    bool bChanged = false;
    wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const bool bActive = active.IsOk() && panes[i].window == active.window;
        if (panes[i].HasFlag(wxAuiPaneInfo::optionActive) == bActive)
            continue;
        panes[i].SetFlag(wxAuiPaneInfo::optionActive, bActive);
        bChanged = true;
    }
    if (bChanged)
        manager.GetManagedWindow()->Refresh();
}

} // namespace

void CMainFrameFocusMarks::Install(wxAuiManager& manager)
{
    manager.SetFlags(manager.GetFlags() | wxAUI_MGR_ALLOW_ACTIVE_PANE);
    // The manager is found anew each time: it lets go of the frame before the frame's
    // children, and with them the focus, go.
    wxWindow* frame = manager.GetManagedWindow();
    frame->Bind(wxEVT_CHILD_FOCUS, [frame](wxChildFocusEvent& event) {
        event.Skip();
        if (wxAuiManager* current = wxAuiManager::GetManager(frame))
            MarkActivePane(*current, event.GetWindow());
    });
    wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        if (panes[i].IsToolbar())
            panes[i].window->DisableFocusFromKeyboard();
    }
}

bool CMainFrameFocusMarks::ShowsFocus(wxAuiManager& manager, wxWindow* window)
{
    if (!window)
        return false;
    if (CFocusRing::IsAttached(window))
        return true;
    const wxAuiPaneInfo& pane = PaneOf(manager, window);
    return pane.IsOk() && pane.HasCaption() && pane.HasFlag(wxAuiPaneInfo::optionActive);
}
