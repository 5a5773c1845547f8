#pragma once
// The program's command line: ravolin [/REGISTRYINIT] [/BUILD [/STDOUT] [/LOG:file]
// [/CONST:file]] [project.rv2]
//
// Switches are matched without regard to case: "/BUILD", "/STDOUT" and "/REGISTRYINIT" as whole
// arguments, "/LOG:" and "/CONST:" as prefixes followed by their value. Only these are switches:
// every other argument may name the project, so an absolute path such as "/home/x/p.rv2" (or one
// that merely starts with a switch's letters, such as "/BUILDS/p.rv2") is a project path. The
// first such argument names the project file.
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

    bool m_bProjectGiven = false;   // an argument names a project file
    std::string m_strProjectPath;   // the first argument that is not a switch
    bool m_bBuildMode = false;      // "/BUILD"
    bool m_bConsoleOutput = false;  // "/STDOUT" (build mode only)
    std::string m_strLogFile;       // after "/LOG:" (build mode only)
    std::string m_strConstantsFile; // after "/CONST:" (build mode only)
    bool m_bRegistryInit = false;   // "/REGISTRYINIT"

private:
    // The value after a prefix switch; empty when the switch is absent or has no value.
    std::string SwitchValue(std::string_view prefix) const;

    std::vector<std::string> m_aArguments;
};
