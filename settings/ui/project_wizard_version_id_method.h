#pragma once
// The version identification page: how the client finds the installed version.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardVersionIdMethod : public CProjectWizardPage {
public:
    explicit CProjectWizardVersionIdMethod(CProjectWizardDlg* wizard);
};
