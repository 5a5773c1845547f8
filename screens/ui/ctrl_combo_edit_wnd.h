#pragma once
// The edit field of a combo box with an edit field, in the preview where a person types into it:
// a native edit in the combo's colours whose changes the combo reports (115) and whose Tab key
// moves to the next control.
#include <wx/textctrl.h>

class CCtrlComboEditWnd : public wxTextCtrl {
public:
    CCtrlComboEditWnd(wxWindow* combo, const wxRect& rect, const wxString& text);
};
