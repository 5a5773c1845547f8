/*
 * Asks how the configuration files are uploaded. The question is built with a starting text, and
 * OnShown rewords it from the server type the sheet holds, so a changed choice shows.
 */
#include "settings/ui/project_wizard_upload_method.h"

#include "settings/project_wizard_page_texts.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/stattext.h>

CProjectWizardUploadMethod::CProjectWizardUploadMethod(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageUploadMethod)
{
    AddGroup("Upload Method");
    m_pQuestion = AddNote(wxString(CProjectWizardPageTexts::UploadQuestion(3)));
    AddRadios({"&I will do this myself manually or will configure it later", "&FTP", "&SFTP", "File &copy"},
              &A::m_nUploadMethod);
}

void CProjectWizardUploadMethod::OnShown()
{
    m_pQuestion->SetLabel(CProjectWizardPageTexts::UploadQuestion(Sheet().m_nServerType));
    // The new label has no wrapping of its own yet.
    m_pQuestion->Wrap(CProjectWizardDlg::kPageWidth - 40);
    Layout();
}
