#pragma once
// The one main window of the environment, composed of its controllers: the commands and bars
// (CFrameCommandBars), the docking panes (CFramePanes), the project's life (CFrameDocumentLife),
// the build and publish runs with the document jobs (CFrameBuildController) and the update check
// (CFrameUpdateCheck). The frame itself keeps the status bar, its placement, help, the settings
// sheets and the small commands of its own; callers reach the rest through the controller that
// owns it.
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
class IFrameServices;

class CMainFrame : public wxFrame {
public:
    CMainFrame(CDesignDoc& doc, CMainFrameCommandTable& commands);
    ~CMainFrame() override;

    // The first show lays the frame out once, at its placed size (CFirstShowSize).
    bool Show(bool show = true) override;
    // Kept: every paint of the frame's background asks for them.
    wxVisualAttributes GetDefaultAttributes() const override;

    CMainFrameCommandTable& GetCommands() { return m_Commands; }
    // What the frame does for windows, in the roles handed to them as they are made.
    IFrameServices& Services();
    CDesignDoc& GetDocument() const { return m_Doc; }
    // Expires as the frame begins to go: whoever was given the frame (the document's host) stops
    // using it before its parts go.
    std::weak_ptr<const void> GetLifeToken() const { return m_pLife; }
    wxAuiManager& GetAuiManager() { return m_Aui; }
    // The gate every command passes (see CFrameBuildController), beside the table it guards.
    CCommandState GetCommandState() const { return m_Builds.GetCommandState(); }

    // ---- the controllers, each of which owns its part of the frame's work ----
    CFramePanes& Panes() { return m_Panes; }
    CFrameCommandBars& Bars() { return m_Bars; }
    CFrameDocumentLife& DocumentLife() { return m_Life; }
    CFrameBuildController& Builds() { return m_Builds; }
    CFrameUpdateCheck& UpdateCheck() { return m_UpdateCheck; }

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

    // ---- settings sheets and preferences (main_frame_sheets.cpp) ----
    // Publish > Settings at a page's place; it remembers the page on top at OK, which it opens next.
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
    void ShowAbout();
    // File > Properties: the sheet on a copy; OK applies it.
    void ShowFileProperties();

    CDesignDoc& m_Doc;
    CMainFrameCommandTable& m_Commands;
    std::shared_ptr<const int> m_pLife = std::make_shared<const int>(0);
    // Made before the other objects of the frame and gone after them: their ends may still ask
    // for the frame's font.
    CDefaultAttributesCache m_DefaultAttributes{*this};
    // Installed from the start of the constructor to the end of the destructor's own work; the
    // frame's client object, so that the windows handed them may still ask (and hear "no frame")
    // while they go after it.
    CMainFrameServices* m_pServices = nullptr;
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
