#include "shell/ui/frame_command_bars.h"

#include "foundation/app_context.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/key_stroke_text.h"
#include "foundation/ui/tool_tip_close.h"
#include "foundation/ui/wx_command_id.h"
#include "project/design_doc.h"
#include "project/script_view.h"
#include "shell/customize_command_categories.h"
#include "shell/ui/command_art.h"
#include "shell/ui/command_drag.h"
#include "shell/ui/customize_dlg.h"
#include "shell/ui/frame_build_controller.h"
#include "shell/ui/frame_panes.h"
#include "shell/ui/frame_shortcuts.h"
#include "shell/ui/frame_theme_art.h"
#include "shell/ui/frame_tool_bar.h"
#include "shell/ui/quick_scripts_menu.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <wx/aui/aui.h>
#include <wx/aui/auibar.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

using namespace MainFrameCommand;

namespace {

// The buttons of the toolbars, where they differ from the defaults.
constexpr const char* kCommandBarsSection = "CommandBars-Controls";
constexpr const char* kCommandBarsKey = "Controls";
// The menus the user made for the toolbars: their count, then each under "Menu<n>".
constexpr const char* kMenusKey = "Menus";
constexpr const char* kMenuKeyPrefix = "Menu";
// A toolbar's drop-down button of a menu: this plus the negative of the menu's id in the layout
// (a made menu's from 100 up); no command's window id reaches them.
constexpr int kMenuButtonWxBase = 30000;
constexpr int kMenuButtonWxLast = 32000;
// A saved count beyond this is taken as damaged.
constexpr int kMaxMadeMenus = kMenuButtonWxLast - kMenuButtonWxBase - 100;

// The menu text with its shortcut, as wx shows and binds it.
wxString MenuLabel(const CMainFrameCommand& command)
{
    wxString label = AnsiToWx(command.m_strText);
    if (!command.m_strShortcut.empty())
        label += "\t" + AnsiToWx(command.m_strShortcut);
    return label;
}

// The AUI pane of the toolbar at this place of the layout, kept in saved layouts.
wxString ToolbarPaneName(size_t index)
{
    return "Toolbar" + AnsiToWx(CMainFrameCommandTable::GetToolbars()[index].m_strName);
}

// The text of a menu path's part without its mnemonic, for tooltips and names.
wxString Plain(const std::string& text)
{
    wxString plain = AnsiToWx(text);
    plain.Replace("&", "");
    return plain;
}

void AppendCommand(wxMenu* menu, const CMainFrameCommand& command)
{
    if (command.m_nID == 0)
        menu->AppendSeparator();
    else
        menu->Append(WxIdOfCommand(command.m_nID), MenuLabel(command), AnsiToWx(command.m_strHelp),
                     command.m_bCheck ? wxITEM_CHECK : wxITEM_NORMAL);
}

// The place of the tool under a point of the bar (client coordinates) in its row or column:
// before the first tool whose middle lies beyond the point.
size_t ToolIndexAt(const wxAuiToolBar* bar, wxPoint point)
{
    const bool across = bar->GetClientSize().x >= bar->GetClientSize().y;
    const int count = static_cast<int>(bar->GetToolCount());
    for (int i = 0; i < count; ++i) {
        const wxAuiToolBarItem* tool = bar->FindToolByIndex(i);
        wxSizerItem* item = tool ? tool->GetSizerItem() : nullptr;
        if (!item || !item->IsShown())
            continue;
        const wxRect rect = item->GetRect();
        if ((across ? point.x : point.y) < (across ? rect.x + rect.width / 2 : rect.y + rect.height / 2))
            return static_cast<size_t>(i);
    }
    return static_cast<size_t>(count);
}

// The index of the tool whose rectangle holds the point, or -1.
int ToolUnder(const wxAuiToolBar* bar, wxPoint point)
{
    for (int i = 0; i < static_cast<int>(bar->GetToolCount()); ++i) {
        const wxAuiToolBarItem* tool = bar->FindToolByIndex(i);
        wxSizerItem* item = tool ? tool->GetSizerItem() : nullptr;
        if (item && item->IsShown() && item->GetRect().Contains(point))
            return i;
    }
    return -1;
}

} // namespace

CFrameCommandBars::CFrameCommandBars(wxFrame& frame, wxAuiManager& aui, CMainFrameCommandTable& commands,
                                     const CFrameBuildController& builds, CDesignDoc& doc, CFramePanes& panes,
                                     wxFileHistory& recentFiles)
    : m_Frame(frame), m_Aui(aui), m_Commands(commands), m_Builds(builds), m_Doc(doc), m_Panes(panes),
      m_RecentFiles(recentFiles),
      m_Shortcuts(commands), m_CommandBarOptions(CCommandBarOptions::Load())
{
    // Spelled after loading: a hand-edited key that names no key is dropped.
    m_Shortcuts.LoadFromProfile();
    m_Shortcuts.Canonicalize(&CanonicalKeyText);
}

CFrameCommandBars::~CFrameCommandBars() = default;

wxMenu* CFrameCommandBars::MakeMenu(size_t index) const
{
    const wxString title = Plain(CMainFrameCommandTable::GetMenuTitles().at(index));
    auto* top = new wxMenu;
    // Submenus are made on first use, in table order.
    std::map<wxString, wxMenu*> submenus;
    for (const CMainFrameCommand& command : m_Commands.GetCommands()) {
        const std::string& path = command.m_strMenu;
        const size_t split = path.find('>');
        if (path.empty() || Plain(path.substr(0, split)) != title)
            continue;
        wxMenu* menu = top;
        if (split != std::string::npos) {
            const wxString key = Plain(path);
            if (!submenus.count(key)) {
                submenus[key] = new wxMenu;
                top->AppendSubMenu(submenus[key], AnsiToWx(path.substr(split + 1)));
            }
            menu = submenus[key];
        }
        AppendCommand(menu, command);
    }
    return top;
}

void CFrameCommandBars::CreateMenus()
{
    auto* bar = new wxMenuBar;
    const std::vector<std::string>& titles = CMainFrameCommandTable::GetMenuTitles();
    for (size_t i = 0; i < titles.size(); ++i)
        bar->Append(MakeMenu(i), AnsiToWx(titles[i]));
    m_RecentFiles.UseMenu(bar->GetMenu(0));
    wxMenu* quickScripts = nullptr;
    if (bar->FindItem(WxIdOfCommand(kQuickScripts), &quickScripts) && quickScripts)
        m_pQuickScripts = std::make_unique<CQuickScriptsMenu>(quickScripts, m_Doc.Environment().CodeTemplates(),
                                                              CanInsertTemplates());
    m_Frame.SetMenuBar(bar);
}

void CFrameCommandBars::ReleaseQuickScripts()
{
    m_pQuickScripts.reset();
}

void CFrameCommandBars::LoadToolbarLayout()
{
    std::vector<std::string> menus;
    const std::string count = AppContext().GetProfileString(kCommandBarsSection, kMenusKey, "0");
    int menuCount = 0;
    std::from_chars(count.data(), count.data() + count.size(), menuCount);
    for (int i = 0; i < std::min(menuCount, kMaxMadeMenus); ++i)
        menus.push_back(AppContext().GetProfileString(kCommandBarsSection, kMenuKeyPrefix + std::to_string(i), ""));
    m_ToolbarLayout.Load(AppContext().GetProfileString(kCommandBarsSection, kCommandBarsKey, ""),
                         [this](int id) { return m_Commands.Find(id) != nullptr; }, menus);
}

void CFrameCommandBars::CreateToolbars()
{
    LoadToolbarLayout();
    int row = 0;
    const std::vector<CMainFrameToolbar>& toolbars = CMainFrameCommandTable::GetToolbars();
    for (size_t i = 0; i < toolbars.size(); ++i) {
        const bool standard = toolbars[i].m_strName == "Standard";
        m_Aui.AddPane(CFramePanes::NewStandIn(&m_Frame), wxAuiPaneInfo()
                                                             .Name(ToolbarPaneName(i))
                                                             .Caption(AnsiToWx(toolbars[i].m_strName))
                                                             .ToolbarPane().Top().Row(standard ? 0 : 1).Position(row++)
                                                             .Gripper(false) // the bar's own gripper is the theme's
                                                             .Show(standard));
        // Made now: the shown bar, and the bar of the quick-help box, which the script editors
        // write into from the start.
        const std::vector<int>& commands = m_ToolbarLayout.GetCommands(i);
        if (standard || std::find(commands.begin(), commands.end(), kQuickHelpEdit) != commands.end())
            GetToolbar(i);
    }
}

wxAuiToolBar* CFrameCommandBars::GetToolbar(size_t index)
{
    if (index >= CMainFrameCommandTable::GetToolbars().size())
        return nullptr;
    wxAuiPaneInfo& pane = m_Aui.GetPane(ToolbarPaneName(index));
    if (auto* made = wxDynamicCast(pane.window, wxAuiToolBar))
        return made;
    // Made in the theme's look: a restyled bar lays its tools out again.
    const long style = CFrameThemeArt::ToolbarStyle(wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_PLAIN_BACKGROUND,
                                                    m_Doc.Environment().Preferences().m_nGUIPaintTheme);
    auto* bar = new CFrameToolBar(&m_Frame, style);
    bar->SetName(CMainFrameCommandTable::GetToolbars()[index].m_strName);
    bar->Bind(wxEVT_LEFT_DOWN, [this, index](wxMouseEvent& event) { OnToolbarLeftDown(event, index); });
    bar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, [this, index](wxAuiToolBarEvent& event) { OnMenuButton(event, index); },
              kMenuButtonWxBase, kMenuButtonWxLast);
    // Tab passes toolbars by (CMainFrameFocusMarks), also those made after the frame.
    bar->DisableFocusFromKeyboard();
    FillToolbar(bar, m_ToolbarLayout.GetCommands(index));
    pane.BestSize(bar->GetBestSize());
    CFramePanes::ReplaceStandIn(pane, bar);
    return bar;
}

void CFrameCommandBars::MakeShownToolbars()
{
    for (size_t i = 0; i < CMainFrameCommandTable::GetToolbars().size(); ++i) {
        const wxAuiPaneInfo& pane = m_Aui.GetPane(ToolbarPaneName(i));
        if (pane.IsShown() || pane.IsFloating())
            GetToolbar(i);
    }
}

void CFrameCommandBars::FillToolbar(wxAuiToolBar* bar, const std::vector<int>& commands)
{
    for (int id : commands) {
        if (id == 0) {
            bar->AddSeparator();
            continue;
        }
        if (id == kQuickHelpEdit) {
            // One box for the frame's life: the script editors write into it.
            if (!m_pQuickHelp) {
                m_pQuickHelp = new wxTextCtrl(bar, WxIdOfCommand(id), "", wxDefaultPosition, wxSize(500, -1), wxTE_READONLY);
                m_pQuickHelp->SetName("Quick help");
            }
            bar->AddControl(m_pQuickHelp, "Quick help");
            continue;
        }
        const int size = m_CommandBarOptions.m_bLargeIcons ? CCommandArt::kLargeToolbarSize : CCommandArt::kToolbarSize;
        const std::string text = CCustomizeCommandCategories::TextOf(m_Commands, m_ToolbarLayout, id);
        if (id < 0) {
            // A menu's drop-down button shows the menu's name.
            const int wxId = kMenuButtonWxBase - id;
            bar->AddTool(wxId, AnsiToWx(text), CCommandArt::MenuButtonBundle(AnsiToWx(text), size),
                         AnsiToWx(m_CommandBarOptions.ScreenTip(text, "")));
            bar->SetToolDropDown(wxId, true);
            continue;
        }
        const CMainFrameCommand* command = m_Commands.Find(id);
        const std::vector<std::string> keys = m_Shortcuts.KeysOf(id);
        bar->AddTool(WxIdOfCommand(id), AnsiToWx(text), CCommandArt::ToolbarBundle(id, size), wxNullBitmap,
                     wxITEM_NORMAL, AnsiToWx(m_CommandBarOptions.ScreenTip(text, keys.empty() ? "" : keys.front())),
                     command ? AnsiToWx(command->m_strHelp) : AnsiToWx(text), nullptr);
        if (id == kQuickScriptsButton) {
            bar->SetToolDropDown(WxIdOfCommand(id), true);
            bar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CFrameCommandBars::OnQuickScriptsDropDown, this,
                      WxIdOfCommand(id));
        }
    }
    bar->Realize();
}

void CFrameCommandBars::OnMenuButton(wxAuiToolBarEvent& event, size_t toolbar)
{
    auto* bar = wxDynamicCast(event.GetEventObject(), wxAuiToolBar);
    const int id = kMenuButtonWxBase - event.GetId();
    if (!bar || m_pCustomizing || toolbar >= m_ToolbarLayout.GetCount())
        return;
    std::unique_ptr<wxMenu> menu;
    if (CToolbarLayout::IsBuiltInMenu(id)) {
        menu.reset(MakeMenu(CToolbarLayout::BuiltInMenuOf(id)));
        if (CToolbarLayout::BuiltInMenuOf(id) == 0)
            m_RecentFiles.AddFilesToMenu(menu.get());
    } else if (const CToolbarMenu* made = m_ToolbarLayout.FindMenu(id)) {
        menu = std::make_unique<wxMenu>();
        for (int command : made->m_aCommands) {
            if (const CMainFrameCommand* found = m_Commands.Find(command))
                AppendCommand(menu.get(), *found);
            else if (command == 0)
                menu->AppendSeparator();
        }
    }
    if (!menu)
        return;
    // The Quick Scripts list where the menu holds its place.
    wxMenu* quickScripts = nullptr;
    std::optional<CQuickScriptsMenu> list;
    if (menu->FindItem(WxIdOfCommand(kQuickScripts), &quickScripts) && quickScripts)
        list.emplace(quickScripts, m_Doc.Environment().CodeTemplates(), CanInsertTemplates());
    bar->PopupMenu(menu.get(), bar->GetToolRect(event.GetId()).GetBottomLeft());
}

std::optional<CToolbarPlace> CFrameCommandBars::ToolbarPlaceAt(wxPoint screenPoint)
{
    for (size_t i = 0; i < m_ToolbarLayout.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = m_Aui.GetPane(ToolbarPaneName(i));
        auto* bar = pane.IsOk() && pane.IsShown() ? wxDynamicCast(pane.window, wxAuiToolBar) : nullptr;
        if (!bar || !bar->IsShownOnScreen() || !bar->GetScreenRect().Contains(screenPoint))
            continue;
        const wxPoint point = bar->ScreenToClient(screenPoint);
        CToolbarPlace place{i, ToolIndexAt(bar, point), 0};
        const int under = ToolUnder(bar, point);
        const std::vector<int>& buttons = m_ToolbarLayout.GetCommands(i);
        if (under >= 0 && static_cast<size_t>(under) < buttons.size() && m_ToolbarLayout.FindMenu(buttons[under]))
            place.m_nMenu = buttons[under];
        return place;
    }
    return std::nullopt;
}

void CFrameCommandBars::OnToolbarLeftDown(wxMouseEvent& event, size_t toolbar)
{
    auto* bar = wxDynamicCast(event.GetEventObject(), wxAuiToolBar);
    if (!m_pCustomizing || !bar) {
        event.Skip();
        return;
    }
    // In customize mode a press never runs a command: it picks the button up.
    const int index = ToolUnder(bar, event.GetPosition());
    const std::vector<int>& buttons = m_ToolbarLayout.GetCommands(toolbar);
    if (index < 0 || static_cast<size_t>(index) >= buttons.size() || buttons[index] == kQuickHelpEdit)
        return;
    CCommandDrag::Start(bar, [this, toolbar, index](wxPoint screenPoint) {
        const std::optional<CToolbarPlace> place = ToolbarPlaceAt(screenPoint);
        if (!m_ToolbarLayout.DropButton(toolbar, static_cast<size_t>(index), place ? &*place : nullptr))
            return;
        RebuildToolbar(toolbar);
        if (place && place->m_nToolbar != toolbar)
            RebuildToolbar(place->m_nToolbar);
        if (m_pCustomizing) {
            m_pCustomizing->GetCommandsPage()->ShowLayoutAgain();
            m_pCustomizing->Raise();
        }
    });
}

void CFrameCommandBars::RebuildToolbar(size_t index)
{
    const std::vector<CMainFrameToolbar>& toolbars = CMainFrameCommandTable::GetToolbars();
    if (index >= toolbars.size())
        return;
    wxAuiPaneInfo& pane = m_Aui.GetPane(ToolbarPaneName(index));
    auto* bar = pane.IsOk() ? dynamic_cast<CFrameToolBar*>(pane.window) : nullptr;
    if (!bar)
        return; // not made yet: it is filled from the layout when it is
    // A tooltip shown over the bar named a button that may stand elsewhere now.
    CToolTipClose::Now();
    // Clearing drops the tools and keeps their windows: the quick-help box goes back in.
    bar->ClearTools();
    FillToolbar(bar, m_ToolbarLayout.GetCommands(index));
    pane.BestSize(bar->GetBestSize());
    m_Aui.Update();
    bar->TipToolUnderPointer();
}

void CFrameCommandBars::SaveLayout()
{
    std::vector<std::pair<std::string, std::string>> controls = {{kCommandBarsKey, m_ToolbarLayout.Save()}};
    const std::vector<std::string> menus = m_ToolbarLayout.SaveMenus();
    controls.emplace_back(kMenusKey, std::to_string(menus.size()));
    for (size_t i = 0; i < menus.size(); ++i)
        controls.emplace_back(kMenuKeyPrefix + std::to_string(i), menus[i]);
    AppContext().WriteProfileStrings(kCommandBarsSection, controls);
    m_CommandBarOptions.Save();
    m_Shortcuts.SaveToProfile();
}

CCustomizeDlg* CFrameCommandBars::CreateCustomizeDlg()
{
    CCustomizeDlg::SHooks hooks;
    hooks.m_ShortcutsChanged = [this] { OnShortcutsChanged(); };
    hooks.m_ApplyThemes = [this] { ApplyThemes(); };
    hooks.m_ToolbarChanged = [this](size_t index) { RebuildToolbar(index); };
    hooks.m_ToolbarShowing = [this](size_t index) { GetToolbar(index); };
    hooks.m_OptionsChanged = [this] { OnCommandBarOptionsChanged(); };
    hooks.m_PlaceAt = [this](wxPoint screenPoint) { return ToolbarPlaceAt(screenPoint); };
    hooks.m_Ended = [this, alive = std::weak_ptr<bool>(m_pAlive)] {
        if (!alive.expired())
            LeaveCustomizeMode();
    };
    auto* dialog = new CCustomizeDlg(&m_Frame, m_Aui, m_Commands, m_Shortcuts, m_ToolbarLayout, m_CommandBarOptions,
                                     m_Doc.Environment().Preferences(), std::move(hooks));
    EnterCustomizeMode(dialog);
    return dialog;
}

void CFrameCommandBars::EnterCustomizeMode(CCustomizeDlg* dialog)
{
    if (m_pCustomizing)
        LeaveCustomizeMode();
    m_pCustomizing = dialog;
    // Everything but the toolbars waits for the dialog, as for any modal one.
    wxAuiPaneInfoArray& panes = m_Aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxWindow* window = panes.Item(i).window;
        if (!panes.Item(i).IsToolbar() && window && window->IsEnabled()) {
            window->Disable();
            m_aShutForCustomize.emplace_back(window);
        }
    }
    if (wxMenuBar* bar = m_Frame.GetMenuBar()) {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            bar->EnableTop(i, false);
    }
}

void CFrameCommandBars::LeaveCustomizeMode()
{
    if (!m_pCustomizing)
        return;
    m_pCustomizing = nullptr;
    for (wxWeakRef<wxWindow>& window : m_aShutForCustomize) {
        if (window)
            window->Enable();
    }
    m_aShutForCustomize.clear();
    if (wxMenuBar* bar = m_Frame.GetMenuBar()) {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            bar->EnableTop(i, true);
    }
}

void CFrameCommandBars::OnCommandBarOptionsChanged()
{
    for (size_t i = 0; i < m_ToolbarLayout.GetCount(); ++i)
        RebuildToolbar(i);
    m_CommandBarOptions.Save();
}

void CFrameCommandBars::ShowCustomize()
{
    CCustomizeDlg* dialog = CreateCustomizeDlg();
    dialog->ShowModal();
    dialog->Destroy();
}

void CFrameCommandBars::ApplyShortcuts()
{
    CFrameShortcuts::Apply(m_Frame, m_Commands, m_Shortcuts);
}

void CFrameCommandBars::OnShortcutsChanged()
{
    ApplyShortcuts();
    m_Shortcuts.SaveToProfile();
    // The screen tips name the keys.
    if (m_CommandBarOptions.m_bShowScreenTips && m_CommandBarOptions.m_bShowShortcutsInTips) {
        for (size_t i = 0; i < m_ToolbarLayout.GetCount(); ++i)
            RebuildToolbar(i);
    }
    if (IScriptView* view = m_Doc.GetDesignView())
        view->OnShortcutsChanged();
}

void CFrameCommandBars::ApplyThemes()
{
    CFrameThemeArt::Apply(m_Aui, m_Doc.Environment().Preferences().m_nGUIPaintTheme, m_Doc.Environment().Preferences().m_nDockingPaneTheme);
}

void CFrameCommandBars::OnQuickScriptsDropDown(wxAuiToolBarEvent& event)
{
    if (!event.IsDropDownClicked()) {
        event.Skip();
        return;
    }
    auto* bar = wxDynamicCast(event.GetEventObject(), wxAuiToolBar);
    if (!bar)
        return;
    wxMenu menu;
    CQuickScriptsMenu list(&menu, m_Doc.Environment().CodeTemplates(), CanInsertTemplates());
    const wxRect tool = bar->GetToolRect(event.GetId());
    bar->PopupMenu(&menu, tool.GetBottomLeft());
}

// The script view installs the templates' handlers, each enabled while an editor is active;
// until then the list shows its items disabled.
std::function<bool()> CFrameCommandBars::CanInsertTemplates() const
{
    return [this] { return m_Commands.IsEnabled(kQuickScriptFirst, m_Builds.GetCommandState()); };
}

void CFrameCommandBars::BindCommands()
{
    // One handler for the range of the commands' ids, not one per command: every window's update
    // event that rises to the frame is matched against each handler bound here, at every update.
    int first = 0;
    int last = -1;
    for (const CMainFrameCommand& command : m_Commands.GetCommands()) {
        if (command.m_nID == 0)
            continue;
        const int wxId = WxIdOfCommand(command.m_nID);
        first = last < first ? wxId : std::min(first, wxId);
        last = std::max(last, wxId);
    }
    // A key of a command that cannot run now goes on to the window with the focus (Insert
    // reaches the code editor while no list page answers it). In customize mode nothing runs:
    // the toolbars' buttons are being arranged.
    m_Frame.Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        const int id = CommandOfWxId(event.GetId());
        if (m_pCustomizing && m_Commands.Find(id) && id != kViewCustomize && id != kToolsCustomize)
            return;
        if (!m_Commands.Find(id) || !m_Commands.Run(id, m_Builds.GetCommandState()))
            event.Skip();
    }, first, last);
    m_Frame.Bind(wxEVT_UPDATE_UI, &CFrameCommandBars::OnUpdateCommand, this, first, last);
    // The Quick Scripts list's items keep their command ids as window ids; the script view
    // installs their handlers.
    m_Frame.Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_Commands.Run(event.GetId(), m_Builds.GetCommandState()); },
                 kQuickScriptFirst, kQuickScriptLast);
    m_Frame.Bind(wxEVT_UPDATE_UI,
                 [this](wxUpdateUIEvent& event) {
                     event.Enable(m_Commands.IsEnabled(event.GetId(), m_Builds.GetCommandState()));
                 },
                 kQuickScriptFirst, kQuickScriptLast);
}

void CFrameCommandBars::UpdateMenuHelp(int wxId, const std::string& help)
{
    wxMenuItem* item = m_Frame.GetMenuBar() ? m_Frame.GetMenuBar()->FindItem(wxId) : nullptr;
    if (item && item->GetHelp() != AnsiToWx(help))
        item->SetHelp(AnsiToWx(help));
}

void CFrameCommandBars::OnUpdateCommand(wxUpdateUIEvent& event)
{
    const int id = CommandOfWxId(event.GetId());
    const CMainFrameCommand* command = m_Commands.Find(id);
    if (!command) {
        event.Skip();
        return;
    }
    event.Enable(m_Commands.IsEnabled(id, m_Builds.GetCommandState()));
    if (const std::optional<std::string> help = m_Commands.GetHelp(id))
        UpdateMenuHelp(event.GetId(), *help);
    if (!command->m_bCheck)
        return;
    if (const std::optional<bool> checked = m_Commands.IsChecked(id)) {
        event.Check(*checked);
        return;
    }
    if (id == kViewStatusBar) {
        event.Check(m_Frame.GetStatusBar() && m_Frame.GetStatusBar()->IsShown());
        return;
    }
    if (const std::optional<bool> shown = m_Panes.IsToggleChecked(id))
        event.Check(*shown);
}
