#pragma once
// The LAN installer/patch page: the file on the network, with a file picker.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardLocalPatch : public CProjectWizardPage {
public:
    explicit CProjectWizardLocalPatch(CProjectWizardDlg* wizard);

private:
    void Browse();

    wxTextCtrl* m_pPath = nullptr;
};
