#pragma once
// Asks for a new encryption key of the server files: typed in, or a fresh unique one made by
// Generate. An empty key is refused; blanks are a key like any other.
#include "foundation/ui/qm_edit.h"

#include <string>
#include <wx/dialog.h>

class wxTextCtrl;

class CNewEncryptionKeyDlg : public wxDialog {
public:
    explicit CNewEncryptionKeyDlg(wxWindow* parent);

    // Asks for a new key (it starts as given); true on OK.
    static bool Ask(wxWindow* parent, std::string& key);

    bool TransferDataToWindow() override;
    // False, with "You must enter an encryption key.", for an empty key.
    bool TransferDataFromWindow() override;
    // A new unique key in the box (36 characters).
    void Generate();

    wxTextCtrl* GetKeyBox() const { return m_pKey; }

    std::string m_strKey;

private:
    wxTextCtrl* m_pKey = nullptr;
    CQMEdit m_KeyEdit;
};
