#include "shell/ui/main_frame.h"

#include "builder/design_window_builder.h"
#include "builder/signing_file_check.h"
#include "foundation/app_context.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/preferences.h"
#include "foundation/process_launcher.h"
#include "foundation/shell_document_opener.h"
#include "foundation/termination_signals.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/first_show_size.h"
#include "project/design_doc.h"
#include "project/design_view.h"
#include "screens/preview_folder.h"
#include "shell/autosave_interval.h"
#include "foundation/legacy_importer_hooks.h"
#include "foundation/main_frame_command_ids.h"
#include "project/new_project_wizard_hooks.h"
#include "shell/new_project_with_wizard.h"
#include "shell/customize_command_categories.h"
#include "shell/project_file_properties.h"
#include "shell/project_open_rule.h"
#include "shell/publish_wizard_build.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/command_art.h"
#include "shell/ui/command_drag.h"
#include "shell/ui/customize_dlg.h"
#include "foundation/ui/key_stroke_text.h"
#include "shell/ui/file_tool_dlg.h"
#include "shell/ui/frame_shortcuts.h"
#include "shell/ui/frame_theme_art.h"
#include "shell/ui/frame_tool_bar.h"
#include "shell/ui/help_book_viewer.h"
#include "shell/ui/hh_ctrl.h"
#include "foundation/ui/log_edit.h"
#include "shell/ui/main_frame_focus_marks.h"
#include "foundation/ui/main_frame_pane_factory.h"
#include "shell/ui/main_frame_services.h"
#include "shell/ui/open_file_chooser.h"
#include "shell/ui/project_file_properties_dlg.h"
#include "shell/ui/quick_scripts_menu.h"
#include "shell/ui/screens_notebook.h"
#include "foundation/ui/signing_password_prompt.h"
#include "foundation/ui/wx_command_id.h"
#include "shell/update_check_scheduler.h"
#include "shell/recent_file_list.h"
#include "shell/update_version_check.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

using namespace MainFrameCommand;

CMainFrame* g_pMainFrame = nullptr;

namespace {

constexpr const char* kLayoutSection = "DockingPaneLayouts";
constexpr const char* kLayoutKey = "NormalLayout";
// Which of the screens tabs are open, beside the layout (the layout knows only their pane).
constexpr const char* kLayoutTabsKey = "NormalLayoutTabs";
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
constexpr const char* kPlacementSection = "Settings";
constexpr const char* kPlacementKey = "Window Position";
constexpr int kRecentFiles = CRecentFileList::kMaxFiles;
// How often an end of session that had to wait tries again.
constexpr int kEndSessionRetryMs = 200;

struct SPaneInfo {
    int m_nId;
    const char* m_pszName;    // the AUI pane name, kept in saved layouts
    const char* m_pszCaption; // the pane's title
    int m_nToggle;            // its View menu command
};

constexpr SPaneInfo kPanes[] = {
    {MainFramePane::kClientScreens, "ClientScreens", "Client Screens", kViewClientScreens},
    {MainFramePane::kServerScreens, "ServerScreens", "Server Screens", kViewServerScreens},
    {MainFramePane::kScreenPreview, "ScreenPreview", "Screen Preview", kViewScreenPreview},
    {MainFramePane::kOutput, "Output", "Output", kViewMessages},
    {MainFramePane::kHelp, "Help", "Help", kViewHelp},
};

// The tab of a pane that lives in the screens notebook, or -1.
int ScreensTabOf(int paneId)
{
    if (paneId == MainFramePane::kClientScreens)
        return CScreensNotebook::kClient;
    if (paneId == MainFramePane::kServerScreens)
        return CScreensNotebook::kServer;
    return -1;
}

const SPaneInfo* FindPane(int paneId)
{
    for (const SPaneInfo& pane : kPanes) {
        if (pane.m_nId == paneId)
            return &pane;
    }
    return nullptr;
}

// An empty window, never shown, that keeps a pane's place (and its part of saved layouts) until
// the pane's own window is built.
wxWindow* NewStandIn(wxWindow* parent)
{
    auto* window = new wxWindow;
    window->Hide();
    window->Create(parent, wxID_ANY);
    return window;
}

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

CMainFrame::CMainFrame(CDesignDoc& doc, CMainFrameCommandTable& commands)
    : wxFrame(nullptr, wxID_ANY, "Ravolin", wxDefaultPosition, wxSize(800, 600)),
      m_Doc(doc), m_Commands(commands), m_FileHistory(kRecentFiles, WxIdOfCommand(kFileMruFirst)),
      m_AutosaveTimer(this, kAutosaveTimerId), m_SignalTimer(this, kSignalTimerId), m_Shortcuts(commands),
      m_CommandBarOptions(CCommandBarOptions::Load())
{
    g_pMainFrame = this;
    m_pServices = std::make_unique<CMainFrameServices>(*this);
    m_pHelpViewer =
        std::make_unique<CHelpBookViewer>(this, m_Doc.Environment().Folders().m_strHelpFile);
    // Spelled after loading: a hand-edited key that names no key is dropped.
    m_Shortcuts.LoadFromProfile();
    m_Shortcuts.Canonicalize(&CanonicalKeyText);
    m_Aui.SetManagedWindow(this);
    m_pFirstPaint = std::make_unique<CFirstPaintQueue>(m_Aui, *this);
    m_pPaintBesidePanes = std::make_unique<CPaintBesideChildren>(*this);
    CreateStatusBar(1);
    SetStatusText(CDesignDoc::kIdleStatusText);
    CreateMenus();
    CreateToolbars();
    CreatePanes();
    CMainFrameFocusMarks::Install(m_Aui);
    InstallOwnHandlers();
    BindCommands();
    LoadRecentFiles();
    LoadLayout();
    CFrameShortcuts::Apply(*this, m_Commands, m_Shortcuts);
    ApplyThemes();
    UpdateTitle();
    Bind(wxEVT_TIMER, &CMainFrame::OnAutosaveTimer, this, kAutosaveTimerId);
    Bind(wxEVT_TIMER, &CMainFrame::OnSignalTimer, this, kSignalTimerId);
    m_pSignalWatch = std::make_unique<CDescriptorWatch>(CTerminationSignals::WakeDescriptor(),
                                                        [this] { OnTerminationSignal(); });
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_QUERY_END_SESSION, &CMainFrame::OnQueryEndSession, this);
    Bind(wxEVT_END_SESSION, &CMainFrame::OnEndSession, this);
}

CMainFrame::~CMainFrame()
{
    LeaveCustomizeMode();
    // Closing waits for a running build (OnClose); a build still here is joined rather than cut.
    m_BuildJob.Wait();
    // A running check is cut short, so closing never waits for the network; its answer is
    // dropped with the frame.
    m_UpdateJob.RequestStop();
    m_UpdateJob.Wait();
    // The help window is the frame's child: it goes with its controller, before the children.
    m_pHelpViewer.reset();
    m_pQuickScripts.reset();
    m_pFirstPaint.reset();
    m_pPaintBesidePanes.reset();
    m_Aui.UnInit();
    m_pServices.reset();
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

bool CMainFrame::Show(bool show)
{
    if (show)
        CFirstShowSize::Apply(*this);
    return wxFrame::Show(show);
}

wxVisualAttributes CMainFrame::GetDefaultAttributes() const
{
    return m_DefaultAttributes.Get([this] { return wxFrame::GetDefaultAttributes(); });
}

wxMenu* CMainFrame::MakeMenu(size_t index) const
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

void CMainFrame::CreateMenus()
{
    auto* bar = new wxMenuBar;
    const std::vector<std::string>& titles = CMainFrameCommandTable::GetMenuTitles();
    for (size_t i = 0; i < titles.size(); ++i)
        bar->Append(MakeMenu(i), AnsiToWx(titles[i]));
    m_FileHistory.UseMenu(bar->GetMenu(0));
    wxMenu* quickScripts = nullptr;
    if (bar->FindItem(WxIdOfCommand(kQuickScripts), &quickScripts) && quickScripts)
        m_pQuickScripts = std::make_unique<CQuickScriptsMenu>(
            quickScripts, m_Doc.Environment().CodeTemplates(), CanInsertTemplates());
    SetMenuBar(bar);
}

void CMainFrame::CreateToolbars()
{
    std::vector<std::string> menus;
    const std::string count = AppContext().GetProfileString(kCommandBarsSection, kMenusKey, "0");
    int menuCount = 0;
    std::from_chars(count.data(), count.data() + count.size(), menuCount);
    for (int i = 0; i < std::min(menuCount, kMaxMadeMenus); ++i)
        menus.push_back(AppContext().GetProfileString(kCommandBarsSection, kMenuKeyPrefix + std::to_string(i), ""));
    m_ToolbarLayout.Load(AppContext().GetProfileString(kCommandBarsSection, kCommandBarsKey, ""),
                         [this](int id) { return m_Commands.Find(id) != nullptr; }, menus);
    int row = 0;
    const std::vector<CMainFrameToolbar>& toolbars = CMainFrameCommandTable::GetToolbars();
    for (size_t i = 0; i < toolbars.size(); ++i) {
        const bool standard = toolbars[i].m_strName == "Standard";
        m_Aui.AddPane(NewStandIn(this), wxAuiPaneInfo()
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

wxAuiToolBar* CMainFrame::GetToolbar(size_t index)
{
    if (index >= CMainFrameCommandTable::GetToolbars().size())
        return nullptr;
    wxAuiPaneInfo& pane = m_Aui.GetPane(ToolbarPaneName(index));
    if (auto* made = wxDynamicCast(pane.window, wxAuiToolBar))
        return made;
    // Made in the theme's look: a restyled bar lays its tools out again.
    const long style =
        CFrameThemeArt::ToolbarStyle(wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_PLAIN_BACKGROUND,
                                     m_Doc.Environment().Preferences().m_nGUIPaintTheme);
    auto* bar = new CFrameToolBar(this, style);
    bar->SetName(CMainFrameCommandTable::GetToolbars()[index].m_strName);
    bar->Bind(wxEVT_LEFT_DOWN, [this, index](wxMouseEvent& event) { OnToolbarLeftDown(event, index); });
    bar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, [this, index](wxAuiToolBarEvent& event) { OnMenuButton(event, index); },
              kMenuButtonWxBase, kMenuButtonWxLast);
    // Tab passes toolbars by (CMainFrameFocusMarks), also those made after the frame.
    bar->DisableFocusFromKeyboard();
    FillToolbar(bar, m_ToolbarLayout.GetCommands(index));
    pane.BestSize(bar->GetBestSize());
    ReplaceStandIn(pane, bar);
    return bar;
}

void CMainFrame::MakeShownToolbars()
{
    for (size_t i = 0; i < CMainFrameCommandTable::GetToolbars().size(); ++i) {
        const wxAuiPaneInfo& pane = m_Aui.GetPane(ToolbarPaneName(i));
        if (pane.IsShown() || pane.IsFloating())
            GetToolbar(i);
    }
}

void CMainFrame::FillToolbar(wxAuiToolBar* bar, const std::vector<int>& commands)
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
            bar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CMainFrame::OnQuickScriptsDropDown, this,
                      WxIdOfCommand(id));
        }
    }
    bar->Realize();
}

void CMainFrame::OnMenuButton(wxAuiToolBarEvent& event, size_t toolbar)
{
    auto* bar = wxDynamicCast(event.GetEventObject(), wxAuiToolBar);
    const int id = kMenuButtonWxBase - event.GetId();
    if (!bar || m_pCustomizing || toolbar >= m_ToolbarLayout.GetCount())
        return;
    std::unique_ptr<wxMenu> menu;
    if (CToolbarLayout::IsBuiltInMenu(id)) {
        menu.reset(MakeMenu(CToolbarLayout::BuiltInMenuOf(id)));
        if (CToolbarLayout::BuiltInMenuOf(id) == 0)
            m_FileHistory.AddFilesToMenu(menu.get());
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

std::optional<CToolbarPlace> CMainFrame::ToolbarPlaceAt(wxPoint screenPoint)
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

void CMainFrame::OnToolbarLeftDown(wxMouseEvent& event, size_t toolbar)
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
            m_pCustomizing->GetCommandsPage()->Refresh();
            m_pCustomizing->Raise();
        }
    });
}

void CMainFrame::RebuildToolbar(size_t index)
{
    const std::vector<CMainFrameToolbar>& toolbars = CMainFrameCommandTable::GetToolbars();
    if (index >= toolbars.size())
        return;
    wxAuiPaneInfo& pane = m_Aui.GetPane(ToolbarPaneName(index));
    auto* bar = pane.IsOk() ? wxDynamicCast(pane.window, wxAuiToolBar) : nullptr;
    if (!bar)
        return; // not made yet: it is filled from the layout when it is
    // Clearing drops the tools and keeps their windows: the quick-help box goes back in.
    bar->ClearTools();
    FillToolbar(bar, m_ToolbarLayout.GetCommands(index));
    pane.BestSize(bar->GetBestSize());
    m_Aui.Update();
}

void CMainFrame::CreatePanes()
{
    auto add = [&](int id, wxWindow* window, wxAuiPaneInfo info) {
        const SPaneInfo* pane = FindPane(id);
        window->SetName(pane->m_pszCaption);
        m_Aui.AddPane(window, info.Name(pane->m_pszName).Caption(pane->m_pszCaption).BestSize(200, 120)
                                  .MinSize(120, 80));
    };
    m_pScreens = std::make_unique<CScreensNotebook>(m_Aui, this);
    add(MainFramePane::kScreenPreview,
        CMainFramePaneFactory::Create(MainFramePane::kScreenPreview, this, "Screen Preview"),
        wxAuiPaneInfo().Right().Layer(1).Row(0).Position(1).BestSize(260, 160));
    add(MainFramePane::kOutput, NewStandIn(this), wxAuiPaneInfo().Bottom().BestSize(400, 160).Hide());
    // A missing book is told at start, whether or not the pane is ever shown.
    m_HelpBookFolder = CHHCtrl::FindBookFolder(m_Doc.Environment().Folders().m_strHelpFile);
    // The pages the screen previews show read local files through the same file system as the
    // help pages: one type table for every HTML window, the Help pane built or not.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    add(MainFramePane::kHelp, NewStandIn(this), wxAuiPaneInfo().Left().BestSize(260, 300).Hide());
    // The script view's place until the script editing windows exist.
    auto* centre = CMainFramePaneFactory::Create(0, this, "Scripts");
    m_Aui.AddPane(centre, wxAuiPaneInfo().Name("ScriptView").CenterPane());
}

CLogEdit& CMainFrame::OutputPane()
{
    if (m_pOutput)
        return *m_pOutput;
    m_pOutput = new CLogEdit(this, MainFramePane::kOutput, wxSize(200, 120));
    PutInPane(MainFramePane::kOutput, m_pOutput);
    return *m_pOutput;
}

CHHCtrl& CMainFrame::HelpPane()
{
    if (m_pHelp)
        return *m_pHelp;
    m_pHelp = new CHHCtrl(this);
    // Its home page is shown when the pane first is (ShowPane, LoadLayout).
    if (m_HelpBookFolder) {
        m_pHelp->SetBookFolder(*m_HelpBookFolder);
        m_pHelp->SetHomeAddress("/Introduction/Introduction.htm");
    }
    PutInPane(MainFramePane::kHelp, m_pHelp);
    return *m_pHelp;
}

void CMainFrame::BuildPane(int paneId)
{
    if (paneId == MainFramePane::kOutput)
        OutputPane();
    else if (paneId == MainFramePane::kHelp)
        HelpPane();
}

void CMainFrame::PutInPane(int paneId, wxWindow* window)
{
    const SPaneInfo* pane = FindPane(paneId);
    window->SetName(pane->m_pszCaption);
    ReplaceStandIn(m_Aui.GetPane(pane->m_pszName), window);
}

// The built window takes the stand-in's place in the pane and in the tab order; it stays
// hidden while the pane is.
void CMainFrame::ReplaceStandIn(wxAuiPaneInfo& pane, wxWindow* window)
{
    wxWindow* standIn = pane.window;
    if (!pane.IsShown())
        window->Hide();
    window->MoveAfterInTabOrder(standIn);
    pane.Window(window);
    standIn->Destroy();
}

void CMainFrame::LoadLayout()
{
    const std::string saved = AppContext().GetProfileString(kLayoutSection, kLayoutKey, "");
    if (!saved.empty())
        m_Aui.LoadPerspective(AnsiToWx(saved), false);
    // Without a saved value both tabs stay; a saved empty one closes both.
    m_pScreens->LoadTabs(AppContext().GetProfileString(kLayoutSection, kLayoutTabsKey, "ClientScreens,ServerScreens"));
    // A pane the layout shows is built now, and so is a floating one: the manager puts a floating
    // pane's window in a frame of its own even while the pane is hidden.
    for (int paneId : {MainFramePane::kOutput, MainFramePane::kHelp}) {
        const wxAuiPaneInfo& info = m_Aui.GetPane(FindPane(paneId)->m_pszName);
        if (info.IsShown() || info.IsFloating())
            BuildPane(paneId);
    }
    MakeShownToolbars();
    if (IsPaneShown(MainFramePane::kHelp))
        HelpPane().GoHome();
    m_Aui.Update();
}

void CMainFrame::LoadRecentFiles()
{
    ShowRecentFiles(CRecentFileList::Load());
}

void CMainFrame::ShowRecentFiles(const std::vector<std::string>& files)
{
    while (m_FileHistory.GetCount() > 0)
        m_FileHistory.RemoveFileFromHistory(0);
    // Added oldest first, so that the newest ends up on top.
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        m_FileHistory.AddFileToHistory(PathToWx(*it));
}

void CMainFrame::SaveState()
{
    std::string layout;
    WxToAnsi(m_Aui.SavePerspective(), &layout);
    AppContext().WriteProfileStrings(kLayoutSection, {{kLayoutKey, layout}, {kLayoutTabsKey, m_pScreens->SaveTabs()}});
    std::vector<std::pair<std::string, std::string>> controls = {{kCommandBarsKey, m_ToolbarLayout.Save()}};
    const std::vector<std::string> menus = m_ToolbarLayout.SaveMenus();
    controls.emplace_back(kMenusKey, std::to_string(menus.size()));
    for (size_t i = 0; i < menus.size(); ++i)
        controls.emplace_back(kMenuKeyPrefix + std::to_string(i), menus[i]);
    AppContext().WriteProfileStrings(kCommandBarsSection, controls);
    m_CommandBarOptions.Save();
    m_Shortcuts.SaveToProfile();
    CWindowPlacement placement;
    placement.m_bMaximized = IsMaximized();
    const wxRect rect = IsMaximized() || IsIconized() ? wxRect(GetPosition(), GetSize()) : GetRect();
    placement.m_Rect = {rect.x, rect.y, rect.width, rect.height};
    AppContext().WriteProfileString(kPlacementSection, kPlacementKey,
                                    CWindowPlacementRule::Format(placement));
}

void CMainFrame::RestoreWindowPlacement()
{
    std::vector<CPlacementRect> areas;
    const int primary = wxDisplay::GetFromPoint(wxPoint(0, 0));
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxRect area = wxDisplay(i).GetClientArea();
        CPlacementRect rect{area.x, area.y, area.width, area.height};
        if (static_cast<int>(i) == primary)
            areas.insert(areas.begin(), rect);
        else
            areas.push_back(rect);
    }
    CWindowPlacement placement;
    const auto saved = CWindowPlacementRule::Parse(
        AppContext().GetProfileString(kPlacementSection, kPlacementKey, ""));
    if (saved)
        placement = CWindowPlacementRule::PullBackOnScreen(*saved, areas);
    else if (!areas.empty())
        placement.m_Rect = CWindowPlacementRule::DefaultPlacement(areas.front());
    else
        placement.m_Rect = {0, 0, CWindowPlacementRule::kDefaultWidth, CWindowPlacementRule::kDefaultHeight};
    const CPlacementRect& r = placement.m_Rect;
    SetSize(r.x, r.y, r.width, r.height);
    if (placement.m_bMaximized)
        Maximize();
}

CCommandState CMainFrame::GetCommandState() const
{
    CCommandState state;
    state.m_bHasDocument = true;
    state.m_bBuildRunning = m_bBuildRunning || m_bDocumentJobRunning;
    if (state.m_bBuildRunning)
        return state; // the document belongs to the worker now
    state.m_bModified = m_Doc.IsModified();
    state.m_bUserScriptActive = CDesignDoc::IsUserScriptName(m_Doc.GetActiveScriptName());
    state.m_bHasPreviousScript = m_Doc.HasPreviousScript();
    state.m_bHasNextScript = m_Doc.HasNextScript();
    return state;
}

void CMainFrame::BindCommands()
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
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        const int id = CommandOfWxId(event.GetId());
        if (m_pCustomizing && m_Commands.Find(id) && id != kViewCustomize && id != kToolsCustomize)
            return;
        if (!m_Commands.Find(id) || !m_Commands.Run(id, GetCommandState()))
            event.Skip();
    }, first, last);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, first, last);
    Bind(wxEVT_MENU, &CMainFrame::OnRecentFile, this, WxIdOfCommand(kFileMruFirst),
         WxIdOfCommand(kFileMruFirst + kRecentFiles - 1));
    // The Quick Scripts list's items keep their command ids as window ids; the script view
    // installs their handlers.
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_Commands.Run(event.GetId(), GetCommandState()); },
         kQuickScriptFirst, kQuickScriptLast);
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) { event.Enable(m_Commands.IsEnabled(event.GetId(), GetCommandState())); },
         kQuickScriptFirst, kQuickScriptLast);
}

void CMainFrame::UpdateMenuHelp(int wxId, const std::string& help)
{
    wxMenuItem* item = GetMenuBar() ? GetMenuBar()->FindItem(wxId) : nullptr;
    if (item && item->GetHelp() != AnsiToWx(help))
        item->SetHelp(AnsiToWx(help));
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    const int id = CommandOfWxId(event.GetId());
    if (!m_Commands.Find(id)) {
        event.Skip();
        return;
    }
    event.Enable(m_Commands.IsEnabled(id, GetCommandState()));
    if (const std::optional<std::string> help = m_Commands.GetHelp(id))
        UpdateMenuHelp(event.GetId(), *help);
    const CMainFrameCommand* command = m_Commands.Find(id);
    if (!command || !command->m_bCheck)
        return;
    if (const std::optional<bool> checked = m_Commands.IsChecked(id)) {
        event.Check(*checked);
        return;
    }
    if (id == kViewStatusBar) {
        event.Check(GetStatusBar() && GetStatusBar()->IsShown());
        return;
    }
    for (const SPaneInfo& pane : kPanes) {
        if (pane.m_nToggle == id)
            event.Check(IsPaneShown(pane.m_nId));
    }
}

void CMainFrame::InstallOwnHandlers()
{
    for (const SPaneInfo& pane : kPanes) {
        const int paneId = pane.m_nId;
        m_Commands.Install(pane.m_nToggle, [this, paneId] { TogglePane(paneId); });
    }
    m_Commands.Install(kViewStatusBar, [this] {
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        SendSizeEvent();
    });
    m_Commands.Install(kAppExit, [this] { Close(); });
    m_Commands.Install(kFileOpen, [this] { OnFileOpen(); });
    m_Commands.Install(kFileSave, [this] { OnFileSave(false); });
    m_Commands.Install(kFileSaveAs, [this] { OnFileSave(true); });
    m_Commands.Install(kPublishBuild, [this] { OnPublishBuild(); });
    m_Commands.Install(kFileNew, [this] { OnFileNew(); });
    m_Commands.Install(kCheckForUpdate, [this] { RunUpdateCheck(true); });
    m_Commands.Install(kAbout, [this] { ShowAbout(); });
    m_Commands.Install(kFileProperties, [this] { ShowFileProperties(); });
    m_Commands.Install(kHelpContents, [this] { ShowTopic("CONTENTS"); });
    m_Commands.Install(kWhatsNew, [this] { ShowTopic("WHATS_NEW"); });
    m_Commands.Install(kUsersGuide, [this] { OpenUsersGuide(); });
    m_Commands.Install(kRunScriptEditor, [this] { RunScriptEditor(); });
    for (const auto& [command, mode] : {std::pair{kCalculateCrc, CFileToolValues::kCrc},
                                        std::pair{kCalculateMd5, CFileToolValues::kMd5},
                                        std::pair{kGetFileVersion, CFileToolValues::kVersion}}) {
        m_Commands.Install(command, [this, mode = mode] {
            CFileToolDlg dialog(this, mode);
            dialog.ShowModal();
        });
    }
    for (int command : {kViewCustomize, kToolsCustomize})
        m_Commands.Install(command, [this] { ShowCustomize(); });
    // The toolbar's Quick Scripts button does nothing itself: its drop-down holds the list.
    m_Commands.Install(kQuickScriptsButton, [] {});
    m_Commands.Install(kViewPreviousScript, [this] { m_Doc.GetPreviousScriptName(); });
    m_Commands.Install(kViewNextScript, [this] { m_Doc.GetNextScriptName(); });
    InstallSheetHandlers();
}

wxWindow* CMainFrame::GetPaneWindow(int paneId)
{
    if (ScreensTabOf(paneId) >= 0)
        return m_pScreens->GetWindow(ScreensTabOf(paneId));
    const SPaneInfo* pane = FindPane(paneId);
    if (!pane)
        return nullptr;
    BuildPane(paneId);
    wxAuiPaneInfo& info = m_Aui.GetPane(pane->m_pszName);
    return info.IsOk() ? info.window : nullptr;
}

bool CMainFrame::IsPaneShown(int paneId) const
{
    if (ScreensTabOf(paneId) >= 0)
        return m_pScreens->IsShown(ScreensTabOf(paneId));
    const SPaneInfo* pane = FindPane(paneId);
    if (!pane)
        return false;
    wxAuiPaneInfo& info = const_cast<wxAuiManager&>(m_Aui).GetPane(pane->m_pszName);
    return info.IsOk() && info.IsShown();
}

void CMainFrame::ShowPane(int paneId, bool show)
{
    if (ScreensTabOf(paneId) >= 0) {
        m_pScreens->Show(ScreensTabOf(paneId), show);
        m_Aui.Update();
        if (show)
            GetPaneWindow(paneId)->SetFocus();
        return;
    }
    const SPaneInfo* pane = FindPane(paneId);
    if (!pane)
        return;
    wxAuiPaneInfo& info = m_Aui.GetPane(pane->m_pszName);
    if (!info.IsOk())
        return;
    if (show)
        BuildPane(paneId);
    info.Show(show);
    if (show && paneId == MainFramePane::kHelp && HelpPane().GetCurrentPage().empty())
        HelpPane().GoHome();
    m_Aui.Update();
    if (show && info.window)
        info.window->SetFocus();
}

void CMainFrame::TogglePane(int paneId)
{
    ShowPane(paneId, !IsPaneShown(paneId));
}

void CMainFrame::AppendOutputLine(const wxString& line)
{
    OutputPane().AppendLine(line);
}

wxString CMainFrame::GetOutputText() const
{
    // Nothing was written before the pane was built.
    return m_pOutput ? m_pOutput->GetValue() : wxString();
}

void CMainFrame::ShowActionHelpInPane(const std::string& action)
{
    if (!IsPaneShown(MainFramePane::kHelp))
        return;
    const std::string page = m_Doc.Environment().HelpTopics().GetActionHelpUrl(
        action, m_Doc.Environment().ActionTemplates());
    if (!page.empty())
        HelpPane().NavigateChm(page);
}

bool CMainFrame::ShowActionHelp(const std::string& action)
{
    const CActionTemplate* definition = m_Doc.Environment().ActionTemplates().FindByName(action);
    if (!definition) {
        NotifyError("The action \"" + action + "\" does not have a help topic");
        return false;
    }
    if (definition->m_nOrigin == kActionOriginFile)
        return m_pHelpViewer->DisplayTopic(m_Doc.Environment().HelpTopics().GetActionHelpUrl(
            action, m_Doc.Environment().ActionTemplates()));
    if (definition->m_nOrigin != kActionOriginPlugin)
        return true;
    const CActionPlugin* plugin =
        m_Doc.Environment().Plugins().FindByName(definition->m_strPluginName);
    if (!plugin)
        return true;
    if (plugin->ShowHelpForAction(action))
        return true;
    NotifyError("Help could not be displayed for that topic.");
    return false;
}

void CMainFrame::OpenUsersGuide()
{
    const std::filesystem::path guide =
        ResolvePathNoCase(ToNativePath(m_Doc.GetProgramFolder()), "Docs/User's Guide.pdf");
    CShellDocumentOpener().OpenDocument(guide, "Ravolin User's Guide", true);
}

void CMainFrame::RunScriptEditor()
{
    const std::filesystem::path editor = ResolvePathNoCase(ToNativePath(m_Doc.GetProgramFolder()), "QMScriptEditor");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(editor, ec)) {
        NotifyNotice("The QMScriptEditor application is not installed correctly.");
        return;
    }
    CProcessLauncher().Launch(editor.string(), "", "", false, CProcessLauncher::kShowNormal, nullptr);
}

void CMainFrame::SetAutosaveTimer(int minutes)
{
    m_AutosaveTimer.Stop();
    const int period = AutosaveTimerMilliseconds(minutes);
    if (period > 0)
        m_AutosaveTimer.Start(period);
}

int CMainFrame::GetAutosaveInterval() const
{
    return m_AutosaveTimer.IsRunning() ? m_AutosaveTimer.GetInterval() : 0;
}

void CMainFrame::OnTerminationSignal()
{
    CTerminationSignals::DrainWakes();
    if (CTerminationSignals::IsRequested())
        TryEndSession();
}

void CMainFrame::TryEndSession()
{
    if (!EndSessionNow() && !m_SignalTimer.IsRunning())
        m_SignalTimer.Start(kEndSessionRetryMs);
}

void CMainFrame::OnSignalTimer(wxTimerEvent&)
{
    // A request taken back meanwhile (only tests do) leaves the frame open.
    if (CTerminationSignals::IsRequested() || m_bEndSessionPending)
        TryEndSession();
    else
        m_SignalTimer.Stop();
}

bool CMainFrame::EndSessionNow()
{
    // A running build stops first (it owns the document until it has ended); a later tick goes on.
    if (m_bBuildRunning) {
        StopBuild();
        return false;
    }
    if (m_bDocumentJobRunning)
        return false;
    // A modal loop must return before the frame goes: each open dialog and message box ends with
    // its safe answer (a "Save changes?" with Cancel), and a later tick keeps the project, so that
    // nothing is saved that an answer still to come could have refused.
    // The edits of a cancelled dialog are dropped, as its Cancel drops them; the next start says so.
    if (m_ModalWindows.IsAnyOpen()) {
        for (std::string& title : m_ModalWindows.CancelAll())
            m_droppedEdits.push_back(std::move(title));
        return false;
    }
    m_SignalTimer.Stop();
    m_Doc.SaveAtEndOfSession(m_droppedEdits);
    Close(true);
    return true;
}

void CMainFrame::OnQueryEndSession(wxCloseEvent&)
{
    // Nothing is asked and nothing vetoed: the end of the session keeps the project itself.
}

void CMainFrame::OnEndSession(wxCloseEvent&)
{
    m_bEndSessionPending = true;
    TryEndSession();
}

void CMainFrame::StopBuild()
{
    if (m_StopWizardBuild)
        m_StopWizardBuild();
    else
        m_BuildJob.RequestStop();
}

void CMainFrame::OnAutosaveTimer(wxTimerEvent&)
{
    // The build thread owns the document while it runs; the next tick saves.
    if (!m_bBuildRunning && !m_bDocumentJobRunning)
        m_Doc.AutoSave();
}

void CMainFrame::UpdateTitle()
{
    SetTitle(PathToWx(m_Doc.GetTitle()) + " - Ravolin");
}

void CMainFrame::OnDocumentChanged()
{
    UpdateTitle();
    if (IDesignView* view = m_Doc.GetDesignView())
        view->OnDocumentUpdated();
    // An open leaves its undo base to be written when first needed, or on a worker once the
    // window has shown itself; while a build thread reads the document, it waits for the first change.
    CallAfterFirstPaint([this] {
        if (!m_bBuildRunning && !m_bDocumentJobRunning)
            CDeferredWriteWait::WriteSoon(m_Doc);
    });
}

void CMainFrame::CallAfterFirstPaint(std::function<void()> call)
{
    m_pFirstPaint->CallAfterFirstPaint(std::move(call));
}

void CMainFrame::OnFileOpen()
{
    std::string folder = AppContext().GetProfileString("Defaults", "LastFileOpenDir", "NONE");
    if (folder == "NONE")
        folder = m_Doc.Environment().Preferences().m_strProjectsFolder;
    const std::string path = OpenFileChooser().ChooseFileToOpen(this, ToNativePath(folder).string());
    if (path.empty())
        return;
    const std::string chosenFolder = std::filesystem::path(path).parent_path().string();
    AppContext().WriteProfileString("Defaults", "LastFileOpenDir", chosenFolder);
    OpenProject(path);
}

bool CMainFrame::SaveModified()
{
    if (!m_Doc.IsModified())
        return true;
    const int answer = wxMessageBox("Save changes to " + AnsiToWx(m_Doc.GetTitle()) + "?", "Ravolin",
                                    wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, this);
    if (answer == wxCANCEL)
        return false;
    return answer == wxNO || m_Doc.DoSave(m_Doc.GetPathName(), true);
}

bool CMainFrame::OpenProject(const std::string& path)
{
    if (m_bBuildRunning || m_bDocumentJobRunning)
        return false;
    const EProjectOpenKind kind = ProjectOpenKindOf(path);
    if (kind != EProjectOpenKind::kProject) {
        const bool client = kind == EProjectOpenKind::kImportClientProject;
        const int result = LegacyProjectImporter().Import(client ? path : "", client ? "" : path);
        OnDocumentChanged();
        const std::string message = ImportResultMessage(result);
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

void CMainFrame::OnFileSave(bool saveAs)
{
    // A save changes the file and its name, never the scripts: the editors stay as they are.
    m_Doc.DoSave(saveAs ? std::string() : m_Doc.GetPathName(), true);
    UpdateTitle();
}

void CMainFrame::OnRecentFile(wxCommandEvent& event)
{
    const int index = CommandOfWxId(event.GetId()) - kFileMruFirst;
    const wxString file = m_FileHistory.GetHistoryFile(index);
    const std::string path = WxToPath(file);
    if (!wxFileExists(file)) {
        ShowRecentFiles(CRecentFileList::Remove(path));
        return;
    }
    OpenProject(path);
}

void CMainFrame::AddToRecentFiles(const std::string& path)
{
    // Stored at once, merged with what other windows of the program stored meanwhile.
    ShowRecentFiles(CRecentFileList::Add(path));
}

// The script view installs the templates' handlers, each enabled while an editor is active;
// until then the list shows its items disabled.
std::function<bool()> CMainFrame::CanInsertTemplates() const
{
    return [this] { return m_Commands.IsEnabled(kQuickScriptFirst, GetCommandState()); };
}

void CMainFrame::RunUpdateCheck(bool onDemand)
{
    if (m_bUpdateCheckRunning)
        return;
    auto check = [this, onDemand] {
        const std::string url = CUpdateVersionCheck::ConfiguredAddress();
        if (url.empty()) {
            // Nothing failed: the check has nowhere to ask, and the author learns where to set it.
            if (onDemand)
                NotifyNotice("No update address is set (AppData.ini, section Updates, key CheckURL).");
            return;
        }
        m_bUpdateCheckRunning = true;
        const std::string version = m_Doc.Environment().Folders().m_strProgramVersion;
        // Written by the check before its end is posted, read once the end has arrived.
        auto answer = std::make_shared<CUpdateAnswer>();
        auto error = std::make_shared<std::string>();
        m_UpdateJob.Start(
            [url, version, answer, error](const CancelFlag& cancel, const CBackgroundJob::LogSink&) {
                return static_cast<int>(
                    CUpdateVersionCheck::Check(url, version, answer.get(), error.get(), &cancel));
            },
            {},
            [this, answer, error, onDemand](int result) {
                m_bUpdateCheckRunning = false;
                OnUpdateCheckDone(result, answer->m_strVersion, answer->m_strPage, *error, onDemand);
            });
    };
    if (onDemand) {
        check();
        return;
    }
    CUpdateCheckScheduler scheduler;
    scheduler.RunIfDue(m_Doc.Environment().Preferences(), GetJulianDayToday(), check);
}

void CMainFrame::OnUpdateCheckDone(int result, const std::string& version, const std::string& page,
                                   const std::string& error, bool onDemand)
{
    switch (static_cast<EUpdateCheckResult>(result)) {
    case EUpdateCheckResult::kNewer:
        // The question names the page that Yes opens.
        if (wxMessageBox("Ravolin " + AnsiToWx(version) + " is available. Open its page now?\n\n" +
                             AnsiToWx(page),
                         "Check for Update", wxYES_NO | wxICON_INFORMATION, this) == wxYES)
            wxLaunchDefaultBrowser(AnsiToWx(page));
        break;
    case EUpdateCheckResult::kSame:
        if (onDemand)
            wxMessageBox("You have the latest version of Ravolin.", "Check for Update",
                         wxOK | wxICON_INFORMATION, this);
        break;
    default:
        // A scheduled check that failed stays quiet; only one asked for says why.
        if (onDemand)
            wxMessageBox(AnsiToWx(error), "Update Error", wxOK | wxICON_EXCLAMATION, this);
        break;
    }
}

void CMainFrame::ShowAbout()
{
    const std::string icon =
        ResolvePathNoCase(ToNativePath(m_Doc.GetProgramFolder()), "Icons/ravolin-48.png").string();
    CAboutDlg dialog(this, m_Doc.Environment().Folders().m_strProgramVersion, icon);
    dialog.ShowModal();
}

void CMainFrame::ShowFileProperties()
{
    CProjectFilePropertiesDlg dialog(this, CProjectFileProperties::FromDocument(m_Doc));
    if (dialog.ShowModal() == wxID_OK) {
        dialog.GetProperties().ApplyTo(m_Doc);
        OnDocumentChanged();
    }
}

bool CMainFrame::ShowTopic(const std::string& key)
{
    const CHelpTopic* topic = m_Doc.Environment().HelpTopics().FindTopic(key);
    return topic && m_pHelpViewer->DisplayTopic(topic->m_strPath);
}

CCustomizeDlg* CMainFrame::CreateCustomizeDlg()
{
    CCustomizeDlg::SHooks hooks;
    hooks.m_ShortcutsChanged = [this] { OnShortcutsChanged(); };
    hooks.m_ApplyThemes = [this] { ApplyThemes(); };
    hooks.m_ToolbarChanged = [this](size_t index) { RebuildToolbar(index); };
    hooks.m_ToolbarShowing = [this](size_t index) { GetToolbar(index); };
    hooks.m_OptionsChanged = [this] { OnCommandBarOptionsChanged(); };
    hooks.m_PlaceAt = [this](wxPoint screenPoint) { return ToolbarPlaceAt(screenPoint); };
    // The frame may be gone by the time its children are.
    hooks.m_Ended = [this] {
        if (g_pMainFrame == this)
            LeaveCustomizeMode();
    };
    auto* dialog =
        new CCustomizeDlg(this, m_Aui, m_Commands, m_Shortcuts, m_ToolbarLayout,
                          m_CommandBarOptions, m_Doc.Environment().Preferences(), std::move(hooks));
    EnterCustomizeMode(dialog);
    return dialog;
}

void CMainFrame::EnterCustomizeMode(CCustomizeDlg* dialog)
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
    if (wxMenuBar* bar = GetMenuBar()) {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            bar->EnableTop(i, false);
    }
}

void CMainFrame::LeaveCustomizeMode()
{
    if (!m_pCustomizing)
        return;
    m_pCustomizing = nullptr;
    for (wxWeakRef<wxWindow>& window : m_aShutForCustomize) {
        if (window)
            window->Enable();
    }
    m_aShutForCustomize.clear();
    if (wxMenuBar* bar = GetMenuBar()) {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            bar->EnableTop(i, true);
    }
}

void CMainFrame::OnCommandBarOptionsChanged()
{
    for (size_t i = 0; i < m_ToolbarLayout.GetCount(); ++i)
        RebuildToolbar(i);
    m_CommandBarOptions.Save();
}

void CMainFrame::ShowCustomize()
{
    CCustomizeDlg* dialog = CreateCustomizeDlg();
    dialog->ShowModal();
    dialog->Destroy();
}

void CMainFrame::OnShortcutsChanged()
{
    CFrameShortcuts::Apply(*this, m_Commands, m_Shortcuts);
    m_Shortcuts.SaveToProfile();
    // The screen tips name the keys.
    if (m_CommandBarOptions.m_bShowScreenTips && m_CommandBarOptions.m_bShowShortcutsInTips) {
        for (size_t i = 0; i < m_ToolbarLayout.GetCount(); ++i)
            RebuildToolbar(i);
    }
    if (IDesignView* view = m_Doc.GetDesignView())
        view->OnShortcutsChanged();
}

void CMainFrame::ApplyThemes()
{
    CFrameThemeArt::Apply(m_Aui, m_Doc.Environment().Preferences().m_nGUIPaintTheme,
                          m_Doc.Environment().Preferences().m_nDockingPaneTheme);
}

void CMainFrame::OnQuickScriptsDropDown(wxAuiToolBarEvent& event)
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

void CMainFrame::OnFileNew()
{
    if (!SaveModified() || !m_Doc.OnNewDocument())
        return;
    OnDocumentChanged();
    CNewProjectWithWizard::Run(m_Doc, NewProjectWizard(), this);
    OnDocumentChanged();
}

void CMainFrame::SetPublishWizard(PublishWizard wizard)
{
    m_PublishWizard = std::move(wizard);
}

void CMainFrame::OnPublishBuild()
{
    // A script that does not compile is shown in its tab, and nothing is built.
    if (IDesignView* view = m_Doc.GetDesignView(); view && !view->SyntaxCheckAllScripts())
        return;
    if (m_Doc.Environment().Preferences().m_bBuildWithWizard && m_PublishWizard) {
        CPublishWizardBuild::Run(m_Doc, m_PublishWizard);
        OnDocumentChanged();
        // A close asked for during the wizard's build waited for the wizard to end.
        if (m_bCloseAfterBuild)
            Close();
        return;
    }
    BuildInteractive();
}

void CMainFrame::BuildInteractive()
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
        !CSigningPasswordPrompt::Ask(this, password.get()))
        return;
    if (!IsPaneShown(MainFramePane::kOutput))
        ShowPane(MainFramePane::kOutput, true);
    // The build reads the document on another thread, and what it puts back is no edit to undo.
    m_Doc.TakeDeferredCheckpoint();
    m_Doc.SetBuildRunning(true);
    m_bBuildRunning = true;
    SetPanesEnabled(false);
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
        [this](const std::string& line) { AppendOutputLine(LogLineToWx(line)); },
        [this, builder, buildData](int result) {
            m_BuildJob.Wait();
            builder->ApplyBuildResults(*buildData);
            OnBuildFinished(result);
        });
}

void CMainFrame::BeginWizardBuild(std::function<void()> stop)
{
    m_StopWizardBuild = std::move(stop);
    m_bBuildRunning = true;
    SetPanesEnabled(false);
}

void CMainFrame::EndWizardBuild()
{
    m_StopWizardBuild = {};
    m_bBuildRunning = false;
    SetPanesEnabled(true);
}

void CMainFrame::OnBuildFinished(int)
{
    // The worker has posted its last event; joining it now waits for its return only.
    m_BuildJob.Wait();
    m_Doc.SetBuildRunning(false);
    m_bBuildRunning = false;
    SetPanesEnabled(true);
    if (m_bCloseAfterBuild)
        Close();
}

int CMainFrame::RunDocumentJob(const std::function<int()>& work)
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

void CMainFrame::CallAfterDocumentJob(std::function<void()> call)
{
    if (m_bDocumentJobRunning)
        m_aAfterDocumentJob.push_back(std::move(call));
    else
        call();
}

void CMainFrame::SetPanesEnabled(bool enable)
{
    for (int paneId : {MainFramePane::kClientScreens, MainFramePane::kServerScreens,
                       MainFramePane::kScreenPreview}) {
        if (wxWindow* window = GetPaneWindow(paneId))
            window->Enable(enable);
    }
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // A document job is waited for on this frame's call stack; it ends on its own.
    if (m_bDocumentJobRunning && event.CanVeto()) {
        event.Veto();
        return;
    }
    if (m_bBuildRunning) {
        if (!event.CanVeto())
            return; // the destructor joins the build
        if (Notifier().Ask("Confirm", "A build is running. Stop the build and close Ravolin?",
                           NotifyAnswer::No) == NotifyAnswer::Yes) {
            // The build stops at its next check of its flag; the frame closes once it has ended.
            StopBuild();
            m_bCloseAfterBuild = true;
        }
        event.Veto();
        return;
    }
    SaveState();
    if (event.CanVeto() && !SaveModified()) {
        event.Veto();
        return;
    }
    // After the close is confirmed: the previews of this process go.
    std::string refusal;
    if (!CPreviewFolder::Purge(m_Doc.Environment().Preferences().m_strTempFilesFolder, &refusal))
        wxLogDebug("%s", refusal);
    m_AutosaveTimer.Stop();
    Destroy();
}
