#pragma once
// The LAN server page: the network folder of the configuration files, with a folder picker.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardLocalServerSettings : public CProjectWizardPage {
public:
    explicit CProjectWizardLocalServerSettings(CProjectWizardDlg* wizard);

private:
    wxTextCtrl* m_pFolder = nullptr;
};
