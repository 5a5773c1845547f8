/*
 * Moves a top-level window's rectangle to and from a profile entry, with CWindowPlacementRule
 * turning it into text and back. Both restoring calls leave the window untouched and return false
 * when the entry does not parse.
 */
#include "foundation/ui/saved_dialog_placement.h"

#include "foundation/app_context.h"
#include "foundation/window_placement.h"

#include <algorithm>
#include <wx/display.h>
#include <wx/toplevel.h>

namespace {
constexpr char kPlacementEntry[] = "WindowPlacement";
}

bool CSavedDialogPlacement::Restore(wxTopLevelWindow* window, const std::string& key)
{
    const std::string saved = AppContext().GetProfileString(key, kPlacementEntry, "");
    const std::optional<CWindowPlacement> placement = CWindowPlacementRule::Parse(saved);
    if (!placement)
        return false;
    const CPlacementRect& rect = placement->m_Rect;
    window->SetSize(rect.x, rect.y, rect.width, rect.height);
    return true;
}

bool CSavedDialogPlacement::RestoreSize(wxTopLevelWindow* window, const std::string& key)
{
    const std::string saved = AppContext().GetProfileString(key, kPlacementEntry, "");
    const std::optional<CWindowPlacement> placement = CWindowPlacementRule::Parse(saved);
    if (!placement)
        return false;
    const wxRect area = wxDisplay(window).GetClientArea();
    // The size is capped before the position is worked out: std::clamp below needs its upper bound
    // not to fall under its lower one, which a width beyond the work area would cause.
    const int width = std::min(placement->m_Rect.width, area.width);
    const int height = std::min(placement->m_Rect.height, area.height);
    const wxPoint at = window->GetPosition();
    // GetRight() is the last pixel inside the area, hence the + 1. With an area from 0 to 1919 and
    // a width of 600, x may be at most 1320, so a window at 1700 moves left to 1320.
    const int x = std::clamp(at.x, area.x, area.GetRight() + 1 - width);
    const int y = std::clamp(at.y, area.y, area.GetBottom() + 1 - height);
    window->SetSize(x, y, width, height);
    return true;
}

void CSavedDialogPlacement::Save(const wxTopLevelWindow* window, const std::string& key)
{
    const wxRect rect = window->GetRect();
    const CWindowPlacement placement{{rect.x, rect.y, rect.width, rect.height}, window->IsMaximized()};
    AppContext().WriteProfileString(key, kPlacementEntry, CWindowPlacementRule::Format(placement));
}
