// A full headless build of a generated project of 200 screens whose client carries 50 MB of
// support files of real text (the text files of 50 scrolling-text screens), timed in turn with
// Info-ZIP's "zip -5 -P" of the same files (the level the build compresses at), and with zip's
// default level: in this process, and as whole processes ("ravolin /BUILD" against zip), also with
// both pinned to one core, there also for a realistic project of 2,000 screens carrying the same
// files. And how the cost per screen of building a realistic project grows from 200 to 2,000
// screens.
#include "bench_rounds.h"
#include "builder/app_command_line.h"
#include "builder/client_data_file_writer.h"
#include "builder/unattended_build.h"
#include "foundation/app_context.h"
#include "foundation/child_process.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_loader.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "tests/builder/sample_project.h"
#include "paired_ratio.h"
#include "realistic_project.h"
#include "realistic_text.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <sched.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kScreens = 200;
constexpr int kFileScreens = 50;
constexpr size_t kFileSize = 1 << 20; // 50 files of 1 MB
constexpr int32_t kTextControlID = 400;

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A sandbox with its own HOME and XDG folders, a copy of the installation's data (the client
// runtime among them), the support files and the generated project.
class CBuildSandbox {
public:
    CBuildSandbox()
    {
        m_root = fs::temp_directory_path() / ("rv_bench_build_" + std::to_string(::getpid()));
        fs::create_directories(m_root / "prog");
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
            fs::create_directories(m_root / name);
            ::setenv(name, (m_root / name).c_str(), 1);
        }
        ::unsetenv("DISPLAY");
        // The data files found beside this program (the source tree's, from a build folder).
        fs::copy(CAppContext::DefaultInstallFolder(), m_root / "prog" / "data",
                 fs::copy_options::recursive);
        // The program beside its data, as installed; a build needs nothing else of it.
        fs::copy_file(TestBuildPath("program"), Program());
        m_context.SetSettingsFolder((m_root / "settings").string());
        m_context.SetInstallFolder((m_root / "prog/data").string());
        RegisterScreenModelKinds();
        for (int i = 0; i < kFileScreens; ++i) {
            m_aFiles.push_back((m_root / "files" / ("page" + std::to_string(i) + ".txt")).string());
            // Each file from its own place in the text, as files of a product differ.
            WriteFile(m_aFiles.back(), realistic_text::Text(static_cast<size_t>(i) * 1048573, kFileSize));
        }
        Generate();
    }
    ~CBuildSandbox()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    std::string Project() const { return (m_root / "project" / "Bench.rv2").string(); }
    // A realistic project of that many screens, generated at first use, in a folder of its own;
    // with bSupportFiles its client carries the support files too.
    std::string RealisticProject(int screens, bool bSupportFiles = false)
    {
        const fs::path path = m_root / ("realistic" + std::to_string(screens) + (bSupportFiles ? "f" : "")) /
                              "Bench.rv2";
        const std::vector<std::string> files = bSupportFiles ? m_aFiles : std::vector<std::string>();
        if (!fs::exists(path) && !realistic_project::Generate(screens, path, files)) {
            std::fprintf(stderr, "The project of %d screens could not be made.\n", screens);
            std::exit(1);
        }
        return path.string();
    }
    std::string Program() const { return (m_root / "prog" / "ravolin").string(); }
    std::string DataFile() const
    {
        fs::path executable = m_root / "project/Output" / sample_project::kClientFilename;
        return executable.replace_extension(".dat").string();
    }
    std::string ZipPath() const { return (m_root / "zip" / "files.zip").string(); }
    const std::vector<std::string>& Files() const { return m_aFiles; }

private:
    void Generate()
    {
        CTestDesignDoc doc;
        sample_project::StartNewProject(doc);
        CScreenListData& list = *doc.ClientData().m_aScreenLists.front();
        for (int i = 0; i < kScreens; ++i)
            list.m_aScreens.push_back(MakeScreen(doc, i));
        fs::create_directories(m_root / "project");
        doc.OnSaveDocument(Project());
    }

    std::unique_ptr<CVYXScreenBase> MakeScreen(CDesignDoc& doc, int index)
    {
        auto screen = CScreenLoader::CreateScreen(kScreenScrollingText);
        screen->SetDocument(&doc);
        screen->m_strName = "Page " + std::to_string(index);
        screen->SynchronizeLanguages(&doc.GetProjectLanguages());
        screen->AddStringIDs();
        if (index >= kFileScreens)
            return screen;
        CVYXCtrlBase* control = screen->FindControlByID(kTextControlID);
        if (auto* text = dynamic_cast<CVYXCtrlScrollingText*>(control))
            text->m_nSpecifyType = 0;
        for (const auto& language : screen->m_aLanguageFiles) {
            if (CVYXMessageID* message = language->FindMessage("IDS_CTRL_SCROLLTEXT_FILE"))
                message->m_strText = m_aFiles[static_cast<size_t>(index)];
        }
        return screen;
    }

    fs::path m_root;
    CAppContext m_context;
    ScopedService<CAppContext> m_contextScope{m_context};
    std::vector<std::string> m_aFiles;
};

CBuildSandbox& Sandbox()
{
    static CBuildSandbox sandbox;
    return sandbox;
}

// The command line run on one core when pinned, else as it is.
std::vector<std::string> Pinned(std::vector<std::string> argv, bool bPinned)
{
    if (bPinned)
        argv.insert(argv.begin(), {"/usr/bin/taskset", "-c", std::to_string(::sched_getcpu())});
    return argv;
}

bool RunProgram(const std::vector<std::string>& argv)
{
    CChildProcess child;
    if (child.Start(argv, "") != 0)
        return false;
    child.Wait(nullptr);
    return child.GetExitCode() == 0;
}

// Info-ZIP's zip with a password over the same support files, run as a separate program, at
// the given level ("" for zip's default). False when it did not run.
bool RunZip(const CBuildSandbox& sandbox, const std::string& level, bool bPinned = false)
{
    fs::remove(sandbox.ZipPath());
    fs::create_directories(fs::path(sandbox.ZipPath()).parent_path());
    std::vector<std::string> argv = {"/usr/bin/zip", "-q", "-j"};
    if (!level.empty())
        argv.push_back(level);
    argv.insert(argv.end(), {"-P", CClientDataFileWriter::kDefaultArchivePassword, sandbox.ZipPath()});
    argv.insert(argv.end(), sandbox.Files().begin(), sandbox.Files().end());
    return RunProgram(Pinned(argv, bPinned));
}

bool RunBuild(const std::string& project)
{
    CAppCommandLine commandLine({"/BUILD", project});
    commandLine.Parse();
    return RunUnattendedBuild(commandLine) == 0;
}

bool RunBuild(const CBuildSandbox& sandbox)
{
    return RunBuild(sandbox.Project());
}

double Megabytes(const std::string& path)
{
    std::error_code ec;
    return static_cast<double>(fs::file_size(path, ec)) / 1048576;
}

// The build against zip of the same support files, the two in turn.
void CompareWithZip(benchmark::State& state, const std::string& level, double goal)
{
    CBuildSandbox& sandbox = Sandbox();
    bool bOk = true;
    paired::Compare(
        state, "headless build, 200 screens", "zip " + (level.empty() ? "" : level + " ") + "-P",
        goal, [&] { bOk = RunBuild(sandbox) && bOk; },
        [&] { bOk = RunZip(sandbox, level) && bOk; });
    if (!bOk)
        state.SkipWithError("the build or zip failed");
    // Both archives hold the same support files; the client data file adds the project's data.
    state.counters["data_file_MB"] = Megabytes(sandbox.DataFile());
    state.counters["zip_file_MB"] = Megabytes(sandbox.ZipPath());
}

// The program's whole process, from its start to its end, against zip's.
void CompareProcessWithZip(benchmark::State& state, bool bPinned, double goal)
{
    CBuildSandbox& sandbox = Sandbox();
    bool bOk = true;
    const std::vector<std::string> build = Pinned({sandbox.Program(), "/BUILD", sandbox.Project()}, bPinned);
    paired::Compare(
        state, std::string("headless build, 200 screens, process") + (bPinned ? ", one core" : ""),
        "zip -5 -P", goal, [&] { bOk = RunProgram(build) && bOk; },
        [&] { bOk = RunZip(sandbox, "-5", bPinned) && bOk; });
    if (!bOk)
        state.SkipWithError("the build or zip failed");
}

// The program's whole process on one core against zip's, for a realistic project of 2,000 screens
// whose client carries the support files.
void BM_LargeProcessWithZip(benchmark::State& state)
{
    CBuildSandbox& sandbox = Sandbox();
    bool bOk = true;
    const std::vector<std::string> build =
        Pinned({sandbox.Program(), "/BUILD", sandbox.RealisticProject(2000, true)}, true);
    paired::Compare(
        state, "headless build, 2,000 screens, process, one core", "zip -5 -P", 1.0,
        [&] { bOk = RunProgram(build) && bOk; }, [&] { bOk = RunZip(sandbox, "-5", true) && bOk; });
    if (!bOk)
        state.SkipWithError("the build or zip failed");
}

// The cost per screen of a realistic project's build at 2,000 screens against that at 200: the
// large project's build against the small one's run as many times as make the same number of
// screens.
void BM_BuildGrowth(benchmark::State& state)
{
    constexpr int kFew = 200;
    constexpr int kMany = 2000;
    CBuildSandbox& sandbox = Sandbox();
    const std::string many = sandbox.RealisticProject(kMany);
    const std::string few = sandbox.RealisticProject(kFew);
    bool bOk = true;
    paired::CompareGrowth(
        state, "growth: build, per screen, 2,000", "200 screens", 1.2,
        [&] { bOk = RunBuild(many) && bOk; }, [&] { bOk = RunBuild(few) && bOk; }, kMany / kFew);
    if (!bOk)
        state.SkipWithError("a build failed");
}

// Both sides run, and the build's data file holds at least what zip's archive holds.
bool BothSidesWork()
{
    CBuildSandbox& sandbox = Sandbox();
    return RunBuild(sandbox) && RunZip(sandbox, "-5") && Megabytes(sandbox.ZipPath()) > 1 &&
           Megabytes(sandbox.DataFile()) > 0.9 * Megabytes(sandbox.ZipPath());
}

BENCHMARK_CAPTURE(CompareWithZip, level5, std::string("-5"), 0.8)->Apply(paired::Setup);
BENCHMARK_CAPTURE(CompareProcessWithZip, process, false, 0.8)->Apply(paired::Setup);
BENCHMARK_CAPTURE(CompareProcessWithZip, process_one_core, true, 1.0)->Apply(paired::Setup);
BENCHMARK(BM_LargeProcessWithZip)->Apply(paired::Setup);
BENCHMARK(BM_BuildGrowth)->Apply(paired::Setup);
BENCHMARK_CAPTURE(CompareWithZip, default_level, std::string(), 0)
    ->Iterations(BenchRounds(5))->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return paired::RunPairedBenchmarks(argc, argv, BothSidesWork);
}
