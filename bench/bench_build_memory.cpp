// Peak memory of a headless build of a realistic generated project of 20,000 screens, against the size of
// its project file. The build runs in a fresh copy of this program (re-executed with
// "--build-child"), which reports the peak resident size of its own memory (the high-water mark
// of the process's memory map after the exec): the child's resource usage would also count the
// pages it shared with the generator between the fork and the exec.
// Usage: bench_build_memory [screens]; prints the peak, the file size and their ratio.
#include "builder/app_command_line.h"
#include "builder/unattended_build.h"
#include "foundation/app_context.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_loader.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"
#include "realistic_project.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultScreens = 20000;
constexpr double kGoal = 1.3;
constexpr const char* kChildFlag = "--build-child";

// The sandbox's folders, the same in the generator and in the build child.
struct SandboxPaths {
    fs::path root;
    fs::path Settings() const { return root / "settings"; }
    fs::path Install() const { return root / "prog" / "data"; }
    fs::path Project() const { return root / "project" / "Bench.rv2"; }
    fs::path Peak() const { return root / "peak.txt"; }
};

void UseSandbox(const SandboxPaths& paths, CAppContext& context)
{
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
        fs::create_directories(paths.root / name);
        ::setenv(name, (paths.root / name).c_str(), 1);
    }
    ::unsetenv("DISPLAY");
    context.SetSettingsFolder(paths.Settings().string());
    context.SetInstallFolder(paths.Install().string());
    SetAppContext(&context);
    RegisterScreenModelKinds();
}

// A realistic project of that many screens.
void Generate(const SandboxPaths& paths, int screens)
{
    fs::create_directories(paths.Project().parent_path());
    if (!realistic_project::Generate(screens, paths.Project()))
        std::fprintf(stderr, "The project could not be made.\n");
}

int RunBuildChild(const SandboxPaths& paths)
{
    CAppContext context;
    UseSandbox(paths, context);
    CAppCommandLine commandLine({"/BUILD", paths.Project().string()});
    commandLine.Parse();
    const int result = RunUnattendedBuild(commandLine);
    SetAppContext(nullptr);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            std::ofstream(paths.Peak()) << std::strtol(line.c_str() + 6, nullptr, 10) * 1024L;
    }
    return result;
}

// Runs the build in a new process of this program; its peak resident size in bytes, or -1.
long BuildPeakBytes(const SandboxPaths& paths)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::execl("/proc/self/exe", "bench_build_memory", kChildFlag, paths.root.c_str(), nullptr);
        std::_Exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    long peak = -1;
    std::ifstream(paths.Peak()) >> peak;
    return peak;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunBuildChild({fs::path(argv[2])});
    const int screens = argc > 1 ? std::atoi(argv[1]) : kDefaultScreens;
    if (screens <= 0) {
        std::fprintf(stderr, "usage: %s [screens]\n", argv[0]);
        return 2;
    }
    SandboxPaths paths{fs::temp_directory_path() / ("rv_bench_memory_" + std::to_string(::getpid()))};
    fs::create_directories(paths.root / "prog");
    // The data files found beside this program (the source tree's, from a build folder).
    fs::copy(CAppContext::DefaultInstallFolder(), paths.Install(), fs::copy_options::recursive);
    int result = 0;
    {
        CAppContext context;
        UseSandbox(paths, context);
        Generate(paths, screens);
        SetAppContext(nullptr);
    }
    const double fileBytes = static_cast<double>(fs::file_size(paths.Project()));
    const long peak = BuildPeakBytes(paths);
    if (peak < 0) {
        std::fprintf(stderr, "The build failed.\n");
        result = 1;
    } else {
        const double ratio = static_cast<double>(peak) / fileBytes;
        std::printf("Build peak memory, %d screens: project file %.1f MB, peak resident %.1f MB, "
                    "ratio %.2f  goal <= %.2f %s\n",
                    screens, fileBytes / 1048576, static_cast<double>(peak) / 1048576, ratio, kGoal,
                    ratio <= kGoal ? "met" : "NOT met");
    }
    std::error_code ec;
    fs::remove_all(paths.root, ec);
    return result;
}
