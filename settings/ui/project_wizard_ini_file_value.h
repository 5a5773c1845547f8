#pragma once
// The INI file value page: the INI file, section and value that hold the installed version.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardINIFileValue : public CProjectWizardPage {
public:
    explicit CProjectWizardINIFileValue(CProjectWizardDlg* wizard);
};
