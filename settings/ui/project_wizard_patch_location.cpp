/*
 * Builds a page with one group of four radio buttons that share the answer m_nPatchDownloadMethod;
 * the base class moves the choice to and from the answers.
 */
#include "settings/ui/project_wizard_patch_location.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

CProjectWizardPatchLocation::CProjectWizardPatchLocation(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPagePatchLocation)
{
    AddGroup("Download Method",
             "You have chosen to update your software using a single installer or patch file. What "
             "download method would you like the Ravolin Client to use in order to download the file?");
    // HTTPS takes S as its access key because HTTP already uses H.
    AddRadios({"&HTTP", "HTTP&S", "&FTP", "&LAN"},
              &A::m_nPatchDownloadMethod);
}
