// Undo of a large project as users edit it: the project's checkpoints after edits of one screen
// each, at 2,000 and 20,000 screens. How much memory a full undo list (the current state and 25
// earlier ones) takes beside the open document, what one checkpoint costs, and how that cost grows
// from 2,000 to 20,000 screens for the same one-screen edit (memory kept: the open project's).
#include "bench_rounds.h"
#include "designer/screen_panel_model.h"
#include "foundation/app_context.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"
#include "paired_ratio.h"
#include "realistic_project.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFew = 2000;
// A smoke run makes the large project no larger than the usual one: its making is most of the run.
const int kMany = BenchSmokeRun() ? kFew : 20000;
constexpr int kEdits = 25;
constexpr double kCheckpointBudgetSeconds = 0.005;
constexpr double kPaneUndoBudgetSeconds = 0.1;
// Undo and redo steps timed together in a pair of the growth row.
constexpr int kPaneSteps = 8;

// Heap bytes in use, mapped blocks included.
double HeapBytes()
{
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The realistic projects, generated once into a folder of this process, with the settings and
// installation the program would have.
class CUndoSandbox {
public:
    CUndoSandbox()
    {
        m_root = fs::temp_directory_path() / ("rv_bench_undo_" + std::to_string(::getpid()));
        fs::create_directories(m_root / "settings");
        m_context.SetSettingsFolder((m_root / "settings").string());
        m_context.SetInstallFolder(TestSourceDir() + "/data");
        RegisterScreenModelKinds();
    }
    ~CUndoSandbox()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    std::string Project(int screens)
    {
        const fs::path path = m_root / ("p" + std::to_string(screens)) / "Undo.rv2";
        if (!fs::exists(path) && !realistic_project::Generate(screens, path)) {
            std::fprintf(stderr, "The project of %d screens could not be made.\n", screens);
            std::exit(1);
        }
        return path.string();
    }

private:
    fs::path m_root;
    CAppContext m_context;
    ScopedService<CAppContext> m_contextScope{m_context};
};

CUndoSandbox& Sandbox()
{
    static CUndoSandbox sandbox;
    return sandbox;
}

// An open project and its edits: each renames the next screen, one screen apart from the last.
class COpenProject {
public:
    explicit COpenProject(int screens)
    {
        const std::string path = Sandbox().Project(screens);
        const double before = HeapBytes();
        m_doc = std::make_unique<CTestDesignDoc>();
        if (!m_doc->OnOpenDocument(path)) {
            std::fprintf(stderr, "%s could not be opened.\n", path.c_str());
            std::exit(1);
        }
        m_nDocumentBytes = HeapBytes() - before;
    }
    // The edit of one screen and its checkpoint, as a rename in the screens pane makes them.
    void EditOneScreen()
    {
        auto& screens = m_doc->ClientData().m_aScreenLists.front()->m_aScreens;
        m_nNext = (m_nNext + 7919) % screens.size();
        screens[m_nNext]->m_strName += "'";
        m_doc->SaveCheckpointOf({screens[m_nNext].get()});
    }
    CDesignDoc& Doc() { return *m_doc; }
    double DocumentBytes() const { return m_nDocumentBytes; }

private:
    std::unique_ptr<CDesignDoc> m_doc;
    double m_nDocumentBytes = 0;
    size_t m_nNext = 0;
};

// The open document with a full undo list of one-screen edits against the document alone.
void UndoMemory(benchmark::State& state, int screens)
{
    COpenProject project(screens);
    const double before = HeapBytes();
    project.Doc().TakeDeferredCheckpoint();
    for (int i = 0; i < kEdits; ++i)
        project.EditOneScreen();
    const double undo = HeapBytes() - before;
    for (auto _ : state)
        state.SetIterationTime(1);
    const double ratio = (project.DocumentBytes() + undo) / project.DocumentBytes();
    state.counters["document_MB"] = project.DocumentBytes() / 1048576;
    state.counters["undo_MB"] = undo / 1048576;
    paired::Ratio row;
    row.name = "undo: memory, 25 one-screen edits, " + std::to_string(screens) + " screens";
    row.reference = "document alone";
    row.ratio = ratio;
    row.goal = 1.3;
    row.pairs = 1;
    paired::Record(row);
}

// Each iteration of state times one step; the median is recorded against the budget as name's row.
template <class Step>
void TimeAgainstBudget(benchmark::State& state, Step step, const std::string& name, double budgetSeconds)
{
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(seconds.back());
    }
    paired::Ratio row;
    row.name = name;
    row.reference = std::to_string(static_cast<int>(budgetSeconds * 1000)) + " ms";
    row.oursSeconds = paired::Median(seconds);
    row.referenceSeconds = budgetSeconds;
    row.ratio = row.oursSeconds / budgetSeconds;
    row.goal = 1.0;
    row.pairs = static_cast<int>(seconds.size());
    paired::Record(row);
}

// One checkpoint of a one-screen edit, against the budget of 5 ms; the undo list full, as after
// the first edits of a session.
void CheckpointCost(benchmark::State& state, int screens)
{
    COpenProject project(screens);
    project.Doc().TakeDeferredCheckpoint();
    for (int i = 0; i < kEdits; ++i)
        project.EditOneScreen();
    TimeAgainstBudget(state, [&project] { project.EditOneScreen(); },
                      "undo: checkpoint, one-screen edit, " + std::to_string(screens) + " screens",
                      kCheckpointBudgetSeconds);
}

// One-screen edits of project, each checkpoint timed right after one of the same document, as
// in the program, where one project is open. A checkpoint of another document in between makes
// the next one write every screen again (an owner cannot tell what another changed in records it
// may share), so the first edit after the other document's is left out of the timing.
paired::Timing TimeOwnEdits(COpenProject& project)
{
    project.EditOneScreen();
    auto edit = [&project] { project.EditOneScreen(); };
    return paired::TimeBatch(edit, paired::BatchSize(edit));
}

// The cost of a one-screen edit's checkpoint at 20,000 screens against that at 2,000, in pairs.
void BM_CheckpointGrowth(benchmark::State& state)
{
    COpenProject many(kMany);
    COpenProject few(kFew);
    many.Doc().TakeDeferredCheckpoint();
    few.Doc().TakeDeferredCheckpoint();
    for (int i = 0; i < kEdits; ++i) {
        many.EditOneScreen();
        few.EditOneScreen();
    }
    std::vector<paired::Timing> ours;
    std::vector<paired::Timing> theirs;
    for (auto _ : state) {
        ours.push_back(TimeOwnEdits(many));
        theirs.push_back(TimeOwnEdits(few));
        state.SetIterationTime(ours.back().wall);
    }
    paired::Record("growth: undo checkpoint, one-screen edit, 20,000", "2,000 screens", 1.2, ours, theirs);
    state.counters["ratio"] = paired::Ratios().back().ratio;
}

// The client screens pane over project, its undo started as on opening, after one rename. The
// renamed screen is the same at every size (the screens differ by kind and text, in turn): the
// sizes compare the same edit.
constexpr size_t kRenamedScreen = kFew / 2;

class CRenamedInPane {
public:
    explicit CRenamedInPane(COpenProject& project)
        : m_Pane(&project.Doc(), CScreenPanelModel::kClientPane)
    {
        m_Pane.Reload();
        CScreenListData* list = project.Doc().ClientData().m_aScreenLists.front().get();
        CVYXScreenBase* screen = list->m_aScreens[kRenamedScreen].get();
        m_Pane.Rename({list, screen}, screen->m_strName + "'");
    }
    // An undo of the rename or, after one, its redo.
    void Step()
    {
        if (m_Pane.CanRedo())
            m_Pane.RedoChange();
        else
            m_Pane.UndoChange();
    }

private:
    CScreenPanelModel m_Pane;
};

// An undo or redo of a one-screen rename in the screens pane, against the budget of 100 ms.
void PaneUndoCost(benchmark::State& state, int screens)
{
    COpenProject project(screens);
    CRenamedInPane pane(project);
    TimeAgainstBudget(state, [&pane] { pane.Step(); },
                      "undo: screens pane undo/redo, one-screen rename, " + std::to_string(screens) + " screens",
                      kPaneUndoBudgetSeconds);
}

// The same at 20,000 screens against 2,000, in pairs.
void BM_PaneUndoGrowth(benchmark::State& state)
{
    COpenProject many(kMany);
    COpenProject few(kFew);
    CRenamedInPane manyPane(many);
    CRenamedInPane fewPane(few);
    std::vector<paired::Timing> ours;
    std::vector<paired::Timing> theirs;
    auto stepMany = [&manyPane] { manyPane.Step(); };
    auto stepFew = [&fewPane] { fewPane.Step(); };
    for (auto _ : state) {
        // The first step after the other pane's reads every screen back: its state is no longer
        // its undo head, as an owner cannot tell what another changed in records it may share (see
        // TimeOwnEdits). The next one meets the memory that step left; the steps after it are
        // timed.
        manyPane.Step();
        manyPane.Step();
        ours.push_back(paired::TimeBatch(stepMany, kPaneSteps));
        fewPane.Step();
        fewPane.Step();
        theirs.push_back(paired::TimeBatch(stepFew, kPaneSteps));
        state.SetIterationTime(ours.back().wall);
    }
    paired::Record("growth: screens pane undo/redo, one-screen rename, 20,000", "2,000 screens", 1.5, ours, theirs);
    state.counters["ratio"] = paired::Ratios().back().ratio;
}

BENCHMARK_CAPTURE(UndoMemory, 2000, kFew)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoMemory, 20000, kMany)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckpointCost, 2000, kFew)->Iterations(BenchRounds(15))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckpointCost, 20000, kMany)->Iterations(BenchRounds(15))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckpointGrowth)->Apply(paired::Setup);
BENCHMARK_CAPTURE(PaneUndoCost, 2000, kFew)->Iterations(BenchRounds(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaneUndoCost, 20000, kMany)->Iterations(BenchRounds(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneUndoGrowth)->Apply(paired::Setup);

// A checkpoint and an undo of a one-screen edit bring back the project byte for byte.
bool UndoRestoresTheProject()
{
    COpenProject project(200);
    auto bytes = [&] {
        std::string out;
        CArchive ar(out);
        ar.SetEachObjectWrittenOnce();
        project.Doc().Serialize(ar);
        return out;
    };
    project.Doc().TakeDeferredCheckpoint();
    const std::string before = bytes();
    project.EditOneScreen();
    return bytes() != before && project.Doc().Undo() && bytes() == before;
}

} // namespace

int main(int argc, char** argv)
{
    return paired::RunPairedBenchmarks(argc, argv, UndoRestoresTheProject);
}
