/*
 * Chooses a parent for a new dialog and works out its position. FrontWindow goes through the
 * toolkit's top-level list before it looks at the focus. CentreOnOpener places by the dialog's
 * present size, so the size must be settled first.
 */
#include "foundation/ui/dialog_placement.h"

#include <algorithm>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/toplevel.h>

namespace {

// A modal dialog on screen and not on its way out.
bool IsOpenModal(wxWindow* window)
{
    auto* dialog = wxDynamicCast(window, wxDialog);
    return dialog && dialog->IsModal() && dialog->IsShown() && !dialog->IsBeingDeleted();
}

} // namespace

wxWindow* CDialogPlacement::FrontWindow(wxWindow* fallback)
{
    // Modal dialogs open one over the other: the last one listed is the innermost.
    wxWindow* front = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (IsOpenModal(window))
            front = window;
    }
    if (front)
        return front;
    if (wxWindow* focus = wxWindow::FindFocus()) {
        wxWindow* top = wxGetTopLevelParent(focus);
        if (top && top->IsShown() && !top->IsBeingDeleted())
            return top;
    }
    return fallback;
}

void CDialogPlacement::CentreOnOpener(wxTopLevelWindow& dialog)
{
    wxWindow* opener = dialog.GetParent() ? wxGetTopLevelParent(dialog.GetParent()) : nullptr;
    if (!opener) {
        dialog.CentreOnScreen();
        return;
    }
    const wxRect over = opener->GetScreenRect();
    const wxSize size = dialog.GetSize();
    const wxRect area = wxDisplay(opener).GetClientArea();
    wxPoint at(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2);
    // The left limit is applied last, so a dialog wider than the work area keeps its left edge in
    // view. With an area from 0 to 1919 and a width of 400, an x of 1700 becomes 1520.
    at.x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - size.x));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - size.y));
    dialog.Move(at);
}
