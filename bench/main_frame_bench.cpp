/*
 * Opens the sample project in a real main frame and provides the surroundings that window
 * benchmarks need. RunWindowBench prepares the environment, the window manager and wxWidgets, then
 * calls rows with an event loop active. Within rows, OpenSample and Close bracket the use of one
 * frame.
 */
#include "bench/main_frame_bench.h"

#include "app/gui_session_services.h"
#include "foundation/app_context.h"
#include "foundation/display_presence.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/test_window_manager.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/project/test_design_doc.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

namespace fs = std::filesystem;

bool SMainFrameBench::OpenSample(const fs::path& copy)
{
    // Works on a copy, leaving the sample itself untouched. Files already present at the target
    // make fs::copy throw.
    fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", copy, fs::copy_options::recursive);
    doc = std::make_unique<CTestDesignDoc>();
    if (!doc->OnOpenDocument((copy / "Sample Product.rv2").string()))
        return false;
    frame = new CMainFrame(*doc, commands);
    host.SetFrame(frame);
    frame->SetSize(1200, 900);
    frame->Show();
    // As the program does once its project is open: the view makes its tabs.
    frame->DocumentLife().OnDocumentChanged();
    return UiTest::WaitFor([this] { return frame->IsShownOnScreen(); }, std::chrono::seconds(60));
}

void SMainFrameBench::Close()
{
    // The frame is still null when the document could not be opened.
    if (!frame)
        return;
    doc->SetModifiedFlag(false);
    frame->Destroy();
    frame = nullptr;
    // Destroy only schedules a top-level window for deletion, so the queued events run while the
    // document and host still exist.
    UiTest::WaitForQueuedEvents();
}

int RunWindowBench(int argc, char** argv, const char* name, const std::function<int()>& rows)
{
    benchmark::Initialize(&argc, argv);
    if (!HasDisplay()) {
        std::printf("%s: no display; skipped (run it under xvfb-run -a)\n", name);
        return 0;
    }
    const CScratchFolder root("bench-ui-home");
    // Set before wxWidgets starts, because its toolkit reads these variables at startup. The final
    // 0 below keeps a GSETTINGS_BACKEND that is already set.
    setenv("HOME", root.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root.Path() / "config").c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 0);
    CTestWindowManager windowManager;
    windowManager.Start(root.Path());
    AppContext().SetSettingsFolder(CAppContext::DefaultSettingsFolder());
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    const CGuiSessionServices services;
    wxApp::SetInstance(new wxApp);
    // wxWidgets sees only the program name, not the remaining arguments.
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 1;
    // Otherwise deleting the last frame would ask the application to exit between rows.
    wxTheApp->SetExitOnFrameDelete(false);
    int result = 0;
    {
        // The inner scope ends the loop's activation before wxWidgets is shut down.
        wxGUIEventLoop loop;
        wxEventLoopActivator activator(&loop);
        result = rows();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
