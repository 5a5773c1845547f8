// Start-up of the design environment against a minimal wx program: the time from starting the
// program to its main frame shown and painted, ours with the sample project open, the reference
// a bare wxFrame (ui_startup_reference). Each side runs as a fresh process, in turn, several times;
// prints the medians and their ratio (the goal is at most 1.5; 2.0 with a realistic project of
// 2,000 screens). The goals hold under a window manager, as users run the program: on a display
// without one the rows are timed as they are, then again under openbox started for the purpose.
// Needs a display: `make bench BENCH_XVFB=1`, or `xvfb-run -a out/release/bench/bench_ui_startup`;
// without one it is skipped.
//
// With "--ours" the program is the measured side itself: the windows linked into this executable.
// Each row also times the program `ravolin` as users start it (its windows in the module it opens),
// to the first paint it reports when RAVOLIN_FIRST_PAINT_FD names a descriptor; it is ended there.
#include "bench_rounds.h"
#include "app/gui_session_services.h"
#include "bench/realistic_project.h"
#include "bench/ui_first_paint.h"
#include "foundation/app_context.h"
#include "foundation/child_process.h"
#include "foundation/progress.h"
#include "foundation/ui/first_paint_report.h"
#include "foundation/display_presence.h"
#include "screens/screen_model_kinds.h"
#include "shell/ui/design_app.h"
#include "shell/ui/main_frame.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/test_window_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>

namespace {

using Clock = std::chrono::steady_clock;
// Starts vary by tens of milliseconds from one to the next on a shared machine: 15 of each side
// keep the medians steady.
const int kRuns = BenchRounds(15);
constexpr int kLargeScreens = 2000;

// The measured side: what the program does from main() to its first painted frame with a
// project named on the command line: the windows' services installed, the application started
// (the project opened into the main frame with its panes), the frame painted.
int RunOurs(char** argv, const char* project)
{
    // This side ends at its own report below.
    unsetenv(CFirstPaintReport::kVariable);
    AppContext().SetSettingsFolder(CAppContext::DefaultSettingsFolder());
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    const char* const programArgs[] = {argv[0], project};
    CAppCommandLine commandLine = CAppCommandLine::FromMain(2, programArgs);
    commandLine.Parse();
    CGuiSessionServices services;
    wxApp::SetInstance(new CDesignApp(commandLine, services.FrameSetup()));
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 1;
    CMainFrame* frame = static_cast<CDesignApp*>(wxTheApp)->GetMainFrame();
    if (!frame)
        return 1;
    ReportFirstPaint(frame);
    return 0;
}

// Milliseconds from starting the program to its "painted" line; nothing when it did not say so.
// A program that goes on after it (the real one) is ended there.
std::optional<double> TimeProgram(const std::vector<std::string>& argv)
{
    CChildProcess child;
    std::optional<double> ms;
    CancelFlag painted{0};
    const Clock::time_point start = Clock::now();
    child.SetOutputSinks(
        [&](std::string_view text) {
            if (!ms && text.find("painted") != std::string_view::npos) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                painted = 1;
            }
        },
        {});
    if (child.Start(argv, "") != 0)
        return std::nullopt;
    child.Wait(&painted);
    return ms;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Row {
    const char* name;
    std::filesystem::path project;
    double goal;
};

void PrintRatio(const char* display, const char* side, const Row& row, double ours, double bare, bool bGoals)
{
    std::printf("start to first painted frame, %s (median of %d): minimal wx %.1f ms, %s with %s %.1f ms, "
                "ratio %.2f",
                display, kRuns, bare, side, row.name, ours, ours / bare);
    if (bGoals)
        std::printf(" (goal <= %.1f %s)", row.goal, ours / bare <= row.goal ? "met" : "NOT met");
    std::printf("\n");
}

// Each row timed in turn with the bare frame: the windows in this executable, then the program;
// the goals shown beside the ratios when bGoals.
int TimeRows(const std::string& self, const Row (&rows)[2], const char* display, bool bGoals)
{
    const std::vector<std::string> bare = {TestBuildPath("bare_program")};
    for (const Row& row : rows) {
        const std::vector<std::string> ours = {self, "--ours", row.project.string()};
        const std::vector<std::string> program = {TestBuildPath("program"), row.project.string()};
        std::vector<double> oursMs;
        std::vector<double> programMs;
        std::vector<double> bareMs;
        // One start of each first, unmeasured: the first start of a program reads its files from disk.
        const bool ready = TimeProgram(ours) && TimeProgram(program) && TimeProgram(bare);
        for (int i = 0; ready && i < kRuns; ++i) {
            const std::optional<double> a = TimeProgram(ours);
            const std::optional<double> p = TimeProgram(program);
            const std::optional<double> b = TimeProgram(bare);
            if (!a || !p || !b)
                break;
            oursMs.push_back(*a);
            programMs.push_back(*p);
            bareMs.push_back(*b);
        }
        if (oursMs.size() != static_cast<size_t>(kRuns)) {
            std::printf("bench_ui_startup: a program did not report its first paint\n");
            return 1;
        }
        const double b = Median(bareMs);
        PrintRatio(display, "Ravolin's windows", row, Median(oursMs), b, bGoals);
        PrintRatio(display, "the program ravolin", row, Median(programMs), b, bGoals);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--ours") == 0)
        return RunOurs(argv, argv[2]);
    if (!HasDisplay()) {
        std::printf("bench_ui_startup: skipped, no display (DISPLAY is not set); "
                    "`make bench BENCH_XVFB=1` or `xvfb-run -a %s` runs it on a virtual one\n",
                    argv[0]);
        return 0;
    }
    char home[] = "/tmp/rv-bench-ui-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    // The children share a settings folder of their own, as two starts of one user would.
    setenv("XDG_CONFIG_HOME", home, 1);
    // The program reports its first paint on its standard output, which the timing reads.
    setenv(CFirstPaintReport::kVariable, "1", 1);
    const std::filesystem::path sample = std::filesystem::path(home) / "sample";
    std::filesystem::copy(TestSourceDir() + "/data/Samples/Sample Product", sample,
                          std::filesystem::copy_options::recursive);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::filesystem::path large = std::filesystem::path(home) / "large" / "Large.rv2";
    {
        CAppContext context;
        context.SetSettingsFolder(home);
        context.SetInstallFolder(TestSourceDir() + "/data");
        const ScopedService<CAppContext> contextScope(context);
        RegisterScreenModelKinds();
        std::filesystem::create_directories(large.parent_path());
        if (!realistic_project::Generate(kLargeScreens, large))
            return 1;
    }
    const Row rows[] = {{"the sample", sample / "Sample Product.rv2", 1.5},
                        {"2,000 screens", large, 2.0}};
    int result = 0;
    // The display's window manager when this program starts it.
    CTestWindowManager manager;
    if (!CTestWindowManager::IsRunning()) {
        result = TimeRows(self, rows, "no window manager", false);
        if (!manager.Start(home)) {
            std::printf("bench_ui_startup: openbox did not start; the goals are not timed\n");
            result = 1;
        }
    }
    if (result == 0)
        result = TimeRows(self, rows, "window manager", true);
    manager.Stop();
    std::filesystem::remove_all(home);
    return result;
}
