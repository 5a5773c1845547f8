#pragma once
// The main frame's commands and bars: the menus and twelve toolbars built from the command table,
// the command handlers bound on the frame with their update-UI, the user's toolbar layout, shortcuts
// and command-bar options, and customize mode (while the Customize dialog is open its drags reach
// the toolbars, the frame's other windows and its commands are shut). What the user arranged
// persists in "AppData.ini".
#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"
#include "shell/command_bar_options.h"
#include "shell/toolbar_layout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/weakref.h>
#include <wx/window.h>

class CCustomizeDlg;
class CDesignDoc;
class CFrameBuildController;
class CFramePanes;
class CQuickScriptsMenu;
class wxAuiManager;
class wxAuiToolBar;
class wxAuiToolBarEvent;
class wxFileHistory;
class wxFrame;
class wxMenu;
class wxTextCtrl;

class CFrameCommandBars {
public:
    // builds: the gate every command passes.
    CFrameCommandBars(wxFrame& frame, wxAuiManager& aui, CMainFrameCommandTable& commands,
                      const CFrameBuildController& builds, CDesignDoc& doc, CFramePanes& panes,
                      wxFileHistory& recentFiles);
    ~CFrameCommandBars();
    CFrameCommandBars(const CFrameCommandBars&) = delete;
    CFrameCommandBars& operator=(const CFrameCommandBars&) = delete;

    // The menu bar, with the recent files on the File menu.
    void CreateMenus();
    // A stand-in pane for each toolbar; the shown ones and the quick-help box's are made now.
    void CreateToolbars();
    // Makes the toolbars the layout shows (or floats) that are not made yet.
    void MakeShownToolbars();
    // Every command reaches the table through the gate's command state (see
    // CFrameBuildController), and asks it at update-UI time.
    void BindCommands();
    // The shortcuts into the menus and accelerators.
    void ApplyShortcuts();
    // The buttons, options and shortcuts into the profile.
    void SaveLayout();

    // The "Quick help" box of the "Script Help" toolbar: the script editor's action tip.
    wxTextCtrl* GetQuickHelp() const { return m_pQuickHelp; }
    CQuickScriptsMenu* GetQuickScriptsMenu() const { return m_pQuickScripts.get(); }
    // The Quick Scripts list goes before the frame's windows.
    void ReleaseQuickScripts();

    // The Customize dialog, modal.
    void ShowCustomize();
    // The same dialog, made but not shown (the caller destroys it).
    CCustomizeDlg* CreateCustomizeDlg();
    void LeaveCustomizeMode();
    CCustomizeDlg* GetCustomizing() const { return m_pCustomizing; }
    // The toolbars and panes in the preferences' themes.
    void ApplyThemes();
    CShortcutTable& GetShortcuts() { return m_Shortcuts; }
    const CToolbarLayout& GetToolbarLayout() const { return m_ToolbarLayout; }
    // Makes the toolbar at this place of the layout show its buttons again.
    void RebuildToolbar(size_t index);
    // The toolbar at this place of the layout, made now if it was not yet: a hidden toolbar is
    // made when it is first shown. Null for a place outside the layout.
    wxAuiToolBar* GetToolbar(size_t index);
    // Puts the shortcut table into the menus and accelerators and keeps it in the profile.
    void OnShortcutsChanged();
    const CCommandBarOptions& GetCommandBarOptions() const { return m_CommandBarOptions; }
    // Shows the toolbars in the options again and keeps the options in the profile.
    void OnCommandBarOptionsChanged();
    // The place on a shown toolbar under a screen point, as a drag puts a command there; nothing
    // where no toolbar is shown.
    std::optional<CToolbarPlace> ToolbarPlaceAt(wxPoint screenPoint);

private:
    // The menu bar's menu at this place with its submenus, made anew (the menu bar's own and a
    // toolbar's drop-down button's).
    wxMenu* MakeMenu(size_t index) const;
    // A toolbar's drop-down button of a menu: opens it under the button.
    void OnMenuButton(wxAuiToolBarEvent& event, size_t toolbar);
    // A press on a toolbar while the Customize dialog is open drags the button under it.
    void OnToolbarLeftDown(wxMouseEvent& event, size_t toolbar);
    void EnterCustomizeMode(CCustomizeDlg* dialog);
    void FillToolbar(wxAuiToolBar* bar, const std::vector<int>& commands);
    void LoadToolbarLayout();
    void OnUpdateCommand(wxUpdateUIEvent& event);
    // Gives the menu item the prompt the command table has for it now.
    void UpdateMenuHelp(int wxId, const std::string& help);
    void OnQuickScriptsDropDown(wxAuiToolBarEvent& event);
    std::function<bool()> CanInsertTemplates() const;

    wxFrame& m_Frame;
    wxAuiManager& m_Aui;
    CMainFrameCommandTable& m_Commands;
    const CFrameBuildController& m_Builds;
    CDesignDoc& m_Doc;
    CFramePanes& m_Panes;
    wxFileHistory& m_RecentFiles;
    wxTextCtrl* m_pQuickHelp = nullptr;
    std::unique_ptr<CQuickScriptsMenu> m_pQuickScripts;
    CShortcutTable m_Shortcuts;
    CToolbarLayout m_ToolbarLayout;
    CCommandBarOptions m_CommandBarOptions;
    CCustomizeDlg* m_pCustomizing = nullptr;
    // The windows customize mode shut, opened again when it ends.
    std::vector<wxWeakRef<wxWindow>> m_aShutForCustomize;
    // Gone with this object: the Customize dialog, a child of the frame, may end after it.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
