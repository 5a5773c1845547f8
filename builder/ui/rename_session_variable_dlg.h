#pragma once
// Asks for the new name of a session variable or, in constant mode, of a build constant. The
// dialog takes any text, an empty one too: its callers check the name.
#include "foundation/ui/qm_edit.h"

#include <string>
#include <wx/dialog.h>

class wxTextCtrl;

class CRenameSessionVariableDlg : public wxDialog {
public:
    explicit CRenameSessionVariableDlg(wxWindow* parent);

    // Asks in variable mode for a variable's new name (it starts as given); true on OK.
    static bool Ask(wxWindow* parent, std::string& name);

    // Shows the name (and the texts of the mode) before the dialog runs.
    bool TransferDataToWindow() override;
    // Takes the box's text; false for a character with no place in the project's code page.
    bool TransferDataFromWindow() override;

    wxTextCtrl* GetNameBox() const { return m_pName; }

    std::string m_strName;
    bool m_bConstant = false;

private:
    wxTextCtrl* m_pName = nullptr;
    wxStaticText* m_pLabel = nullptr;
    CQMEdit m_NameEdit;
};
