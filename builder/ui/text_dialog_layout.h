#pragma once
// The layout of the small one-text dialogs of the build settings: a label, its box (with an
// optional button beside it) and OK and Cancel at the bottom right, centred on the parent.
#include <wx/string.h>

class wxDialog;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

struct STextDialogRow {
    wxStaticText* label = nullptr;
    wxTextCtrl* box = nullptr;
};

// Adds a label and a box (and the button beside the box, when given) as the next row.
STextDialogRow AddTextDialogRow(wxDialog* dialog, const wxString& label, wxWindow* button = nullptr);
// OK and Cancel under the rows; sizes the dialog and centres it on its parent.
void FinishTextDialog(wxDialog* dialog);
