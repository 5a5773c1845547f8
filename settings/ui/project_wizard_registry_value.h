#pragma once
// The registry value page: where in the registry the installed version is kept, and its type.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardRegistryValue : public CProjectWizardPage {
public:
    explicit CProjectWizardRegistryValue(CProjectWizardDlg* wizard);
};
