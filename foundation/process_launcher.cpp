/*
 * Turns a program path and one arguments text into an argument vector, runs it as a child process
 * and reports the outcome as an errno value. The cancel flag and message pump must be set before
 * Launch, which hands them to the child.
 */
#include "foundation/process_launcher.h"

#include "foundation/child_process.h"
#include "foundation/command_line.h"
#include "foundation/native_path.h"

#include <cerrno>

std::string CProcessLauncher::BuildCommandLine(const std::string& programPath,
                                               const std::string& arguments)
{
    if (arguments.empty())
        return programPath;
    return "\"" + programPath + "\" " + arguments;
}

std::uint32_t CProcessLauncher::Launch(const std::string& programPath, const std::string& arguments,
                                       const std::string& workingFolder, bool wait, int /*showMode*/,
                                       std::uint32_t* pExitCode)
{
    // Cleared first, so a failed start does not leave the id of an earlier program behind.
    m_processId = 0;
    std::vector<std::string> argv{ToNativePath(programPath).string()};
    for (std::string& arg : SplitCommandLine(arguments))
        argv.push_back(std::move(arg));
    std::string folder = workingFolder.empty() ? std::string() : ToNativePath(workingFolder).string();

    CChildProcess child;
    child.SetIdleCallback(m_pump);
    int rc = child.Start(argv, folder);
    if (rc != 0)
        return static_cast<std::uint32_t>(rc);
    m_processId = static_cast<std::uint32_t>(child.GetProcessId());
    if (!wait)
        return 0; // the child object lets the program run on and reaps it when it ends
    // A wait cut short by the cancel flag still stores the exit code before ECANCELED is returned.
    bool ended = child.Wait(m_pCancel);
    if (pExitCode)
        *pExitCode = static_cast<std::uint32_t>(child.GetExitCode());
    return ended ? 0 : ECANCELED;
}
