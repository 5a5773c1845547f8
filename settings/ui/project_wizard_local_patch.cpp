/*
 * Asks for the installer or patch file on the network, either typed or picked in a file dialog.
 * The text box is the one place where both ways meet, and the base page carries its content into
 * the answers.
 */
#include "settings/ui/project_wizard_local_patch.h"

#include "foundation/ui/ansi_wx_text.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

CProjectWizardLocalPatch::CProjectWizardLocalPatch(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageLocalPatch)
{
    AddGroup("Single Installer/Patch File (LAN)",
             "You have chosen to download the installer or patch file from a local server. Where will the file be "
             "located on your network?");
    // Made after the group, so that it gets the group's box as parent, and before AddText, which
    // places it beside the input.
    wxButton* browse = MakeButton("Browse...", wxART_FILE_OPEN, "Browse for an installer/patch file");
    m_pPath = AddText("&Installer/patch file:", &A::m_strLocalPatchFilePath, "LastProjWiz_LocalPatch_FilePath", browse);
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
}

void CProjectWizardLocalPatch::Browse()
{
    wxFileDialog dialog(this, "Open", wxEmptyString, wxEmptyString,
                        "Executable Files (*.exe;*.com;*.bat)|*.exe;*.com;*.bat|All Files (*.*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancelling leaves the typed path alone. A picked path stays in the box until the page's data
    // is taken.
    if (dialog.ShowModal() == wxID_OK)
        m_pPath->ChangeValue(dialog.GetPath());
}
