#pragma once
// The web server page (HTTP and HTTPS): the folder URL of the configuration files; its heading and port
// follow the kind chosen.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardWebServerSettings : public CProjectWizardPage {
public:
    explicit CProjectWizardWebServerSettings(CProjectWizardDlg* wizard);
    void OnShown() override;

private:
    void EnableAuthentication();

    wxCheckBox* m_pUseAuth = nullptr;
    wxTextCtrl* m_pUser = nullptr;
    wxTextCtrl* m_pPassword = nullptr;
    wxStaticText* m_pUserLabel = nullptr;
    wxStaticText* m_pPasswordLabel = nullptr;
};
