// The program `ravolin` with the sample project, as users start it, against two things a person
// feels without doing anything:
//   - a large clipboard: the time from starting the program to its first painted frame with
//     10 MB of another program's text on the clipboard, against the same with an empty one
//     (alternated pairs; goal: ratio of the medians <= 1.1);
//   - idleness: once the frame has painted and settled, the program's CPU time and the wake-ups
//     of its main thread (voluntary context switches) over a quiet spell, with the sample and
//     with the sample's first script grown to 10 MB, shown in its editor with the caret in it
//     (it blinks until the desktop's timeout without input, then holds) (goal: <= 0.3 % of a
//     core, <= 3 wake-ups a second). RV_BENCH_IDLE_SECONDS sets the spell (60 by default, 1 in a smoke run).
// Timed under openbox, the window manager of the window tests, started when the display has none.
// Needs a display: `make bench BENCH_XVFB=1`, or `xvfb-run -a out/release/bench/bench_ui_idle_clipboard`;
// without one it is skipped.
//
// The other program is a bare X client (ui_clipboard_owner) serving the text of a file.
#include "bench_rounds.h"
#include "bench/running_program.h"
#include "foundation/display_presence.h"
#include "foundation/progress.h"
#include "foundation/ui/first_paint_report.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/test_window_manager.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
const int kPairs = BenchRounds(9);
constexpr size_t kClipboardBytes = 10 * 1024 * 1024;
constexpr double kFirstPaintGoal = 1.1;
constexpr double kIdleCpuGoalPercent = 0.3;
constexpr double kIdleWakeGoal = 3;
// After the first paint the program still writes its undo bases and fills its panes.
constexpr auto kSettle = std::chrono::seconds(5);
constexpr size_t kLargeScriptBytes = 10 * 1024 * 1024;

// Real text: the tree's own scripts and sources, taken round until size bytes, with line ends
// of the other program's platform.
std::string RealText(size_t size)
{
    std::vector<fs::path> files;
    for (const char* folder : {"data", "scripting", "designer"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(TestSourceDir()) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".lua" || extension == ".cpp" || extension == ".md"))
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::string corpus;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        corpus.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The clipboard's text goes as UTF-8: characters above 0x7F are left out.
    corpus.erase(std::remove_if(corpus.begin(), corpus.end(), [](char c) { return c < 0 || c == '\r'; }),
                 corpus.end());
    std::string text;
    while (text.size() < size)
        text.append(corpus, 0, std::min(corpus.size(), size - text.size()));
    return text;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string LoadText()
{
    std::ifstream in("/proc/loadavg");
    std::string load;
    std::getline(in, load);
    return load.substr(0, load.find(' ', load.find(' ', load.find(' ') + 1) + 1));
}

// Each pair: a start with a clipboard owner holding 10 MB, then a start with none.
bool TimeFirstPaint(const std::vector<std::string>& clipboardOwner, const std::vector<std::string>& program)
{
    std::vector<double> withMs;
    std::vector<double> withoutMs;
    // One start first, unmeasured: the first start of a program reads its files from disk.
    CRunningProgram(program, "painted").WaitForWord();
    for (int i = 0; i < kPairs; ++i) {
        {
            CRunningProgram owner(clipboardOwner, "owned");
            if (!owner.WaitForWord()) {
                std::printf("bench_ui_idle_clipboard: the clipboard's owner did not start\n");
                return false;
            }
            const std::optional<double> ms = CRunningProgram(program, "painted").WaitForWord();
            if (!ms)
                break;
            withMs.push_back(*ms);
        }
        const std::optional<double> ms = CRunningProgram(program, "painted").WaitForWord();
        if (!ms)
            break;
        withoutMs.push_back(*ms);
    }
    if (withoutMs.size() != static_cast<size_t>(kPairs)) {
        std::printf("bench_ui_idle_clipboard: the program did not report its first paint\n");
        return false;
    }
    const double ratio = Median(withMs) / Median(withoutMs);
    std::printf("start to first painted frame with 10 MB of text on the clipboard / with none "
                "(median of %d alternated pairs): %.1f ms / %.1f ms, ratio %.2f (goal <= %.1f %s); load %s\n",
                kPairs, Median(withMs), Median(withoutMs), ratio, kFirstPaintGoal,
                ratio <= kFirstPaintGoal ? "met" : "NOT met", LoadText().c_str());
    return true;
}

// CPU seconds of the whole process and the main thread's voluntary context switches.
struct SUsage {
    double cpuSeconds = 0;
    long wakeUps = 0;
};

SUsage ReadUsage(pid_t pid)
{
    SUsage usage;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long ticks[2] = {};
    for (int i = 0; i < 13 && fields >> field; ++i) {
        if (i >= 11)
            ticks[i - 11] = std::stoull(field);
    }
    usage.cpuSeconds = static_cast<double>(ticks[0] + ticks[1]) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            usage.wakeUps = std::stol(line.substr(line.find(':') + 1));
    }
    return usage;
}

// A copy of the project whose first script holds `bytes` of real text instead.
fs::path WithLargeFirstScript(const fs::path& project, size_t bytes)
{
    std::ifstream in(project, std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = xml.find("<Script>");
    const size_t end = xml.find("</Script>", start);
    if (start == std::string::npos || end == std::string::npos)
        return {};
    std::string script;
    for (const char c : RealText(bytes)) {
        if (c == '<')
            script += "&lt;";
        else if (c == '&')
            script += "&amp;";
        else if (c == '\n')
            script += "\r\n"; // the project file's line ends
        else
            script += c;
    }
    xml.replace(start + 8, end - start - 8, script);
    const fs::path large = project.parent_path() / "Large Script.rv2";
    std::ofstream(large, std::ios::binary) << xml;
    return large;
}

bool TimeIdle(const std::vector<std::string>& program, const char* what)
{
    const char* seconds = std::getenv("RV_BENCH_IDLE_SECONDS");
    const int spell = seconds ? std::max(1, std::atoi(seconds)) : BenchSmokeRun() ? 1 : 60;
    CRunningProgram running(program, "painted");
    if (!running.WaitForWord()) {
        std::printf("bench_ui_idle_clipboard: the program did not report its first paint\n");
        return false;
    }
    std::this_thread::sleep_for(kSettle);
    const SUsage before = ReadUsage(running.GetProcessId());
    std::this_thread::sleep_for(std::chrono::seconds(spell));
    const SUsage after = ReadUsage(running.GetProcessId());
    const double cpuPercent = 100 * (after.cpuSeconds - before.cpuSeconds) / spell;
    const double wakes = static_cast<double>(after.wakeUps - before.wakeUps) / spell;
    const bool met = cpuPercent <= kIdleCpuGoalPercent && wakes <= kIdleWakeGoal;
    std::printf("idle with %s open over %d s: %.2f %% of a core, %.1f wake-ups a second "
                "(goal <= %.1f %%, <= %.0f a second %s); load %s\n",
                what, spell, cpuPercent, wakes, kIdleCpuGoalPercent, kIdleWakeGoal, met ? "met" : "NOT met",
                LoadText().c_str());
    return true;
}

} // namespace

int main(int, char** argv)
{
    if (!HasDisplay()) {
        std::printf("bench_ui_idle_clipboard: skipped, no display (DISPLAY is not set); "
                    "`make bench BENCH_XVFB=1` or `xvfb-run -a %s` runs it on a virtual one\n",
                    argv[0]);
        return 0;
    }
    char home[] = "/tmp/rv-bench-idle-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    setenv("XDG_CONFIG_HOME", home, 1);
    // The program reports its first paint on its standard output, which the timing reads.
    setenv(CFirstPaintReport::kVariable, "1", 1);
    const fs::path sample = fs::path(home) / "sample";
    fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", sample, fs::copy_options::recursive);
    const std::vector<std::string> program = {TestBuildPath("program"), (sample / "Sample Product.rv2").string()};
    CTestWindowManager manager;
    if (!CTestWindowManager::IsRunning() && !manager.Start(home)) {
        std::printf("bench_ui_idle_clipboard: openbox did not start; the goals are not timed\n");
        return 1;
    }
    const fs::path clipboardText = fs::path(home) / "clipboard.txt";
    std::ofstream(clipboardText, std::ios::binary) << RealText(kClipboardBytes);
    const fs::path large = WithLargeFirstScript(sample / "Sample Product.rv2", kLargeScriptBytes);
    const bool done = TimeFirstPaint({TestBuildPath("clipboard_owner"), clipboardText.string()}, program) && TimeIdle(program, "the sample") && !large.empty() &&
                      TimeIdle({program[0], large.string()}, "a 10 MB script");
    manager.Stop();
    fs::remove_all(home);
    return done ? 0 : 1;
}
