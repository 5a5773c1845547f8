#pragma once
// The one main window of the environment: menus and twelve toolbars built from the command table,
// a status bar, and five docking panes on wxAuiManager: "Client Screens" and "Server Screens"
// (tabs of one pane, right), "Screen Preview" (below them), "Output" (bottom) and "Help" (left), the last
// two closed on a first start and built when first needed (shown, written to or asked for).
// Layout and placement persist in "AppData.ini".
//
// Builds run as a job on a thread of their own: their log lines come back to the Output pane on
// the UI thread, and while one runs no window touches the document (the document commands are
// off, the panes are disabled and autosave is skipped).
#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"
#include "shell/command_bar_options.h"
#include "shell/toolbar_layout.h"
#include "foundation/window_placement.h"
#include "shell/ui/first_paint_queue.h"
#include "foundation/ui/default_attributes_cache.h"
#include "foundation/ui/deferred_write_wait.h"
#include "foundation/ui/descriptor_watch.h"
#include "foundation/ui/modal_window_watch.h"
#include "foundation/ui/paint_beside_children.h"
#include "foundation/ui/ui_change_count.h"
#include "foundation/ui/window_job.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/aui/auibar.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

class CCustomizeDlg;
class CDesignDoc;
class CHelpBookViewer;
class CQuickScriptsMenu;
class CRVBuildData;
class CScreensNotebook;
class CHHCtrl;
class CLogEdit;
class CMainFrameServices;
class wxTextCtrl;

class CMainFrame : public wxFrame {
public:
    static constexpr int kAutosaveTimerId = 5;
    static constexpr int kSignalTimerId = 6;

    CMainFrame(CDesignDoc& doc, CMainFrameCommandTable& commands);
    ~CMainFrame() override;

    // The first show lays the frame out once, at its placed size (CFirstShowSize).
    bool Show(bool show = true) override;
    // Kept: every paint of the frame's background asks for them.
    wxVisualAttributes GetDefaultAttributes() const override;

    CMainFrameCommandTable& GetCommands() { return m_Commands; }
    CDesignDoc& GetDocument() const { return m_Doc; }
    // The "Quick help" box of the "Script Help" toolbar: the script editor's action tip.
    wxTextCtrl* GetQuickHelp() const { return m_pQuickHelp; }
    wxAuiManager& GetAuiManager() { return m_Aui; }
    wxFileHistory& GetFileHistory() { return m_FileHistory; }
    CCommandState GetCommandState() const;

    // ---- panes ----
    // The pane's window, built now when it was not yet.
    wxWindow* GetPaneWindow(int paneId);
    bool IsPaneShown(int paneId) const;
    void ShowPane(int paneId, bool show);
    // The pane toggles of the View menu: closes a shown pane, otherwise shows it with the focus.
    void TogglePane(int paneId);
    // One line at the end of the Output pane's log.
    void AppendOutputLine(const wxString& line);
    wxString GetOutputText() const;
    CHHCtrl* GetHelpPane() { return &HelpPane(); }
    // Shows the page of a built-in action in the Help pane while the pane is open.
    void ShowActionHelpInPane(const std::string& action);
    // Help for a script action: a built-in action's page in the help window, a plug-in action's
    // help through its plug-in (nothing, and true, when the project's plug-in is not installed).
    // False after "The action ... does not have a help topic" or "Help could not be displayed for
    // that topic.", or when the page could not be shown.
    bool ShowActionHelp(const std::string& action);

    // ---- timers, placement, state ----
    // Replaces the autosave timer; zero or negative minutes leave none.
    void SetAutosaveTimer(int minutes);
    int GetAutosaveInterval() const;
    // The saved placement (pulled back onto a display when needed), else the default placement.
    void RestoreWindowPlacement();
    // Layout, placement and recent files into the profile.
    void SaveState();

    // ---- builds ----
    // Publish > Build without the wizard: asks when BuildConfirm is set, shows the Output pane and
    // runs the build on a worker thread. Returns at once.
    void BuildInteractive();
    bool IsBuildRunning() const { return m_bBuildRunning; }
    // The publish wizard, run by Publish > Build when the preferences' BuildWithWizard is set: it
    // edits and builds the working copy it is given and returns 1000 when cancelled, else the
    // build's result. Until one is installed, Publish > Build builds in the Output pane.
    using PublishWizard = std::function<int32_t(CRVBuildData& workingCopy)>;
    void SetPublishWizard(PublishWizard wizard);
    // Around a build that the publish wizard runs on its own worker: the guard of
    // BuildInteractive's build (document commands off, panes disabled, autosave skipped, closing
    // the frame or the end of the session asks the build to stop through stop first).
    void BeginWizardBuild(std::function<void()> stop);
    void EndWizardBuild();

    // The check for a newer version, off the UI thread: on demand (Help > Check for Update) it
    // runs now and reports every outcome; at start-up it runs when the day rule says so and
    // speaks only of a newer version.
    void RunUpdateCheck(bool onDemand);
    bool IsUpdateCheckRunning() const { return m_bUpdateCheckRunning; }

    // Help > Ravolin Help (F1) and every dialog's help: the page a topic key maps to, in the help
    // window with the book's contents and index; false, showing nothing, for a key that is not in
    // the map or a page that is not in the help book.
    bool ShowTopic(const std::string& key);
    CHelpBookViewer& GetHelpViewer() const { return *m_pHelpViewer; }

    // ---- customising ----
    // The Customize dialog, modal.
    void ShowCustomize();
    // The same dialog, made but not shown (the caller destroys it).
    CCustomizeDlg* CreateCustomizeDlg();
    // The toolbars and panes in the preferences' themes.
    void ApplyThemes();
    CShortcutTable& GetShortcuts() { return m_Shortcuts; }
    // The buttons of the toolbars as the user arranged them.
    const CToolbarLayout& GetToolbarLayout() const { return m_ToolbarLayout; }
    // Makes the toolbar at this place of the layout show its buttons again.
    void RebuildToolbar(size_t index);
    // The toolbar at this place of the layout, made now if it was not yet: a hidden toolbar is
    // made when it is first shown. Null for a place outside the layout.
    wxAuiToolBar* GetToolbar(size_t index);
    // Puts the shortcut table into the menus and accelerators and keeps it in the profile.
    void OnShortcutsChanged();
    // The options of the Customize dialog's "Options" page, as the toolbars show them.
    const CCommandBarOptions& GetCommandBarOptions() const { return m_CommandBarOptions; }
    // Shows the toolbars in the options again and keeps the options in the profile.
    void OnCommandBarOptionsChanged();
    // The place on a shown toolbar under a screen point, as a drag puts a command there; nothing
    // where no toolbar is shown.
    std::optional<CToolbarPlace> ToolbarPlaceAt(wxPoint screenPoint);
    // The Customize dialog while it is open: its drags reach the toolbars, the frame's other
    // windows and its commands are shut.
    CCustomizeDlg* GetCustomizing() const { return m_pCustomizing; }
    CQuickScriptsMenu* GetQuickScriptsMenu() const { return m_pQuickScripts.get(); }
    void ShowAbout();
    // File > Properties: the sheet on a copy; OK applies it.
    void ShowFileProperties();

    // ---- settings sheets and preferences (main_frame_sheets.cpp) ----
    // The sheets at a page's place (the command's); Build Settings remembers the page on top at
    // OK, which Publish > Settings opens next.
    void ShowProjectSettings(int page);
    void ShowResources(int page);
    void ShowLanguages();
    void ShowBuildSettings(int page);
    int GetLastBuildSettingsPage() const { return m_nLastBuildSettingsPage; }
    // Edit > Preferences, on the page last chosen before an OK.
    void ShowPreferences();
    int GetLastPreferencesPage() const { return m_nLastPreferencesPage; }

    // Reloads what the frame shows of the document after a project was opened or made.
    void OnDocumentChanged();
    // Runs call once the frame has first painted (at once after that, at the next turn of the
    // event loop): for work the first look at the frame does not need.
    void CallAfterFirstPaint(std::function<void()> call);
    // Opens a project file, or hands a version-1.0 file to the importer and tells its outcome;
    // false when nothing was opened (a failed open leaves the document's own message).
    bool OpenProject(const std::string& path);
    // Runs work on the document off the UI thread and returns its result once it has ended.
    // Meanwhile the windows are disabled, no window reads the document, autosave is skipped, and
    // events (paint, CallAfter calls from the work) keep flowing in a loop of this call.
    int RunDocumentJob(const std::function<int()>& work);
    bool IsDocumentJobRunning() const { return m_bDocumentJobRunning; }
    // Runs call on the UI thread once the running document job has ended, at once when none runs.
    void CallAfterDocumentJob(std::function<void()> call);
    // Asks "Save changes to ...?" for a modified project; false when the user cancels or the
    // save fails.
    bool SaveModified();
    void AddToRecentFiles(const std::string& path);

private:
    void CreateMenus();
    // The menu bar's menu at this place with its submenus, made anew (the menu bar's own and a
    // toolbar's drop-down button's).
    wxMenu* MakeMenu(size_t index) const;
    // A toolbar's drop-down button of a menu: opens it under the button.
    void OnMenuButton(wxAuiToolBarEvent& event, size_t toolbar);
    // A press on a toolbar while the Customize dialog is open drags the button under it.
    void OnToolbarLeftDown(wxMouseEvent& event, size_t toolbar);
    void EnterCustomizeMode(CCustomizeDlg* dialog);
    void LeaveCustomizeMode();
    void CreateToolbars();
    void FillToolbar(wxAuiToolBar* bar, const std::vector<int>& commands);
    // Makes the toolbars the layout shows (or floats) that are not made yet.
    void MakeShownToolbars();
    void CreatePanes();
    // The Output and Help panes hold a stand-in until one of these builds their window.
    CLogEdit& OutputPane();
    CHHCtrl& HelpPane();
    void BuildPane(int paneId);
    void PutInPane(int paneId, wxWindow* window);
    void ReplaceStandIn(wxAuiPaneInfo& pane, wxWindow* window);
    void BindCommands();
    void InstallOwnHandlers();
    // The settings commands whose sheet has pages, and Edit > Preferences.
    void InstallSheetHandlers();
    void LoadLayout();
    void LoadRecentFiles();
    void ShowRecentFiles(const std::vector<std::string>& files);
    void UpdateTitle();
    void OnUpdateCommand(wxUpdateUIEvent& event);
    // Gives the menu item the prompt the command table has for it now.
    void UpdateMenuHelp(int wxId, const std::string& help);
    void OnAutosaveTimer(wxTimerEvent& event);
    // SIGTERM, SIGINT or SIGHUP arrived (the signals' descriptor woke the loop): the
    // end-of-session path, then the program ends.
    void OnTerminationSignal();
    // Ends the session now, or retries on the timer until nothing holds it up any more.
    void TryEndSession();
    void OnSignalTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    // The desktop session: the query never vetoes; its end keeps a modified project unasked.
    void OnQueryEndSession(wxCloseEvent& event);
    void OnEndSession(wxCloseEvent& event);
    // A modified project is kept and the frame closes; false while a build or a document job
    // still owns the document (a running build is asked to stop, and a later tick tries again)
    // or while a modal window is open (it is cancelled, the project kept at once).
    bool EndSessionNow();
    void StopBuild();
    void OpenUsersGuide();
    void RunScriptEditor();
    void OnRecentFile(wxCommandEvent& event);
    void OnBuildFinished(int result);
    void OnFileOpen();
    void OnFileSave(bool saveAs);
    void OnFileNew();
    void OnUpdateCheckDone(int result, const std::string& version, const std::string& page,
                           const std::string& error, bool onDemand);
    void OnPublishBuild();
    void SetPanesEnabled(bool enable);
    void OnQuickScriptsDropDown(wxAuiToolBarEvent& event);
    std::function<bool()> CanInsertTemplates() const;

    CDesignDoc& m_Doc;
    CMainFrameCommandTable& m_Commands;
    // Made before the other objects of the frame and gone after them: their ends may still ask
    // for the frame's font.
    CDefaultAttributesCache m_DefaultAttributes{*this};
    // Installed for the frame's windows from the start of the constructor to the end of the
    // destructor, as long as the frame's children may ask for them.
    std::unique_ptr<CMainFrameServices> m_pServices;
    wxAuiManager m_Aui;
    std::unique_ptr<CFirstPaintQueue> m_pFirstPaint;
    // The pane manager's parts are not drawn again for a spot within one pane's window.
    std::unique_ptr<CPaintBesideChildren> m_pPaintBesidePanes;
    // Undo bases are written on a worker after the first paint; input waits for them.
    CDeferredWriteWait m_DeferredWriteWait;
    wxFileHistory m_FileHistory;
    wxTimer m_AutosaveTimer;
    // Runs only while an end of session waits for a build, a document job or a modal window.
    wxTimer m_SignalTimer;
    std::unique_ptr<CDescriptorWatch> m_pSignalWatch;
    // The windows ask their commands (update-UI) after a change only, not at each blink of the
    // caret.
    CUiChangeCount m_UiChanges;
    CLogEdit* m_pOutput = nullptr;
    wxTextCtrl* m_pQuickHelp = nullptr;
    CHHCtrl* m_pHelp = nullptr;
    // The help book's folder, found at start; nothing when it is missing.
    std::optional<std::string> m_HelpBookFolder;
    std::unique_ptr<CScreensNotebook> m_pScreens;
    std::unique_ptr<CHelpBookViewer> m_pHelpViewer;
    std::unique_ptr<CQuickScriptsMenu> m_pQuickScripts;
    CShortcutTable m_Shortcuts;
    CToolbarLayout m_ToolbarLayout;
    CCommandBarOptions m_CommandBarOptions;
    CCustomizeDlg* m_pCustomizing = nullptr;
    // The windows customize mode shut, opened again when it ends.
    std::vector<wxWeakRef<wxWindow>> m_aShutForCustomize;

    std::atomic<bool> m_bBuildRunning = false;
    bool m_bDocumentJobRunning = false;
    std::vector<std::function<void()>> m_aAfterDocumentJob;
    CWindowJob m_BuildJob;
    bool m_bCloseAfterBuild = false;
    // The session ended while something held it up: the signal timer finishes the end.
    bool m_bEndSessionPending = false;
    // Titles of the dialogs the end of the session cancelled, for its note.
    std::vector<std::string> m_droppedEdits;
    CModalWindowWatch m_ModalWindows;
    PublishWizard m_PublishWizard;
    std::function<void()> m_StopWizardBuild;
    CWindowJob m_UpdateJob;
    bool m_bUpdateCheckRunning = false;
    int m_nLastPreferencesPage = 0;
    int m_nLastBuildSettingsPage = 0;
};

// The main frame, or null while there is none.
extern CMainFrame* g_pMainFrame;
