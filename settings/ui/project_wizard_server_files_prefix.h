#pragma once
// The server-files prefix page: the common name of the server configuration files.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardServerFilesPrefix : public CProjectWizardPage {
public:
    explicit CProjectWizardServerFilesPrefix(CProjectWizardDlg* wizard);
};
