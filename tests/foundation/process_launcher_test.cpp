/*
 * Checks command line splitting, the launcher built on it, and the child process class with
 * captured output. Most tests run short shell scripts and compare their exit codes, output or
 * files with what the script must produce. Where a background process is involved, its id is
 * passed out through a file or the output, so that the test can wait for it or end it.
 */
#include "foundation/atomic_file.h"
#include "foundation/child_process.h"
#include "foundation/command_line.h"
#include "foundation/process_launcher.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Waits until the process has ended (a zombie counts: its parent may be slow to reap it). A
// process descriptor becomes readable when the process ends, whoever its parent is, so the wait
// takes as long as the ending does and no longer.
bool ProcessEnded(pid_t pid)
{
    // Called by number, so it does not depend on the C library having a wrapper for it.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    // ESRCH means the process is gone and already reaped, which counts as ended. Any other error
    // says nothing about the process and gives false.
    if (fd < 0)
        return errno == ESRCH;
    pollfd ended{fd, POLLIN, 0};
    // Waits a minute at most; on a timeout poll returns 0 and the result is false.
    const int ready = ::poll(&ended, 1, 60 * 1000);
    ::close(fd);
    return ready == 1;
}

// Runs a test script through /bin/sh with both streams captured.
struct SCaptured {
    // The -1 values mark what was not filled in: when Start fails, ended and exitCode keep these
    // defaults.
    int start = -1;
    bool ended = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Start gives 0 or a system error number. Wait gives false when the cancel flag ended the script,
// and the exit code is read after that.
SCaptured RunCaptured(const std::string& script, const CancelFlag* pCancel = nullptr)
{
    SCaptured result;
    CChildProcess child;
    // The sinks write into result by reference. It is declared before child, so it outlives it.
    child.SetOutputSinks([&](std::string_view s) { result.out += s; },
                         [&](std::string_view s) { result.err += s; });
    result.start = child.Start({"/bin/sh", "-c", script}, "");
    if (result.start == 0) {
        result.ended = child.Wait(pCancel);
        result.exitCode = child.GetExitCode();
    }
    return result;
}

} // namespace

TEST(CommandLine, SplitsWithWindowsQuotingAndNoExpansion)
{
    struct SCase {
        const char* line;
        std::vector<std::string> args;
    };
    // Backslashes are special only in front of a quote: two of them give one and the quote keeps
    // its meaning, an odd one left over makes the quote literal. So C:\dir\\" closes the quoted
    // part as C:\dir\, while the two in a\\b both stay. A doubled quote inside quotes gives one
    // quote, and an empty pair gives an empty argument.
    const SCase cases[] = {
        {"", {}},
        {"  /a   x\t", {"/a", "x"}},
        {"\"two words\" b", {"two words", "b"}},
        {"pre\"mid dle\"post", {"premid dlepost"}},
        {"\"\" x", {"", "x"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"a\\\\b c\\", {"a\\\\b", "c\\"}},
        {"\\\"q\\\"", {"\"q\""}},
        {"\"C:\\dir\\\\\" next", {"C:\\dir\\", "next"}},
        {"\\\\\\\"x", {"\\\"x"}},
        {"$HOME *.txt `id` a;b|c", {"$HOME", "*.txt", "`id`", "a;b|c"}},
        {"\"unterminated quote", {"unterminated quote"}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST(ProcessLauncher, CommandLineQuotesThePathOnlyWithArguments)
{
    // With arguments behind it, an unquoted path would break at its space. Alone it stays bare.
    EXPECT_EQ(CProcessLauncher::BuildCommandLine("/opt/my tool/sign", "/a x"), "\"/opt/my tool/sign\" /a x");
    EXPECT_EQ(CProcessLauncher::BuildCommandLine("/opt/my tool/sign", ""), "/opt/my tool/sign");
}

TEST(ProcessLauncher, PassesArgumentsAndFolderAndReportsExitCodes)
{
    const CScratchFolder dirScratch("launch_args");
    fs::path dir = dirScratch.Path();
    CProcessLauncher launcher;
    std::uint32_t code = 99;
    // The shell takes "sh" as $0, and the three words after it become "$@", printed one to a line.
    // $HOME must arrive unexpanded, which shows that no shell handles the command line on the way.
    std::string args = "-c \"printf '%s\\n' \\\"$@\\\" > args.txt; exit 3\" sh \"two words\" back\\slash $HOME";
    ASSERT_EQ(launcher.Launch("/bin/sh", args, dir.string(), true, 0, &code), 0u);
    EXPECT_NE(launcher.GetProcessId(), 0u);
    EXPECT_EQ(code, 3u);
    std::string written;
    ASSERT_TRUE(ReadFileBytes(dir / "args.txt", written));
    EXPECT_EQ(written, "two words\nback\\slash\n$HOME\n");

    struct SCase {
        const char* program;
        const char* args;
        std::uint32_t code;
    };
    // A plain name is looked up in PATH, and death by a signal is reported as 128 plus its number,
    // here 128 + 15 = 143.
    const SCase cases[] = {
        {"/bin/false", "", 1},
        {"echo", "found in PATH", 0},
        {"/bin/sh", "-c \"kill -TERM $$\"", 128 + SIGTERM},
    };
    for (const SCase& c : cases) {
        code = 99;
        EXPECT_EQ(launcher.Launch(c.program, c.args, "", true, 5, &code), 0u) << c.program;
        EXPECT_EQ(code, c.code) << c.program << " " << c.args;
    }
    fs::remove_all(dir);
}

TEST(ProcessLauncher, FailuresReturnTheSystemErrorAndClearTheProcessId)
{
    const CScratchFolder dirScratch("launch_fail");
    fs::path dir = dirScratch.Path();
    CProcessLauncher launcher;
    std::uint32_t code = 99;
    // A successful launch comes first, so that there is a process id for the failure to clear.
    ASSERT_EQ(launcher.Launch("/bin/true", "", "", true, 0, &code), 0u);
    code = 99;
    EXPECT_EQ(launcher.Launch((dir / "missing").string(), "", "", true, 0, &code), std::uint32_t(ENOENT));
    EXPECT_EQ(launcher.GetProcessId(), 0u);
    // The program exists here; the missing working folder alone gives ENOENT.
    EXPECT_EQ(launcher.Launch("/bin/true", "", (dir / "no folder").string(), true, 0, &code),
              std::uint32_t(ENOENT));
    ASSERT_TRUE(WriteFileAtomic(dir / "not-executable", "#!/bin/sh\n"));
    EXPECT_EQ(launcher.Launch((dir / "not-executable").string(), "", "", true, 0, &code),
              std::uint32_t(EACCES));
    // Still the value set before the failures: a failed launch does not touch the caller's code.
    EXPECT_EQ(code, 99u);
    fs::remove_all(dir);
}

TEST(ProcessLauncher, WithoutWaitingLeavesTheExitCodeAlone)
{
    const CScratchFolder dirScratch("launch_nowait");
    fs::path dir = dirScratch.Path();
    CProcessLauncher launcher;
    std::uint32_t code = 99;
    ASSERT_EQ(launcher.Launch("/bin/sh", "-c \"echo done > out.txt\"", dir.string(), false, 0, &code), 0u);
    // The launcher returned without waiting, so there is no exit code to report, but the process
    // id is available.
    EXPECT_EQ(code, 99u);
    pid_t pid = static_cast<pid_t>(launcher.GetProcessId());
    ASSERT_NE(pid, 0);
    EXPECT_TRUE(ProcessEnded(pid));
    std::string written;
    // The shell creates the file before echo writes to it: wait for the whole line.
    for (int i = 0; i < 200 && !(ReadFileBytes(dir / "out.txt", written) && written == "done\n"); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(written, "done\n");
    fs::remove_all(dir);
}

// The script leaves a sleep in the background and waits for it. Cancelling has to end this
// grandchild too, not just the shell that was launched.
TEST(ProcessLauncher, CancelEndsTheProcessGroupAndPumpRunsWhileWaiting)
{
    const CScratchFolder dirScratch("launch_cancel");
    fs::path dir = dirScratch.Path();
    CProcessLauncher launcher;
    CancelFlag cancel{0};
    int pumped = 0;
    launcher.SetCancelFlag(&cancel);
    // The pump is called during the wait, so it can set the flag from the same thread, and its
    // counter proves that it ran.
    launcher.SetMessagePump([&] {
        // Cancel once the script has written its background grandchild's id: the shell creates
        // the file before echo writes the line.
        std::string line;
        if (ReadFileBytes(dir / "grandchild.pid", line) && !line.empty() && line.back() == '\n')
            cancel = 1;
        ++pumped;
    });
    std::uint32_t code = 0;
    std::uint32_t rc = launcher.Launch("/bin/sh", "-c \"sleep 30 & echo $! > grandchild.pid; wait\"",
                                       dir.string(), true, 0, &code);
    EXPECT_EQ(rc, std::uint32_t(ECANCELED));
    // 128 + 9 = 137: the shell was killed, not asked to end.
    EXPECT_EQ(code, std::uint32_t(128 + SIGKILL));
    EXPECT_GT(pumped, 0);
    std::string pidText;
    ASSERT_TRUE(ReadFileBytes(dir / "grandchild.pid", pidText));
    pid_t grandchild = std::atoi(pidText.c_str());
    // atoi gives 0 for text that is not a number, which would not name the grandchild.
    ASSERT_GT(grandchild, 0);
    EXPECT_TRUE(ProcessEnded(grandchild));
    fs::remove_all(dir);
}

TEST(ChildProcess, CapturesBothStreamsWithoutDeadlock)
{
    // Each stream overfills a pipe while the other one waits to be read.
    SCaptured r = RunCaptured("head -c 200000 /dev/zero | tr '\\0' e >&2; "
                              "head -c 300000 /dev/zero | tr '\\0' o; printf tail; exit 4");
    // The script fills the error stream before it writes any normal output. Reading one stream to
    // its end first would leave the script stuck on the other.
    ASSERT_EQ(r.start, 0);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.err, std::string(200000, 'e'));
    EXPECT_EQ(r.out, std::string(300000, 'o') + "tail");
}

TEST(ChildProcess, DoesNotWaitForOutputOfProgramsLeftRunning)
{
    // The background sleep keeps the output pipe open after the shell has ended.
    SCaptured r = RunCaptured("sleep 30 & echo $!; echo err >&2");
    ASSERT_EQ(r.start, 0);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.err, "err\n");
    pid_t sleeper = std::atoi(r.out.c_str());
    // Must hold before the kill that follows: an id of 0 would signal the test's own process
    // group.
    ASSERT_GT(sleeper, 0);
    ::kill(sleeper, SIGKILL);
}

TEST(ChildProcess, CancelledBeforeWaitKillsAtOnce)
{
    // The flag is already set when the script starts. Start still succeeds, and it is Wait that
    // ends the sleep and returns false.
    CancelFlag cancel{1};
    SCaptured r = RunCaptured("sleep 30", &cancel);
    ASSERT_EQ(r.start, 0);
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(r.exitCode, 128 + SIGKILL);
}

TEST(ChildProcess, GetsTheEnvironmentButNoStrayDescriptors)
{
    int stray = ::open("/dev/null", O_RDONLY); // deliberately inheritable
    ASSERT_GE(stray, 0);
    ::setenv("RV_CHILD_TEST", "from parent", 1);
    // The child looks for the parent's descriptor number among its own. The final "exit 0" hides
    // the status of the test command, so a leak shows in the output alone.
    SCaptured r = RunCaptured("echo \"$RV_CHILD_TEST\"; test -e /proc/$$/fd/" + std::to_string(stray) +
                              " && echo leaked; exit 0");
    ::unsetenv("RV_CHILD_TEST");
    ::close(stray);
    ASSERT_EQ(r.start, 0);
    EXPECT_EQ(r.out, "from parent\n");
    EXPECT_EQ(r.exitCode, 0);
}

TEST(ChildProcess, StartRefusesAnEmptyProgram)
{
    CChildProcess child;
    // Both an empty list and an empty name are refused before anything runs. Wait then has nothing
    // to wait for and returns true.
    EXPECT_EQ(child.Start({}, ""), ENOENT);
    EXPECT_EQ(child.Start({""}, ""), ENOENT);
    EXPECT_EQ(child.GetProcessId(), 0);
    EXPECT_TRUE(child.Wait(nullptr));
}
