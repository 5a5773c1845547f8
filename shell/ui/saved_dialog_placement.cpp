/*
 * Stores a window's rectangle and maximized state as one profile string under the caller's key,
 * and sets the rectangle again from it. Both directions share the entry name and the
 * CWindowPlacementRule text form.
 */
#include "shell/ui/saved_dialog_placement.h"

#include "foundation/app_context.h"
#include "shell/window_placement.h"

#include <wx/toplevel.h>

namespace {
constexpr char kPlacementEntry[] = "WindowPlacement";
}

bool CSavedDialogPlacement::Restore(wxTopLevelWindow* window, const std::string& key)
{
    const std::string saved = AppContext().GetProfileString(key, kPlacementEntry, "");
    const std::optional<CWindowPlacement> placement = CWindowPlacementRule::Parse(saved);
    // When Parse yields no placement the window stays untouched, and false leaves placing it to
    // the caller.
    if (!placement)
        return false;
    const CPlacementRect& rect = placement->m_Rect;
    window->SetSize(rect.x, rect.y, rect.width, rect.height);
    return true;
}

void CSavedDialogPlacement::Save(const wxTopLevelWindow* window, const std::string& key)
{
    const wxRect rect = window->GetRect();
    const CWindowPlacement placement{{rect.x, rect.y, rect.width, rect.height}, window->IsMaximized()};
    AppContext().WriteProfileString(key, kPlacementEntry, CWindowPlacementRule::Format(placement));
}
