#pragma once
// The interface-type page: screens, a dialog or no interface; the silent-until-available box is off for
// the silent client.
#include "settings/ui/project_wizard_page.h"

class CProjectWizardInterfaceType : public CProjectWizardPage {
public:
    explicit CProjectWizardInterfaceType(CProjectWizardDlg* wizard);
    void OnShown() override;

private:
    std::vector<wxRadioButton*> m_aTypes;
    wxCheckBox* m_pSilent = nullptr;
};
