#pragma once
// Runs a console program with its standard output and standard error captured, hands what it
// writes to a caller's sink line by line, keeps the caller's windows alive while it waits and
// stops the program when the sink asks for it.
//
// The program starts from an argument vector (never through a shell) in a process group of its
// own, so stopping it ends every program it started too. Whatever way Run returns, the program
// has ended and been reaped: a cancel, a refused line or a failed read kills the group and waits
// for the program.
#include <cstdint>
#include <string>
#include <vector>

// What the caller of CProcessRunner::Run supplies.
class CProcessOutputSink {
public:
    virtual ~CProcessOutputSink() = default;
    // One line of standard output, without its line break; false refuses it and stops the program.
    virtual bool OnStdOut(const std::string& line) = 0;
    // The same for standard error.
    virtual bool OnStdErr(const std::string& line) = 0;
    // True when the caller wants the program stopped.
    virtual bool IsCancelled() = 0;
    // Dispatches the caller's pending window messages; called about every 20 ms while Run waits.
    virtual void PumpMessages() = 0;
};

class CProcessRunner {
public:
    enum : uint32_t {
        kCancelled = 1223,          // cancelled before or during the run, or a line was refused
        kBadCommandLine = 87,       // the command line would be longer than kMaxCommandLine
    };
    // The longest command line a program can be given, as on the platform the design targets.
    static constexpr std::size_t kMaxCommandLine = 32767;
    // Lines are handed on in parts of at most this many bytes, so a program that never ends a
    // line cannot fill the memory.
    static constexpr std::size_t kMaxLine = 65536;

    CProcessRunner() = default;
    virtual ~CProcessRunner() = default;

    // Runs programPath (stored or native form; searched in PATH when it holds no separator) with
    // arguments in workingFolder (empty: the caller's current folder) and waits for it to end.
    // 0 when the program ran and all its output was read; kCancelled; kBadCommandLine; otherwise
    // the errno value of a failed start (ENOENT for a missing program or folder, EACCES, ...) or
    // of a failed read. *pExitCode (may be null) becomes 0 once the program has started and its
    // exit status when it has ended (128 + the signal number when it was ended by a signal, as
    // after a stop); *pProcessId (may be null) gets its process id once started.
    uint32_t Run(CProcessOutputSink& sink, const std::string& programPath,
                 const std::vector<std::string>& arguments, const std::string& workingFolder,
                 uint32_t* pExitCode, uint32_t* pProcessId);

    // The command line a Windows program would be given for this run: the program path in
    // double quotes, a blank and the arguments, each quoted so that SplitCommandLine
    // (foundation/command_line.h) gives it back unchanged; the path alone without arguments.
    static std::string BuildCommandLine(const std::string& programPath,
                                        const std::vector<std::string>& arguments);
    // The arguments joined by blanks, quoted as in BuildCommandLine.
    static std::string JoinArguments(const std::vector<std::string>& arguments);
};
