#pragma once
// The installer/patch file settings page: where the downloaded file goes and how the client runs it.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardPatchSettings : public CProjectWizardPage {
public:
    explicit CProjectWizardPatchSettings(CProjectWizardDlg* wizard);
    void OnShown() override;

private:
    void EnableReturnCode();

    wxCheckBox* m_pWait = nullptr;
    wxCheckBox* m_pUseCode = nullptr;
    wxTextCtrl* m_pCode = nullptr;
};
