#include "shell/ui/frame_panes.h"

#include "foundation/app_context.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/log_edit.h"
#include "foundation/ui/main_frame_pane_factory.h"
#include "project/design_doc.h"
#include "shell/ui/hh_ctrl.h"
#include "shell/ui/screens_notebook.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/sysopt.h>

using namespace MainFrameCommand;

namespace {

constexpr const char* kLayoutSection = "DockingPaneLayouts";
constexpr const char* kLayoutKey = "NormalLayout";
// Which of the screens tabs are open, beside the layout (the layout knows only their pane).
constexpr const char* kLayoutTabsKey = "NormalLayoutTabs";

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

} // namespace

CFramePanes::CFramePanes(wxFrame& frame, wxAuiManager& aui, CDesignDoc& doc) : m_Frame(frame), m_Aui(aui), m_Doc(doc)
{
}

CFramePanes::~CFramePanes() = default;

wxWindow* CFramePanes::NewStandIn(wxWindow* parent)
{
    auto* window = new wxWindow;
    window->Hide();
    window->Create(parent, wxID_ANY);
    return window;
}

void CFramePanes::ReplaceStandIn(wxAuiPaneInfo& pane, wxWindow* window)
{
    wxWindow* standIn = pane.window;
    if (!pane.IsShown())
        window->Hide();
    window->MoveAfterInTabOrder(standIn);
    pane.Window(window);
    standIn->Destroy();
}

void CFramePanes::Create(IFrameServices& frameServices)
{
    auto add = [&](int id, wxWindow* window, wxAuiPaneInfo info) {
        const SPaneInfo* pane = FindPane(id);
        window->SetName(pane->m_pszCaption);
        m_Aui.AddPane(window, info.Name(pane->m_pszName).Caption(pane->m_pszCaption).BestSize(200, 120)
                                  .MinSize(120, 80));
    };
    const CMainFramePaneFactory::SContext context{m_Doc, frameServices};
    m_pScreens = std::make_unique<CScreensNotebook>(m_Aui, &m_Frame, context);
    add(MainFramePane::kScreenPreview,
        CMainFramePaneFactory::Create(MainFramePane::kScreenPreview, &m_Frame, context, "Screen Preview"),
        wxAuiPaneInfo().Right().Layer(1).Row(0).Position(1).BestSize(260, 160));
    add(MainFramePane::kOutput, NewStandIn(&m_Frame), wxAuiPaneInfo().Bottom().BestSize(400, 160).Hide());
    // A missing book is told at start, whether or not the pane is ever shown.
    m_HelpBookFolder = CHHCtrl::FindBookFolder(m_Doc.Environment().Folders().m_strHelpFile);
    // The pages the screen previews show read local files through the same file system as the
    // help pages: one type table for every HTML window, the Help pane built or not.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    add(MainFramePane::kHelp, NewStandIn(&m_Frame), wxAuiPaneInfo().Left().BestSize(260, 300).Hide());
    // The script view's place until the script editing windows exist.
    auto* centre = CMainFramePaneFactory::Create(0, &m_Frame, context, "Scripts");
    m_Aui.AddPane(centre, wxAuiPaneInfo().Name("ScriptView").CenterPane());
}

void CFramePanes::InstallToggles(CMainFrameCommandTable& commands)
{
    for (const SPaneInfo& pane : kPanes) {
        const int paneId = pane.m_nId;
        commands.Install(pane.m_nToggle, [this, paneId] { TogglePane(paneId); });
    }
}

std::optional<bool> CFramePanes::IsToggleChecked(int command) const
{
    for (const SPaneInfo& pane : kPanes) {
        if (pane.m_nToggle == command)
            return IsPaneShown(pane.m_nId);
    }
    return std::nullopt;
}

CLogEdit& CFramePanes::OutputPane()
{
    if (m_pOutput)
        return *m_pOutput;
    m_pOutput = new CLogEdit(&m_Frame, MainFramePane::kOutput, wxSize(200, 120));
    PutInPane(MainFramePane::kOutput, m_pOutput);
    return *m_pOutput;
}

CHHCtrl& CFramePanes::HelpPane()
{
    if (m_pHelp)
        return *m_pHelp;
    m_pHelp = new CHHCtrl(&m_Frame);
    // Its home page is shown when the pane first is (ShowPane, FinishLayout).
    if (m_HelpBookFolder) {
        m_pHelp->SetBookFolder(*m_HelpBookFolder);
        m_pHelp->SetHomeAddress("/Introduction/Introduction.htm");
    }
    PutInPane(MainFramePane::kHelp, m_pHelp);
    return *m_pHelp;
}

void CFramePanes::BuildPane(int paneId)
{
    if (paneId == MainFramePane::kOutput)
        OutputPane();
    else if (paneId == MainFramePane::kHelp)
        HelpPane();
}

void CFramePanes::PutInPane(int paneId, wxWindow* window)
{
    const SPaneInfo* pane = FindPane(paneId);
    window->SetName(pane->m_pszCaption);
    ReplaceStandIn(m_Aui.GetPane(pane->m_pszName), window);
}

void CFramePanes::LoadLayout()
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
}

void CFramePanes::FinishLayout()
{
    if (IsPaneShown(MainFramePane::kHelp))
        HelpPane().GoHome();
    m_Aui.Update();
}

void CFramePanes::SaveLayout() const
{
    std::string layout;
    WxToAnsi(m_Aui.SavePerspective(), &layout);
    AppContext().WriteProfileStrings(kLayoutSection, {{kLayoutKey, layout}, {kLayoutTabsKey, m_pScreens->SaveTabs()}});
}

wxWindow* CFramePanes::GetPaneWindow(int paneId)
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

bool CFramePanes::IsPaneShown(int paneId) const
{
    if (ScreensTabOf(paneId) >= 0)
        return m_pScreens->IsShown(ScreensTabOf(paneId));
    const SPaneInfo* pane = FindPane(paneId);
    if (!pane)
        return false;
    wxAuiPaneInfo& info = m_Aui.GetPane(pane->m_pszName);
    return info.IsOk() && info.IsShown();
}

void CFramePanes::ShowPane(int paneId, bool show)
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

void CFramePanes::TogglePane(int paneId)
{
    ShowPane(paneId, !IsPaneShown(paneId));
}

void CFramePanes::SetScreenPanesEnabled(bool enable)
{
    for (int paneId : {MainFramePane::kClientScreens, MainFramePane::kServerScreens,
                       MainFramePane::kScreenPreview}) {
        if (wxWindow* window = GetPaneWindow(paneId))
            window->Enable(enable);
    }
}

void CFramePanes::AppendOutputLine(const wxString& line)
{
    OutputPane().AppendLine(line);
}

wxString CFramePanes::GetOutputText() const
{
    // Nothing was written before the pane was built.
    return m_pOutput ? m_pOutput->GetValue() : wxString();
}

void CFramePanes::ShowActionHelpInPane(const std::string& action)
{
    if (!IsPaneShown(MainFramePane::kHelp))
        return;
    const std::string page = m_Doc.Environment().HelpTopics().GetActionHelpUrl(action, m_Doc.Environment().ActionTemplates());
    if (!page.empty())
        HelpPane().NavigateChm(page);
}
