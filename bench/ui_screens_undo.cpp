// The screens pane's undo and redo in the main frame, as a person makes them: one screen renamed,
// then Ctrl+Z and Ctrl+Y pressed as real keys in the pane's tree, each step timed from the key to
// the renamed row's new label painted, at 2,000 and 20,000 screens. The two sizes are timed in
// turn, a round of steps at each with its project opened anew, and the steps paired in order; the
// goals (100 ms a step, growth 2,000 -> 20,000 at most 1.5) are printed with "met" or "NOT met".
// A second row renames a scrolling-text screen that shows a 1 MB text file, among 2,000 screens
// of which twenty show such files, against the budget and against the same steps without them.
// Needs a display: `xvfb-run -a out/release/bench/bench_ui_screens_undo`; without one it is skipped.
#include "bench_rounds.h"
#include "bench/paired_ratio.h"
#include "bench/main_frame_bench.h"
#include "bench/realistic_project.h"
#include "bench/realistic_text.h"
#include "designer/ui/screen_list_tree.h"
#include "designer/ui/screen_manager_wnd.h"
#include "foundation/app_context.h"
#include "foundation/snapshot_undo.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/vyx_screen_base.h"
#include "shell/ui/main_frame.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/evtloop.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFew = 2000;
constexpr int kMany = 20000;
// Undo, redo, undo, redo: each round's steps.
constexpr int kSteps = 4;
constexpr int kRounds = 4;
constexpr double kStepBudgetSeconds = 0.1;
constexpr double kGrowthGoal = 1.5;

// Dispatches events until done() holds, as the program's own loop does, without the pauses of
// the tests' waiting, which would round every figure up.
bool WaitTight(const std::function<bool()>& done)
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const Clock::time_point end = Clock::now() + std::chrono::seconds(60);
    while (!done() && Clock::now() < end)
        loop->DispatchTimeout(50);
    return done();
}

// Scrolling-text screens that show a text file of a megabyte, among the 2,000.
constexpr int kFileTexts = 20;
constexpr size_t kFileTextSize = 1 << 20;

// The main frame with the sample project, and the realistic projects it opens in turn.
struct SSession : SMainFrameBench {
    CScratchFolder folder{"bench-screens-undo"};
    std::map<std::pair<int, bool>, std::string> projects;

    bool Open() { return OpenSample(folder.Path() / "sample"); }

    // With fileTexts, the first kFileTexts scrolling-text screens show files of kFileTextSize.
    std::string Project(int screens, bool fileTexts)
    {
        const std::pair<int, bool> key{screens, fileTexts};
        if (projects.count(key))
            return projects[key];
        const fs::path folderOf = folder.Path() / ("p" + std::to_string(screens) + (fileTexts ? "f" : ""));
        const fs::path path = folderOf / "project.rv2";
        fs::create_directories(path.parent_path());
        std::vector<std::string> files;
        for (int i = 0; fileTexts && i < kFileTexts; ++i) {
            const fs::path file = folderOf / ("licence" + std::to_string(i) + ".txt");
            std::ofstream(file, std::ios::binary) << realistic_text::Text(static_cast<size_t>(i) * 104729, kFileTextSize);
            files.push_back(file.string());
        }
        if (!realistic_project::Generate(screens, path, files))
            return {};
        return projects[key] = path.string();
    }
};

SSession* g_pSession = nullptr;

// The renamed screen is the same at every size (the screens differ by kind and text, in turn): the
// sizes compare the same edit. With file texts, the first scrolling-text screen is renamed, which
// shows the first file, so the preview shows a megabyte of text at every step.
constexpr size_t kRenamedScreen = kFew / 2;

size_t RenamedScreen(const CScreenListData& list, bool fileTexts)
{
    for (size_t i = 0; fileTexts && i < list.m_aScreens.size(); ++i) {
        if (list.m_aScreens[i]->m_nType == kScreenScrollingText)
            return i;
    }
    return kRenamedScreen;
}

// One project open in the frame with a screen renamed in its client pane, the renamed row
// selected and the tree focused, as after a person's rename.
class CRenamedProject {
public:
    bool Open(int screens, bool fileTexts = false)
    {
        const std::string path = g_pSession->Project(screens, fileTexts);
        g_pSession->doc->SetModifiedFlag(false);
        if (path.empty() || !g_pSession->frame->DocumentLife().OpenProject(path))
            return false;
        m_pPane = CScreenManagerWnd::FindPane(CScreenPanelModel::kClientPane);
        // Keys reach the frame only once the window manager made it the active window. The undo
        // bases of the project, written on workers after the first paint, come before the rename,
        // as when a person renames: an undo of a state written over by another owner's base would
        // read every screen back.
        if (!m_pPane || !UiTest::WaitUntilActive(g_pSession->frame)) {
            std::fprintf(stderr, "the frame with %d screens did not become the active window\n", screens);
            return false;
        }
        if (!UiTest::WaitForQueuedEvents())
            return false;
        CSnapshotUndo::WaitForDeferredWrites();
        g_pSession->doc->TakeDeferredCheckpoint();
        CScreenManagerWnd::TakeDeferredUndoBases();
        CScreenListTree* tree = m_pPane->GetTree();
        CScreenListData* list = g_pSession->doc->ClientData().m_aScreenLists.front().get();
        const CScreenPanelItem item{list, list->m_aScreens[RenamedScreen(*list, fileTexts)].get()};
        m_strBefore = item.m_pScreen->m_strName;
        m_strAfter = m_strBefore + " renamed";
        const wxTreeItemId row = tree->IdOf(item);
        if (!row.IsOk() || m_pPane->GetModel().Rename(item, m_strAfter) != CScreenPanelModel::ERename::kAccepted)
            return false;
        tree->SetItemText(row, AnsiToWx(m_strAfter));
        tree->SetFocusedItem(row);
        tree->SelectItem(row);
        tree->EnsureVisible(row);
        tree->SetFocus();
        if (!WaitTight([tree] { return wxWindow::FindFocus() == tree; })) {
            std::fprintf(stderr, "the tree of %d screens did not take the focus\n", screens);
            return false;
        }
        // The preview of the selected screen and the frame's idle work after the open are done
        // before the first key.
        return UiTest::WaitForQueuedEvents();
    }

    // Ctrl+Z, or Ctrl+Y after an undo, to the label of the renamed row, which holds the caret,
    // and the frame quiet and painted after it; 0 when the label did not come.
    double Step()
    {
        CScreenListTree* tree = m_pPane->GetTree();
        const bool bUndo = !m_bUndone;
        const wxString wanted = AnsiToWx(bUndo ? m_strBefore : m_strAfter);
        const Clock::time_point start = Clock::now();
        if (!UiTest::CKeyDriver::Press(bUndo ? 'z' : 'y', wxMOD_CONTROL))
            return 0;
        if (!WaitTight([&] { return tree->GetItemText(tree->GetFocusedItem()) == wanted; })) {
            std::fprintf(stderr, "after %s the caret's row reads \"%s\", not \"%s\"\n", bUndo ? "Ctrl+Z" : "Ctrl+Y",
                         tree->GetItemText(tree->GetFocusedItem()).utf8_str().data(), wanted.utf8_str().data());
            return 0;
        }
        // Then what the step left to do (the preview of the selected screen) until the frame
        // is quiet and painted: a next key would wait for it.
        WaitTight([] { return !wxTheApp->HasPendingEvents(); });
        g_pSession->frame->Update();
        m_bUndone = bUndo;
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    CScreenManagerWnd* m_pPane = nullptr;
    std::string m_strBefore;
    std::string m_strAfter;
    bool m_bUndone = false;
};

// The steps of one round at screens, appended to seconds; false when one failed.
bool TimeRound(int screens, std::vector<double>& seconds, bool fileTexts = false)
{
    CRenamedProject project;
    if (!project.Open(screens, fileTexts))
        return false;
    for (int i = 0; i < kSteps; ++i) {
        const double step = project.Step();
        if (step <= 0)
            return false;
        seconds.push_back(step);
    }
    return true;
}

void RecordBudget(const std::string& what, const std::vector<double>& seconds)
{
    paired::Ratio row;
    row.name = "screens pane Ctrl+Z/Ctrl+Y, one-screen rename, " + what;
    row.reference = "100 ms";
    row.oursSeconds = paired::Median(seconds);
    row.referenceSeconds = kStepBudgetSeconds;
    row.ratio = row.oursSeconds / kStepBudgetSeconds;
    row.goal = 1.0;
    row.pairs = static_cast<int>(seconds.size());
    paired::Record(row);
}

// Rounds of the two projects in turn, each iteration timed by ours; the steps paired in order
// and recorded as a ratio named name against reference, goal kGrowthGoal. ours and theirs get
// every step's seconds; false when a step failed.
bool TimePairedRounds(benchmark::State& state, const std::function<bool(std::vector<double>&)>& ourRound,
                      const std::function<bool(std::vector<double>&)>& theirRound, std::vector<double>& ours,
                      std::vector<double>& theirs)
{
    for (auto _ : state) {
        const size_t first = ours.size();
        if (!theirRound(theirs) || !ourRound(ours)) {
            state.SkipWithError("a step's label did not come");
            return false;
        }
        double round = 0;
        for (size_t i = first; i < ours.size(); ++i)
            round += ours[i];
        state.SetIterationTime(round);
    }
    return true;
}

void RecordPairs(benchmark::State& state, const std::string& name, const std::string& reference,
                 const std::vector<double>& ours, const std::vector<double>& theirs)
{
    std::vector<paired::Timing> oursTimed;
    std::vector<paired::Timing> theirsTimed;
    for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i) {
        oursTimed.push_back({ours[i], -1});
        theirsTimed.push_back({theirs[i], -1});
    }
    paired::Record(name, reference, kGrowthGoal, oursTimed, theirsTimed);
    state.counters["ratio"] = paired::Ratios().back().ratio;
}

void BM_PaneUndoByKeys(benchmark::State& state)
{
    std::vector<double> few;
    std::vector<double> many;
    if (!TimePairedRounds(state, [](std::vector<double>& seconds) { return TimeRound(kMany, seconds); },
                          [](std::vector<double>& seconds) { return TimeRound(kFew, seconds); }, many, few))
        return;
    RecordBudget(std::to_string(kFew) + " screens", few);
    RecordBudget(std::to_string(kMany) + " screens", many);
    RecordPairs(state, "growth: screens pane Ctrl+Z/Ctrl+Y, 20,000", "2,000 screens", many, few);
}

BENCHMARK(BM_PaneUndoByKeys)->Iterations(BenchRounds(kRounds))->UseManualTime()->Unit(benchmark::kMillisecond);

// The same at 2,000 screens, twenty of them scrolling-text screens that show a text file of a
// megabyte, one of those renamed and selected, so the preview shows its text at every step;
// against the budget, and against the project without file texts timed in turn.
void BM_PaneUndoWithFileTexts(benchmark::State& state)
{
    std::vector<double> files;
    std::vector<double> plain;
    if (!TimePairedRounds(state, [](std::vector<double>& seconds) { return TimeRound(kFew, seconds, true); },
                          [](std::vector<double>& seconds) { return TimeRound(kFew, seconds); }, files, plain))
        return;
    RecordBudget(std::to_string(kFew) + " screens, " + std::to_string(kFileTexts) + " 1 MB file texts", files);
    RecordPairs(state, "file texts: screens pane Ctrl+Z/Ctrl+Y, 2,000 screens", "no file texts", files, plain);
}

BENCHMARK(BM_PaneUndoWithFileTexts)->Iterations(BenchRounds(kRounds))->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBench(argc, argv, "bench_ui_screens_undo", [] {
        SSession session;
        g_pSession = &session;
        if (!session.Open()) {
            std::fprintf(stderr, "the sample project could not be opened in the main frame\n");
            return 1;
        }
        benchmark::RunSpecifiedBenchmarks();
        paired::PrintRatios();
        session.Close();
        g_pSession = nullptr;
        return 0;
    });
}
