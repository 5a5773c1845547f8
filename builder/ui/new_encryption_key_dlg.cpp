/*
 * Runs a small dialog that yields an encryption key. Ask loads the caller's key into the dialog,
 * the toolkit moves it to the box when the dialog opens and back on OK, and the caller's string
 * changes only after an accepted OK.
 */
#include "builder/ui/new_encryption_key_dlg.h"

#include "builder/ui/build_settings_page.h"
#include "builder/ui/text_dialog_layout.h"
#include "foundation/guid_generator.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/textctrl.h>

CNewEncryptionKeyDlg::CNewEncryptionKeyDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "New Encryption Key")
{
    // The button is made before its row because the row helper takes it as an argument.
    auto* generate = new wxButton(this, wxID_ANY, "&Generate");
    generate->SetBitmap(wxArtProvider::GetBitmap(wxART_EXECUTABLE_FILE, wxART_BUTTON, wxSize(16, 16)));
    generate->SetToolTip("Generate a unique encryption key");
    m_pKey = AddTextDialogRow(this, "&New encryption key:", generate).box;
    m_KeyEdit.Attach(m_pKey);
    FinishTextDialog(this);
    generate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Generate(); });
}

bool CNewEncryptionKeyDlg::Ask(wxWindow* parent, std::string& key)
{
    CNewEncryptionKeyDlg dialog(parent);
    dialog.m_strKey = key;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    key = dialog.m_strKey;
    return true;
}

bool CNewEncryptionKeyDlg::TransferDataToWindow()
{
    m_pKey->ChangeValue(AnsiToWx(m_strKey));
    return true;
}

bool CNewEncryptionKeyDlg::TransferDataFromWindow()
{
    // The text goes to a local first, so a refused character or an empty box leaves the stored key
    // as it was. Returning false keeps the dialog open.
    std::string key;
    if (!WxToAnsiOrRefuse(m_pKey->GetValue(), &key, this))
        return false;
    if (key.empty()) {
        CBuildSettingsPage::RefuseBox(m_pKey, "Notice", "You must enter an encryption key.");
        return false;
    }
    m_strKey = key;
    return true;
}

void CNewEncryptionKeyDlg::Generate()
{
    // OK reads the box again, so a generated key that the user then edits is taken as edited.
    m_strKey = CGuidGenerator().NewGuidText();
    m_pKey->ChangeValue(AnsiToWx(m_strKey));
}
