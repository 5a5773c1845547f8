/*
 * Builds the page for fetching the configuration files by FTP; its answers are separate from those
 * of the installer/patch page, so the two addresses and logins do not overwrite each other.
 */
#include "settings/ui/project_wizard_ftp_server_settings.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

CProjectWizardFTPServerSettings::CProjectWizardFTPServerSettings(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageFTPServer)
{
    AddGroup("Ravolin Server (FTP)",
             "You have chosen to download the configuration files from an FTP server. Please specify the FTP "
             "address (including folder path) where the configuration files will be located.");
    AddText("&Folder address:", &A::m_strFTPServerAddress, "LastProjWiz_FTPServer_Address");
    // Timeout and port reach the navigator's checks as typed text.
    AddNumber("&Timeout:", &A::m_nFTPServerTimeout, "LastProjWiz_FTPServer_Timeout");
    AddNumber("&Port:", &A::m_nFTPServerPort, "LastProjWiz_FTPServer_Port");
    AddText("&Username:", &A::m_strFTPServerUserName, "LastProjWiz_FTPServer_UserName");
    AddText("Pass&word:", &A::m_strFTPServerPassword, "LastProjWiz_FTPServer_Password");
    // The grid is still open here, so the box lines up under the inputs, not the labels.
    AddCheck("Use passive &mode", &A::m_bFTPServerUsePassiveMode);
}
