#pragma once
// The file-copy upload page: the network folder the configuration files are copied to.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardUploadFileCopy : public CProjectWizardPage {
public:
    explicit CProjectWizardUploadFileCopy(CProjectWizardDlg* wizard);

private:
    wxTextCtrl* m_pFolder = nullptr;
};
