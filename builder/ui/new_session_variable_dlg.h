#pragma once
// Asks for the name and value of a new session variable or, in constant mode, of a new build
// constant. In constant mode an empty name is refused (the caller checks for an existing
// constant); in variable mode a name the given session variables already have, exactly, is
// refused. The dialog never changes a list itself.
#include "foundation/ui/qm_edit.h"

#include <string>
#include <wx/dialog.h>

class CSessionVarList;
class wxStaticText;
class wxTextCtrl;

class CNewSessionVariableDlg : public wxDialog {
public:
    static constexpr const char* kEmptyConstantMessage = "The constant name cannot be empty.";
    static constexpr const char* kVariableExistsCaption = "Variable Already Exists";
    static constexpr const char* kVariableExistsMessage =
        "That session variable already exists. Choose a different variable name.";

    explicit CNewSessionVariableDlg(wxWindow* parent);

    // Asks in variable mode for a new variable's name and value (they start as given), refusing
    // the names of variables; true on OK.
    static bool Ask(wxWindow* parent, const CSessionVarList& variables, std::string& name, std::string& value);

    // Shows the texts of the mode, the name and the value.
    bool TransferDataToWindow() override;
    // Takes both boxes and checks the name as the mode says; false keeps the dialog.
    bool TransferDataFromWindow() override;

    wxTextCtrl* GetNameBox() const { return m_pName; }
    wxTextCtrl* GetValueBox() const { return m_pValue; }

    bool m_bConstant = false;
    std::string m_strName;
    std::string m_strValue;
    // The variables a new name must not take; null: none.
    const CSessionVarList* m_pVariables = nullptr;

private:
    bool IsTakenVariableName(const std::string& name) const;

    wxStaticText* m_pNameLabel = nullptr;
    wxStaticText* m_pValueLabel = nullptr;
    wxTextCtrl* m_pName = nullptr;
    wxTextCtrl* m_pValue = nullptr;
    CQMEdit m_NameEdit;
    CQMEdit m_ValueEdit;
};
