#include "foundation/ui/inner_editor_keys.h"

#include "foundation/ui/auto_complete_popup.h"

#include <wx/combo.h>
#include <wx/event.h>
#include <wx/listctrl.h>
#include <wx/popupwin.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

// The rule ends or commits the inner editor itself rather than passing the key on: a key hook
// that a handler takes ends the key's way in this toolkit, whatever the handler asks.

namespace {

bool IsReturn(int key)
{
    return key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
}

CAutoCompletePopup* CompletionListOf(const wxWindow* box)
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* list = dynamic_cast<CAutoCompletePopup*>(window);
        if (list && list->GetBox() == box && list->IsListShown())
            return list;
    }
    return nullptr;
}

// A completion list or call tip of a script editor: Escape ends it, Return chooses from the list.
bool EndEditorPopup(wxStyledTextCtrl& editor, bool escape)
{
    if (editor.AutoCompActive()) {
        if (escape)
            editor.AutoCompCancel();
        else
            editor.AutoCompComplete();
        return true;
    }
    if (!escape || !editor.CallTipActive())
        return false;
    editor.CallTipCancel();
    return true;
}

// The text box that a list or tree opened over one of its items: Escape drops the typed label,
// Return keeps it.
bool EndLabelEditor(wxWindow* focus, const wxWindow* top, bool escape)
{
    if (!dynamic_cast<wxTextCtrl*>(focus))
        return false;
    for (wxWindow* window = focus->GetParent(); window && window != top; window = window->GetParent()) {
        if (auto* list = dynamic_cast<wxListCtrl*>(window); list && list->GetEditControl() == focus)
            return list->EndEditLabel(escape);
        if (auto* tree = dynamic_cast<wxTreeCtrl*>(window); tree && tree->GetEditControl() == focus) {
            tree->EndEditLabel(tree->GetFocusedItem(), escape);
            return true;
        }
    }
    return false;
}

// The row after the selected one, or none.
wxPGProperty* NextRow(wxPropertyGrid& grid)
{
    wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_VISIBLE, grid.GetSelection());
    if (it.AtEnd())
        return nullptr;
    it.Next();
    return it.AtEnd() ? nullptr : it.GetProperty();
}

// A row's cell editor: Escape takes the typing back and returns to the row; Return commits the
// edit (a refused value keeps the editor open) and moves on to the next row. Return on a row opens
// its editor; Escape on a row is the dialog's.
bool KeyInGrid(wxPropertyGrid& grid, const wxWindow* focus, bool escape)
{
    wxPGProperty* row = grid.GetSelection();
    const bool editing = focus != &grid;
    if (!row || (escape && !editing))
        return false;
    if (!editing) {
        grid.SelectProperty(row, true);
        return true;
    }
    if (escape) {
        if (wxWindow* editor = grid.GetEditorControl())
            row->GetEditorClass()->UpdateControl(row, editor);
        grid.EditorsValueWasNotModified();
        grid.SetFocus();
        return true;
    }
    if (!grid.CommitChangesFromEditor())
        return true;
    wxPGProperty* next = NextRow(grid);
    if (!next) {
        grid.SetFocus();
        return true;
    }
    // Scrolled to while the editor still shows: the grid hides the editor it replaces, and
    // scrolling over a hidden editor upsets the toolkit.
    grid.EnsureVisible(next);
    grid.SelectProperty(next, false);
    grid.SetFocus();
    return true;
}

// Ends or commits the innermost thing around the focus that has a use for the key; false when
// nothing has.
bool Route(const wxKeyEvent& event, wxWindow* focus, const wxWindow* top)
{
    const int key = event.GetKeyCode();
    const bool escape = key == WXK_ESCAPE;
    if ((!escape && !IsReturn(key)) || event.HasAnyModifiers() || !focus)
        return false;
    if (CAutoCompletePopup* list = CompletionListOf(focus)) {
        list->Hide();
        return true;
    }
    if (EndLabelEditor(focus, top, escape))
        return true;
    bool inPopup = false;
    for (wxWindow* window = focus; window; window = window->GetParent()) {
        if (auto* editor = dynamic_cast<wxStyledTextCtrl*>(window))
            return EndEditorPopup(*editor, escape);
        if (auto* combo = dynamic_cast<wxComboCtrl*>(window); combo && combo->IsPopupShown() && (escape || inPopup)) {
            // Return in the list itself chooses its row, which the list does on its own.
            if (!escape)
                return false;
            combo->Dismiss();
            return true;
        }
        if (auto* grid = dynamic_cast<wxPropertyGrid*>(window))
            return KeyInGrid(*grid, focus, escape);
        if (window == top)
            break;
        // A drop-down's list is a window of its own whose parent is the control that owns it.
        if (dynamic_cast<wxPopupWindow*>(window))
            inPopup = true;
        else if (window->IsTopLevel())
            break;
    }
    return false;
}

} // namespace

void CInnerEditorKeys::Bind(wxWindow* dialog)
{
    dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
        if (!Route(event, wxWindow::FindFocus(), dialog))
            event.Skip();
    });
}

bool CInnerEditorKeys::KeepInside(const wxKeyEvent& event, wxWindow* window)
{
    return Route(event, wxWindow::FindFocus(), window);
}
