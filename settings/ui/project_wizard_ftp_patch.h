#pragma once
// The FTP installer/patch page: where the client downloads the file by FTP.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardFTPPatch : public CProjectWizardPage {
public:
    explicit CProjectWizardFTPPatch(CProjectWizardDlg* wizard);
};
