#pragma once
// One started program: spawned from an argument vector (never through a shell) in a process
// group of its own, optionally with its standard output and standard error captured through
// pipes, waited for while a cancel flag is polled. Cancelling ends the whole process group, so
// programs the child started end with it.
#include "foundation/progress.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class CChildProcess {
public:
    // Receives a piece of captured output as one read returned it (it may end inside a line).
    using OutputSink = std::function<void(std::string_view)>;

    CChildProcess() = default;
    // A program that has not been waited for keeps running; a background thread reaps it.
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Capture standard output / standard error into these sinks (before Start). An empty sink
    // leaves that stream as the caller's.
    void SetOutputSinks(OutputSink out, OutputSink err);
    // Called about every 20 ms while Wait runs, so a caller can keep its windows alive.
    void SetIdleCallback(std::function<void()> idle) { m_idle = std::move(idle); }

    // Starts argv[0] with argv (searched in PATH when it holds no '/'), in workingFolder (native;
    // empty = the caller's), with the caller's environment, signals at their defaults and no
    // inherited descriptor beyond standard input, output and error. 0 when started, otherwise the
    // errno value (ENOENT for a missing program, EACCES, a bad folder's ENOENT/ENOTDIR, ...).
    int Start(const std::vector<std::string>& argv, const std::string& workingFolder);
    pid_t GetProcessId() const { return m_pid; }

    // Waits for the program to end, passing captured output to the sinks. When *pCancel (may be
    // null) becomes non-zero, the process group is killed and Wait returns false at once (output
    // still waiting in the pipes is dropped); true when the program ended by itself. Output written
    // after the program ended by programs it left running is not waited for.
    bool Wait(const CancelFlag* pCancel);

    // After Wait: the exit status, or 128 + the signal number for a program ended by a signal.
    int GetExitCode() const { return m_exitCode; }
    // The errno value of the last failed read of a captured stream since Start; 0 when none
    // failed. A failed stream is closed and read no further.
    int GetReadError() const { return m_readError; }

private:
    struct SPipe {
        int fd = -1;
        OutputSink sink;
    };

    void PollOnce(int timeoutMs);
    void ReadAvailable(SPipe& pipe, bool toEnd);
    void DrainPipes();
    void ClosePipes();
    void Reap(int status);
    void Detach();

    SPipe m_out;
    SPipe m_err;
    std::function<void()> m_idle;
    pid_t m_pid = 0;
    bool m_running = false;
    int m_exitCode = 0;
    int m_readError = 0;
};
