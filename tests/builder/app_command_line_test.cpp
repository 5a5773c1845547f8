/*
 * Checks how command-line arguments turn into settings and then into an action. The tables give
 * each row a new CAppCommandLine, call Parse, and compare either the fields or the action and
 * usage error with the row. Parsing is lenient and passes over a switch it does not know or a
 * second project; GetAction is where the same mistakes become usage errors.
 */
#include "builder/app_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    bool buildMode;
    bool console;
    std::string logFile;
    std::string constantsFile;
    bool registryInit;
    std::string project;
};

// Without /BUILD the console, log and constants settings stay unset even when their switches are
// given, and /BUILDX does not count as /BUILD. A leading slash alone does not decide:
// /builds/p.rv2 is taken as the project, while /X is passed over and leaves p.rv2 to be it. The
// first log switch wins, so a bare /LOG: in front gives no log file even when a later one has a
// value.
const CommandLineCase kCases[] = {
    {"nothing", {}, false, false, "", "", false, ""},
    {"project only", {"/home/x/p.rv2"}, false, false, "", "", false, "/home/x/p.rv2"},
    {"full build line", {"/BUILD", "/STDOUT", "/LOG:/tmp/b.log", "/CONST:/tmp/c.ini", "/home/x/p.rv2"},
     true, true, "/tmp/b.log", "/tmp/c.ini", false, "/home/x/p.rv2"},
    {"switches in any case", {"/build", "/StdOut", "/log:/tmp/Build.LOG", "/const:C.ini", "p.rv2"},
     true, true, "/tmp/Build.LOG", "C.ini", false, "p.rv2"},
    {"project before the switches", {"/srv/p.rv2", "/BUILD", "/STDOUT"},
     true, true, "", "", false, "/srv/p.rv2"},
    {"build switch with more letters is no switch", {"/BUILDX", "/STDOUT", "/LOG:x.log"},
     false, false, "", "", false, ""},
    {"absolute path starting with a switch's letters", {"/BUILD", "/builds/p.rv2"},
     true, false, "", "", false, "/builds/p.rv2"},
    {"unknown switch names no project", {"/BUILD", "/X", "p.rv2"},
     true, false, "", "", false, "p.rv2"},
    {"console, log and constants only in build mode", {"/STDOUT", "/LOG:b.log", "/CONST:c.ini", "p.rv2"},
     false, false, "", "", false, "p.rv2"},
    {"log and constants switches without a value", {"/BUILD", "/LOG:", "/CONST:"},
     true, false, "", "", false, ""},
    {"first of two log switches wins", {"/BUILD", "/LOG:first.log", "/LOG:second.log"},
     true, false, "first.log", "", false, ""},
    {"bare log switch first gives no log file", {"/BUILD", "/LOG:", "/LOG:second.log"},
     true, false, "", "", false, ""},
    {"registry init", {"/registryinit", "/BUILD", "p.rv2"}, true, false, "", "", true, "p.rv2"},
    {"log value keeps its case and spaces", {"/BUILD", "/Log:/tmp/My Logs/B.log"},
     true, false, "/tmp/My Logs/B.log", "", false, ""},
    {"empty argument names nothing", {"", "/BUILD", "second.rv2"},
     true, false, "", "", false, "second.rv2"},
    {"second non-switch is ignored", {"/BUILD", "a.rv2", "b.rv2"}, true, false, "", "", false, "a.rv2"},
};

} // namespace

TEST(AppCommandLine, ParsesTheTable)
{
    for (const CommandLineCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CAppCommandLine commandLine(c.arguments);
        commandLine.Parse();
        EXPECT_EQ(commandLine.m_bBuildMode, c.buildMode);
        EXPECT_EQ(commandLine.m_bConsoleOutput, c.console);
        EXPECT_EQ(commandLine.m_strLogFile, c.logFile);
        EXPECT_EQ(commandLine.m_strConstantsFile, c.constantsFile);
        EXPECT_EQ(commandLine.m_bRegistryInit, c.registryInit);
        EXPECT_EQ(commandLine.m_strProjectPath, c.project);
        // This needs no column of its own: a project counts as given exactly when the path is not
        // empty.
        EXPECT_EQ(commandLine.m_bProjectGiven, !c.project.empty());
    }
}

TEST(AppCommandLine, FindsSwitchesAsTypedAndSkipsTheProgramPath)
{
    const char* argv[] = {"/build", "/LoG:Out.txt", "p.rv2"};
    // The count of 3 includes the program path, so /build is dropped and two arguments remain;
    // build mode therefore stays off after Parse.
    CAppCommandLine commandLine = CAppCommandLine::FromMain(3, argv);
    // argv[0] is the program path, even when it reads like a switch.
    EXPECT_EQ(commandLine.FindCmdLineSwitch("/BUILD", true), "");
    // The flag chooses whether letter case counts. Without it /log: finds the argument, which
    // comes back as typed and with its value; with it /LOG: finds nothing and the result is empty.
    EXPECT_EQ(commandLine.FindCmdLineSwitch("/log:", false), "/LoG:Out.txt");
    EXPECT_EQ(commandLine.FindCmdLineSwitch("/LOG:", true), "");
    commandLine.Parse();
    EXPECT_FALSE(commandLine.m_bBuildMode);
    EXPECT_EQ(commandLine.m_strProjectPath, "p.rv2");
}

// Letter case is ignored and a switch must match as a whole, except that /LOG: and /CONST: may
// carry a value. Their colon is part of the name, so /LOG alone is no switch.
TEST(AppCommandLine, KnowsOnlyItsOwnSwitches)
{
    for (const char* sw : {"/BUILD", "/stdout", "/RegistryInit", "/LOG:", "/log:x", "/CONST:y"})
        EXPECT_TRUE(CAppCommandLine::IsSwitch(sw)) << sw;
    for (const char* arg : {"/", "/B", "/BUILD2", "/LOG", "/CONST", "/home/x/p.rv2", "-BUILD", "BUILD"})
        EXPECT_FALSE(CAppCommandLine::IsSwitch(arg)) << arg;
}

// What a run does, as a build server or a person typing the command sees it: mistakes are usage
// errors, never a silent success.
TEST(AppCommandLine, ActionOfEachCommandLine)
{
    using A = CAppCommandLine::EAction;
    // An unknown switch wins over help and version, so --help with /BUIDL is still an error; help
    // in turn wins over --version and /BUILD. The gui flag matters for a project without /BUILD:
    // the action is Gui when it is true and a usage error when it is false. An empty command line
    // gives Gui even with false.
    const struct {
        std::vector<std::string> arguments;
        bool gui;
        A action;
        const char* error; // part of the usage error
    } cases[] = {
        {{"/BUILD", "/home/x/p.rv2"}, false, A::Build, ""},
        {{"/BUILD", "/STDOUT", "/LOG:b.log", "p.rv2"}, false, A::Build, ""},
        {{"/BUIDL", "p.rv2"}, false, A::UsageError, "unknown switch \"/BUIDL\""},
        {{"/NOSUCHSWITCH"}, false, A::UsageError, "unknown switch"},
        {{"/BUILD", "--verbose", "p.rv2"}, false, A::UsageError, "unknown switch \"--verbose\""},
        {{"/BUILD", "a.rv2", "b.rv2"}, false, A::UsageError, "a second project file \"b.rv2\""},
        {{"p.rv2"}, false, A::UsageError, "only with /BUILD"},
        {{"p.rv2"}, true, A::Gui, ""},
        {{}, false, A::Gui, ""},
        {{"--help"}, false, A::Help, ""},
        {{"/?"}, false, A::Help, ""},
        {{"/BUILD", "/?", "p.rv2"}, false, A::Help, ""},
        {{"--help", "/BUIDL"}, false, A::UsageError, "unknown switch"},
        {{"--version"}, false, A::Version, ""},
        {{"--version", "--help"}, false, A::Help, ""},
        {{"--version", "--verbose"}, false, A::UsageError, "unknown switch \"--verbose\""},
        {{"/REGISTRYINIT"}, false, A::RegistryInit, ""},
        // A version-1.0 file is imported, never built; the design environment imports it on opening.
        {{"/BUILD", "/home/x/old.rvp"}, false, A::UsageError, "\"/home/x/old.rvp\" is a Ravolin 1.0 file, which must be imported first"},
        {{"/BUILD", "/STDOUT", "old.RAZ"}, false, A::UsageError, "must be imported first"},
        {{"/BUILD", "server.uif"}, false, A::UsageError, "must be imported first"},
        {{"old.rvp"}, true, A::Gui, ""},
        // A path at the root that exists is a project path, not a switch.
        {{"/BUILD", "/tmp"}, false, A::Build, ""},
    };
    for (const auto& c : cases) {
        CAppCommandLine commandLine(c.arguments);
        commandLine.Parse();
        // Calling front() on an empty list is undefined, so the row without arguments gets a name
        // here.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(commandLine.GetAction(c.gui), c.action) << shown;
        // Searching for an empty text succeeds at position 0, so the rows with no expected error
        // check just the action.
        EXPECT_NE(commandLine.GetUsageError().find(c.error), std::string::npos)
            << shown << ": " << commandLine.GetUsageError();
    }
    EXPECT_NE(CAppCommandLine::GetUsageText().find("/BUILD"), std::string::npos);
    EXPECT_NE(CAppCommandLine::GetUsageText().find("ravolin --version"), std::string::npos);
}
