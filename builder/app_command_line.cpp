/*
 * Turns the raw arguments into fields and then into one action. Parse must run first, because
 * GetAction combines the stored fields with a fresh pass over the arguments. Both sort arguments
 * with the same predicates, so a switch is never taken for the project path. Parse itself reports
 * nothing; mistakes surface in FindUsageError, which leaves its text for GetUsageError.
 */
#include "builder/app_command_line.h"

#include "platform/ansi_text.h"
#include "project/project_open_kind.h"

#include <filesystem>

namespace {

constexpr std::string_view kBuild = "/BUILD";
constexpr std::string_view kStdout = "/STDOUT";
constexpr std::string_view kRegistryInit = "/REGISTRYINIT";
constexpr std::string_view kLog = "/LOG:";
constexpr std::string_view kConst = "/CONST:";

bool MatchesSwitch(std::string_view argument, std::string_view name, bool exact)
{
    // The exact length test keeps "/BUILDS" from matching "/BUILD"; a prefix switch such as
    // "/LOG:" has only its first five characters compared.
    if (argument.size() < name.size() || (exact && argument.size() != name.size()))
        return false;
    return AnsiEqualNoCase(argument.substr(0, name.size()), name);
}

} // namespace

CAppCommandLine::CAppCommandLine(std::vector<std::string> arguments)
    : m_aArguments(std::move(arguments))
{
}

CAppCommandLine CAppCommandLine::FromMain(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts after the program path. A null entry becomes an empty argument, since a string can't
    // be built from a null pointer.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    return CAppCommandLine(std::move(arguments));
}

std::string CAppCommandLine::FindCmdLineSwitch(std::string_view name, bool exact) const
{
    for (const std::string& argument : m_aArguments) {
        if (MatchesSwitch(argument, name, exact))
            return argument;
    }
    // Empty can stand for "absent" because switch names aren't empty, so a match has at least one
    // character.
    return "";
}

std::string CAppCommandLine::SwitchValue(std::string_view prefix) const
{
    std::string argument = FindCmdLineSwitch(prefix, false);
    // "/LOG:out.txt" gives "out.txt". Only the first match counts, so "/LOG:" followed by "/LOG:a"
    // gives an empty value.
    return argument.size() > prefix.size() ? argument.substr(prefix.size()) : "";
}

void CAppCommandLine::ParseBuildSwitches()
{
    m_bBuildMode = !FindCmdLineSwitch(kBuild, true).empty();
    // Cleared before the early return, so a repeated parse keeps no old values and "/STDOUT"
    // without "/BUILD" has no effect.
    m_bConsoleOutput = false;
    m_strLogFile.clear();
    m_strConstantsFile.clear();
    if (!m_bBuildMode)
        return;
    m_bConsoleOutput = !FindCmdLineSwitch(kStdout, true).empty();
    m_strLogFile = SwitchValue(kLog);
    m_strConstantsFile = SwitchValue(kConst);
}

void CAppCommandLine::Parse()
{
    m_bRegistryInit = !FindCmdLineSwitch(kRegistryInit, true).empty();
    ParseBuildSwitches();
    m_strProjectPath.clear();
    for (const std::string& argument : m_aArguments) {
        // Unknown switches are passed over here too, so a mistyped switch before the project
        // doesn't become its path.
        if (!argument.empty() && !IsSwitch(argument) && !IsHelp(argument) && !IsVersion(argument) &&
            !IsUnknownSwitch(argument)) {
            m_strProjectPath = argument;
            break;
        }
    }
    m_bProjectGiven = !m_strProjectPath.empty();
}

CAppCommandLine::EAction CAppCommandLine::GetAction(bool guiAvailable) const
{
    // Mistakes come before everything else: "--help --verbose" is a usage error, not a request for
    // help. After that, help precedes version, and "/REGISTRYINIT" precedes "/BUILD".
    if (FindUsageError(guiAvailable))
        return EAction::UsageError;
    for (const std::string& argument : m_aArguments) {
        if (IsHelp(argument))
            return EAction::Help;
    }
    for (const std::string& argument : m_aArguments) {
        if (IsVersion(argument))
            return EAction::Version;
    }
    if (m_bRegistryInit)
        return EAction::RegistryInit;
    return m_bBuildMode ? EAction::Build : EAction::Gui;
}

bool CAppCommandLine::FindUsageError(bool guiAvailable) const
{
    // The text is mutable so that this const check can store it; clearing it first keeps an
    // earlier call's error from being reported again.
    m_strUsageError.clear();
    int paths = 0;
    for (const std::string& argument : m_aArguments) {
        if (IsSwitch(argument) || IsHelp(argument) || IsVersion(argument))
            continue;
        if (IsUnknownSwitch(argument))
            m_strUsageError = "unknown switch \"" + argument + "\"";
        else if (++paths > 1)
            m_strUsageError = "a second project file \"" + argument + "\"";
        if (!m_strUsageError.empty())
            return true;
    }
    // Reached only when no single argument was wrong; these checks concern how the arguments
    // combine, and the kind of project file a build accepts.
    if (m_bProjectGiven && !m_bBuildMode && !m_bRegistryInit && !guiAvailable)
        m_strUsageError = "a project file is built only with /BUILD";
    else if (m_bBuildMode && m_bProjectGiven && ProjectOpenKindOf(m_strProjectPath) != EProjectOpenKind::kProject)
        m_strUsageError = "\"" + m_strProjectPath + "\" is a Ravolin 1.0 file, which must be imported first: open it in "
                          "Ravolin, which imports it into a project (.rv2), then build that project";
    return !m_strUsageError.empty();
}

std::string CAppCommandLine::GetUsageText()
{
    return "Usage: ravolin /BUILD [/STDOUT] [/LOG:file] [/CONST:file] project.rv2\n"
           "       ravolin --help | /?\n"
           "       ravolin --version\n"
           "Builds the project without a window. /STDOUT writes the build log to standard output,\n"
           "/LOG: appends it to the file, /CONST: reads build constants from the file. Errors\n"
           "always go to standard error; the exit status is 0 when the build succeeded.\n";
}

bool CAppCommandLine::IsHelp(std::string_view argument)
{
    return argument == "--help" || argument == "/?";
}

bool CAppCommandLine::IsUnknownSwitch(const std::string& argument)
{
    // A lone "-" is not a switch and so counts as a path.
    if (argument.size() > 1 && argument[0] == '-')
        return true;
    // A second slash marks a path: "/tmp/p.rv2" stops here, while "/BUIDL" goes on to the file
    // check.
    if (argument.size() < 2 || argument[0] != '/' || argument.find('/', 1) != std::string::npos)
        return false;
    std::error_code ec;
    // A file directly under the root, such as "/p.rv2", is a path if it exists. A failing lookup
    // doesn't throw but answers false, which makes the argument an unknown switch.
    return !std::filesystem::exists(argument, ec);
}

bool CAppCommandLine::IsSwitch(std::string_view argument)
{
    return MatchesSwitch(argument, kBuild, true) || MatchesSwitch(argument, kStdout, true) ||
           MatchesSwitch(argument, kRegistryInit, true) || MatchesSwitch(argument, kLog, false) ||
           MatchesSwitch(argument, kConst, false);
}
