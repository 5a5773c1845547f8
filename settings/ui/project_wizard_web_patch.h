#pragma once
// The web installer/patch page (HTTP and HTTPS): the URL of the file; its heading and port follow the
// kind chosen.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardWebPatch : public CProjectWizardPage {
public:
    explicit CProjectWizardWebPatch(CProjectWizardDlg* wizard);
    void OnShown() override;

private:
    void EnableAuthentication();

    wxCheckBox* m_pUseAuth = nullptr;
    wxTextCtrl* m_pUser = nullptr;
    wxTextCtrl* m_pPassword = nullptr;
    wxStaticText* m_pUserLabel = nullptr;
    wxStaticText* m_pPasswordLabel = nullptr;
};
