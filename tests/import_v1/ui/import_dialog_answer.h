#pragma once
// Answers the version-1.0 import dialog of a window test as a person would, once it is shown.
#include "import_v1/ui/import_legacy_project_dlg.h"
#include "tests/support/ui/modal_dialog_answer.h"

#include <wx/checkbox.h>

// Runs its answer on the import dialog as soon as it is shown modally; the answer must end it.
using CDialogAnswer = CModalDialogAnswer<CImportLegacyProjectDlg>;

inline void Tick(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetInt(value);
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
}
