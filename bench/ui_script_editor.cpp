// The script editor at real sizes, in the main frame's script view under the test window
// manager: pastes from 100 KB to 10 MB into a script tab, a typed character and Ctrl+End at the
// end of a 10 MB script, a save with five open editors, the idle frame with 10 MB on the
// clipboard, and the Screen Properties sheet opening at 200, 2,000 and 20,000 screens. The text
// is the program's own source files one after another (long comments, strings, mixed brackets).
// Each goal is printed after the run with "met" or "NOT met". Needs a display:
// `xvfb-run -a out/release/bench/bench_ui_script_editor`; without one it is skipped.
#include "app/gui_session_services.h"
#include "bench/realistic_project.h"
#include "designer/ui/screen_props_launcher.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "foundation/app_context.h"
#include "foundation/display_presence.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/wx_clipboard.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "screens/vyx_screen_base.h"
#include "scripting/ui/design_view.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "shell/main_frame_command_ids.h"
#include "shell/main_frame_command_table.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/test_window_manager.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/uiaction.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int64_t kKB = 1000;
constexpr int64_t kMB = 1000 * kKB;

// The program's sources, each converted to Windows-1252 (a file with a character the code page
// lacks is left out), one after another until the size, cut at a line end.
std::string RealText(size_t bytes)
{
    static std::string all = [] {
        std::vector<fs::path> files;
        for (const char* folder : {"scripting", "shell", "designer", "project", "foundation", "builder", "screens",
                                   "settings", "import_v1", "platform", "tests"}) {
            for (const auto& entry : fs::recursive_directory_iterator(fs::path(RV_SOURCE_DIR) / folder)) {
                const std::string extension = entry.path().extension().string();
                if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                    files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        std::string text;
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            std::string ansi;
            if (WxToAnsi(wxString::FromUTF8(content.str()), &ansi))
                text += ansi;
        }
        return text;
    }();
    std::string text;
    while (text.size() < bytes)
        text += all.substr(0, bytes - text.size());
    const size_t end = text.rfind('\n');
    if (end != std::string::npos && end + 1 < text.size())
        text.resize(end + 1);
    return text;
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The frame, its script view and the sample project, made once for the run.
struct SSession {
    CScratchFolder folder{"bench-script-editor"};
    CWxClipboard clipboard;
    ScopedService<IClipboard> clipboardScope{clipboard};
    CWxDesignDocHost host;
    ScopedService<IDesignDocHost> hostScope{host};
    CMainFrameCommandTable commands;
    std::unique_ptr<CDesignDoc> doc;
    CMainFrame* frame = nullptr;
    CDesignView* view = nullptr;
    std::string project;

    bool Open()
    {
        fs::copy(fs::path(RV_SOURCE_DIR) / "data/Samples/Sample Product", folder.Path() / "project",
                 fs::copy_options::recursive);
        project = (folder.Path() / "project" / "Sample Product.rv2").string();
        doc = std::make_unique<CDesignDoc>();
        if (!doc->OnOpenDocument(project))
            return false;
        frame = new CMainFrame(*doc, commands);
        frame->SetSize(1200, 900);
        frame->Show();
        // As the program does once its project is open: the view makes its tabs.
        frame->OnDocumentChanged();
        UiTest::WaitFor([this] { return frame->IsShownOnScreen(); }, std::chrono::seconds(10));
        UiTest::PumpEvents(std::chrono::milliseconds(300));
        view = dynamic_cast<CDesignView*>(doc->GetDesignView());
        return view && view->GetScriptTabCount() > 0;
    }

    bool Run(int command) { return commands.Run(command, frame->GetCommandState()); }

    CQMCodeEditorWnd* Editor(int tab)
    {
        view->SelectScriptTab(tab);
        CQMCodeEditorWnd* editor = view->GetEditor(tab);
        editor->SetFocus();
        return editor;
    }

    // What the window does before a person sees the result: pending calls, a paint, idle.
    static void Settle(wxWindow* window)
    {
        window->Refresh();
        window->Update();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
};

SSession* g_pSession = nullptr;
// Seconds per iteration of each row, for the goals.
std::map<std::string, double> g_Seconds;

void Note(benchmark::State& state, const std::string& row, double seconds)
{
    g_Seconds[row] = seconds;
    state.counters["ms"] = seconds * 1000;
}

void BM_PasteIntoScriptTab(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    const std::string text = RealText(size);
    g_pSession->clipboard.SetText(text, true);
    double total = 0;
    for (auto _ : state) {
        CQMCodeEditorWnd* editor = g_pSession->Editor(0);
        editor->SetScriptText("");
        SSession::Settle(editor);
        const Clock::time_point start = Clock::now();
        g_pSession->Run(kEditPaste);
        SSession::Settle(editor);
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
        if (g_pSession->view->GetScriptTabScript(0)->m_strScript.size() < text.size())
            state.SkipWithError("the paste did not reach the script");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    Note(state, "paste " + std::to_string(size / kKB) + " KB", total / static_cast<double>(state.iterations()));
}

// A 10 MB script, its caret at the end, shown.
CQMCodeEditorWnd* LargeScriptAtTheEnd()
{
    static const std::string text = RealText(10 * kMB);
    CQMCodeEditorWnd* editor = g_pSession->Editor(0);
    editor->SetScriptText(text);
    editor->DocumentEnd();
    SSession::Settle(editor);
    return editor;
}

void BM_TypedCharacterAtTheEndOf10MB(benchmark::State& state)
{
    CQMCodeEditorWnd* editor = LargeScriptAtTheEnd();
    UiTest::PumpEvents();
    wxUIActionSimulator simulator;
    double total = 0;
    for (auto _ : state) {
        const int length = editor->GetLength();
        const Clock::time_point start = Clock::now();
        simulator.Char('x');
        UiTest::WaitFor([&] { return editor->GetLength() > length; }, std::chrono::seconds(60));
        SSession::Settle(editor);
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    Note(state, "typed character 10 MB", total / static_cast<double>(state.iterations()));
}

void BM_CtrlEndIn10MB(benchmark::State& state)
{
    wxUIActionSimulator simulator;
    double total = 0;
    for (auto _ : state) {
        CQMCodeEditorWnd* editor = LargeScriptAtTheEnd();
        editor->DocumentStart();
        SSession::Settle(editor);
        UiTest::PumpEvents();
        const Clock::time_point start = Clock::now();
        simulator.Char(WXK_END, wxMOD_CONTROL);
        UiTest::WaitFor([&] { return editor->GetCurrentPos() == editor->GetLength(); }, std::chrono::seconds(60));
        SSession::Settle(editor);
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    Note(state, "Ctrl+End 10 MB", total / static_cast<double>(state.iterations()));
}

void BM_SaveWithFiveOpenEditors(benchmark::State& state)
{
    CDesignDoc& doc = *g_pSession->doc;
    while (doc.m_ClientData.m_aScripts.size() + doc.m_ServerData.m_aScripts.size() < 5) {
        auto script = std::make_unique<CQMEvent>();
        script->m_strName = "Script " + std::to_string(doc.m_ClientData.m_aScripts.size());
        doc.m_ClientData.m_aScripts.push_back(std::move(script));
    }
    g_pSession->frame->OnDocumentChanged();
    for (int tab = 0; tab < 5; ++tab)
        g_pSession->Editor(tab)->SetScriptText(RealText(static_cast<size_t>(200 * kKB * (tab + 1))));
    double total = 0;
    for (auto _ : state) {
        doc.SetModifiedFlag();
        const Clock::time_point start = Clock::now();
        g_pSession->Run(kFileSave);
        SSession::Settle(g_pSession->frame);
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    Note(state, "save 5 editors", total / static_cast<double>(state.iterations()));
}

// Process time per second of an idle, shown frame with 10 MB of text on the clipboard; the
// frame's menus and tools update as they do when a person moves the pointer over it.
void BM_IdleWith10MBOnTheClipboard(benchmark::State& state)
{
    g_pSession->clipboard.SetText(RealText(10 * kMB), true);
    g_pSession->view->SelectScriptTab(0);
    double share = 0;
    for (auto _ : state) {
        timespec cpuStart{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(2)) {
            g_pSession->frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            wxWakeUpIdle();
            UiTest::PumpEvents(std::chrono::milliseconds(100));
        }
        timespec cpuEnd{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
        const double cpu = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) +
                           static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9;
        share = cpu / Seconds(Clock::now() - start);
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    g_Seconds["idle CPU share"] = share;
    state.counters["cpu_%"] = share * 100;
    g_pSession->clipboard.SetText("", true);
}

// The Screen Properties sheet of a screen in a project of that many screens, from the command
// to the sheet on the screen.
void BM_OpenScreenProperties(benchmark::State& state)
{
    const auto screens = static_cast<int>(state.range(0));
    const fs::path path = g_pSession->folder.Path() / ("screens" + std::to_string(screens)) / "project.rv2";
    fs::create_directories(path.parent_path());
    if (!realistic_project::Generate(screens, path)) {
        state.SkipWithError("the project could not be made");
        return;
    }
    if (!g_pSession->frame->OpenProject(path.string())) {
        state.SkipWithError("the project could not be opened");
        return;
    }
    UiTest::PumpEvents(std::chrono::milliseconds(300));
    CDesignDoc& doc = *g_pSession->doc;
    CScreenListData& list = *doc.m_ClientData.m_aScreenLists.front();
    CVYXScreenBase& screen = *list.m_aScreens[list.m_aScreens.size() / 2];
    std::vector<std::string> names;
    for (const auto& each : list.m_aScreens)
        names.push_back(each->m_strName);
    Clock::time_point start;
    double shownAfter = 0;
    CScreenPropsLauncher::SetModalRunner([&](CScreenPropsPropertySheet& sheet) {
        sheet.Show();
        UiTest::WaitFor([&] { return sheet.IsShownOnScreen(); }, std::chrono::seconds(10));
        sheet.Update();
        shownAfter = Seconds(Clock::now() - start);
        return wxID_CANCEL;
    });
    double total = 0;
    for (auto _ : state) {
        CScreenPropsLauncher launcher;
        launcher.m_aScreenNames = names;
        start = Clock::now();
        launcher.Run(&screen, g_pSession->frame);
        state.SetIterationTime(shownAfter);
        total += shownAfter;
        UiTest::PumpEvents();
    }
    CScreenPropsLauncher::SetModalRunner({});
    Note(state, "Screen Properties " + std::to_string(screens), total / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_PasteIntoScriptTab)
    ->Arg(100 * kKB)->Arg(300 * kKB)->Arg(1 * kMB)->Arg(3 * kMB)->Arg(10 * kMB)
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedCharacterAtTheEndOf10MB)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlEndIn10MB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithFiveOpenEditors)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWith10MBOnTheClipboard)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScreenProperties)
    ->Arg(200)->Arg(2000)->Arg(20000)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void Goal(const std::string& what, double value, double limit, const char* unit)
{
    std::printf("%-58s %10.3f %-3s (goal <= %g): %s\n", what.c_str(), value, unit, limit,
                value <= limit ? "met" : "NOT met");
}

// A row's time per byte (or per screen) at the large end over the small end.
double Growth(const std::string& large, double largeSize, const std::string& small, double smallSize)
{
    return (g_Seconds[large] / largeSize) / (g_Seconds[small] / smallSize);
}

void PrintGoals()
{
    std::printf("\nGoals (a shared, busy machine makes single figures noisy):\n");
    auto has = [](const std::string& row) { return g_Seconds.count(row) != 0; };
    if (has("paste 10000 KB"))
        Goal("paste 10 MB", g_Seconds["paste 10000 KB"], 2, "s");
    if (has("typed character 10 MB"))
        Goal("typed character at the end of 10 MB", g_Seconds["typed character 10 MB"] * 1000, 16, "ms");
    if (has("paste 10000 KB") && has("paste 100 KB"))
        Goal("paste growth per byte 100 KB -> 10 MB", Growth("paste 10000 KB", 100, "paste 100 KB", 1), 1.2, "x");
    if (has("idle CPU share"))
        Goal("idle CPU with 10 MB on the clipboard", g_Seconds["idle CPU share"] * 100, 1, "%");
    if (has("Screen Properties 20000"))
        Goal("Screen Properties at 20,000 screens", g_Seconds["Screen Properties 20000"] * 1000, 150, "ms");
    if (has("Screen Properties 20000") && has("Screen Properties 2000"))
        Goal("Screen Properties growth 2,000 -> 20,000",
             g_Seconds["Screen Properties 20000"] / g_Seconds["Screen Properties 2000"], 1.2, "x");
    for (const char* row : {"Ctrl+End 10 MB", "save 5 editors"}) {
        if (has(row))
            std::printf("%-58s %10.3f ms (no goal)\n", row, g_Seconds[row] * 1000);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!HasDisplay()) {
        std::printf("bench_ui_script_editor: no display; skipped (run it under xvfb-run -a)\n");
        return 0;
    }
    const CScratchFolder root("bench-ui-home");
    setenv("HOME", root.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root.Path() / "config").c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 0);
    CTestWindowManager windowManager;
    windowManager.Start(root.Path());
    AppContext().SetSettingsFolder(CAppContext::DefaultSettingsFolder());
    AppContext().SetInstallFolder(RV_SOURCE_DIR "/data");
    const CGuiSessionServices services;
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 1;
    wxTheApp->SetExitOnFrameDelete(false);
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator activator(&loop);
        SSession session;
        g_pSession = &session;
        if (!session.Open()) {
            std::fprintf(stderr, "the sample project could not be opened in the main frame\n");
            return 1;
        }
        benchmark::RunSpecifiedBenchmarks();
        PrintGoals();
        session.doc->SetModifiedFlag(false);
        session.frame->Destroy();
        UiTest::PumpEvents();
        g_pSession = nullptr;
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
