// Memory of the design environment holding a large project: the program `ravolin` opens a copy
// of the sample project whose client script is made large (300 MiB by default; the argument is
// its size in MiB) in its main frame. Once the program's resident size has stayed put for a few
// seconds it is read (VmRSS, settled) with the process's peak (VmHWM), both against the project
// file's size; the goal is at most 3 times the file, settled. The program is then ended.
// Needs a display: `xvfb-run -a out/release/bench/bench_ui_project_memory [MiB]`; without one it
// is skipped.
#include "foundation/child_process.h"
#include "foundation/display_presence.h"
#include "foundation/progress.h"
#include "large_script_project.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/test_window_manager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoal = 3.0;
constexpr size_t kDefaultMiB = 300;
// Settled: the resident size moved by less than this over kSettledFor.
constexpr long kSettledKiB = 1024;
constexpr auto kSettledFor = std::chrono::seconds(5);
constexpr auto kGiveUpAfter = std::chrono::minutes(5);

// One line of the large client script.
constexpr char kScriptLine[] = "x = \"a line of the client script\"\r\n";

// A field of /proc/<pid>/status in KiB; -1 when it cannot be read.
long StatusKiB(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word) {
        if (word == field + ":") {
            long kib = -1;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

struct SMemory {
    long settledKiB = -1;
    long peakKiB = -1;
};

// Runs the program on the project until its resident size settles; then ends it.
SMemory Measure(const fs::path& project)
{
    CChildProcess child;
    SMemory memory;
    CancelFlag done{0};
    long last = -1;
    Clock::time_point since = Clock::now();
    const Clock::time_point start = since;
    child.SetIdleCallback([&] {
        const long rss = StatusKiB(child.GetProcessId(), "VmRSS");
        const Clock::time_point now = Clock::now();
        if (rss < 0 || now - start > kGiveUpAfter) {
            done = 1;
            return;
        }
        if (std::labs(rss - last) >= kSettledKiB) {
            last = rss;
            since = now;
            return;
        }
        if (now - since < kSettledFor)
            return;
        memory = {rss, StatusKiB(child.GetProcessId(), "VmHWM")};
        done = 1;
    });
    if (child.Start({TestBuildPath("program"), project.string()}, "") != 0)
        return memory;
    child.Wait(&done);
    return memory;
}

} // namespace

int main(int argc, char** argv)
{
    const size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : kDefaultMiB;
    if (mib == 0) {
        std::fprintf(stderr, "usage: %s [script size in MiB]\n", argv[0]);
        return 2;
    }
    if (!HasDisplay()) {
        std::printf("bench_ui_project_memory: skipped, no display (DISPLAY is not set); "
                    "`xvfb-run -a %s` runs it on a virtual one\n",
                    argv[0]);
        return 0;
    }
    char home[] = "/tmp/rv-bench-memory-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    // Settings of its own, as a first start of the program.
    setenv("XDG_CONFIG_HOME", home, 1);
    const fs::path project = fs::path(home) / "Large.rv2";
    int result = 1;
    CTestWindowManager manager;
    if (!WriteSampleWithLargeScript(project, mib << 20, kScriptLine)) {
        std::printf("bench_ui_project_memory: the project could not be written\n");
    } else if (!CTestWindowManager::IsRunning() && !manager.Start(home)) {
        std::printf("bench_ui_project_memory: openbox did not start\n");
    } else {
        const double fileKiB = static_cast<double>(fs::file_size(project)) / 1024;
        const SMemory memory = Measure(project);
        if (memory.settledKiB < 0) {
            std::printf("bench_ui_project_memory: the program did not settle\n");
        } else {
            const double settled = static_cast<double>(memory.settledKiB) / fileKiB;
            std::printf("a %.0f kB project (a %zu MiB client script) in the window: %ld kB settled (%.2fx the "
                        "file, goal <= %.1f %s), peak %ld kB (%.2fx)\n",
                        fileKiB, mib, memory.settledKiB, settled, kGoal, settled <= kGoal ? "met" : "NOT met",
                        memory.peakKiB, static_cast<double>(memory.peakKiB) / fileKiB);
            result = 0;
        }
    }
    manager.Stop();
    fs::remove_all(home);
    return result;
}
