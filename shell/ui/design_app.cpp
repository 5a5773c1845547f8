#include "shell/ui/design_app.h"

#include "foundation/app_context.h"
#include "foundation/clipboard.h"
#include "foundation/create_folder_tree.h"
#include "foundation/notifier.h"
#include "foundation/ui/first_paint_report.h"
#include "foundation/ui/focus_ring.h"
#include "foundation/ui/font_list_warm_up.h"
#include "foundation/ui/pango_font_refresh.h"
#include "foundation/ui/single_line_box_paste.h"
#include "foundation/ui/svg_library_warm_up.h"
#include "foundation/ui/tool_tip_close.h"
#include "foundation/ui/withdrawn_frame_extents.h"
#include "foundation/ui/toolkit_assertion_log.h"
#include "foundation/ui/wx_clipboard.h"
#include "foundation/ui/wx_notifier.h"
#include "foundation/xml_file_preload.h"
#include "project/design_doc.h"
#include "project/screen_lists_ahead.h"
#include "screens/preview_folder.h"
#include "foundation/main_frame_command_table.h"
#include "shell/project_open_rule.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/project_drop_target.h"
#include "shell/ui/start_sequence.h"
#include "shell/ui/wx_design_doc_host.h"

#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>
#include <wx/image.h>

namespace {

std::string FullPath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

} // namespace

CDesignApp::CDesignApp(const CAppCommandLine& commandLine, FrameSetup frameSetup)
    : m_CommandLine(commandLine), m_FrameSetup(std::move(frameSetup))
{
}

CDesignApp::~CDesignApp() = default;

// The windows draw with cairo, never with OpenGL, yet GDK opens the GL driver when it opens the
// display (to pick visuals suited to GL): libGL, the driver and, with mesa, LLVM, about a sixth of
// a start. GDK leaves GL out when GDK_GL says "disable"; it reads that once, while the toolkit
// starts, so the setting is taken back at once and programs started later do not inherit it. A
// value the user set is left alone.
//
// A project named on the command line is read and parsed meanwhile, on a thread of its own, which
// then reads its screen lists for the open (unless the program began that before); another thread
// loads the SVG library that the first paint's icons need. A descriptor for the report of the first
// paint is taken from the environment first, while no other thread reads it (the project's reading
// does not).
bool CDesignApp::Initialize(int& argc, wxChar** argv)
{
    m_nFirstPaintFd = CFirstPaintReport::TakeFromEnvironment();
    if (m_CommandLine.m_bProjectGiven && !CXmlFilePreload::IsActive())
        m_pPreload = std::make_unique<CXmlFilePreload>(FullPath(m_CommandLine.m_strProjectPath),
                                                        &CScreenListsAhead::Read);
    m_pSvgWarmUp = std::make_unique<CSvgLibraryWarmUp>();
    CFontListWarmUp::Start();
    constexpr const char* kGdkGl = "GDK_GL";
    const bool userSet = std::getenv(kGdkGl) != nullptr;
    if (!userSet)
        setenv(kGdkGl, "disable", 1);
    const bool started = wxApp::Initialize(argc, argv);
    if (!userSet)
        unsetenv(kGdkGl);
    return started;
}

bool CDesignApp::OnInit()
{
    SetAppName("Ravolin");
    SetVendorName("Quillmere");
    wxInitAllImageHandlers();
    InstallPangoFontRefresh();
    CFocusRing::ShowOnControls();
    CSingleLineBoxPaste::Install();
    CToolTipClose::BeforeModalDialogs();
    CWithdrawnFrameExtents::Ignore();
    CreateFolderTree(AppContext().GetSettingsFolder());
    m_pNotifier = std::make_unique<CWxNotifier>();
    SetNotifier(m_pNotifier.get());
    m_pHost = std::make_unique<CWxDesignDocHost>();
    SetDesignDocHost(m_pHost.get());
    m_pCommands = std::make_unique<CMainFrameCommandTable>();
    m_pEnvironment = std::make_unique<CDesignEnvironment>();
    m_pDoc = std::make_unique<CDesignDoc>(*m_pEnvironment);
    // Sessions that were killed left their previews behind.
    CPreviewFolder::RemoveStale(m_pDoc->Environment().Preferences().m_strTempFilesFolder);
    m_pFrame = new CMainFrame(*m_pDoc, *m_pCommands);
    m_FrameLife = m_pFrame->GetLifeToken();
    m_pHost->SetFrame(m_pFrame);
    // The session manager speaks to the application; the frame keeps the project.
    const auto toFrame = [this](wxCloseEvent& event) {
        if (CMainFrame* frame = GetMainFrame())
            frame->GetEventHandler()->ProcessEvent(event);
    };
    Bind(wxEVT_QUERY_END_SESSION, toFrame);
    Bind(wxEVT_END_SESSION, toFrame);
    if (m_FrameSetup)
        m_FrameSetup(*m_pFrame);
    m_pNotifier->SetOwner(m_pFrame);
    m_pClipboard = std::make_unique<CWxClipboard>();
    SetClipboard(m_pClipboard.get());
    OpenNamedProject();
    m_pPreload.reset();
    m_pFrame->DocumentLife().OnDocumentChanged();
    m_pFrame->RestoreWindowPlacement();
    m_pFrame->SetDropTarget(new CProjectDropTarget(m_pFrame->DocumentLife()));
    CStartSequence::CallWhenMapped(*m_pFrame, [this] { RunStartSequence(); });
    m_pFrame->Show();
    if (m_nFirstPaintFd)
        CFirstPaintReport::Install(*m_pFrame, *m_nFirstPaintFd);
    SetTopWindow(m_pFrame);
    return true;
}

// A project named on the command line opens as File > Open would open it. A version-1.0 file is
// imported once the main frame is shown, through the frame's open (its dialog over the frame). A
// project that cannot be read has been reported, naming it and why; the program then starts as
// without one.
void CDesignApp::OpenNamedProject()
{
    const std::string named = m_CommandLine.m_bProjectGiven ? FullPath(m_CommandLine.m_strProjectPath) : "";
    if (!named.empty() && ProjectOpenKindOf(named) != EProjectOpenKind::kProject)
        m_strImportAtStart = named;
    else if (!named.empty())
        m_bProjectOpened = m_pDoc->OpenNamedDocument(named);
    if (!m_bProjectOpened)
        m_pDoc->OnNewDocument();
}

void CDesignApp::RunStartSequence()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    if (!m_strImportAtStart.empty() && !frame->DocumentLife().IsSessionEnding())
        m_bProjectOpened = frame->DocumentLife().OpenProject(m_strImportAtStart);
    CStartSequence::Run(*frame, *m_pDoc, *m_pCommands, m_bProjectOpened);
}

CMainFrame* CDesignApp::GetMainFrame() const
{
    return m_FrameLife.expired() ? nullptr : m_pFrame;
}

void CDesignApp::ReleaseSeams()
{
    SetNotifier(nullptr);
    SetClipboard(nullptr);
    SetDesignDocHost(nullptr);
    m_pFrame = nullptr;
    m_pDoc.reset();
    m_pEnvironment.reset();
}

bool CDesignApp::OnExceptionInMainLoop()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        // The command that ran out of memory has ended (what it held is freed by now); the
        // program and the open project go on.
        Notifier().Show("Error", "Out of memory while carrying out the last command; it was not completed.");
        return true;
    } catch (...) {
        return wxApp::OnExceptionInMainLoop();
    }
}

int CDesignApp::OnExit()
{
    ReleaseSeams();
    return wxApp::OnExit();
}

int RunDesignEnvironment(const CAppCommandLine& commandLine, int argc, char** argv,
                         CDesignApp::FrameSetup frameSetup)
{
    // A toolkit assertion is logged and the session goes on: its message box could end the
    // program with the project unsaved.
    InstallToolkitAssertionLog(CAppContext::DefaultStateFolder());
    // wx takes ownership of the application object and deletes it when the loop ends.
    wxApp::SetInstance(new CDesignApp(commandLine, std::move(frameSetup)));
    // Our own switches were read already; the toolkit sees the program name only.
    int wxArgc = argc > 0 ? 1 : 0;
    return wxEntry(wxArgc, argv);
}
