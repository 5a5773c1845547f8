// Peak memory of saving a project whose client script is large (300 MiB by default; the argument
// is its size in MiB), against the memory the open project holds. The sample project with its
// client script made large is opened headless, its script is edited, then it is saved over its
// file. Printed: what the open, edited project holds (resident, above what the process held
// before opening it), the peak of the save above the same base (the resident high-water mark,
// reset before the save), and their ratio; the goal is at most 1.3.
// Usage: bench_save_memory [MiB]
#include "builder/build_mode_host.h"
#include "foundation/app_context.h"
#include "foundation/collecting_notifier.h"
#include "foundation/scoped_service.h"
#include "project/design_doc.h"
#include "screens/qm_event.h"
#include "screens/screen_model_kinds.h"
#include "large_script_project.h"
#include "tests/support/test_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr double kGoal = 1.3;
constexpr long kDefaultMiB = 300;

// One line of the large client script.
constexpr char kScriptLine[] = "x = \"a line of the client script &lt;caf\xE9&gt;\"\r\n";

// A field of this process's status in bytes; -1 when it cannot be read.
long StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == field + ":") {
            long kib = -1;
            status >> kib;
            return kib * 1024;
        }
    }
    return -1;
}

double MiB(long bytes)
{
    return static_cast<double>(bytes) / 1048576;
}

} // namespace

int main(int argc, char** argv)
{
    const long mib = argc > 1 ? std::atol(argv[1]) : kDefaultMiB;
    if (mib <= 0) {
        std::fprintf(stderr, "usage: %s [MiB]\n", argv[0]);
        return 2;
    }
    const fs::path root = fs::temp_directory_path() / ("rv_bench_save_" + std::to_string(::getpid()));
    fs::create_directories(root / "home");
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
    const fs::path project = root / "Bench.rv2";
    int result = 1;
    if (WriteSampleWithLargeScript(project, static_cast<size_t>(mib) << 20, kScriptLine)) {
        CAppContext context;
        context.SetSettingsFolder((root / "settings").string());
        SetAppContext(&context);
        RegisterScreenModelKinds();
        CCollectingNotifier notifier;
        ScopedService<INotifier> quiet(&notifier);
        CBuildModeHost host;
        CDesignEnvironment environment;
        CDesignDoc doc(environment);
        const long base = StatusBytes("VmRSS");
        if (doc.OnOpenDocument(project.string())) {
            doc.ClientData().m_aScripts.front()->m_strScript.Edit() += "-- edited\r\n";
            doc.SetModifiedFlag();
            const long held = StatusBytes("VmRSS") - base;
            // The high-water marks start again from what is resident now.
            std::ofstream("/proc/self/clear_refs") << "5";
            const bool saved = doc.OnSaveDocument(project.string());
            const long peak = StatusBytes("VmHWM") - base;
            const double ratio = static_cast<double>(peak) / static_cast<double>(held);
            std::printf("Save of a project with a %ld MiB client script: file %.1f MB, open project "
                        "holds %.1f MB, save peak %.1f MB above the same base, ratio %.2f  goal <= "
                        "%.2f %s%s\n",
                        mib, MiB(static_cast<long>(fs::file_size(project))), MiB(held), MiB(peak),
                        ratio, kGoal, ratio <= kGoal ? "met" : "NOT met", saved ? "" : " (the save failed)");
            result = saved ? 0 : 1;
        }
        for (const std::string& message : notifier.GetMessages())
            std::fprintf(stderr, "%s\n", message.c_str());
        SetAppContext(nullptr);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return result;
}
