#pragma once
// Starts an external program (pre- and post-build programs, the code-signing tool, the executable
// compressor) and can wait for it to end.
//
// The program runs from an argument vector, never through a shell: argv[0] is the program path
// itself and the arguments text is split with the Windows quoting rules of SplitCommandLine
// (command_line.h). That gives the same arguments a Windows program would see from the command
// line BuildCommandLine forms, without the program path ever being re-parsed.
#include "foundation/progress.h"

#include <cstdint>
#include <functional>
#include <string>

class CProcessLauncher {
public:
    // The showMode of a program started in a normal window.
    static constexpr int kShowNormal = 0;

    CProcessLauncher() = default;
    virtual ~CProcessLauncher() = default;

    // Polled while Launch waits (may be null): when it becomes non-zero the program and every
    // program it started (its process group) are killed.
    void SetCancelFlag(const CancelFlag* pCancel) { m_pCancel = pCancel; }
    // Called about every 20 ms while Launch waits, so the caller's windows stay alive.
    void SetMessagePump(std::function<void()> pump) { m_pump = std::move(pump); }

    // Starts programPath (stored or native form; searched in PATH when it holds no separator) with
    // arguments, in workingFolder (empty = the caller's current folder), with the caller's
    // environment. showMode (0 normal, 1 minimised, 2 maximised, other hidden) has no effect here:
    // Linux offers no start-up window state a program must honour.
    // Returns 0 when started (and, with wait, when the program has ended), otherwise the errno
    // value of the failure (ENOENT for a missing program or folder, EACCES, ...), or ECANCELED
    // when the cancel flag ended the wait. With wait, the exit code (the exit status, or 128 + the
    // signal number for a program ended by a signal, as after a cancel) is stored through
    // pExitCode when given; without wait it is not written.
    std::uint32_t Launch(const std::string& programPath, const std::string& arguments,
                         const std::string& workingFolder, bool wait, int showMode,
                         std::uint32_t* pExitCode);

    // The process id of the last program started; 0 before a start and after a failed one.
    std::uint32_t GetProcessId() const { return m_processId; }

    // The Windows command line of a launch, for logs: "\"path\" arguments" when there are
    // arguments, otherwise the path alone, unchanged.
    static std::string BuildCommandLine(const std::string& programPath, const std::string& arguments);

private:
    std::uint32_t m_processId = 0;
    const CancelFlag* m_pCancel = nullptr;
    std::function<void()> m_pump;
};
