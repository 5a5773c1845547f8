/*
 * Builds a page with a single text row for the shared filename prefix, and leaves the transfer to
 * the base class.
 */
#include "settings/ui/project_wizard_server_files_prefix.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

CProjectWizardServerFilesPrefix::CProjectWizardServerFilesPrefix(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageServerFilesPrefix)
{
    AddGroup("Server Files Prefix",
             "The Ravolin Server configuration files will share a common filename prefix with different file "
             "extensions. Please pick a unique, product-specific name to use as the prefix for this update.");
    // The last argument is the answer key by which FocusField finds this box.
    AddText("&Server files prefix:", &A::m_strServerFilesPrefix, "ServerFilesPrefix");
}
