// The program as a user starts it, on the test display with its window manager, with the sample
// project named: its main frame comes up and paints without a warning of the toolkit on its
// standard error, and a termination signal then ends it normally, keeping the window's placement
// as it found it. Each start is a process of its own, so the frame is the first window the toolkit
// shows, as at every real start.
#include "foundation/app_context.h"
#include "foundation/child_process.h"
#include "foundation/progress.h"
#include "foundation/ui/first_paint_report.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr auto kGiveUp = std::chrono::seconds(60);

struct SRun {
    std::string m_strOut;
    std::string m_strErr;
    bool m_bPainted = false;
    bool m_bEnded = false; // by itself, after the signal
    int m_nExitCode = -1;
};

// Starts the program with project and, once it reports its first paint, asks it to end.
SRun StartAndEnd(const std::string& project)
{
    const CScopedEnv report(CFirstPaintReport::kVariable, "1");
    CChildProcess child;
    SRun run;
    child.SetOutputSinks(
        [&](std::string_view text) {
            run.m_strOut.append(text);
            if (!run.m_bPainted && run.m_strOut.find("painted\n") != std::string::npos) {
                run.m_bPainted = true;
                ::kill(child.GetProcessId(), SIGTERM);
            }
        },
        [&](std::string_view text) { run.m_strErr.append(text); });
    CancelFlag giveUp{0};
    const auto start = std::chrono::steady_clock::now();
    child.SetIdleCallback([&] {
        if (std::chrono::steady_clock::now() - start > kGiveUp)
            giveUp = 1;
    });
    if (child.Start({TestBuildPath("program"), project}, "") != 0)
        return run;
    run.m_bEnded = child.Wait(&giveUp);
    run.m_nExitCode = child.GetExitCode();
    return run;
}

} // namespace

TEST(ProgramStartTest, TheMainFramePaintsWithoutAToolkitWarningAndEndsOnASignal)
{
    const CScratchFolder scratch("program start");
    fs::copy(TestSourceDir() + "/data/Samples/Sample Product", scratch.Path(), fs::copy_options::recursive);
    // The toolkit's warning at a first show depends on when the window manager answers (about one
    // start in three without the remedy): several starts, the later ones with the placement and
    // layout the one before saved.
    std::string firstPlacement;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SRun run = StartAndEnd(scratch.PathOf("Sample Product.rv2"));
        EXPECT_TRUE(run.m_bPainted) << run.m_strErr;
        EXPECT_TRUE(run.m_bEnded);
        EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
        for (const char* warning : {"Gtk-CRITICAL", "Gtk-WARNING", "GLib-GObject-CRITICAL"})
            EXPECT_EQ(run.m_strErr.find(warning), std::string::npos) << run.m_strErr;
        // The frame is as large as it was placed: its frame is not added to its size again.
        const std::string placement = AppContext().GetProfileString("Settings", "Window Position", "");
        EXPECT_FALSE(placement.empty());
        if (i == 0)
            firstPlacement = placement;
        EXPECT_EQ(placement, firstPlacement);
    }
}
