/*
 * Collects the folder URL, time-out, port and optional login for the web server that holds the
 * configuration files. OnShown takes the heading from the server type and brings the login
 * controls into step with the check box; after that each click on the box does so through
 * EnableAuthentication.
 */
#include "settings/ui/project_wizard_web_server_settings.h"

#include "settings/project_wizard_page_texts.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <initializer_list>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CProjectWizardWebServerSettings::CProjectWizardWebServerSettings(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageWebServer)
{
    AddGroup("Ravolin Server (HTTP)",
             "You have chosen to download the configuration files from a web server. Please specify the URL of the "
             "folder where the configuration files will be located.");
    AddText("&Folder URL:", &A::m_strWebServerURL, "LastProjWiz_WebServer_URL");
    AddNumber("&Timeout:", &A::m_nWebServerTimeout, "LastProjWiz_WebServer_Timeout");
    AddNumber("&Port:", &A::m_nWebServerPort, "LastProjWiz_WebServer_Port");
    m_pUseAuth = AddCheck("Use &authentication:", &A::m_bWebServerUseAuth);
    m_pUser = AddText("&Username:", &A::m_strWebServerUserName, "LastProjWiz_WebServer_UserName");
    // Taken straight after its box, while the username's label is still the last one made.
    m_pUserLabel = LastLabel();
    m_pPassword = AddText("Pass&word:", &A::m_strWebServerPassword, "LastProjWiz_WebServer_Password");
    m_pPasswordLabel = LastLabel();
    m_pUseAuth->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableAuthentication(); });
}

void CProjectWizardWebServerSettings::OnShown()
{
    const std::string heading = CProjectWizardPageTexts::WebServerHeading(Sheet().m_nServerType);
    // Without a heading for this server type the title stays as it was.
    if (!heading.empty())
        SetGroupTitle(heading);
    EnableAuthentication();
}

void CProjectWizardWebServerSettings::EnableAuthentication()
{
    const bool on = m_pUseAuth->GetValue();
    // The element type is spelled out because boxes and labels are different classes, from which a
    // bare braced list could not deduce one type.
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_pUser, m_pPassword, m_pUserLabel, m_pPasswordLabel})
        window->Enable(on);
}
