#pragma once
// Asks for a new prefix of the server files. The prefix names files in the output folder and on
// the servers, so besides an empty one it refuses what the file-name rule refuses.
#include <string>
#include <wx/dialog.h>

class wxTextCtrl;

class CNewServerFilesPrefixDlg : public wxDialog {
public:
    explicit CNewServerFilesPrefixDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    // False, after a "Notice", for an empty prefix or one that is no file name.
    bool TransferDataFromWindow() override;

    wxTextCtrl* GetPrefixBox() const { return m_pPrefix; }

    std::string m_strPrefix;

private:
    wxTextCtrl* m_pPrefix = nullptr;
};
