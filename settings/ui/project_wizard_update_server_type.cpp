/*
 * Builds the wizard page that offers HTTP, HTTPS, FTP and LAN as one radio group, whose choice is
 * tied to a single number field of the wizard's answers.
 */
#include "settings/ui/project_wizard_update_server_type.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

CProjectWizardUpdateServerType::CProjectWizardUpdateServerType(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageDownloadMethod)
{
    AddGroup("Download Method",
             "The Ravolin Client application needs to download configuration files from a Ravolin "
             "Server. What download method would you like the Ravolin Client to use?");
    AddRadios({"&HTTP", "HTTP&S", "&FTP", "&LAN"},
              &A::m_nServerType);
}
