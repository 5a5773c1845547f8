#pragma once
// The general-information page: company, product and the key that enciphers the server files;
// "Generate" replaces only the key.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardSessionVariables : public CProjectWizardPage {
public:
    explicit CProjectWizardSessionVariables(CProjectWizardDlg* wizard);

    wxButton* GetGenerateButton() const { return m_pGenerate; }
    // Takes the boxes, makes a new key and shows the answers again.
    void Generate();

private:
    wxButton* m_pGenerate = nullptr;
};
