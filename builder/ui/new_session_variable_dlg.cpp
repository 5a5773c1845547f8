/*
 * Runs one dialog in two modes, for a session variable or for a constant. The mode flag, the
 * starting texts and the variable list must be set before the dialog is shown, since they are read
 * when it opens and when OK is pressed. Ask does this for variables; for a constant the caller
 * sets the flag and shows the dialog itself.
 */
#include "builder/ui/new_session_variable_dlg.h"

#include "builder/ui/build_settings_page.h"
#include "builder/ui/text_dialog_layout.h"
#include "foundation/ui/ansi_wx_text.h"
#include "screens/session_var_list.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

CNewSessionVariableDlg::CNewSessionVariableDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "New Session Variable")
{
    STextDialogRow row = AddTextDialogRow(this, "Variable &name:");
    m_pNameLabel = row.label;
    m_pName = row.box;
    // The row struct is reused, so the label and box of the name had to be taken from it first.
    row = AddTextDialogRow(this, "Variable &value:");
    m_pValueLabel = row.label;
    m_pValue = row.box;
    m_NameEdit.Attach(m_pName);
    m_ValueEdit.Attach(m_pValue);
    FinishTextDialog(this);
}

bool CNewSessionVariableDlg::Ask(wxWindow* parent, const CSessionVarList& variables, std::string& name,
                                 std::string& value)
{
    CNewSessionVariableDlg dialog(parent);
    dialog.m_strName = name;
    dialog.m_strValue = value;
    // The list is borrowed, not owned; that holds because the dialog ends inside this call, while
    // the caller's list still exists.
    dialog.m_pVariables = &variables;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.m_strName;
    value = dialog.m_strValue;
    return true;
}

bool CNewSessionVariableDlg::TransferDataToWindow()
{
    // The controls are built with the texts for a variable, so only constant mode has to change
    // them.
    if (m_bConstant) {
        SetTitle("New Constant");
        m_pNameLabel->SetLabel("Constant &name:");
        m_pValueLabel->SetLabel("Constant &value:");
    }
    m_pName->ChangeValue(AnsiToWx(m_strName));
    m_pValue->ChangeValue(AnsiToWx(m_strValue));
    m_pName->SetFocus();
    m_pName->SelectAll();
    return true;
}

bool CNewSessionVariableDlg::IsTakenVariableName(const std::string& name) const
{
    // With no list set, no name counts as taken.
    return m_pVariables && m_pVariables->Find(name);
}

bool CNewSessionVariableDlg::TransferDataFromWindow()
{
    std::string name;
    std::string value;
    // Both boxes are converted before anything is stored, and a refusal of the name skips the
    // value, so the user sees one message at a time.
    if (!WxToAnsiOrRefuse(m_pName->GetValue(), &name, this) || !WxToAnsiOrRefuse(m_pValue->GetValue(), &value, this))
        return false;
    if (m_bConstant && name.empty()) {
        CBuildSettingsPage::RefuseBox(m_pName, "Notice", kEmptyConstantMessage);
        return false;
    }
    if (!m_bConstant && IsTakenVariableName(name)) {
        CBuildSettingsPage::RefuseBox(m_pName, kVariableExistsCaption, kVariableExistsMessage);
        return false;
    }
    // Name and value are stored together after the checks, so a refused OK changes neither.
    m_strName = name;
    m_strValue = value;
    return true;
}
