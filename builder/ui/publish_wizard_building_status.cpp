/*
 * Runs one build on a worker thread and shows how it went. OnSetActive queues StartBuild, which
 * has the builder copy what it needs and hands the work to m_Job; log lines and the result come
 * back through callbacks, and OnBuildEnded applies the results and unlocks the buttons. Stopping
 * goes through the builder's m_Cancel, which the page also reads afterwards to tell an aborted
 * build from a failed one. OnFinish acts on the two check boxes after a successful build.
 */
#include "builder/ui/publish_wizard_building_status.h"

#include "builder/build_paths.h"
#include "builder/publish_wizard_builder.h"
#include "foundation/native_path.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/frame_jobs.h"
#include "project/design_doc.h"
#include "project/rv_build_data.h"
#include "foundation/ui/log_edit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CPublishWizardBuildingStatus::CPublishWizardBuildingStatus(wxWizard* parent, CDesignDoc& doc, IFrameJobs& jobs)
    : CRVPublishPropertyPage(parent, "PUBLISH_WIZ_FINISHED"), m_Doc(doc), m_FrameJobs(jobs)
{
    // Until OnBuildEnded sets this to true, OnQueryCancel returns false even when the user answers
    // Yes, so the page stays to show how the build ended.
    m_bAllowCancel = false;
    m_pStatus = new wxStaticText(this, 1180, "Building update...");
    m_pGauge = new wxGauge(this, 1902, 100, wxDefaultPosition, wxSize(-1, FromDIP(16)));
    m_pLog = new CLogEdit(this, 1004, FromDIP(wxSize(420, 200)));
    m_pOpenFolder = new wxCheckBox(this, 1012, "&Open output folder");
    m_pShowReport = new wxCheckBox(this, 1080, "&Show publish report");
    m_pOpenFolder->Disable();
    m_pShowReport->Disable();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pStatus, 0, wxEXPAND | wxBOTTOM, 6);
    top->Add(m_pGauge, 0, wxEXPAND | wxBOTTOM, 8);
    top->Add(m_pLog, 1, wxEXPAND | wxBOTTOM, 8);
    top->Add(m_pOpenFolder, 0, wxBOTTOM, 4);
    top->Add(m_pShowReport, 0);
    SetSizer(top);
    // Made last because it takes the gauge and the job by reference.
    m_pProgress = std::make_unique<CGaugeBuildProgressBar>(*m_pGauge, m_Job);
}

CPublishWizardBuildingStatus::~CPublishWizardBuildingStatus()
{
    // A build still running here was stopped by the frame; the page waits for it before it goes.
    if (!IsBuilding())
        return;
    m_FrameJobs.EndWizardBuild();
    // The worker uses the builder until it ends, so the results can be applied only after this
    // wait.
    m_Job.Wait();
    m_pBuilder->ApplyBuildResults(*m_pBuildData);
}

void CPublishWizardBuildingStatus::OnSetActive()
{
    wxWindow* wizard = GetParent();
    for (int id : {int(wxID_BACKWARD), int(wxID_FORWARD)}) {
        if (wxWindow* button = wizard->FindWindow(id))
            button->Disable();
    }
    // As a posted message would: the page is shown before the build starts.
    CallAfter([this] { StartBuild(); });
}

void CPublishWizardBuildingStatus::StartBuild()
{
    // A second call, while a build runs or after one has ended, does nothing: a page builds once.
    if (!m_pBuildData || !m_pBuilder || IsBuilding() || m_bBuildEnded)
        return;
    // The progress bar, the frame's stop callback and the build copy are all set before m_Job
    // starts, because the worker may need them at once.
    m_pBuilder->SetProgressControl(m_pProgress.get());
    m_FrameJobs.BeginWizardBuild([this] { StopAndEnd(); });
    CDesignDoc* doc = &m_Doc;
    CPublishWizardBuilder* builder = m_pBuilder;
    // The worker builds a copy: the document is only read while the page waits.
    builder->TakeBuildCopy(m_Doc, *m_pBuildData);
    m_Job.Start(
        [doc, builder](const CancelFlag&, const CBackgroundJob::LogSink& log) {
            // Set on the worker before BuildCopy, so that the builder's lines go through the job
            // to the page's log.
            builder->m_OnLogLine = log;
            return static_cast<int>(builder->BuildCopy(*doc));
        },
        [this](const std::string& line) { m_pLog->AppendLine(LogLineToWx(line)); },
        [this](int result) { OnBuildEnded(result); });
}

void CPublishWizardBuildingStatus::StopAndEnd()
{
    // This returns without waiting. The builder sees m_Cancel, and when the build has ended
    // OnBuildEnded finds m_bEndWhenBuilt set and closes the wizard.
    m_pBuilder->m_Cancel = 1;
    m_bEndWhenBuilt = true;
}

void CPublishWizardBuildingStatus::OnBuildEnded(int result)
{
    // The worker must be finished before its results are read. They are applied before
    // EndWizardBuild tells the frame that the build is over.
    m_Job.Wait();
    m_pBuilder->ApplyBuildResults(*m_pBuildData);
    m_FrameJobs.EndWizardBuild();
    m_bBuildEnded = true;
    // From here OnQueryCancel neither asks nor touches the result; it just returns m_bAllowCancel,
    // so the wizard can close.
    m_bAskBeforeAbort = false;
    m_bAllowCancel = true;
    m_pBuildData->m_nLastBuildResult = result;
    wxWindow* wizard = GetParent();
    wizard->SetLabel("Publish Wizard - Finished");
    if (result == 0)
        m_pStatus->SetLabel("Finished!");
    else
        m_pStatus->SetLabel(IsCancelled(&m_pBuilder->m_Cancel) ? "Build aborted." : "Build failed.");
    // With result 0 both boxes can be used. After any other result they stay disabled but still
    // show the saved preferences.
    m_pOpenFolder->Enable(result == 0);
    m_pShowReport->Enable(result == 0);
    m_pOpenFolder->SetValue(m_Doc.Environment().Preferences().m_bOpenFolderAfterBuild != 0);
    m_pShowReport->SetValue(m_Doc.Environment().Preferences().m_bShowTodoAfterBuild != 0);
    AppendErrorsAndWarnings();
    if (wxWindow* finish = wizard->FindWindow(wxID_FORWARD))
        finish->Enable();
    // Only the label changes: the button keeps wxID_CANCEL and so still goes through the cancel
    // handling.
    if (auto* close = wxDynamicCast(wizard->FindWindow(wxID_CANCEL), wxButton))
        close->SetLabel("Close");
    // Last, so that the results are applied and the frame is told before the modal loop ends.
    if (m_bEndWhenBuilt)
        static_cast<wxDialog*>(wizard)->EndModal(wxID_CANCEL);
}

void CPublishWizardBuildingStatus::AppendErrorsAndWarnings()
{
    std::string block = "\r\n";
    if (m_pBuilder->GetErrorCount() > 0)
        block += "\r\n--------- Errors ---------\r\n" + m_pBuilder->GetErrorText() + "--------------------------\r\n";
    if (m_pBuilder->GetWarningCount() > 0)
        block += "\r\n--------- Warnings ---------\r\n" + m_pBuilder->GetWarningText() +
                 "----------------------------\r\n";
    wxString text = LogLineToWx(block);
    // The text control counts a line end as a single \n, so the builder's \r\n pairs are reduced
    // first.
    text.Replace("\r\n", "\n");
    m_pLog->AppendText(text);
    m_pLog->ShowPosition(m_pLog->GetLastPosition());
}

void CPublishWizardBuildingStatus::OnFinish()
{
    // m_nLastBuildResult is 0 only for a successful build; otherwise the preferences stay unsaved
    // and nothing is opened.
    if (!m_pBuildData || !m_pBuilder || m_pBuildData->m_nLastBuildResult != 0)
        return;
    CPreferences& preferences = m_Doc.Environment().Preferences();
    preferences.m_bOpenFolderAfterBuild = m_pOpenFolder->GetValue() ? 1 : 0;
    preferences.m_bShowTodoAfterBuild = m_pShowReport->GetValue() ? 1 : 0;
    preferences.Save();
    // Where the build wrote them, as it named them; a build writes no report where its output
    // folder was not an absolute path.
    const CBuildPaths& paths = m_pBuilder->GetBuildPaths();
    if (preferences.m_bOpenFolderAfterBuild)
        m_FrameJobs.OpenWithDesktop(ToNativePath(paths.m_strOutputFolder), "output folder");
    if (preferences.m_bShowTodoAfterBuild && !paths.m_strReportFile.empty())
        m_FrameJobs.OpenWithDesktop(ToNativePath(paths.m_strReportFile), "publish report");
}
