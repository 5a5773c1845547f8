#pragma once
// The file information page: which file stands for the installed version, and which of its values.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardFileVersion : public CProjectWizardPage {
public:
    explicit CProjectWizardFileVersion(CProjectWizardDlg* wizard);
};
