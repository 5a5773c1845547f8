#pragma once
// The one main window of the environment, composed of its controllers: the commands and bars
// (CFrameCommandBars), the docking panes (CFramePanes), the project's life (CFrameDocumentLife),
// the build and publish runs with the document jobs (CFrameBuildController) and the update check
// (CFrameUpdateCheck). The frame itself keeps the status bar, its placement, help and the small
// commands of its own; its other public members hand over to the controller that owns the work.
//
// Builds run as a job on a thread of their own: their log lines come back to the Output pane on
// the UI thread, and while one runs no window touches the document (see CFrameBuildController).
#include "foundation/main_frame_command_table.h"
#include "foundation/ui/default_attributes_cache.h"
#include "foundation/ui/deferred_write_wait.h"
#include "foundation/ui/paint_beside_children.h"
#include "foundation/ui/ui_change_count.h"
#include "shell/ui/first_paint_queue.h"
#include "shell/ui/frame_build_controller.h"
#include "shell/ui/frame_command_bars.h"
#include "shell/ui/frame_document_life.h"
#include "shell/ui/frame_panes.h"
#include "shell/ui/frame_update_check.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <wx/aui/aui.h>
#include <wx/frame.h>

class CDesignDoc;
class CHelpBookViewer;
class CMainFrameServices;

class CMainFrame : public wxFrame {
public:
    static constexpr int kAutosaveTimerId = CFrameDocumentLife::kAutosaveTimerId;
    static constexpr int kSignalTimerId = CFrameDocumentLife::kSignalTimerId;
    using PublishWizard = CFrameBuildController::PublishWizard;

    CMainFrame(CDesignDoc& doc, CMainFrameCommandTable& commands);
    ~CMainFrame() override;

    // The first show lays the frame out once, at its placed size (CFirstShowSize).
    bool Show(bool show = true) override;
    // Kept: every paint of the frame's background asks for them.
    wxVisualAttributes GetDefaultAttributes() const override;

    CMainFrameCommandTable& GetCommands() { return m_Commands; }
    CDesignDoc& GetDocument() const { return m_Doc; }
    // Expires as the frame begins to go: whoever was given the frame (the document's host) stops
    // using it before its parts go.
    std::weak_ptr<const void> GetLifeToken() const { return m_pLife; }
    wxAuiManager& GetAuiManager() { return m_Aui; }
    // The gate every command passes (see CFrameBuildController).
    CCommandState GetCommandState() const { return m_Builds.GetCommandState(); }

    // ---- panes (CFramePanes) ----
    wxWindow* GetPaneWindow(int paneId) { return m_Panes.GetPaneWindow(paneId); }
    bool IsPaneShown(int paneId) const { return m_Panes.IsPaneShown(paneId); }
    void ShowPane(int paneId, bool show) { m_Panes.ShowPane(paneId, show); }
    void TogglePane(int paneId) { m_Panes.TogglePane(paneId); }
    void AppendOutputLine(const wxString& line) { m_Panes.AppendOutputLine(line); }
    wxString GetOutputText() const { return m_Panes.GetOutputText(); }
    CHHCtrl* GetHelpPane() { return &m_Panes.HelpPane(); }
    void ShowActionHelpInPane(const std::string& action) { m_Panes.ShowActionHelpInPane(action); }

    // ---- commands and bars (CFrameCommandBars) ----
    wxTextCtrl* GetQuickHelp() const { return m_Bars.GetQuickHelp(); }
    CQuickScriptsMenu* GetQuickScriptsMenu() const { return m_Bars.GetQuickScriptsMenu(); }
    void ShowCustomize() { m_Bars.ShowCustomize(); }
    CCustomizeDlg* CreateCustomizeDlg() { return m_Bars.CreateCustomizeDlg(); }
    CCustomizeDlg* GetCustomizing() const { return m_Bars.GetCustomizing(); }
    void ApplyThemes() { m_Bars.ApplyThemes(); }
    CShortcutTable& GetShortcuts() { return m_Bars.GetShortcuts(); }
    const CToolbarLayout& GetToolbarLayout() const { return m_Bars.GetToolbarLayout(); }
    void RebuildToolbar(size_t index) { m_Bars.RebuildToolbar(index); }
    wxAuiToolBar* GetToolbar(size_t index) { return m_Bars.GetToolbar(index); }
    void OnShortcutsChanged() { m_Bars.OnShortcutsChanged(); }
    const CCommandBarOptions& GetCommandBarOptions() const { return m_Bars.GetCommandBarOptions(); }
    void OnCommandBarOptionsChanged() { m_Bars.OnCommandBarOptionsChanged(); }
    std::optional<CToolbarPlace> ToolbarPlaceAt(wxPoint screenPoint) { return m_Bars.ToolbarPlaceAt(screenPoint); }

    // ---- the project's life (CFrameDocumentLife) ----
    wxFileHistory& GetFileHistory() { return m_Life.GetRecentFiles(); }
    void SetAutosaveTimer(int minutes) { m_Life.SetAutosaveTimer(minutes); }
    int GetAutosaveInterval() const { return m_Life.GetAutosaveInterval(); }
    void OnDocumentChanged() { m_Life.OnDocumentChanged(); }
    bool OpenProject(const std::string& path) { return m_Life.OpenProject(path); }
    bool SaveModified() { return m_Life.SaveModified(); }
    void AddToRecentFiles(const std::string& path) { m_Life.AddToRecentFiles(path); }

    // ---- builds and document jobs (CFrameBuildController) ----
    void BuildInteractive() { m_Builds.BuildInteractive(); }
    bool IsBuildRunning() const { return m_Builds.IsBuildRunning(); }
    void SetPublishWizard(PublishWizard wizard) { m_Builds.SetPublishWizard(std::move(wizard)); }
    void BeginWizardBuild(std::function<void()> stop) { m_Builds.BeginWizardBuild(std::move(stop)); }
    void EndWizardBuild() { m_Builds.EndWizardBuild(); }
    int RunDocumentJob(const std::function<int()>& work) { return m_Builds.RunDocumentJob(work); }
    bool IsDocumentJobRunning() const { return m_Builds.IsDocumentJobRunning(); }
    void CallAfterDocumentJob(std::function<void()> call) { m_Builds.CallAfterDocumentJob(std::move(call)); }

    // ---- update check (CFrameUpdateCheck) ----
    void RunUpdateCheck(bool onDemand) { m_UpdateCheck.Run(onDemand); }
    bool IsUpdateCheckRunning() const { return m_UpdateCheck.IsRunning(); }

    // ---- the frame's own ----
    // The saved placement (pulled back onto a display when needed), else the default placement.
    void RestoreWindowPlacement();
    // Layout, placement and recent files into the profile.
    void SaveState();
    // Runs call once the frame has first painted (at once after that, at the next turn of the
    // event loop): for work the first look at the frame does not need.
    void CallAfterFirstPaint(std::function<void()> call);
    // Help for a script action: a built-in action's page in the help window, a plug-in action's
    // help through its plug-in (nothing, and true, when the project's plug-in is not installed).
    // False after "The action ... does not have a help topic" or "Help could not be displayed for
    // that topic.", or when the page could not be shown.
    bool ShowActionHelp(const std::string& action);
    // Help > Ravolin Help (F1) and every dialog's help: the page a topic key maps to, in the help
    // window with the book's contents and index; false, showing nothing, for a key that is not in
    // the map or a page that is not in the help book.
    bool ShowTopic(const std::string& key);
    CHelpBookViewer& GetHelpViewer() const { return *m_pHelpViewer; }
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

private:
    void InstallOwnHandlers();
    // The settings commands whose sheet has pages, and Edit > Preferences.
    void InstallSheetHandlers();
    void LoadLayout();
    void OpenUsersGuide();
    void RunScriptEditor();

    CDesignDoc& m_Doc;
    CMainFrameCommandTable& m_Commands;
    std::shared_ptr<const int> m_pLife = std::make_shared<const int>(0);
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
    // The windows ask their commands (update-UI) after a change only, not at each blink of the
    // caret.
    CUiChangeCount m_UiChanges;
    std::unique_ptr<CHelpBookViewer> m_pHelpViewer;
    CFramePanes m_Panes;
    CFrameBuildController m_Builds;
    CFrameDocumentLife m_Life;
    CFrameUpdateCheck m_UpdateCheck;
    CFrameCommandBars m_Bars;
    int m_nLastPreferencesPage = 0;
    int m_nLastBuildSettingsPage = 0;
};
