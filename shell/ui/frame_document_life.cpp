#include "shell/ui/frame_document_life.h"

#include "foundation/app_context.h"
#include "foundation/legacy_importer_hooks.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/termination_signals.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/deferred_write_wait.h"
#include "foundation/ui/descriptor_watch.h"
#include "foundation/ui/wx_command_id.h"
#include "project/design_doc.h"
#include "project/script_view.h"
#include "project/new_project_wizard_hooks.h"
#include "screens/preview_folder.h"
#include "shell/autosave_interval.h"
#include "shell/new_project_with_wizard.h"
#include "shell/project_open_rule.h"
#include "shell/recent_file_list.h"
#include "shell/ui/frame_build_controller.h"
#include "shell/ui/open_file_chooser.h"

#include <filesystem>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

using namespace MainFrameCommand;

namespace {

// How often an end of session that had to wait tries again.
constexpr int kEndSessionRetryMs = 200;
// Tries after which a modal window that its safe answer did not end no longer holds up keeping
// the project.
constexpr int kModalTriesBeforeKeeping = 10;

} // namespace

CFrameDocumentLife::CFrameDocumentLife(wxFrame& frame, CDesignDoc& doc, CFrameBuildController& builds,
                                       SFrameLifeHooks hooks)
    : m_Frame(frame), m_Doc(doc), m_Builds(builds), m_Hooks(std::move(hooks)),
      m_RecentFiles(CRecentFileList::kMaxFiles, WxIdOfCommand(kFileMruFirst)),
      m_AutosaveTimer(&frame, kAutosaveTimerId), m_SignalTimer(&frame, kSignalTimerId)
{
}

CFrameDocumentLife::~CFrameDocumentLife() = default;

void CFrameDocumentLife::Start()
{
    m_Frame.Bind(wxEVT_MENU, &CFrameDocumentLife::OnRecentFile, this, WxIdOfCommand(kFileMruFirst),
                 WxIdOfCommand(kFileMruFirst + CRecentFileList::kMaxFiles - 1));
    ShowRecentFiles(CRecentFileList::Load());
    m_Frame.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnAutosaveTimer(); }, kAutosaveTimerId);
    m_Frame.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnSignalTimer(); }, kSignalTimerId);
    m_pSignalWatch = std::make_unique<CDescriptorWatch>(CTerminationSignals::WakeDescriptor(),
                                                        [this] { OnTerminationSignal(); });
    m_Frame.Bind(wxEVT_CLOSE_WINDOW, &CFrameDocumentLife::OnClose, this);
    // The desktop's query never vetoes: its end keeps a modified project unasked.
    m_Frame.Bind(wxEVT_QUERY_END_SESSION, [](wxCloseEvent&) {});
    m_Frame.Bind(wxEVT_END_SESSION, [this](wxCloseEvent&) {
        m_bEndSessionPending = true;
        TryEndSession();
    });
}

void CFrameDocumentLife::UpdateTitle()
{
    m_Frame.SetTitle(PathToWx(m_Doc.GetTitle()) + " - Ravolin");
}

void CFrameDocumentLife::OnDocumentChanged()
{
    UpdateTitle();
    if (IScriptView* view = m_Doc.GetDesignView())
        view->OnDocumentUpdated();
    // An open leaves its undo base to be written when first needed, or on a worker once the
    // window has shown itself; while a build thread reads the document, it waits for the first change.
    m_Hooks.m_CallAfterFirstPaint([this] {
        if (!m_Builds.IsBusy())
            CDeferredWriteWait::WriteSoon(m_Doc);
    });
}

void CFrameDocumentLife::OnFileOpen()
{
    std::string folder = AppContext().GetProfileString("Defaults", "LastFileOpenDir", "NONE");
    if (folder == "NONE")
        folder = m_Doc.Environment().Preferences().m_strProjectsFolder;
    const std::string path = OpenFileChooser().ChooseFileToOpen(&m_Frame, ToNativePath(folder).string());
    if (path.empty())
        return;
    const std::string chosenFolder = std::filesystem::path(path).parent_path().string();
    AppContext().WriteProfileString("Defaults", "LastFileOpenDir", chosenFolder);
    OpenProject(path);
}

bool CFrameDocumentLife::SaveModified()
{
    if (!m_Doc.IsModified())
        return true;
    const int answer = wxMessageBox("Save changes to " + PathToWx(m_Doc.GetTitle()) + "?", "Ravolin",
                                    wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, &m_Frame);
    if (answer == wxCANCEL)
        return false;
    return answer == wxNO || m_Doc.DoSave(m_Doc.GetPathName(), true);
}

bool CFrameDocumentLife::OpenProject(const std::string& path)
{
    if (m_Builds.IsBusy())
        return false;
    const EProjectOpenKind kind = ProjectOpenKindOf(path);
    if (kind != EProjectOpenKind::kProject) {
        const bool client = kind == EProjectOpenKind::kImportClientProject;
        const int result = LegacyProjectImporter().Import(client ? path : "", client ? "" : path);
        OnDocumentChanged();
        const std::string message = ImportResultMessage(result, LegacyProjectImporter().GetLostTextCount());
        if (!message.empty())
            Notifier().Show("Ravolin", message);
        return result == 0;
    }
    if (!SaveModified())
        return false;
    const bool opened = m_Doc.OnOpenDocument(path);
    OnDocumentChanged();
    return opened;
}

void CFrameDocumentLife::OnFileSave(bool saveAs)
{
    // A save changes the file and its name, never the scripts: the editors stay as they are.
    m_Doc.DoSave(saveAs ? std::string() : m_Doc.GetPathName(), true);
    UpdateTitle();
}

void CFrameDocumentLife::OnFileNew()
{
    if (!SaveModified() || !m_Doc.OnNewDocument())
        return;
    OnDocumentChanged();
    CNewProjectWithWizard::Run(m_Doc, NewProjectWizard(), &m_Frame);
    OnDocumentChanged();
}

void CFrameDocumentLife::OnRecentFile(wxCommandEvent& event)
{
    const int index = CommandOfWxId(event.GetId()) - kFileMruFirst;
    const wxString file = m_RecentFiles.GetHistoryFile(index);
    const std::string path = WxToPath(file);
    if (!wxFileExists(file)) {
        ShowRecentFiles(CRecentFileList::Remove(path));
        return;
    }
    OpenProject(path);
}

void CFrameDocumentLife::AddToRecentFiles(const std::string& path)
{
    // Stored at once, merged with what other windows of the program stored meanwhile.
    ShowRecentFiles(CRecentFileList::Add(path));
}

void CFrameDocumentLife::ShowRecentFiles(const std::vector<std::string>& files)
{
    while (m_RecentFiles.GetCount() > 0)
        m_RecentFiles.RemoveFileFromHistory(0);
    // Added oldest first, so that the newest ends up on top.
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        m_RecentFiles.AddFileToHistory(PathToWx(*it));
}

void CFrameDocumentLife::SetAutosaveTimer(int minutes)
{
    m_AutosaveTimer.Stop();
    const int period = AutosaveTimerMilliseconds(minutes);
    if (period > 0)
        m_AutosaveTimer.Start(period);
}

int CFrameDocumentLife::GetAutosaveInterval() const
{
    return m_AutosaveTimer.IsRunning() ? m_AutosaveTimer.GetInterval() : 0;
}

void CFrameDocumentLife::OnAutosaveTimer()
{
    // The build thread owns the document while it runs; the next tick saves.
    if (!m_Builds.IsBusy())
        m_Doc.AutoSave();
}

void CFrameDocumentLife::OnTerminationSignal()
{
    CTerminationSignals::DrainWakes();
    if (CTerminationSignals::IsRequested())
        TryEndSession();
}

bool CFrameDocumentLife::IsSessionEnding() const
{
    return CTerminationSignals::IsRequested() || m_bEndSessionPending;
}

void CFrameDocumentLife::TryEndSession()
{
    if (!EndSessionNow() && !m_SignalTimer.IsRunning())
        m_SignalTimer.Start(kEndSessionRetryMs);
}

void CFrameDocumentLife::OnSignalTimer()
{
    // A request taken back meanwhile (only tests do) leaves the frame open.
    if (CTerminationSignals::IsRequested() || m_bEndSessionPending)
        TryEndSession();
    else
        m_SignalTimer.Stop();
}

bool CFrameDocumentLife::EndSessionNow()
{
    // A running build stops first (it owns the document until it has ended); a later tick goes on.
    if (m_Builds.IsBuildRunning()) {
        m_Builds.StopBuild();
        return false;
    }
    if (m_Builds.IsDocumentJobRunning())
        return false;
    // A modal loop must return before the frame goes: each open dialog and message box ends with
    // its safe answer (a "Save changes?" with Cancel), the innermost first and one a tick, and a
    // later tick keeps the project, so that nothing is saved that an answer still to come could
    // have refused.
    // The edits of a cancelled dialog are dropped, as its Cancel drops them; the next start says so.
    if (m_ModalWindows.IsAnyOpen()) {
        if (std::string title = m_ModalWindows.CancelInnermost(); !title.empty())
            m_droppedEdits.push_back(std::move(title));
        KeepUnderModalWindowsInTheEnd();
        return false;
    }
    m_SignalTimer.Stop();
    m_Doc.SaveAtEndOfSession(m_droppedEdits);
    m_Frame.Close(true);
    // The frame goes in the next idle round, and an idle loop has none until an input event
    // comes: nothing may have to come before the program ends.
    wxWakeUpIdle();
    return true;
}

void CFrameDocumentLife::KeepUnderModalWindowsInTheEnd()
{
    if (++m_nModalTries == kModalTriesBeforeKeeping)
        m_Doc.SaveAtEndOfSession(m_droppedEdits);
}

void CFrameDocumentLife::OnClose(wxCloseEvent& event)
{
    // A document job is waited for on this frame's call stack; it ends on its own.
    if (m_Builds.IsDocumentJobRunning() && event.CanVeto()) {
        event.Veto();
        return;
    }
    if (m_Builds.IsBuildRunning()) {
        if (!event.CanVeto())
            return; // the destructor joins the build
        if (Notifier().Ask("Confirm", "A build is running. Stop the build and close Ravolin?",
                           NotifyAnswer::No) == NotifyAnswer::Yes) {
            // The build stops at its next check of its flag; the frame closes once it has ended.
            m_Builds.StopBuild();
            m_Builds.CloseAfterBuild();
        }
        event.Veto();
        return;
    }
    m_Hooks.m_SaveState();
    if (event.CanVeto() && !SaveModified()) {
        event.Veto();
        return;
    }
    // After the close is confirmed: the previews of this process go.
    std::string refusal;
    if (!CPreviewFolder::Purge(m_Doc.Environment().Preferences().m_strTempFilesFolder, &refusal))
        wxLogDebug("%s", refusal);
    m_AutosaveTimer.Stop();
    m_Frame.Destroy();
}
