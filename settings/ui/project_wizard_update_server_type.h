#pragma once
// The download-method page: from what kind of server the client downloads its configuration files.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardUpdateServerType : public CProjectWizardPage {
public:
    explicit CProjectWizardUpdateServerType(CProjectWizardDlg* wizard);
};
