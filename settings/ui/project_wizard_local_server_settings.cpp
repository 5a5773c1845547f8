/*
 * Asks for the network folder that holds the configuration files, typed or picked through the base
 * page's folder dialog.
 */
#include "settings/ui/project_wizard_local_server_settings.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/button.h>

CProjectWizardLocalServerSettings::CProjectWizardLocalServerSettings(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageLocalServer)
{
    AddGroup("Ravolin Server (LAN)",
             "You have chosen to download the configuration files from a local server. Please select the folder "
             "on your network where the configuration files will be located.");
    // The button has to exist before AddText, which puts it in the same row as the box.
    wxButton* browse = MakeButton("Browse...", wxART_FOLDER_OPEN, "Browse for a network folder");
    m_pFolder = AddText("&Folder path:", &A::m_strLocalServerFolder, "LastProjWiz_LocalServer_Folder", browse);
    // The box's current text is handed over as the dialog's starting folder.
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseForFolder(m_pFolder); });
}
