// The program as a user runs it, ended by a termination signal and nothing else: no input event
// reaches it after the signal, as none does when a service manager or `kill` stops a program on
// a desktop nobody touches. It must keep the project and end by itself. The toolkit's cursor
// blinks are turned off for the program, as after some seconds without input: each blink would
// wake its loop.
#include "foundation/app_context.h"
#include "foundation/child_process.h"
#include "foundation/progress.h"
#include "foundation/ui/first_paint_report.h"
#include "project/end_of_session_copy.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/utils.h>

namespace fs = std::filesystem;

namespace {

// Far longer than any end takes: a program still running then waits for an event that never comes.
constexpr auto kEndGiveUp = std::chrono::seconds(30);

struct SSignalledRun {
    bool m_bPainted = false;
    bool m_bActed = false;
    bool m_bEnded = false; // by itself, after the signal
    int m_nExitCode = -1;
    std::string m_strErr;
    double m_dSecondsToEnd = 0;
};

// Whether the clipboard's text holds text; the program owning it answers only once it has
// handled the keys that came before the request.
bool ClipboardHolds(const std::string& text)
{
    wxClipboardLocker locker;
    wxTextDataObject data;
    return !!locker && wxTheClipboard->GetData(data) && data.GetText().ToStdString().find(text) != std::string::npos;
}

// The CPU time of the process's main thread, while it sleeps; -1 while it runs. A loop with
// work left (an idle round, a queued call) does not sleep for long.
long long SleepingMainThreadTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(end + 2));
    std::string state, skipped;
    fields >> state;
    for (int i = 0; i < 10; ++i)
        fields >> skipped;
    long long user = 0, system = 0;
    fields >> user >> system;
    return state == "S" && fields ? user + system : -1;
}

// Waits until the program's loop has gone to sleep: its main thread sleeps and takes no CPU time
// over a number of looks in a row.
bool WaitUntilAsleep(pid_t pid)
{
    constexpr int kQuietLooks = 10;
    int quiet = 0;
    long long last = -1;
    return UiTest::WaitFor(
        [&] {
            const long long ticks = SleepingMainThreadTicks(pid);
            quiet = ticks >= 0 && ticks == last ? quiet + 1 : 0;
            last = ticks;
            if (quiet < kQuietLooks)
                wxMilliSleep(50);
            return quiet >= kQuietLooks;
        },
        std::chrono::seconds(20));
}

class ProgramEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(TestSourceDir() + "/data/Samples/Sample Product", m_Temp.Path(), fs::copy_options::recursive);
        // The program reads the toolkit's settings below the test's own settings folder.
        const char* config = std::getenv("XDG_CONFIG_HOME");
        ASSERT_NE(config, nullptr);
        fs::create_directories(fs::path(config) / "gtk-3.0");
        // The printer of files only: the system's printers are not the test's.
        std::ofstream(fs::path(config) / "gtk-3.0/settings.ini")
            << "[Settings]\ngtk-cursor-blink = false\ngtk-print-backends = file\n";
    }

    std::string Project() const { return m_Temp.PathOf("Sample Product.rv2"); }
    std::string ProjectBytes() const { return m_Temp.Read("Sample Product.rv2"); }

    // Starts the program on the project (none: without one); once it has painted, act() drives it
    // (false: it could not), and once its loop sleeps the program gets SIGTERM and nothing more.
    SSignalledRun RunThenSignal(const std::function<bool()>& act, bool withProject = true)
    {
        const CScopedEnv report(CFirstPaintReport::kVariable, "1");
        CChildProcess child;
        SSignalledRun run;
        std::string out;
        child.SetOutputSinks([&](std::string_view text) { out.append(text); },
                             [&](std::string_view text) { run.m_strErr.append(text); });
        CancelFlag giveUp{0};
        bool signalled = false;
        auto start = std::chrono::steady_clock::now();
        child.SetIdleCallback([&] {
            if (std::chrono::steady_clock::now() - start > kEndGiveUp)
                giveUp = 1;
            if (signalled || out.find("painted\n") == std::string::npos)
                return;
            run.m_bPainted = true;
            run.m_bActed = act() && WaitUntilAsleep(child.GetProcessId());
            ::kill(child.GetProcessId(), SIGTERM);
            signalled = true;
            start = std::chrono::steady_clock::now();
        });
        std::vector<std::string> command = {TestBuildPath("program")};
        if (withProject)
            command.push_back(Project());
        if (child.Start(command, "") != 0)
            return run;
        run.m_bEnded = child.Wait(&giveUp);
        run.m_dSecondsToEnd = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.m_nExitCode = child.GetExitCode();
        return run;
    }

    CScratchFolder m_Temp{"program end"};
};

} // namespace

// Idle, after typing into the script (kept by the end of the session), after a save, and with a
// loop the toolkit runs open: the script's context menu, the print dialog, the welcome dialog of a
// start without a project (which ends without running the command it would have chosen).
TEST_F(ProgramEndTest, EndsByItselfAfterASignalAndKeepsTheProject)
{
    const std::string before = ProjectBytes();
    const auto typedThen = [](const char* text, std::function<bool()> open) {
        return [text, open] {
            return UiTest::CKeyDriver::Type(text) && UiTest::CKeyDriver::Press('a', wxMOD_CONTROL) &&
                   UiTest::CKeyDriver::Press('c', wxMOD_CONTROL) &&
                   UiTest::WaitFor([text] { return ClipboardHolds(text); }) && open();
        };
    };
    const struct {
        const char* name;
        std::function<bool()> act;
        const char* kept; // in the project file afterwards; null: the file as it was
        bool withProject = true;
    } cases[] = {
        {"idle", [] { return true; }, nullptr},
        {"typed", typedThen("--typed before the signal", [] { return true; }), "--typed before the signal"},
        {"saved",
         [this] {
             return UiTest::CKeyDriver::Type("--saved before the signal") &&
                    UiTest::CKeyDriver::Press('s', wxMOD_CONTROL) && UiTest::WaitFor([this] {
                        return ProjectBytes().find("--saved before the signal") != std::string::npos;
                    });
         },
         "--saved before the signal"},
        {"context menu",
         typedThen("--typed before the menu", [] { return UiTest::CKeyDriver::PressKey(WXK_MENU); }),
         "--typed before the menu"},
        {"print dialog",
         typedThen("--typed before printing", [] { return UiTest::CKeyDriver::Press('p', wxMOD_CONTROL); }),
         "--typed before printing"},
        {"welcome dialog", [] { return true; }, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Temp.Write("Sample Product.rv2", before);
        const SSignalledRun run = RunThenSignal(c.act, c.withProject);
        EXPECT_TRUE(run.m_bPainted) << run.m_strErr;
        EXPECT_TRUE(run.m_bActed);
        EXPECT_TRUE(run.m_bEnded) << "still running without an event after the signal";
        EXPECT_EQ(run.m_nExitCode, 0) << run.m_strErr;
        RecordProperty(std::string(c.name) + " seconds to end", std::to_string(run.m_dSecondsToEnd));
        if (c.kept)
            EXPECT_NE(ProjectBytes().find(c.kept), std::string::npos);
        else
            EXPECT_EQ(ProjectBytes(), before);
        // Nothing was open whose edits the end dropped: no command ran after the signal.
        EXPECT_EQ(AppContext().GetProfileString(CEndOfSessionCopy::kSection, "Dropped", ""), "");
    }
}
