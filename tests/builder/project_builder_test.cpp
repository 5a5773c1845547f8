/*
 * Checks how the builders report and when they count as cancelled, then the progress tracker and
 * the notifier for message boxes. AddError and AddWarning count a message, keep its text and send
 * a numbered line to LogLine, whose target depends on the builder: a callback for the window and
 * the wizard, console and log file for the unattended one. The source of a cancel differs as well:
 * the document's build flag, a flag the window is pointed at, or the wizard's own.
 */
#include "builder/build_log_notifier.h"
#include "builder/design_window_builder.h"
#include "builder/publish_wizard_builder.h"
#include "builder/unattended_builder.h"
#include "tests/foundation/temp_tree.h"
#include "tests/screens/fake_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A progress bar that records what the tracker did to it.
class CFakeProgressBar : public IBuildProgressBar {
public:
    bool Exists() const override { return m_bExists; }
    void SetRange(int lower, int upper) override { m_nLower = lower, m_nUpper = upper; }
    void SetStep(int step) override { m_nStep = step; }
    void SetPos(int position) override { m_nPos = position; }
    // Moves by the step last set and does not stop at the upper limit, so the tests see the exact
    // position the tracker asked for.
    void StepIt() override { m_nPos += m_nStep; }

    bool m_bExists = true;
    // The starting values differ from those Init sets, so a call left out shows up.
    int m_nLower = -1, m_nUpper = -1, m_nStep = 0, m_nPos = -1;
};

// A design-window builder whose Output pane is a list of lines.
class CPaneBuilder : public CDesignWindowBuilder {
public:
    CPaneBuilder()
    {
        // The callback holds this object's address, so a CPaneBuilder must not be copied or moved.
        m_OnLogLine = [this](const std::string& line) { m_aPane.push_back(line); };
    }
    std::vector<std::string> m_aPane;
};

} // namespace

TEST(ProjectBuilder, NumberedErrorsAndWarningsAreCountedKeptAndLogged)
{
    CPaneBuilder builder;
    builder.AddError(1011, "Failed to copy runtime engine");
    builder.AddWarning(7406, "Server .ts3 file is a newer version than the local copy.");
    builder.AddError(1024, "Output folder cannot be empty.");

    EXPECT_EQ(builder.GetErrorCount(), 2);
    EXPECT_EQ(builder.GetWarningCount(), 1);
    // The collected text leaves out the number and ends each message with CR LF; the number
    // appears only in the logged line.
    EXPECT_EQ(builder.GetErrorText(),
              "Failed to copy runtime engine\r\nOutput folder cannot be empty.\r\n");
    EXPECT_EQ(builder.GetWarningText(),
              "Server .ts3 file is a newer version than the local copy.\r\n");
    EXPECT_EQ(builder.m_aPane,
              (std::vector<std::string> {
                  "Error 1011: Failed to copy runtime engine",
                  "Warning 7406: Server .ts3 file is a newer version than the local copy.",
                  "Error 1024: Output folder cannot be empty."}));

    builder.ClearCounts();
    EXPECT_EQ(builder.GetErrorCount(), 0);
    EXPECT_EQ(builder.GetWarningCount(), 0);
    EXPECT_FALSE(builder.GetErrorText().empty()); // a new build starts with the texts it had
}

TEST(ProjectBuilder, BaseAndWindowBuildersWithoutTargetDropLinesButStillCount)
{
    CProjectBuilder base;
    base.AddError(1011, "Failed to copy runtime engine");
    EXPECT_EQ(base.GetErrorCount(), 1);
    EXPECT_FALSE(base.IsCancelled());

    // No callbacks are set, so logging and pumping must cope with empty ones.
    CDesignWindowBuilder noPane;
    noPane.LogLine("dropped");
    noPane.PumpMessages();
    noPane.AddWarning(7101, "No Ravolin Servers have been configured.");
    EXPECT_EQ(noPane.GetWarningCount(), 1);
}

TEST(ProjectBuilder, DocumentBuildFlagIsTheCancelStateOfCommandLineBuilds)
{
    CUnattendedBuilder unattended;
    EXPECT_FALSE(unattended.IsCancelled()) << "no document to build";

    CFakeDocument document;
    unattended.SetBuildDocument(&document);
    document.m_bBuildRunning = true;
    EXPECT_FALSE(unattended.IsCancelled());
    // The running flag doubles as the cancel signal: clearing it during a build is what stops the
    // build.
    document.m_bBuildRunning = false;
    EXPECT_TRUE(unattended.IsCancelled());
}

// The window's build runs off the UI thread: only its job's flag stops it, whatever the document
// says, so no thread reads the document's flag while another writes it.
TEST(ProjectBuilder, WindowBuilderFollowsItsJobsCancelFlagOnly)
{
    CDesignWindowBuilder window;
    EXPECT_FALSE(window.IsCancelled()) << "no flag";

    CancelFlag cancel{0};
    // The builder only points at the flag, so the flag has to outlive its use. Without one the
    // builder does not count as cancelled.
    window.m_pCancel = &cancel;
    CFakeDocument document;
    for (bool running : {true, false}) {
        document.m_bBuildRunning = running;
        EXPECT_FALSE(window.IsCancelled()) << "document marks a build as running: " << running;
    }
    cancel = 1;
    EXPECT_TRUE(window.IsCancelled());
}

TEST(ProjectBuilder, WizardBuilderFollowsItsCancelFlagAndPumps)
{
    CPublishWizardBuilder builder;
    int pumps = 0;
    std::vector<std::string> box;
    builder.m_OnPumpMessages = [&] { ++pumps; };
    builder.m_OnLogLine = [&](const std::string& line) { box.push_back(line); };

    EXPECT_FALSE(builder.IsCancelled());
    builder.m_Cancel = 1;
    EXPECT_TRUE(builder.IsCancelled());
    builder.PumpMessages();
    // Summary lines go through the same callback as ordinary log lines.
    builder.LogSummaryLine("Total build time: 00:00:01");
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(box, std::vector<std::string> {"Total build time: 00:00:01"});
}

TEST(BuildProgress, RangeStepsAndFinish)
{
    CFakeProgressBar bar;
    CBuildProgress progress;
    progress.Init(0, &bar);
    EXPECT_EQ(bar.m_nLower, 0);
    EXPECT_EQ(bar.m_nUpper, 19);
    EXPECT_EQ(bar.m_nStep, 1);
    EXPECT_EQ(bar.m_nPos, 0);

    progress.Init(3, &bar);
    // The base range is 19 and each unit of the first argument adds 50: 19 + 3 * 50 = 169.
    EXPECT_EQ(progress.GetRange(), 169);
    EXPECT_EQ(bar.m_nUpper, 169);
    // Zero and negative steps are ignored, so the bar cannot run backwards.
    progress.StepBy(0);
    progress.StepBy(-5);
    EXPECT_EQ(bar.m_nPos, 0);
    progress.StepBy(10);
    progress.StepIt();
    // Ten from StepBy and one from StepIt.
    EXPECT_EQ(bar.m_nPos, 11);
    progress.Finish();
    // Finish goes to one past the upper limit of 169, wherever the bar stood before.
    EXPECT_EQ(bar.m_nPos, 170);

    // Once the control no longer exists the tracker must leave it alone, so the position stays at
    // 170.
    bar.m_bExists = false;
    progress.StepIt();
    EXPECT_EQ(bar.m_nPos, 170);
    EXPECT_EQ(progress.m_nTransferCounter, 1);
    EXPECT_EQ(progress.m_nLastSeenCounter, 0);
    EXPECT_EQ(progress.m_aStepFlags.size(), 10u);
}

TEST(BuildProgress, WorksWithoutAControl)
{
    CBuildProgress progress;
    // A negative count is treated as 0, which gives the base range of 19. Without a bar, steps and
    // Finish must simply do nothing visible.
    progress.Init(-2, nullptr);
    EXPECT_EQ(progress.GetRange(), 19);
    progress.StepBy(3);
    progress.Finish();
}

using UnattendedBuilderTest = TempTree;

TEST_F(UnattendedBuilderTest, ConsoleAndLogFileGetTheSameLinesVerbatim)
{
    CUnattendedBuilder builder;
    builder.m_bConsoleOutput = 1;
    builder.m_bLogToFile = 1;
    builder.m_strLogFile = P("build.log");
    testing::internal::CaptureStdout();
    // The percent signs must come out as written, so the text may not be used as a format string.
    builder.LogLine("Progress 100%s %d done");
    builder.AddError(1030, "Client file name contains invalid characters.");
    builder.AddWarning(7000, "Screen \"Welcome\" uses top banner style but no image file specified");
    // The CR LF inside the text must become a plain LF in both outputs.
    builder.LogLine("> Processing Mirror\r\n>> detail");
    const std::string console = testing::internal::GetCapturedStdout();

    // Lines end in LF, also those inside a text of several lines.
    const std::string golden =
        "Progress 100%s %d done\n"
        "Error 1030: Client file name contains invalid characters.\n"
        "Warning 7000: Screen \"Welcome\" uses top banner style but no image file specified\n"
        "> Processing Mirror\n>> detail\n";
    EXPECT_EQ(console, golden);
    EXPECT_EQ(Read("build.log"), golden);
}

TEST_F(UnattendedBuilderTest, LogFilesAccumulateAcrossBuilds)
{
    // What is already in the file stays untouched, its CR LF included, since the builder appends
    // and converts just its own lines.
    Write("build.log", "earlier line\r\n");
    for (const char* text : {"first build", "second build"}) {
        // A new builder for each text stands for a separate build; the second must not cut off
        // what the first wrote.
        CUnattendedBuilder builder;
        builder.m_bLogToFile = 1;
        builder.m_strLogFile = P("build.log");
        builder.LogLine(text);
    }
    EXPECT_EQ(Read("build.log"), "earlier line\r\nfirst build\nsecond build\n");
}

TEST_F(UnattendedBuilderTest, UnopenableLogFileIsGivenUpSilentlyWhileTheConsoleGoesOn)
{
    CUnattendedBuilder builder;
    builder.m_bConsoleOutput = 1;
    builder.m_bLogToFile = 1;
    builder.m_strLogFile = P("missing/folder/build.log");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    builder.LogLine("one");
    Write("missing/folder/keep.txt", ""); // the folder now exists, but the builder gave up
    builder.AddError(1011, "Failed to copy runtime engine");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "one\nError 1011: Failed to copy runtime engine\n");
    // The console showed the error; standard error does not show it again.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The builder clears its own flag after the failed open, which is why it does not try again
    // for the second line.
    EXPECT_EQ(builder.m_bLogToFile, 0u);
    EXPECT_FALSE(Exists("missing/folder/build.log"));
    EXPECT_EQ(builder.GetErrorCount(), 1);

    // Without the console, errors reach standard error whatever else the build logs to.
    builder.m_bConsoleOutput = 0;
    // The captures start anew, so the output checked below comes from this one error.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    builder.AddError(1011, "Failed to copy runtime engine");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error 1011: Failed to copy runtime engine\n");
}

TEST(BuildLogNotifier, MessageBoxesBecomeLogLinesWithTheirDefaultAnswers)
{
    INotifier* before = &Notifier();
    {
        CPaneBuilder builder;
        // Constructing the notifier makes it the global one; at the end of the scope it puts the
        // earlier one back, which the last line checks.
        CBuildLogNotifier notifier(builder);
        EXPECT_EQ(&Notifier(), &notifier);
        NotifyError("Error while zipping Mem To Mem: 3");
        // Nobody can answer during a build, so Ask logs the question and returns the default
        // answer passed in.
        EXPECT_EQ(Notifier().Ask("Confirm", "Overwrite?", NotifyAnswer::No), NotifyAnswer::No);
        EXPECT_EQ(builder.m_aPane, (std::vector<std::string> {
                                       "Error: Error while zipping Mem To Mem: 3",
                                       "Confirm: Overwrite?"}));
        EXPECT_EQ(builder.GetErrorCount(), 0); // a message box is not a numbered error
    }
    EXPECT_EQ(&Notifier(), before);
}
