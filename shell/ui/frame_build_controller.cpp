#include "shell/ui/frame_build_controller.h"

#include "builder/design_window_builder.h"
#include "builder/signing_file_check.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/signing_password_prompt.h"
#include "project/design_doc.h"
#include "project/script_view.h"
#include "shell/publish_wizard_build.h"
#include "shell/ui/frame_panes.h"

#include <memory>
#include <utility>
#include <wx/debug.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/utils.h>

CFrameBuildController::CFrameBuildController(wxFrame& frame, CFramePanes& panes, CDesignDoc& doc,
                                             CMainFrameCommandTable& commands, std::function<void()> documentChanged)
    : m_Frame(frame), m_Panes(panes), m_Doc(doc), m_Commands(commands), m_DocumentChanged(std::move(documentChanged))
{
    m_Doc.SetBuildRunningAsker([this] { return m_bBuildRunning || m_WizardOpen.IsRunning(); });
    // A frame that goes leaves its check behind; the next frame's replaces it.
    m_Commands.SetRunCheck([this, alive = std::weak_ptr<bool>(m_pAlive)](int command, const CCommandState& state) {
        if (!alive.expired())
            CheckCommandState(command, state);
    });
}

CFrameBuildController::~CFrameBuildController()
{
    m_pAlive.reset();
    m_BuildJob.Wait();
    m_Doc.SetBuildRunningAsker({});
}

CCommandState CFrameBuildController::GetCommandState() const
{
    CCommandState state;
    state.m_bHasDocument = true;
    state.m_bBuildRunning = IsBusy();
    if (state.m_bBuildRunning)
        return state; // a document job may be changing the document: it is not read
    state.m_bModified = m_Doc.IsModified();
    state.m_bUserScriptActive = CProjectScripts::IsUserScriptName(m_Doc.Scripts().GetActiveScriptName());
    state.m_bHasPreviousScript = m_Doc.Scripts().HasPreviousScript();
    state.m_bHasNextScript = m_Doc.Scripts().HasNextScript();
    return state;
}

void CFrameBuildController::CheckCommandState(int command, const CCommandState& state) const
{
    wxASSERT_MSG(!IsBusy() || state.m_bBuildRunning,
                 wxString::Format("command %d reached while a build runs without the frame's command state", command));
}

void CFrameBuildController::OnPublishBuild()
{
    if (IScriptView* view = m_Doc.GetDesignView(); view && !view->SyntaxCheckAllScripts())
        return;
    if (m_Doc.Environment().Preferences().m_bBuildWithWizard && m_PublishWizard) {
        CPublishWizardBuild::Run(m_Doc, m_WizardOpen, m_PublishWizard);
        m_DocumentChanged();
        // A close asked for during the wizard's build waited for the wizard to end.
        if (m_bCloseAfterBuild)
            m_Frame.Close();
        return;
    }
    BuildInteractive();
}

void CFrameBuildController::MarkBuildRunning(bool running)
{
    m_bBuildRunning = running;
    m_Panes.SetScreenPanesEnabled(!running);
}

void CFrameBuildController::BuildInteractive()
{
    if (m_bBuildRunning)
        return;
    if (m_Doc.Environment().Preferences().m_bBuildConfirm &&
        Notifier().Ask("Confirm", "Are you sure that you want to start the build process?",
                       NotifyAnswer::Yes) != NotifyAnswer::Yes)
        return;
    // Asked before the worker starts; the worker takes it for its one build.
    auto password = std::make_shared<CSecretText>();
    if (CSigningFileCheck::IsPasswordNeeded(m_Doc, m_Doc.ProjectData().m_BuildData) &&
        !CSigningPasswordPrompt::Ask(&m_Frame, password.get()))
        return;
    if (!m_Panes.IsPaneShown(MainFramePane::kOutput))
        m_Panes.ShowPane(MainFramePane::kOutput, true);
    // The build reads the document on another thread, and what it puts back is no edit to undo.
    m_Doc.TakeDeferredCheckpoint();
    MarkBuildRunning(true);
    CDesignDoc* doc = &m_Doc;
    CRVBuildData* buildData = &m_Doc.ProjectData().m_BuildData;
    auto builder = std::make_shared<CDesignWindowBuilder>();
    builder->SetProjectBuildData(buildData);
    builder->SetSigningPassword(std::move(*password));
    // What the build changes is copied here, on this thread; the worker only reads the document.
    builder->TakeBuildCopy(m_Doc, *buildData);
    m_BuildJob.Start(
        [doc, builder](const CancelFlag& cancel, const CBackgroundJob::LogSink& log) {
            builder->m_pCancel = &cancel;
            builder->m_OnLogLine = log;
            return static_cast<int>(builder->BuildCopy(*doc));
        },
        [this](const std::string& line) { m_Panes.AppendOutputLine(LogLineToWx(line)); },
        [this, builder, buildData](int) {
            m_BuildJob.Wait();
            builder->ApplyBuildResults(*buildData);
            OnBuildFinished();
        });
}

void CFrameBuildController::BeginWizardBuild(std::function<void()> stop)
{
    m_StopWizardBuild = std::move(stop);
    MarkBuildRunning(true);
}

void CFrameBuildController::EndWizardBuild()
{
    m_StopWizardBuild = {};
    MarkBuildRunning(false);
}

void CFrameBuildController::StopBuild()
{
    if (m_StopWizardBuild)
        m_StopWizardBuild();
    else
        m_BuildJob.RequestStop();
}

void CFrameBuildController::OnBuildFinished()
{
    // The worker has posted its last event; joining it now waits for its return only.
    m_BuildJob.Wait();
    MarkBuildRunning(false);
    if (m_bCloseAfterBuild)
        m_Frame.Close();
}

int CFrameBuildController::RunDocumentJob(const std::function<int()>& work)
{
    m_bDocumentJobRunning = true;
    int result = 0;
    {
        wxWindowDisabler disabler;
        wxGUIEventLoop loop;
        bool ended = false;
        // The loop can be left only while it is the active one: a box shown meanwhile (an answer
        // of the update check) runs a loop of its own, so the end waits until that one is over.
        wxTimer retry;
        auto leave = [&] {
            if (wxEventLoopBase::GetActive() == &loop)
                loop.Exit();
            else
                retry.StartOnce(50);
        };
        retry.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { leave(); });
        CWindowJob job;
        // The end is queued after every CallAfter of the work, so those have run when the loop ends.
        job.Start([&work](const CancelFlag&, const CBackgroundJob::LogSink&) { return work(); }, {},
                  [&](int end) {
                      result = end;
                      ended = true;
                      leave();
                  });
        while (!ended)
            loop.Run();
        job.Wait();
    }
    m_bDocumentJobRunning = false;
    for (const std::function<void()>& call : std::exchange(m_aAfterDocumentJob, {}))
        call();
    return result;
}

void CFrameBuildController::CallAfterDocumentJob(std::function<void()> call)
{
    if (m_bDocumentJobRunning)
        m_aAfterDocumentJob.push_back(std::move(call));
    else
        call();
}
