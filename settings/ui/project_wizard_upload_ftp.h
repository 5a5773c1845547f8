#pragma once
// The FTP/SFTP upload page: the folder address, time-out, port, user, masked password and passive
// mode; its heading, intro and port follow the method chosen, and "Test" tries the settings at once.
#include "settings/ui/project_wizard_page.h"

class wxStaticText;

class CProjectWizardUploadFTP : public CProjectWizardPage {
public:
    explicit CProjectWizardUploadFTP(CProjectWizardDlg* wizard);
    void OnShown() override;

    wxButton* GetTestButton() const { return m_pTest; }
    wxTextCtrl* GetPasswordBox() const { return m_pPassword; }
    // Takes the boxes; a time-out or port that is not a whole number gets the integer message and
    // no test; otherwise the location goes to the upload test.
    void Test();

private:
    wxStaticText* m_pIntro = nullptr;
    wxButton* m_pTest = nullptr;
    wxTextCtrl* m_pPassword = nullptr;
    int32_t m_nMethod = 1;
};
