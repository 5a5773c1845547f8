/*
 * Collects the URL, time-out, port and optional login for fetching an installer or patch file. The
 * login boxes and their labels are kept as members so that EnableAuthentication can switch them
 * with the check box, on a click and in OnShown.
 */
#include "settings/ui/project_wizard_web_patch.h"

#include "settings/project_wizard_page_texts.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <initializer_list>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CProjectWizardWebPatch::CProjectWizardWebPatch(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageWebPatch)
{
    AddGroup("Single Installer/Patch File (HTTP)",
             "You have chosen to download the installer or patch file from a web server. Please specify the URL "
             "(including folder path and filename) where the file will be located.");
    AddText("&URL:", &A::m_strWebPatchURL, "LastProjWiz_WebPatch_URL");
    AddNumber("&Timeout:", &A::m_nWebPatchTimeout, "LastProjWiz_WebPatch_Timeout");
    AddNumber("&Port:", &A::m_nWebPatchPort, "LastProjWiz_WebPatch_Port");
    m_pUseAuth = AddCheck("Use &authentication:", &A::m_bWebPatchUseAuth);
    m_pUser = AddText("&Username:", &A::m_strWebPatchUserName, "LastProjWiz_WebPatch_UserName");
    // LastLabel must be read before the next box is added, or it would give that box's label.
    m_pUserLabel = LastLabel();
    m_pPassword = AddText("Pass&word:", &A::m_strWebPatchPassword, "LastProjWiz_WebPatch_Password");
    m_pPasswordLabel = LastLabel();
    m_pUseAuth->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableAuthentication(); });
}

void CProjectWizardWebPatch::OnShown()
{
    // An empty heading keeps the title already there, at first the constructor's.
    const std::string heading = CProjectWizardPageTexts::WebPatchHeading(Sheet().m_nPatchDownloadMethod);
    if (!heading.empty())
        SetGroupTitle(heading);
    // A value set by code sends no check box event, so the login controls are matched to it here.
    EnableAuthentication();
}

void CProjectWizardWebPatch::EnableAuthentication()
{
    const bool on = m_pUseAuth->GetValue();
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_pUser, m_pPassword, m_pUserLabel, m_pPasswordLabel})
        window->Enable(on);
}
