#pragma once
// The upload-method page: how the configuration files reach the update server; its question names the
// kind of server chosen before.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardUploadMethod : public CProjectWizardPage {
public:
    explicit CProjectWizardUploadMethod(CProjectWizardDlg* wizard);
    void OnShown() override;

private:
    wxStaticText* m_pQuestion = nullptr;
};
