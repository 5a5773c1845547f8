/*
 * Builds the wizard page that takes the upload folder, typed in a box or looked for with a Browse
 * button that works on the same box.
 */
#include "settings/ui/project_wizard_upload_file_copy.h"

#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/button.h>

CProjectWizardUploadFileCopy::CProjectWizardUploadFileCopy(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageUploadFileCopy)
{
    AddGroup("Upload Settings (File Copy)",
             "You have chosen to upload the configuration files by copying them on your local network. Please "
             "select the network folder where the configuration files should be copied to.");
    // Made before the box because AddText takes the button as an argument.
    wxButton* browse = MakeButton("Browse...", wxART_FOLDER_OPEN, "Browse for a folder");
    m_pFolder = AddText("&Copy to this folder:", &A::m_strUploadFolder, "LastProjWiz_Upload_Folder", browse);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseForFolder(m_pFolder); });
}
