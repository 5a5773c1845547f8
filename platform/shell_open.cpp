/*
 * Opens a document by running xdg-open as a child process and turns whatever happens into one of
 * the Windows shell codes. BuildShellOpenCommand makes the argument vector, and
 * RunShellOpenCommand spawns it and polls for its end. A failed start is translated from its
 * errno, a normal end from the exit status, and a child that is still running is passed to the
 * reaper and counted as success.
 */
#include "platform/shell_open.h"

#include "platform/child_reaper.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(20);

// Waits for the child up to the limit or a cancel; false when it is still running.
bool WaitForExit(pid_t pid, int& status, const std::atomic<int>* cancel, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The child is polled before the limit is looked at, so one that has already ended is
        // reported even with a limit of zero.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return done == pid;
        if (std::chrono::steady_clock::now() >= deadline || (cancel && cancel->load() != 0))
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
}

} // namespace

std::vector<std::string> BuildShellOpenCommand(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return {"xdg-open", error ? path : absolute.string()};
}

int RunShellOpenCommand(const std::vector<std::string>& argv, const std::atomic<int>* cancel,
                        std::chrono::milliseconds limit)
{
    if (argv.empty())
        return kShellOpenFailed;
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which outlive the spawn call; posix_spawnp needs
    // the list to end in a null pointer.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0)
        return ShellOpenResultFromStartError(error);
    int status = 0;
    if (!WaitForExit(pid, status, cancel, limit)) {
        ReapChildWhenItEnds(pid);
        return kShellOpenSucceeded;
    }
    // A child killed by a signal has no exit status to translate.
    if (!WIFEXITED(status))
        return kShellOpenFailed;
    return ShellOpenResultFromExitCode(WEXITSTATUS(status));
}

int ShellOpenResultFromStartError(int error)
{
    switch (error) {
    case ENOENT:
        return kShellOpenNoAssociation;
    case EACCES:
    case EPERM:
        return kShellOpenAccessDenied;
    case ENOMEM:
    case EAGAIN:
        return kShellOpenOutOfMemory;
    default:
        return kShellOpenFailed;
    }
}

int ShellOpenResultFromExitCode(int exitCode)
{
    // xdg-open: 0 done, 1 bad arguments, 2 file missing, 3 a required tool missing, 4 failed
    // (usually no program is associated with the document).
    switch (exitCode) {
    case 0:
        return kShellOpenSucceeded;
    case 2:
        return kShellOpenFileNotFound;
    case 3:
    case 4:
        return kShellOpenNoAssociation;
    default:
        return kShellOpenFailed;
    }
}
