#pragma once
// The program's command line: ravolin [/REGISTRYINIT] [/BUILD [/STDOUT] [/LOG:file]
// [/CONST:file]] [project.rv2]
//
// Switches are matched without regard to case: "/BUILD", "/STDOUT" and "/REGISTRYINIT" as whole
// arguments, "/LOG:" and "/CONST:" as prefixes followed by their value. An absolute path such as
// "/home/x/p.rv2" (or one that merely starts with a switch's letters, such as "/BUILDS/p.rv2") is
// a project path. What looks like a switch but is none ("/BUIDL", "--verbose": a "/" without a
// further "/" that names no existing file, or a leading "-") is a mistake of the caller, as is a
// second project path: GetAction answers a usage error for them rather than guess.
#include <string>
#include <string_view>
#include <vector>

class CAppCommandLine {
public:
    // arguments: the process arguments after the program path, as typed.
    explicit CAppCommandLine(std::vector<std::string> arguments);
    static CAppCommandLine FromMain(int argc, const char* const* argv);

    // The first argument that matches the switch (ignoring case): one beginning with it, and with
    // exact set, no longer than it. Returned as typed; empty when none matches.
    std::string FindCmdLineSwitch(std::string_view name, bool exact) const;
    // Fills the build fields: build mode, and only in build mode the console output, the log file
    // and the constants file. "/LOG:" or "/CONST:" without a value gives none.
    void ParseBuildSwitches();
    // Reads every field: registry init, the build fields and the project path.
    void Parse();

    // True for the arguments that are switches of this program.
    static bool IsSwitch(std::string_view argument);

    enum class EAction {
        Gui,          // the design environment (with the project, when one is named)
        Build,        // an unattended build
        RegistryInit, // start-up only, then the end
        Help,         // the usage on standard output, exit status 0
        Version,      // "Ravolin" and the program's version on standard output, exit status 0
        UsageError,   // the usage error and the usage on standard error, exit status 2
    };
    // What this run does. guiAvailable: whether the program can show the design environment;
    // without it, only builds, "/REGISTRYINIT" and a call without any argument make sense, and a
    // project path without "/BUILD" is a usage error. Call after Parse.
    EAction GetAction(bool guiAvailable) const;
    // Why GetAction answered UsageError.
    const std::string& GetUsageError() const { return m_strUsageError; }
    // The usage text, ending in a line break.
    static std::string GetUsageText();

    bool m_bProjectGiven = false;   // an argument names a project file
    std::string m_strProjectPath;   // the first argument that is not a switch
    bool m_bBuildMode = false;      // "/BUILD"
    bool m_bConsoleOutput = false;  // "/STDOUT" (build mode only)
    std::string m_strLogFile;       // after "/LOG:" (build mode only)
    std::string m_strConstantsFile; // after "/CONST:" (build mode only)
    bool m_bRegistryInit = false;   // "/REGISTRYINIT"

private:
    // True for arguments that look like a switch and are none of this program's.
    static bool IsUnknownSwitch(const std::string& argument);
    static bool IsHelp(std::string_view argument);
    static bool IsVersion(std::string_view argument) { return argument == "--version"; }
    bool FindUsageError(bool guiAvailable) const;

    // The value after a prefix switch; empty when the switch is absent or has no value.
    std::string SwitchValue(std::string_view prefix) const;

    std::vector<std::string> m_aArguments;
    mutable std::string m_strUsageError;
};
