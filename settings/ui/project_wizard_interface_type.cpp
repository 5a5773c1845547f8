/*
 * Asks how the client presents itself and keeps the extra check box usable just for the two
 * visible styles, both on a click and on showing.
 */
#include "settings/ui/project_wizard_interface_type.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

CProjectWizardInterfaceType::CProjectWizardInterfaceType(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageInterfaceType)
{
    AddGroup("Interface Type",
             "The Ravolin Client application can show screens, dialogs, or present no interface at all. What type "
             "of interface would you like the Ravolin Client to display to the user?");
    // The position is the answer, so "Silent" is 2; the handler below and OnShown both rely on
    // that place.
    m_aTypes = AddRadios({"&Wizard style", "&Dialog style", "&Silent"}, &A::m_nInterfaceType);
    m_pSilent = AddCheck("Don't show any interface unless an update is available", &A::m_bSilentUntilUpdateAvailable);
    for (wxRadioButton* type : m_aTypes)
        type->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_pSilent->Enable(!m_aTypes[2]->GetValue()); });
}

void CProjectWizardInterfaceType::OnShown()
{
    // Filling the radios from the answers raises no click event, so the box's state has to be set
    // here as well.
    m_pSilent->Enable(Answers().m_nInterfaceType != 2);
}
