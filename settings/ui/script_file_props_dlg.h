#pragma once
// "Script File Properties": the path of one global include script, typed or picked with Browse.
// The caller sets m_strPath, runs the dialog and takes m_strPath after OK.
#include "foundation/ui/qm_edit.h"

#include <string>
#include <wx/dialog.h>

class wxButton;
class wxTextCtrl;

class CScriptFilePropsDlg : public wxDialog {
public:
    explicit CScriptFilePropsDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    // False for a character with no place in the code page (said in a message).
    bool TransferDataFromWindow() override;
    void OnBrowse();

    wxTextCtrl* GetPathBox() const { return m_pPath; }
    wxButton* GetBrowseButton() const { return m_pBrowse; }

    std::string m_strPath;

private:
    wxTextCtrl* m_pPath = nullptr;
    wxButton* m_pBrowse = nullptr;
    CQMEdit m_PathEdit;
};
