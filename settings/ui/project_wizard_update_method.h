#pragma once
// The update-method page: a single installer or patch file, or a custom method from a template.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardUpdateMethod : public CProjectWizardPage {
public:
    explicit CProjectWizardUpdateMethod(CProjectWizardDlg* wizard);
};
