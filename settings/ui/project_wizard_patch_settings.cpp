/*
 * Builds a page with two groups, the download path and the run settings, and keeps the return-code
 * controls in step with the ticks they depend on. Both check boxes and OnShown go through
 * EnableReturnCode.
 */
#include "settings/ui/project_wizard_patch_settings.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CProjectWizardPatchSettings::CProjectWizardPatchSettings(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPagePatchSettings)
{
    AddGroup("Single Installer/Patch File",
             "If an update is required, the Ravolin Client will download and run the installer or patch file you "
             "specified. Please provide a full path (including filename) for the downloaded file.");
    AddWideText("&Download installer/patch file to:", &A::m_strPatchFullPath, "LastProjWiz_PatchSettings_FullPath");
    AddGroup("Run Settings");
    AddWideText("&Command line arguments:", &A::m_strPatchCommandLineArgs,
                "LastProjWiz_PatchSettings_CommandLineArgs");
    m_pWait = AddCheck("Wait for &return", &A::m_bPatchWaitForReturn);
    // Creates two controls: the check box is returned, and the number box comes back through
    // m_pCode, which EnableReturnCode needs.
    m_pUseCode = AddFlagNumber("Process return code indicates success:", &A::m_bPatchUseReturnCode, &m_pCode,
                               &A::m_nReturnCode, "ReturnCode");
    m_pWait->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableReturnCode(); });
    m_pUseCode->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableReturnCode(); });
}

// Setting a check box from code sends no wxEVT_CHECKBOX, so the enabled states must be worked out
// again once the answers are in the controls.
void CProjectWizardPatchSettings::OnShown()
{
    EnableReturnCode();
}

void CProjectWizardPatchSettings::EnableReturnCode()
{
    m_pUseCode->Enable(m_pWait->GetValue());
    m_pCode->Enable(m_pUseCode->GetValue());
}
