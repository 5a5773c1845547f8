/*
 * Stacks four check boxes and a labelled text box in one column, each input bound to a field of
 * m_Prefs, so the page has no transfer code of its own.
 */
#include "shell/ui/prefs_build_page.h"

#include "foundation/preferences.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

void CPrefsBuildPage::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(BindCheck(this, "&Build with Publish Wizard", m_Prefs.m_bBuildWithWizard), 0, wxBOTTOM, 6);
    sizer->Add(BindCheck(this, "&Confirm before building (non-Wizard mode only)", m_Prefs.m_bBuildConfirm), 0,
               wxBOTTOM, 6);
    sizer->Add(BindCheck(this, "&Open output folder after build", m_Prefs.m_bOpenFolderAfterBuild), 0, wxBOTTOM, 6);
    sizer->Add(BindCheck(this, "&Show publish report after build", m_Prefs.m_bShowTodoAfterBuild), 0, wxBOTTOM, 14);
    // The label is created just before its text box, because the mnemonic of a static text moves
    // the focus to the next control in tab order.
    sizer->Add(new wxStaticText(this, wxID_ANY, "Exclude &fonts from build:"), 0, wxBOTTOM, 4);
    sizer->Add(BindText(this, m_Prefs.m_strExcludeFonts, "Exclude fonts from build"), 0, wxEXPAND);
    SetSizer(sizer);
}
