#include "foundation/ui/open_cell_editors.h"

#include <wx/propgrid/propgrid.h>

namespace {

// False when the grid's editor refused the text it holds; its editor then has the focus.
bool CommitGrid(wxPropertyGrid& grid)
{
    wxWindow* editor = grid.GetEditorControl();
    if (!editor || !grid.GetSelection() || !grid.IsEditorsValueModified())
        return true;
    if (grid.CommitChangesFromEditor())
        return true;
    // The grid may have put the focus back where it was, the button pressed included.
    if (wxWindow* box = grid.GetEditorControl())
        box->SetFocus();
    return false;
}

} // namespace

bool COpenCellEditors::Commit(wxWindow* window)
{
    if (auto* grid = dynamic_cast<wxPropertyGrid*>(window); grid && !CommitGrid(*grid))
        return false;
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsTopLevel() && !Commit(child))
            return false;
    }
    return true;
}
