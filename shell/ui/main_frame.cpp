/*
 * Puts the main window together from its controllers and wires the command table to them. The
 * constructor makes the services, bars and panes, installs the handlers, starts the document life
 * and then loads the layout; the destructor takes the parts down in an order of its own. A
 * command's handler either calls the controller that does the work or opens one of the frame's own
 * dialogs. SaveState writes the placement to the profile and RestoreWindowPlacement reads it back;
 * the constructor does not call the latter itself.
 */
#include "shell/ui/main_frame.h"

#include "foundation/app_context.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/process_launcher.h"
#include "foundation/ui/first_show_size.h"
#include "foundation/window_placement.h"
#include "project/design_doc.h"
#include "shell/project_file_properties.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/file_tool_dlg.h"
#include "shell/ui/help_book_viewer.h"
#include "shell/ui/main_frame_focus_marks.h"
#include "shell/ui/main_frame_services.h"
#include "shell/ui/project_file_properties_dlg.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>
#include <wx/display.h>
#include <wx/statusbr.h>

using namespace MainFrameCommand;

namespace {

constexpr const char* kFramePlacementSection = "Settings";
constexpr const char* kFramePlacementKey = "Window Position";

} // namespace

// The callbacks capture the frame and look up its members only when they run. They must not run
// while the members are being constructed: m_Life comes after m_Builds, and m_pFirstPaint is null
// until the constructor's body makes it.
CMainFrame::CMainFrame(CDesignDoc& doc, CMainFrameCommandTable& commands)
    : wxFrame(nullptr, wxID_ANY, "Ravolin", wxDefaultPosition, wxSize(800, 600)), m_Doc(doc), m_Commands(commands),
      m_Panes(*this, m_Aui, doc),
      m_Builds(*this, m_Panes, doc, commands, [this] { m_Life.OnDocumentChanged(); }),
      m_Life(*this, doc, m_Builds,
             {[this](std::function<void()> call) { CallAfterFirstPaint(std::move(call)); }, [this] { SaveState(); }}),
      m_UpdateCheck(*this, doc), m_Bars(*this, m_Aui, commands, m_Builds, doc, m_Panes, m_Life.GetRecentFiles())
{
    m_pServices = new CMainFrameServices(*this);
    // The frame owns its client object from here and deletes it in its base class destructor, so
    // the destructor below never deletes m_pServices.
    SetClientObject(m_pServices);
    m_pHelpViewer = std::make_unique<CHelpBookViewer>(this, m_Doc.Environment().Folders().m_strHelpFile);
    m_Aui.SetManagedWindow(this);
    m_pFirstPaint = std::make_unique<CFirstPaintQueue>(m_Aui, *this);
    m_pPaintBesidePanes = std::make_unique<CPaintBesideChildren>(*this);
    CreateStatusBar(1);
    SetStatusText(CDesignDoc::kIdleStatusText);
    m_Bars.CreateMenus();
    m_Bars.CreateToolbars();
    m_Panes.Create(*m_pServices);
    // Install turns off keyboard focus for the toolbars the manager holds at that moment, so it
    // follows the making of the toolbars and panes.
    CMainFrameFocusMarks::Install(m_Aui);
    InstallOwnHandlers();
    m_Bars.BindCommands();
    m_Life.Start();
    LoadLayout();
    m_Bars.ApplyShortcuts();
    m_Bars.ApplyThemes();
    m_Life.UpdateTitle();
}

CMainFrame::~CMainFrame()
{
    m_pLife.reset();
    m_Bars.LeaveCustomizeMode();
    // The help window is the frame's child: it goes with its controller, before the children.
    m_pHelpViewer.reset();
    m_Bars.ReleaseQuickScripts();
    // Both helpers were made on the frame, and the first on the pane manager too, so they go while
    // both still work.
    m_pFirstPaint.reset();
    m_pPaintBesidePanes.reset();
    // The manager has pushed itself onto the frame as an event handler and must be taken off
    // before the frame is destroyed. After this wxAuiManager::GetManager finds none for the frame,
    // which the focus marks' handler checks for.
    m_Aui.UnInit();
    // Comes last, so the steps above can still reach the frame through the services. The members
    // and child windows are destroyed after this body and get the answers given without a frame.
    m_pServices->FrameGoing();
}

bool CMainFrame::Show(bool show)
{
    if (show)
        CFirstShowSize::Apply(*this);
    return wxFrame::Show(show);
}

IFrameServices& CMainFrame::Services() { return *m_pServices; }

wxVisualAttributes CMainFrame::GetDefaultAttributes() const
{
    // The base class is named on purpose: an unqualified call is virtual and would come straight
    // back here.
    return m_DefaultAttributes.Get([this] { return wxFrame::GetDefaultAttributes(); });
}

void CMainFrame::LoadLayout()
{
    m_Panes.LoadLayout();
    m_Bars.MakeShownToolbars();
    m_Panes.FinishLayout();
}

void CMainFrame::SaveState()
{
    m_Panes.SaveLayout();
    m_Bars.SaveLayout();
    CWindowPlacement placement;
    placement.m_bMaximized = IsMaximized();
    const wxRect rect = IsMaximized() || IsIconized() ? wxRect(GetPosition(), GetSize()) : GetRect();
    placement.m_Rect = {rect.x, rect.y, rect.width, rect.height};
    AppContext().WriteProfileString(kFramePlacementSection, kFramePlacementKey, CWindowPlacementRule::Format(placement));
}

void CMainFrame::RestoreWindowPlacement()
{
    std::vector<CPlacementRect> areas;
    const int primary = wxDisplay::GetFromPoint(wxPoint(0, 0));
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxRect area = wxDisplay(i).GetClientArea();
        CPlacementRect rect{area.x, area.y, area.width, area.height};
        // The display that holds the point (0, 0) goes to the front, since the default placement
        // below uses areas.front(). With displays 0 and 1 and the point on 1, the list becomes 1,
        // 0. When no display holds the point, primary is wxNOT_FOUND (-1), nothing matches and the
        // displays keep their own order.
        if (static_cast<int>(i) == primary)
            areas.insert(areas.begin(), rect);
        else
            areas.push_back(rect);
    }
    CWindowPlacement placement;
    // There are three outcomes: a placement that parses is fitted to the present displays, one
    // that does not gives way to the default on the first area, and with no display at all the
    // default size is put at 0, 0.
    const auto saved = CWindowPlacementRule::Parse(AppContext().GetProfileString(kFramePlacementSection, kFramePlacementKey, ""));
    if (saved)
        placement = CWindowPlacementRule::PullBackOnScreen(*saved, areas);
    else if (!areas.empty())
        placement.m_Rect = CWindowPlacementRule::DefaultPlacement(areas.front());
    else
        placement.m_Rect = {0, 0, CWindowPlacementRule::kDefaultWidth, CWindowPlacementRule::kDefaultHeight};
    const CPlacementRect& r = placement.m_Rect;
    // The rectangle is set for a maximized placement too, and before Maximize, so that the frame
    // has a normal size to return to when the user restores it.
    SetSize(r.x, r.y, r.width, r.height);
    if (placement.m_bMaximized)
        Maximize();
}

void CMainFrame::CallAfterFirstPaint(std::function<void()> call)
{
    // Needs the queue made in the constructor's body; before that the pointer is null.
    m_pFirstPaint->CallAfterFirstPaint(std::move(call));
}

// The handlers capture the frame itself, while the table belongs to the caller, so they are good
// only as long as the frame lives.
void CMainFrame::InstallOwnHandlers()
{
    m_Panes.InstallToggles(m_Commands);
    m_Commands.Install(kViewStatusBar, [this] {
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        // Showing or hiding the bar does not lay the frame out again; the size event does, so the
        // panes take up or give back the bar's strip.
        SendSizeEvent();
    });
    m_Commands.Install(kAppExit, [this] { Close(); });
    m_Commands.Install(kFileOpen, [this] { m_Life.OnFileOpen(); });
    m_Commands.Install(kFileSave, [this] { m_Life.OnFileSave(false); });
    m_Commands.Install(kFileSaveAs, [this] { m_Life.OnFileSave(true); });
    m_Commands.Install(kPublishBuild, [this] { m_Builds.OnPublishBuild(); });
    m_Commands.Install(kFileNew, [this] { m_Life.OnFileNew(); });
    m_Commands.Install(kCheckForUpdate, [this] { m_UpdateCheck.Run(true); });
    m_Commands.Install(kAbout, [this] { ShowAbout(); });
    m_Commands.Install(kFileProperties, [this] { ShowFileProperties(); });
    m_Commands.Install(kHelpContents, [this] { ShowTopic("CONTENTS"); });
    m_Commands.Install(kWhatsNew, [this] { ShowTopic("WHATS_NEW"); });
    m_Commands.Install(kUsersGuide, [this] { OpenUsersGuide(); });
    m_Commands.Install(kRunScriptEditor, [this] { RunScriptEditor(); });
    for (const auto& [command, mode] : {std::pair{kCalculateCrc, CFileToolValues::kCrc},
                                        std::pair{kCalculateMd5, CFileToolValues::kMd5},
                                        std::pair{kGetFileVersion, CFileToolValues::kVersion}}) {
        // The init-capture copies mode into the handler, which runs long after the loop has ended;
        // before C++20 a structured binding cannot be captured by its name alone. The MD5 command,
        // for one, opens the dialog with kMd5.
        m_Commands.Install(command, [this, mode = mode] {
            CFileToolDlg dialog(this, mode);
            dialog.ShowModal();
        });
    }
    for (int command : {kViewCustomize, kToolsCustomize})
        m_Commands.Install(command, [this] { m_Bars.ShowCustomize(); });
    // The toolbar's Quick Scripts button does nothing itself: its drop-down holds the list.
    m_Commands.Install(kQuickScriptsButton, [] {});
    m_Commands.Install(kViewPreviousScript, [this] { m_Doc.Scripts().SelectPreviousScriptTab(); });
    m_Commands.Install(kViewNextScript, [this] { m_Doc.Scripts().SelectNextScriptTab(); });
    InstallSheetHandlers();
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
        // Reached only after OK, so a cancelled sheet leaves the document alone and reports no
        // change.
        m_Life.OnDocumentChanged();
    }
}

bool CMainFrame::ShowTopic(const std::string& key)
{
    const CHelpTopic* topic = m_Doc.Environment().HelpTopics().FindTopic(key);
    return topic && m_pHelpViewer->DisplayTopic(topic->m_strPath);
}

bool CMainFrame::ShowActionHelp(const std::string& action)
{
    const CActionTemplate* definition = m_Doc.Environment().ActionTemplates().FindByName(action);
    if (!definition) {
        NotifyError("The action \"" + action + "\" does not have a help topic");
        return false;
    }
    if (definition->m_nOrigin == kActionOriginFile)
        return m_pHelpViewer->DisplayTopic(m_Doc.Environment().HelpTopics().GetActionHelpUrl(action, m_Doc.Environment().ActionTemplates()));
    // An action from neither a file nor a plug-in shows nothing and gives no message, yet the
    // result is true. A caller can therefore read true as "no error", not as "help is on the
    // screen".
    if (definition->m_nOrigin != kActionOriginPlugin)
        return true;
    const CActionPlugin* plugin = m_Doc.Environment().Plugins().FindByName(definition->m_strPluginName);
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
    m_pServices->OpenWithDesktop(guide, "Ravolin User's Guide");
}

void CMainFrame::RunScriptEditor()
{
    const std::filesystem::path editor = ResolvePathNoCase(ToNativePath(m_Doc.GetProgramFolder()), "QMScriptEditor");
    std::error_code ec;
    // The error_code form returns false instead of throwing when the path is missing or cannot be
    // examined, so each such case ends in the notice.
    if (!std::filesystem::is_regular_file(editor, ec)) {
        NotifyNotice("The QMScriptEditor application is not installed correctly.");
        return;
    }
    CProcessLauncher().Launch(editor.string(), "", "", false, CProcessLauncher::kShowNormal, nullptr);
}
