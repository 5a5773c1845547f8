// The script editor at real sizes, in the main frame's script view under the test window
// manager: pastes from 100 KB to 10 MB into a script tab, a typed character and Ctrl+End at the
// end of a 10 MB script, a save with five open editors, the idle frame with 10 MB on the
// clipboard, the first key after a 10 MB paste against the keys after it, and the Screen
// Properties sheet opening at 200, 2,000 and 20,000 screens. The text
// is the program's own source files one after another (long comments, strings, mixed brackets).
// Each goal is printed after the run with "met" or "NOT met". Needs a display:
// `xvfb-run -a out/release/bench/bench_ui_script_editor`; without one it is skipped.
#include "bench_rounds.h"
#include "foundation/ui/no_frame_services.h"
#include "bench/main_frame_bench.h"
#include "bench/realistic_project.h"
#include "bench/running_program.h"
#include "designer/ui/screen_props_launcher.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "foundation/app_context.h"
#include "foundation/snapshot_undo.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "screens/vyx_screen_base.h"
#include "scripting/ui/design_view.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/main_frame.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtk/gtk.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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
            for (const auto& entry : fs::recursive_directory_iterator(fs::path(TestSourceDir()) / folder)) {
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

// Dispatches events until done() holds, as the program's own loop does: the toolkit's events as
// they come, idle work once none is waiting. Without the pauses of the tests' waiting (which
// would round every figure up to tens of milliseconds), and without running idle work over and
// over while waiting for the display (which the program never does).
void WaitTight(const std::function<bool()>& done)
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const Clock::time_point end = Clock::now() + std::chrono::seconds(60);
    while (!done() && Clock::now() < end)
        loop->DispatchTimeout(50);
}

// The state a person meets a moment after an open, reached without waiting a time: the frame
// painted, what its paint queued run (the undo bases start on workers then), and those written.
bool SettleAfterOpen(wxWindow* frame)
{
    const bool settled = UiTest::Repaint({frame}) && UiTest::WaitForQueuedEvents();
    CSnapshotUndo::WaitForDeferredWrites();
    return settled;
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The process's processor time so far, in seconds.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The frame, its script view and the sample project, made once for the run.
struct SSession : SMainFrameBench {
    CScratchFolder folder{"bench-script-editor"};
    CDesignView* view = nullptr;
    std::string project;

    bool Open()
    {
        project = (folder.Path() / "project" / "Sample Product.rv2").string();
        if (!OpenSample(folder.Path() / "project"))
            return false;
        const bool shown = UiTest::WaitFor([this] {
            view = dynamic_cast<CDesignView*>(doc->GetDesignView());
            return view && view->GetScriptTabCount() > 0;
        }, std::chrono::seconds(60));
        return shown && SettleAfterOpen(frame);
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

// Pastes the clipboard's text into an emptied first script tab at each iteration, timed from the
// command to the shown result, the events of the window handled as they come meanwhile; the
// seconds of all iterations. `bytes`: what the script must hold after it. The counter
// "longest_stall_ms" is the longest the window went without answering during a paste.
double TimePastes(benchmark::State& state, size_t bytes)
{
    double total = 0;
    double stall = 0;
    for (auto _ : state) {
        CQMCodeEditorWnd* editor = g_pSession->Editor(0);
        editor->SetScriptText("");
        SSession::Settle(editor);
        const Clock::time_point start = Clock::now();
        Clock::time_point answered = start;
        g_pSession->Run(kEditPaste);
        stall = std::max(stall, Seconds(Clock::now() - answered));
        WaitTight([&] {
            stall = std::max(stall, Seconds(Clock::now() - answered));
            answered = Clock::now();
            return g_pSession->view->GetScriptTabScript(0)->m_strScript.size() >= bytes;
        });
        SSession::Settle(editor);
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
        if (g_pSession->view->GetScriptTabScript(0)->m_strScript.size() != bytes)
            state.SkipWithError("the paste did not reach the script whole");
    }
    state.counters["longest_stall_ms"] = stall * 1000;
    return total;
}

// The text with CR LF line ends, as a script holds it.
size_t WithCrLf(const std::string& text)
{
    return text.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

void BM_PasteIntoScriptTab(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    const std::string text = RealText(size);
    g_pSession->clipboard.SetText(text, true);
    const double total = TimePastes(state, WithCrLf(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    Note(state, "paste " + std::to_string(size / kKB) + " KB", total / static_cast<double>(state.iterations()));
}

// The same text put there by another program (a bare X client, ui_clipboard_owner): UTF-8 on the
// clipboard, handed over through the display in pieces and converted at the paste.
void BM_PasteFromAnotherProgram(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    const std::string text = RealText(size);
    const fs::path file = g_pSession->folder.Path() / "clipboard.txt";
    std::ofstream(file, std::ios::binary) << AnsiToWx(text).utf8_string();
    CRunningProgram owner({TestBuildPath("clipboard_owner"), file.string()}, "owned");
    if (!owner.WaitForWord()) {
        state.SkipWithError("the clipboard's owner did not start");
        return;
    }
    // The notice that this program lost the clipboard is handled first, as it is before a key
    // a person presses afterwards; met inside the toolkit's wait for an answer, it would end the
    // wait before the answer.
    gdk_display_sync(gdk_display_get_default());
    UiTest::WaitForQueuedEvents();
    const double total = TimePastes(state, WithCrLf(text));
    Note(state, "paste foreign " + std::to_string(size / kKB) + " KB", total / static_cast<double>(state.iterations()));
    g_pSession->clipboard.SetText("", true);
}

// A script of that size, its caret at the end, shown.
CQMCodeEditorWnd* ScriptAtTheEnd(size_t size)
{
    const std::string text = RealText(size);
    CQMCodeEditorWnd* editor = g_pSession->Editor(0);
    editor->SetScriptText(text);
    editor->DocumentEnd();
    SSession::Settle(editor);
    return editor;
}

// Keys sent to the display through XTest on a connection of its own, as a keyboard sends them,
// without the key driver's wait for each key to reach the program (which would be most of a figure).
class CKeyboard {
public:
    // The display's key map is fetched here, not at the first key timed.
    CKeyboard() : m_pDisplay(XOpenDisplay(nullptr))
    {
        if (m_pDisplay)
            XKeysymToKeycode(m_pDisplay, XK_x);
    }
    ~CKeyboard()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    CKeyboard(const CKeyboard&) = delete;
    CKeyboard& operator=(const CKeyboard&) = delete;

    bool Press(KeySym keysym)
    {
        const KeyCode code = m_pDisplay ? XKeysymToKeycode(m_pDisplay, keysym) : 0;
        if (code == 0)
            return false;
        XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
        XFlush(m_pDisplay);
        return true;
    }

private:
    Display* m_pDisplay;
};

// One key typed into the editor, from the press to the paint that shows its character (the
// editor repaints what the key changed, as it does for a person typing), then what the key left
// for later (pending calls, idle updates) at a fast typist's pace, ten keys a second. The seconds
// to the paint; negative when the key could not be pressed or its character was not painted.
// *inserted: the seconds up to the character in the text (the key's way through the display
// included), the rest is drawing it.
double TypeOneKey(CQMCodeEditorWnd* editor, CKeyboard& keys, double* inserted = nullptr)
{
    const int length = editor->GetLength();
    bool shown = false;
    // Runs at the start of the editor's paint; the paint is over when the wait below looks again.
    const auto onPaint = [&](wxPaintEvent& event) {
        event.Skip();
        shown = shown || editor->GetLength() > length;
    };
    editor->Bind(wxEVT_PAINT, onPaint);
    const Clock::time_point start = Clock::now();
    double seconds = -1;
    if (keys.Press(XK_x)) {
        WaitTight([&] { return editor->GetLength() > length; });
        if (inserted)
            *inserted += Seconds(Clock::now() - start);
        WaitTight([&] { return shown; });
        if (shown)
            seconds = Seconds(Clock::now() - start);
    }
    editor->Unbind(wxEVT_PAINT, onPaint);
    WaitTight([&] { return Clock::now() - start >= std::chrono::milliseconds(100); });
    return seconds;
}

// The editor with the keyboard's focus, keys going through CKeyboard from now on.
bool FocusForKeys(CQMCodeEditorWnd* editor)
{
    return UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }, std::chrono::seconds(10));
}

// One typed character at the end of a script of that size. Keys come at a typist's pace: pressed
// back to back, each would wait for the toolkit's next frame, a sixtieth of a second after the
// last paint. The smallest size shows what the way of a key through the display costs by itself.
void BM_TypedCharacterAtTheEnd(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    CQMCodeEditorWnd* editor = ScriptAtTheEnd(size);
    FocusForKeys(editor);
    CKeyboard keys;
    double total = 0;
    double inserted = 0;
    std::vector<double> each;
    const double cpuStart = CpuSeconds();
    for (auto _ : state) {
        const double seconds = TypeOneKey(editor, keys, &inserted);
        if (seconds < 0) {
            state.SkipWithError("the key's character was not painted");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        each.push_back(seconds);
    }
    state.counters["in_text_ms"] = inserted * 1000 / static_cast<double>(state.iterations());
    // The first keys after the text was set pay once for the buffers' growth; the median shows a
    // key after them.
    std::sort(each.begin(), each.end());
    state.counters["median_ms"] = each.empty() ? 0 : each[each.size() / 2] * 1000;
    // The program's own work for a character, what follows the paint included; the rest of the
    // time it waits for the display.
    const double cpu = (CpuSeconds() - cpuStart) / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu * 1000;
    g_Seconds["typed character cpu " + std::to_string(size / kKB) + " KB"] = cpu;
    Note(state, "typed character " + std::to_string(size / kKB) + " KB", total / static_cast<double>(state.iterations()));
}

// The first key typed after a paste of that size into an emptied script, the window quiet after
// the paste, against the median of the keys typed after it: whatever the paste left for later
// (buffers to grow, whole-text work) would land on the first key.
void BM_FirstKeyAfterPaste(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    const std::string text = RealText(size);
    g_pSession->clipboard.SetText(text, true);
    CKeyboard keys;
    std::vector<double> first;
    std::vector<double> later;
    for (auto _ : state) {
        CQMCodeEditorWnd* editor = g_pSession->Editor(0);
        // The toolkit's first key after the focus came (its input method's start) is paid
        // before the paste: the row measures what the paste leaves.
        FocusForKeys(editor);
        TypeOneKey(editor, keys);
        editor->SetScriptText("");
        SSession::Settle(editor);
        g_pSession->Run(kEditPaste);
        WaitTight([&] { return g_pSession->view->GetScriptTabScript(0)->m_strScript.size() >= WithCrLf(text); });
        SSession::Settle(editor);
        UiTest::WaitForQueuedEvents();
        const double seconds = TypeOneKey(editor, keys);
        if (seconds < 0) {
            state.SkipWithError("the key's character was not painted");
            break;
        }
        first.push_back(seconds);
        state.SetIterationTime(seconds);
        for (int i = 0; i < 5; ++i)
            later.push_back(TypeOneKey(editor, keys));
    }
    g_pSession->clipboard.SetText("", true);
    std::sort(first.begin(), first.end());
    std::sort(later.begin(), later.end());
    const std::string row = std::to_string(size / kKB) + " KB";
    g_Seconds["first key after paste " + row] = first.empty() ? 0 : first[first.size() / 2];
    g_Seconds["later key after paste " + row] = later.empty() ? 0 : later[later.size() / 2];
    state.counters["first_ms"] = g_Seconds["first key after paste " + row] * 1000;
    state.counters["later_ms"] = g_Seconds["later key after paste " + row] * 1000;
}

void BM_CtrlEndIn10MB(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        CQMCodeEditorWnd* editor = ScriptAtTheEnd(10 * kMB);
        editor->DocumentStart();
        SSession::Settle(editor);
        UiTest::WaitForQueuedEvents();
        const Clock::time_point start = Clock::now();
        if (!UiTest::CKeyDriver::PressKey(WXK_END, wxMOD_CONTROL)) {
            state.SkipWithError("Ctrl+End did not reach the program");
            break;
        }
        WaitTight([&] { return editor->GetCurrentPos() == editor->GetLength(); });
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
    while (doc.ClientData().m_aScripts.size() + doc.ServerData().m_aScripts.size() < 5) {
        auto script = std::make_unique<CQMEvent>();
        script->m_strName = "Script " + std::to_string(doc.ClientData().m_aScripts.size());
        doc.ClientData().m_aScripts.push_back(std::move(script));
    }
    g_pSession->frame->DocumentLife().OnDocumentChanged();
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

// The share of a processor the program takes while the shown frame is left to its event loop
// for that long. Every 100 ms an event wakes the loop, after which the frame does what it does
// whenever it falls idle after an event (its tools update; its menus update when one opens).
double IdleShare(std::chrono::milliseconds duration)
{
    wxGUIEventLoop loop;
    wxTimer ping;
    ping.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxWakeUpIdle(); });
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    const double cpuStart = CpuSeconds();
    const Clock::time_point start = Clock::now();
    ping.Start(100);
    end.StartOnce(static_cast<int>(duration.count()));
    loop.Run();
    ping.Stop();
    return (CpuSeconds() - cpuStart) / Seconds(Clock::now() - start);
}

// Processor time per second of the idle frame with that much text on the clipboard (0: none, the
// loop's own cost).
void BM_IdleWithTextOnTheClipboard(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    g_pSession->clipboard.SetText(RealText(size), true);
    g_pSession->view->SelectScriptTab(0);
    // The first update after the display tells of the clipboard's new owner reads it; the idle
    // time after it counts.
    IdleShare(std::chrono::milliseconds(500));
    double share = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        share = IdleShare(std::chrono::seconds(2));
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    g_Seconds["idle CPU share " + std::to_string(size / kKB) + " KB"] = share;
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
    const bool made = realistic_project::Generate(screens, path);
    if (!made) {
        state.SkipWithError("the project could not be made");
        return;
    }
    // The edits of the rows before are not saved (no question in between).
    g_pSession->doc->SetModifiedFlag(false);
    if (!g_pSession->frame->DocumentLife().OpenProject(path.string())) {
        state.SkipWithError("the project could not be opened");
        return;
    }
    if (!SettleAfterOpen(g_pSession->frame)) {
        state.SkipWithError("the frame did not paint the project");
        return;
    }
    CDesignDoc& doc = *g_pSession->doc;
    CScreenListData& list = *doc.ClientData().m_aScreenLists.front();
    CVYXScreenBase& screen = *list.m_aScreens[list.m_aScreens.size() / 2];
    std::vector<std::string> names;
    for (const auto& each : list.m_aScreens)
        names.push_back(each->m_strName);
    Clock::time_point start;
    double shownAfter = 0;
    const CScreenPropsLauncher::ModalRunner runner = [&](CScreenPropsPropertySheet& sheet) {
        sheet.Show();
        WaitTight([&] { return sheet.IsShownOnScreen(); });
        sheet.Update();
        shownAfter = Seconds(Clock::now() - start);
        return wxID_CANCEL;
    };
    const ScopedService<const CScreenPropsLauncher::ModalRunner> runnerScope(runner);
    double total = 0;
    for (auto _ : state) {
        CNoFrameServices noFrame;
        CScreenPropsLauncher launcher(*g_pSession->doc, noFrame, noFrame);
        launcher.m_aScreenNames = names;
        start = Clock::now();
        launcher.Run(&screen, g_pSession->frame);
        state.SetIterationTime(shownAfter);
        total += shownAfter;
        UiTest::WaitForQueuedEvents();
    }
    Note(state, "Screen Properties " + std::to_string(screens), total / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_PasteIntoScriptTab)
    ->Arg(100 * kKB)->Arg(300 * kKB)->Arg(1 * kMB)->Arg(3 * kMB)->Arg(10 * kMB)
    ->UseManualTime()->Iterations(BenchRounds(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteFromAnotherProgram)->Arg(10 * kMB)->UseManualTime()->Iterations(BenchRounds(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedCharacterAtTheEnd)
    ->Arg(1 * kKB)->Arg(10 * kMB)->UseManualTime()->Iterations(BenchRounds(50))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstKeyAfterPaste)->Arg(10 * kMB)->UseManualTime()->Iterations(BenchRounds(7))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlEndIn10MB)->UseManualTime()->Iterations(BenchRounds(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithFiveOpenEditors)->UseManualTime()->Iterations(BenchRounds(5))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWithTextOnTheClipboard)->Arg(0)->Arg(10 * kMB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScreenProperties)
    ->Arg(200)->Arg(2000)->Arg(20000)
    ->UseManualTime()->Iterations(BenchRounds(5))->Unit(benchmark::kMillisecond);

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
        Goal("paste 10 MB", g_Seconds["paste 10000 KB"], 1.5, "s");
    if (has("paste foreign 10000 KB"))
        Goal("paste 10 MB from another program", g_Seconds["paste foreign 10000 KB"], 1.5, "s");
    if (has("typed character 10000 KB"))
        Goal("typed character at the end of 10 MB", g_Seconds["typed character 10000 KB"] * 1000, 16, "ms");
    if (has("typed character cpu 10000 KB"))
        std::printf("%-58s %10.3f ms (processor time of the program)\n", "  of which the program's own work",
                    g_Seconds["typed character cpu 10000 KB"] * 1000);
    if (has("typed character 1 KB"))
        std::printf("%-58s %10.3f ms (the same in 1 KB: the key's way alone)\n", "typed character at the end of 1 KB",
                    g_Seconds["typed character 1 KB"] * 1000);
    if (has("typed character 10000 KB") && has("typed character 1 KB"))
        Goal("typed character 10 MB over 1 KB",
             g_Seconds["typed character 10000 KB"] / g_Seconds["typed character 1 KB"], 1.2, "x");
    if (has("first key after paste 10000 KB")) {
        Goal("first key after a 10 MB paste", g_Seconds["first key after paste 10000 KB"] * 1000, 20, "ms");
        Goal("first key after a 10 MB paste over a later key",
             g_Seconds["first key after paste 10000 KB"] / g_Seconds["later key after paste 10000 KB"], 2, "x");
    }
    if (has("paste 10000 KB") && has("paste 100 KB"))
        Goal("paste growth per byte 100 KB -> 10 MB", Growth("paste 10000 KB", 100, "paste 100 KB", 1), 1.2, "x");
    if (has("idle CPU share 10000 KB"))
        Goal("idle CPU with 10 MB on the clipboard", g_Seconds["idle CPU share 10000 KB"] * 100, 1, "%");
    if (has("idle CPU share 0 KB"))
        std::printf("%-58s %10.3f %%  (reference)\n", "idle CPU with an empty clipboard", g_Seconds["idle CPU share 0 KB"] * 100);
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
    return RunWindowBench(argc, argv, "bench_ui_script_editor", [] {
        SSession session;
        g_pSession = &session;
        if (!session.Open()) {
            std::fprintf(stderr, "the sample project could not be opened in the main frame\n");
            return 1;
        }
        benchmark::RunSpecifiedBenchmarks();
        PrintGoals();
        session.Close();
        g_pSession = nullptr;
        return 0;
    });
}
