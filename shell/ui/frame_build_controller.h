#pragma once
// The main frame's build and publish runs and its document jobs: Publish > Build in the Output
// pane or through the publish wizard, and work on the document run off the UI thread in a nested
// event loop.
//
// Who owns the document meanwhile: during a build the UI thread keeps it, and the build's worker
// only reads it (what the build changes is copied on the UI thread before the worker starts, and
// put back on the UI thread once it has ended); during a document job the job's work owns it.
// Either way nothing may change the document on the UI thread, so every command reaches the
// command table through GetCommandState, the one gate that says a build runs; the table then
// refuses each command that touches the document. The document commands are off, the panes that
// show the document are disabled and autosave is skipped. A command run with a state that did not
// come through the gate (one that says no build runs while one does) fails a debug check.
//
// This controller is the one owner of whether a build runs: the document is handed what asks it
// (a build runs, or the publish wizard, which builds, is open), from construction to destruction.
#include "foundation/build_run_flag.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/ui/window_job.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDesignDoc;
class CFramePanes;
class CRVBuildData;
class wxFrame;

class CFrameBuildController {
public:
    // documentChanged: what the frame shows of the document is reloaded (the project's life owns
    // that, and is made after this controller, whose state it asks).
    CFrameBuildController(wxFrame& frame, CFramePanes& panes, CDesignDoc& doc, CMainFrameCommandTable& commands,
                          std::function<void()> documentChanged);
    // Joins a build still running: it is not cut short. The document is then handed nothing.
    ~CFrameBuildController();
    CFrameBuildController(const CFrameBuildController&) = delete;
    CFrameBuildController& operator=(const CFrameBuildController&) = delete;

    // The gate: what the enabling rules see now. While a build or a document job runs it says so
    // and nothing else: the document is not to be changed meanwhile.
    CCommandState GetCommandState() const;

    // Publish > Build: the publish wizard when the preferences ask for it and one is installed,
    // else BuildInteractive. A script that does not compile is shown in its tab, and nothing is
    // built.
    void OnPublishBuild();
    // Publish > Build without the wizard: asks when BuildConfirm is set, shows the Output pane and
    // runs the build on a worker thread. Returns at once.
    void BuildInteractive();
    bool IsBuildRunning() const { return m_bBuildRunning; }
    // A build or a document job owns the document.
    bool IsBusy() const { return m_bBuildRunning || m_bDocumentJobRunning; }
    // Asks the running build to stop at its next check of its cancel flag.
    void StopBuild();
    // The frame closes once the running build has ended.
    void CloseAfterBuild() { m_bCloseAfterBuild = true; }

    // The publish wizard: it edits and builds the working copy it is given and returns 1000 when
    // cancelled, else the build's result. Until one is installed, Publish > Build builds in the
    // Output pane.
    using PublishWizard = std::function<int32_t(CRVBuildData& workingCopy)>;
    void SetPublishWizard(PublishWizard wizard) { m_PublishWizard = std::move(wizard); }
    // Around a build that the publish wizard runs on its own worker: the guard of
    // BuildInteractive's build; closing the frame or the end of the session asks the build to
    // stop through stop first.
    void BeginWizardBuild(std::function<void()> stop);
    void EndWizardBuild();

    // Runs work on the document off the UI thread and returns its result once it has ended.
    // Meanwhile the windows are disabled, no window reads the document, autosave is skipped, and
    // events (paint, CallAfter calls from the work) keep flowing in a loop of this call.
    int RunDocumentJob(const std::function<int()>& work);
    bool IsDocumentJobRunning() const { return m_bDocumentJobRunning; }
    // Runs call on the UI thread once the running document job has ended, at once when none runs.
    void CallAfterDocumentJob(std::function<void()> call);

private:
    // Every run of the command table: one reached with a state saying no build runs while one
    // does passed beside the gate, and fails a toolkit assertion (a failed test; a logged line in
    // the program).
    void CheckCommandState(int command, const CCommandState& state) const;
    void OnBuildFinished();
    // The controller's own state, which the document asks, and the screen panes with it.
    void MarkBuildRunning(bool running);

    wxFrame& m_Frame;
    CFramePanes& m_Panes;
    CDesignDoc& m_Doc;
    CMainFrameCommandTable& m_Commands;
    std::function<void()> m_DocumentChanged;
    std::atomic<bool> m_bBuildRunning = false;
    // Set by the publish wizard's run while it is open; the document counts it as a build.
    CBuildRunFlag m_WizardOpen;
    bool m_bDocumentJobRunning = false;
    std::vector<std::function<void()>> m_aAfterDocumentJob;
    bool m_bCloseAfterBuild = false;
    PublishWizard m_PublishWizard;
    std::function<void()> m_StopWizardBuild;
    // Gone with this object: the command table may outlive it.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    CWindowJob m_BuildJob;
};
