/*
 * Shows the closing summary, composed from the sheet and the answers whenever the page appears.
 * The box is not bound to an answer, so nothing is read back from it.
 */
#include "settings/ui/project_wizard_finished.h"

#include "foundation/ui/ansi_wx_text.h"
#include "settings/project_wizard_pages.h"
#include "settings/project_wizard_summary.h"
#include "settings/ui/project_wizard_dlg.h"
#include "foundation/ui/log_edit.h"

#include <wx/sizer.h>

CProjectWizardFinished::CProjectWizardFinished(CProjectWizardDlg* wizard) : CProjectWizardPage(wizard, kPageFinished)
{
    // The proportion of 1 lets this group, and the box in it, take the page's spare height.
    AddGroup("Summary",
             "The project wizard is now ready to create your new project!\n\n"
             "Here is a summary of the choices you made:",
             1);
    m_pSummary = new CLogEdit(GroupWindow(), wxID_ANY, wxSize(-1, 200));
    m_pSummary->SetName("Summary");
    GroupSizer()->Add(m_pSummary, 1, wxEXPAND | wxALL, 6);
}

void CProjectWizardFinished::OnShown()
{
    CProjectWizardSummary summary;
    summary.BuildSummary(Sheet(), Answers());
    wxString text = AnsiToWx(summary.GetSummary());
    // The text control counts a line break as a single "\n".
    text.Replace("\r\n", "\n");
    m_pSummary->ChangeValue(text);
    // Puts a long summary back at its first line after the text is replaced.
    m_pSummary->SetInsertionPoint(0);
    m_pSummary->SetSelection(0, 0);
    m_pSummary->ShowPosition(0);
}
