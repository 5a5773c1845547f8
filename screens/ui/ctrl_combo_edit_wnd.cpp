/*
 * Builds the combo's edit field and copies the combo's font and colours once, so those must be set
 * beforehand.
 */
#include "screens/ui/ctrl_combo_edit_wnd.h"

CCtrlComboEditWnd::CCtrlComboEditWnd(wxWindow* combo, const wxRect& rect, const wxString& text)
    : wxTextCtrl(combo, wxID_ANY, text, rect.GetPosition(), rect.GetSize(),
                 wxTE_PROCESS_TAB | wxBORDER_NONE)
{
    SetFont(combo->GetFont());
    SetForegroundColour(combo->GetForegroundColour());
    SetBackgroundColour(combo->GetBackgroundColour());
}
