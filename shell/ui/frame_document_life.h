#pragma once
// The open project's life in the main frame: File > New, Open, Save and Save As, the recent
// files, the title, autosave, closing the frame, and the end of the session (the desktop's, or
// SIGTERM, SIGINT or SIGHUP), which keeps a modified project unasked.
#include "foundation/ui/modal_window_watch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/filehistory.h>
#include <wx/timer.h>

class CDescriptorWatch;
class CDesignDoc;
class CFrameBuildController;
class wxCloseEvent;
class wxCommandEvent;
class wxFrame;

// What the project's life asks of the main frame beyond a plain window's.
struct SFrameLifeHooks {
    // Runs a call once the frame has first painted (see CMainFrame::CallAfterFirstPaint).
    std::function<void(std::function<void()>)> m_CallAfterFirstPaint;
    // Keeps the layout, placement and recent files before the frame closes.
    std::function<void()> m_SaveState;
};

class CFrameDocumentLife {
public:
    static constexpr int kAutosaveTimerId = 5;
    static constexpr int kSignalTimerId = 6;

    CFrameDocumentLife(wxFrame& frame, CDesignDoc& doc, CFrameBuildController& builds, SFrameLifeHooks hooks);
    ~CFrameDocumentLife();
    CFrameDocumentLife(const CFrameDocumentLife&) = delete;
    CFrameDocumentLife& operator=(const CFrameDocumentLife&) = delete;

    // Binds the frame's close, the session's end, the signals, the timers and the recent files'
    // commands, and shows the recent files.
    void Start();

    // Opens a project file, or hands a version-1.0 file to the importer and tells its outcome;
    // false when nothing was opened (a failed open leaves the document's own message).
    bool OpenProject(const std::string& path);
    void OnFileOpen();
    void OnFileSave(bool saveAs);
    void OnFileNew();
    // A termination signal or the desktop's end of session asked the program to end: nothing new
    // may start (a dialog, a command) while the end goes on.
    bool IsSessionEnding() const;
    // Asks "Save changes to ...?" for a modified project; false when the user cancels or the
    // save fails.
    bool SaveModified();
    // Reloads what the frame shows of the document after a project was opened or made.
    void OnDocumentChanged();
    void UpdateTitle();

    wxFileHistory& GetRecentFiles() { return m_RecentFiles; }
    void AddToRecentFiles(const std::string& path);

    // Replaces the autosave timer; zero or negative minutes leave none.
    void SetAutosaveTimer(int minutes);
    int GetAutosaveInterval() const;

private:
    void ShowRecentFiles(const std::vector<std::string>& files);
    void OnRecentFile(wxCommandEvent& event);
    void OnAutosaveTimer();
    // SIGTERM, SIGINT or SIGHUP arrived (the signals' descriptor woke the loop): the
    // end-of-session path, then the program ends.
    void OnTerminationSignal();
    // Ends the session now, or retries on the timer until nothing holds it up any more.
    void TryEndSession();
    void OnSignalTimer();
    void OnClose(wxCloseEvent& event);
    // A modified project is kept and the frame closes; false while a build or a document job
    // still owns the document (a running build is asked to stop, and a later tick tries again)
    // or while a modal window is open (it is cancelled, the project kept at once).
    bool EndSessionNow();
    // A modal loop that its safe answer does not end (a loop the watch cannot reach, a dialog
    // that refuses) would hold the end up for good: after some tries the project is kept under
    // it, so that the program never runs on without a rescue, and the end goes on trying.
    void KeepUnderModalWindowsInTheEnd();

    wxFrame& m_Frame;
    CDesignDoc& m_Doc;
    CFrameBuildController& m_Builds;
    SFrameLifeHooks m_Hooks;
    wxFileHistory m_RecentFiles;
    wxTimer m_AutosaveTimer;
    // Runs only while an end of session waits for a build, a document job or a modal window.
    wxTimer m_SignalTimer;
    std::unique_ptr<CDescriptorWatch> m_pSignalWatch;
    // The session ended while something held it up: the signal timer finishes the end.
    bool m_bEndSessionPending = false;
    // Tries of the end of session that found a modal window open.
    int m_nModalTries = 0;
    // Titles of the dialogs the end of the session cancelled, for its note.
    std::vector<std::string> m_droppedEdits;
    CModalWindowWatch m_ModalWindows;
};
