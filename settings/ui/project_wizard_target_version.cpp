/*
 * Lets the author type the target version or read it from a file. The target kind in the answers
 * decides whether the Get button is shown and how the file is read: Get asks for the path, and
 * GetFrom reads it under a progress window and puts the result in the box.
 */
#include "settings/ui/project_wizard_target_version.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "settings/project_wizard_page_texts.h"
#include "settings/project_wizard_pages.h"
#include "settings/project_wizard_target_reader.h"
#include "settings/ui/project_wizard_dlg.h"
#include "foundation/ui/cancel_progress_dlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

CProjectWizardTargetVersion::CProjectWizardTargetVersion(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageTargetVersion)
{
    AddGroup("Target Version",
             "The purpose of Ravolin is to bring the installed version of your software up to a target version. "
             "What value would you like to compare the installed version to?");
    m_pGet = MakeButton("Get File Version", wxART_FIND, "Get the file version of a file");
    m_pTarget = AddText("&Target value:", &A::m_strTargetValue, "TargetValue", m_pGet);
    m_pGet->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Get(); });
}

// The kind can differ from one showing to the next, so the button is set up each time, and Layout
// makes room for its new label or closes the gap when it is hidden.
void CProjectWizardTargetVersion::OnShown()
{
    const SWizardGetButton button = CProjectWizardPageTexts::GetButton(Answers().m_nTargetKind);
    m_pGet->Show(button.shown);
    if (button.shown) {
        m_pGet->SetLabel(button.text);
        m_pGet->SetToolTip(button.tooltip);
    }
    Layout();
}

void CProjectWizardTargetVersion::Get()
{
    if (!CProjectWizardPageTexts::GetButton(Answers().m_nTargetKind).shown)
        return;
    wxFileDialog dialog(this, "Open", wxEmptyString, wxEmptyString, "All Files (*.*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        GetFrom(WxToPath(dialog.GetPath()));
}

void CProjectWizardTargetVersion::GetFrom(const std::string& path)
{
    const int32_t kind = Answers().m_nTargetKind;
    STargetReading reading;
    CCancelProgressDlg progress(this);
    // The lambda fills the local reading by reference and hands the cancel flag to the reader; a
    // false result means that reading must not be used.
    const bool finished = progress.Run([&](const CancelFlag& cancel, IProgressStatus&) {
        reading = CProjectWizardTargetReader::Read(kind, path, &cancel);
    });
    if (!finished)
        return;
    if (reading.ok) {
        // Only the box changes here, without a text event; the answer follows when the page's data
        // is next taken.
        m_pTarget->ChangeValue(AnsiToWx(reading.value));
        return;
    }
    // A failed reading with an empty message ends silently, and the box keeps its text.
    if (!reading.message.empty())
        Notifier().Show(reading.caption, reading.message);
}
