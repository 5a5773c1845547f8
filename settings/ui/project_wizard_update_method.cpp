/*
 * Builds the wizard page that asks how an update is applied, with two radio buttons tied to one
 * number field of the wizard's answers.
 */
#include "settings/ui/project_wizard_update_method.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CProjectWizardUpdateMethod::CProjectWizardUpdateMethod(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageUpdateMethod)
{
    AddGroup("Update Method",
             "If Ravolin determines that an update is required, it will need a way to get the installed version "
             "of your software up to your target version. What update method would you like Ravolin to use?");
    std::vector<wxRadioButton*> buttons = AddRadios({"&Single installer/patch file", "&Custom"}, &A::m_nUpdateMethod);
    // Each choice has its note under it.
    wxSizer* group = GroupSizer();
    // AddRadios has put both buttons in the group already. Detach takes the second out of the
    // sizer without destroying it, so that the first note can go between them.
    group->Detach(buttons[1]);
    AddNote("The Ravolin Client application will download and run \na single setup.exe or executable patch "
            "file.", 34);
    group->Add(buttons[1], 0, wxLEFT | wxRIGHT | wxTOP, 16);
    AddNote("Select a custom update method from pre-existing templates.", 34);
}
