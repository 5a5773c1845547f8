/*
 * Runs real child processes through CProcessRunner and checks the lines, exit code and process ID
 * that come back, and that the child is reaped. The runner hands output lines to a sink, asks it
 * whether to cancel and pumps messages through it, so a test steers a run by setting the sink's
 * fields beforehand. A cancel and a refused line both end in kCancelled with the child killed. The
 * last test puts the real callback, which writes to a builder's log, in the sink's place.
 */
#include "builder/build_runner_callback.h"
#include "builder/process_runner.h"
#include "foundation/command_line.h"
#include "tests/builder/build_step_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

class CRecordingSink : public CProcessOutputSink {
public:
    bool OnStdOut(const std::string& line) override { return Take(m_out, line); }
    bool OnStdErr(const std::string& line) override { return Take(m_err, line); }
    bool IsCancelled() override { return m_bCancel; }
    void PumpMessages() override { ++m_nPumps; }

    std::vector<std::string> m_out;
    std::vector<std::string> m_err;
    bool m_bCancel = false;
    int m_nPumps = 0;
    // The line that reaches this number is still stored, and the cancel shows at the next
    // IsCancelled(). A line refused through the field below is not stored.
    size_t m_cancelAfterLines = 0; // 0: never
    size_t m_refuseAtLine = 0;     // 1-based; 0: never

private:
    bool Take(std::vector<std::string>& lines, const std::string& line)
    {
        // Both streams share one count: with one line in each list, the next is number 3. A
        // refused line is not stored, so a further line would get the same number and be refused
        // as well.
        size_t number = m_out.size() + m_err.size() + 1;
        if (number == m_refuseAtLine)
            return false;
        lines.push_back(line);
        if (m_cancelAfterLines != 0 && number >= m_cancelAfterLines)
            m_bCancel = true;
        return true;
    }
};

// The child was waited for: no zombie of it is left for anyone to reap.
void ExpectReaped(uint32_t pid)
{
    // For pid 0 the calls below would address the test's own process group instead of one child.
    ASSERT_NE(pid, 0u);
    int status = 0;
    // With WNOHANG a child still running gives 0 and a zombie gives its pid. Only -1 with ECHILD
    // says that there is no such child any more.
    EXPECT_EQ(::waitpid(static_cast<pid_t>(pid), &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // Signal 0 sends nothing; it just asks whether the process exists.
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), -1);
}

// A process that was killed with its group: gone, or a zombie left to its new parent. The kill
// takes effect when the kernel next schedules the process, which on a busy machine may be late.
bool HasStopped(pid_t pid)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        // Once the process is gone the file cannot be opened, the text stays empty, and that
        // counts as stopped.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The state letter follows the program name, as in "12 (sleep) Z". The last parenthesis is
        // searched for because the name may contain one itself; the letter is two characters
        // further on.
        size_t close = text.rfind(')');
        if (text.empty() || (close != std::string::npos && text.substr(close + 2, 1) == "Z"))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class ProcessRunnerTest : public TempTree {
protected:
    // Passes the script as one argument of sh -c. The sink belongs to the fixture, so the lines of
    // several runs in one test add up.
    uint32_t RunShell(const std::string& script, uint32_t* pExitCode = nullptr,
                      uint32_t* pPid = nullptr)
    {
        return m_runner.Run(m_sink, "/bin/sh", {"-c", script}, "", pExitCode, pPid);
    }

    CProcessRunner m_runner;
    CRecordingSink m_sink;
};

} // namespace

TEST(ProcessRunnerCommandLineTest, QuotesThePathAndKeepsEveryArgumentIntact)
{
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string line;
    };
    const Case cases[] = {
        {"/opt/my tools/sign", {}, "/opt/my tools/sign"},
        {"/opt/my tools/sign", {"sign"}, "\"/opt/my tools/sign\" sign"},
        {"/bin/x", {"a b", ""}, "\"/bin/x\" \"a b\" \"\""},
        {"/bin/x", {"say \"hi\""}, "\"/bin/x\" \"say \\\"hi\\\"\""},
        {"/bin/x", {"C:\\dir\\"}, "\"/bin/x\" C:\\dir\\"},
        {"/bin/x", {"C:\\my dir\\"}, "\"/bin/x\" \"C:\\my dir\\\\\""},
        {"/bin/x", {"a\\\\\"b c"}, "\"/bin/x\" \"a\\\\\\\\\\\"b c\""},
        {"/bin/x", {"$(rm -rf ~); `x` | y"}, "\"/bin/x\" \"$(rm -rf ~); `x` | y\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CProcessRunner::BuildCommandLine(c.program, c.args), c.line) << c.line;
        // Splitting the joined arguments must give back the same list, empty ones included, so
        // quoting loses nothing.
        EXPECT_EQ(SplitCommandLine(CProcessRunner::JoinArguments(c.args)), c.args) << c.line;
    }
}

TEST_F(ProcessRunnerTest, RunsAProgramWithBlanksInItsPathArgumentsAndFolder)
{
    Write("my tools/echo args.sh", "#!/bin/sh\npwd\nfor a in \"$@\"; do echo \"[$a]\"; done\n");
    // The script is started directly and not through sh, so it needs the right to execute.
    std::filesystem::permissions(P("my tools/echo args.sh"), std::filesystem::perms::owner_all);
    std::filesystem::create_directories(P("work folder"));
    // Starts at a value the script does not return, so the 0 expected below must have been stored
    // by the runner.
    uint32_t exitCode = 99;
    uint32_t pid = 0;
    EXPECT_EQ(m_runner.Run(m_sink, P("my tools/echo args.sh"), {"a b", "", "say \"hi\""},
                           P("work folder"), &exitCode, &pid),
              0u);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(m_sink.m_out,
              (std::vector<std::string>{P("work folder"), "[a b]", "[]", "[say \"hi\"]"}));
    EXPECT_TRUE(m_sink.m_err.empty());
    ExpectReaped(pid);
}

TEST_F(ProcessRunnerTest, StandardErrorOnlyReachesOnStdErr)
{
    EXPECT_EQ(RunShell("echo one >&2; echo two >&2"), 0u);
    EXPECT_TRUE(m_sink.m_out.empty());
    EXPECT_EQ(m_sink.m_err, (std::vector<std::string>{"one", "two"}));
}

TEST_F(ProcessRunnerTest, HandsOnWholeLinesWrittenInPieces)
{
    // The pauses make the pieces arrive separately: "ab" and "cd" must join into one line, and so
    // must "ef" and "gh". The CR before the line break is dropped, the empty line is kept, and
    // "last" is delivered although no line break ends it.
    EXPECT_EQ(RunShell("printf ab; sleep 0.2; printf 'cd\\r\\nef'; sleep 0.2; printf 'gh\\n\\nlast'"),
              0u);
    EXPECT_EQ(m_sink.m_out, (std::vector<std::string>{"abcd", "efgh", "", "last"}));
    EXPECT_GT(m_sink.m_nPumps, 0);
}

// Far more than a pipe holds, so the child can finish only if the runner reads while it is still
// writing.
TEST_F(ProcessRunnerTest, ReadsAMegabyteOfOutput)
{
    // 16384 lines of 63 characters and a line break.
    EXPECT_EQ(RunShell("yes 0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0 "
                       "| head -c 1048576"),
              0u);
    ASSERT_EQ(m_sink.m_out.size(), 16384u);
    for (const std::string& line : m_sink.m_out)
        ASSERT_EQ(line, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0");
}

TEST_F(ProcessRunnerTest, HandsOnAnEndlessLineInBoundedParts)
{
    EXPECT_EQ(RunShell("head -c 1048576 /dev/zero | tr '\\0' x"), 0u);
    // There is no line break at all, so the output is cut at kMaxLine. The exact count holds as
    // long as kMaxLine divides 1048576; otherwise a shorter last part would follow.
    ASSERT_EQ(m_sink.m_out.size(), 1048576u / CProcessRunner::kMaxLine);
    for (const std::string& part : m_sink.m_out)
        ASSERT_EQ(part, std::string(CProcessRunner::kMaxLine, 'x'));
}

TEST_F(ProcessRunnerTest, StoresTheExitCode)
{
    // A program ended by a signal gives 128 plus the signal number, as a shell reports it: 137 for
    // signal 9.
    const std::pair<const char*, uint32_t> cases[] = {
        {"true", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -9 $$", 128 + 9}};
    for (const auto& [script, expected] : cases) {
        uint32_t exitCode = 12345;
        uint32_t pid = 0;
        EXPECT_EQ(RunShell(script, &exitCode, &pid), 0u) << script;
        EXPECT_EQ(exitCode, expected) << script;
        ExpectReaped(pid);
    }
}

TEST_F(ProcessRunnerTest, AMissingProgramIsReported)
{
    // When the start fails, the error comes back as the return value and the exit code must keep
    // this value.
    uint32_t exitCode = 12345;
    uint32_t pid = 0;
    EXPECT_EQ(m_runner.Run(m_sink, P("no such tool"), {"x"}, "", &exitCode, &pid),
              static_cast<uint32_t>(ENOENT));
    EXPECT_EQ(exitCode, 12345u);
    EXPECT_EQ(pid, 0u);
}

TEST_F(ProcessRunnerTest, ACancelledSinkStartsNothing)
{
    m_sink.m_bCancel = true;
    uint32_t pid = 0;
    // The file would betray a program that was started and then killed.
    EXPECT_EQ(RunShell("touch '" + P("started") + "'", nullptr, &pid), CProcessRunner::kCancelled);
    EXPECT_EQ(pid, 0u);
    EXPECT_FALSE(Exists("started"));
}

TEST_F(ProcessRunnerTest, ACommandLineTooLongIsRefusedNotCut)
{
    // The two arguments alone fill the limit, so the quoted program and the blanks push the line
    // over it.
    std::vector<std::string> args(2, std::string(CProcessRunner::kMaxCommandLine / 2, 'a'));
    uint32_t pid = 0;
    EXPECT_EQ(m_runner.Run(m_sink, "/bin/true", args, "", nullptr, &pid),
              CProcessRunner::kBadCommandLine);
    EXPECT_EQ(pid, 0u);
    // Shortens the second argument by the 13 characters of the quoted program and two blanks. The
    // line then has exactly kMaxCommandLine characters, which must still be accepted.
    args[1].resize(CProcessRunner::kMaxCommandLine - args[0].size() -
                   std::string("\"/bin/true\"  ").size());
    EXPECT_EQ(CProcessRunner::BuildCommandLine("/bin/true", args).size(),
              CProcessRunner::kMaxCommandLine);
    EXPECT_EQ(m_runner.Run(m_sink, "/bin/true", args, "", nullptr, &pid), 0u);
}

TEST_F(ProcessRunnerTest, CancelDuringTheRunStopsTheWholeGroupAndReapsIt)
{
    // The first line names a program the child started; both must stop.
    m_sink.m_cancelAfterLines = 1;
    uint32_t exitCode = 0;
    uint32_t pid = 0;
    // Killed, not ended: the program would outlast any test run.
    EXPECT_EQ(RunShell("sleep 3600 & echo $!; wait; echo never", &exitCode, &pid),
              CProcessRunner::kCancelled);
    EXPECT_EQ(exitCode, 128u + SIGKILL);
    // The one line is the process ID of the background sleep; "never" must not arrive.
    ASSERT_EQ(m_sink.m_out.size(), 1u);
    ExpectReaped(pid);
    // That sleep is a child of the shell and not of the test, so waitpid cannot be used on it.
    EXPECT_TRUE(HasStopped(std::stoi(m_sink.m_out[0])));
}

TEST_F(ProcessRunnerTest, ARefusedLineStopsTheProgram)
{
    m_sink.m_refuseAtLine = 2;
    uint32_t exitCode = 0;
    uint32_t pid = 0;
    // Killed, not ended: the program would outlast any test run.
    EXPECT_EQ(RunShell("echo one; echo two; echo three; exec sleep 3600", &exitCode, &pid),
              CProcessRunner::kCancelled);
    EXPECT_EQ(exitCode, 128u + SIGKILL);
    EXPECT_EQ(m_sink.m_out, std::vector<std::string>{"one"});
    ExpectReaped(pid);
}

TEST_F(BuildStepTest, BuildRunnerCallbackLogsLinesUntilTheBuildIsCancelled)
{
    CBuildRunnerCallback callback(m_builder);
    CProcessRunner runner;
    EXPECT_EQ(runner.Run(callback, "/bin/sh", {"-c", "echo out; echo err >&2"}, "", nullptr, nullptr),
              0u);
    EXPECT_TRUE(m_builder.HasLine("out"));
    EXPECT_TRUE(m_builder.HasLine("err"));

    // From here on the callback must answer false, which tells the runner to stop, and must not
    // log the line.
    m_builder.m_bCancel = true;
    EXPECT_FALSE(callback.OnStdOut("late"));
    EXPECT_FALSE(callback.OnStdErr("late"));
    EXPECT_FALSE(m_builder.HasLine("late"));
    EXPECT_TRUE(callback.IsCancelled());
}
