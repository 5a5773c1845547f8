/*
 * Builds the page for fetching one installer or patch file by FTP, binding each input to its
 * answer under a field name by which a refused check can find the box again.
 */
#include "settings/ui/project_wizard_ftp_patch.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

CProjectWizardFTPPatch::CProjectWizardFTPPatch(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageFTPPatch)
{
    AddGroup("Single Installer/Patch File (FTP)",
             "You have chosen to download the installer or patch file from an FTP server. Please specify the FTP "
             "address (including folder path and filename) where the file will be located.");
    AddText("&Folder address:", &A::m_strFTPPatchAddress, "LastProjWiz_FTPPatch_Address");
    AddNumber("&Timeout:", &A::m_nFTPPatchTimeout, "LastProjWiz_FTPPatch_Timeout");
    AddNumber("&Port:", &A::m_nFTPPatchPort, "LastProjWiz_FTPPatch_Port");
    AddText("&Username:", &A::m_strFTPPatchUserName, "LastProjWiz_FTPPatch_UserName");
    // AddText looks for "Password" in the field name and then leaves the box without the shared
    // edit menu, so the name must keep that word.
    AddText("Pass&word:", &A::m_strFTPPatchPassword, "LastProjWiz_FTPPatch_Password");
    AddCheck("Use passive &mode", &A::m_bFTPPatchUsePassiveMode);
}
