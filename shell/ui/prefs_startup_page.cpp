/*
 * Offers the startup choices as one group of radio buttons, tied through BindRadios to
 * m_nStartupOption.
 */
#include "shell/ui/prefs_startup_page.h"

#include "foundation/preferences.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

void CPrefsStartupPage::CreateControls()
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "When this Program Starts");
    // The buttons are children of the static box, as wxWidgets advises for controls inside a
    // wxStaticBoxSizer.
    for (wxRadioButton* radio :
         BindRadios(group->GetStaticBox(), {"&Show welcome dialog", "&Open last project", "Start &new project"},
                    m_Prefs.m_nStartupOption))
        group->Add(radio, 0, wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxEXPAND);
    SetSizer(sizer);
}
