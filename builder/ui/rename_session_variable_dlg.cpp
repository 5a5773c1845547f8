/*
 * Lets the user edit one name held in m_strName. A caller sets m_strName, and m_bConstant if
 * wanted, after construction and before ShowModal, because the toolkit calls TransferDataToWindow
 * when the dialog opens and TransferDataFromWindow on OK.
 */
#include "builder/ui/rename_session_variable_dlg.h"

#include "builder/ui/text_dialog_layout.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

CRenameSessionVariableDlg::CRenameSessionVariableDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Rename Session Variable")
{
    const STextDialogRow row = AddTextDialogRow(this, "&Session variable name:");
    m_pLabel = row.label;
    m_pName = row.box;
    m_NameEdit.Attach(m_pName);
    FinishTextDialog(this);
}

bool CRenameSessionVariableDlg::Ask(wxWindow* parent, std::string& name)
{
    CRenameSessionVariableDlg dialog(parent);
    dialog.m_strName = name;
    // On Cancel the caller's name is left as it was.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    name = dialog.m_strName;
    return true;
}

bool CRenameSessionVariableDlg::TransferDataToWindow()
{
    if (m_bConstant) {
        SetTitle("Rename Constant");
        m_pLabel->SetLabel("Constant &name:");
    }
    // ChangeValue sends no text event, so filling the box does not look like typing.
    m_pName->ChangeValue(AnsiToWx(m_strName));
    m_pName->SelectAll();
    return true;
}

bool CRenameSessionVariableDlg::TransferDataFromWindow()
{
    // Returning false keeps the dialog open so that the text can be corrected.
    return WxToAnsiOrRefuse(m_pName->GetValue(), &m_strName, this);
}
