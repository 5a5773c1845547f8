#pragma once
// The FTP server page: where and how the client downloads its configuration files by FTP.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardFTPServerSettings : public CProjectWizardPage {
public:
    explicit CProjectWizardFTPServerSettings(CProjectWizardDlg* wizard);
};
