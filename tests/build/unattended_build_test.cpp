// Whole command-line builds of generated projects: the outputs, the log, the put-back of the
// build settings, and the numbered errors with the exit statuses a build server sees.
#include "build/app_command_line.h"
#include "build/project_builder.h"
#include "build/unattended_build.h"
#include "headless_build_fixture.h"

#include "foundation/clock.h"
#include "project/client_data.h"
#include "screens/qm_event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <regex>

namespace {

// 5 March 2007, 09:04:07 UTC.
constexpr std::time_t kBuildTime = 1173085447;

} // namespace

// On POSIX systems a parent process gets just eight bits of an exit status, so a failing result
// whose low byte is zero would look like success. The rows expect the low byte, as 1010 - 3 * 256
// = 242 and 4001 - 15 * 256 = 161, but 255 where that byte would be 0, as for 1024 and 2048.
TEST(UnattendedBuild, ExitStatusNeverReadsAFailureAsSuccess)
{
    const struct {
        int32_t result;
        int status;
    } cases[] = {{0, 0}, {1000, 232}, {1010, 242}, {1024, 255}, {2048, 255}, {4001, 161}, {200, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(ExitStatusOfBuild(c.result), c.status) << c.result;
}

// Runs a build the way the command line does: the arguments go through the parser, and the parsed
// command line then drives the build, so a test can break the project, the installation or the
// switches. The log goes to b.log in the fixture's folder and is read back from there.
class UnattendedBuildTest : public HeadlessBuildTest {
protected:
    int32_t Build(const std::vector<std::string>& extra = {})
    {
        // The extra arguments come last, so they can add a switch such as /CONST:, but a second
        // /LOG: would lose to the one given here.
        std::vector<std::string> arguments = {"/BUILD", ProjectPath(), "/LOG:" + P("b.log")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        CAppCommandLine commandLine(arguments);
        commandLine.Parse();
        return RunUnattendedBuild(commandLine);
    }
    // The log with the temporary folder written as "<ROOT>".
    std::string Log() const
    {
        return std::regex_replace(Read("b.log"), std::regex(m_root.string()), "<ROOT>");
    }
    bool LogHas(const std::string& line) const
    {
        return Read("b.log").find(line + "\r\n") != std::string::npos;
    }
};

// The log of the sample project's build, with a clock that stands still. The sizes of the files
// that carry the shipped data files are left out; the executable is the test's own 1024 bytes.
TEST_F(UnattendedBuildTest, GoldenLogOfTheSampleBuild)
{
    // The expected log holds 09:04:07, which is the build time in UTC. Another time zone on the
    // test machine would shift it, and tzset makes the C library take up the new TZ value.
    CScopedEnv tz("TZ", "UTC");
    ::tzset();
    CFixedClock clock(std::chrono::system_clock::from_time_t(kBuildTime));
    // The clock is installed as a pointer to a local object, so it must be taken out before this
    // function ends. While it is in place the build starts and ends at the same moment, which
    // gives the total build time of 00:00:00.
    SetClock(&clock);
    MakeProject();
    const int32_t result = Build();
    // This comes before the ASSERT, because a failing ASSERT returns at once and would leave
    // behind a pointer to a destroyed clock.
    SetClock(nullptr);
    ASSERT_EQ(result, 0) << Read("b.log");

    // Keeps the extension and replaces the rest of the line, up to the carriage return, with a
    // size mark. The .ts3 and .exe lines do not match the pattern, so their 1024 bytes are
    // compared exactly.
    const std::string log = std::regex_replace(
        Log(), std::regex(R"(((\.dat|\.ts1|\.ts2)) +- [^\r]*)"), "$1 - <size>");
    const std::string out = "<ROOT>/project\\Output";
    const std::string image = ">> Image: <ROOT>/prog/data/Themes/Ravolin Default/";
    // The list is joined and compared as one string, so a missing, added or moved line fails the
    // test. Warnings 7250 and 7400 are the two counted in the result line, and they leave the
    // build's result at 0. An entry with a line break inside, as in the copying messages, stands
    // for two lines of the log.
    const std::vector<std::string> lines = {
        "Starting build...",
        "05-Mar-07  09:04:07 AM",
        "Project file: <ROOT>/project/Sample Product.rv2",
        "",
        "Updating screen themes",
        "Creating build copy of data",
        "Expanding build constants...",
        "Performing pre-build checks...",
        "Collecting fonts...",
        "Building graphic image files into update...",
        "> Deleting temporary image files from previous builds...",
        "> Collecting images from Client Screens",
        "> Collecting images from Server Screens",
        "> Converting images...",
        image + "rv_banner.png",
        image + "rv_side.png",
        "Collecting extra screen files...",
        "Processing language modules...",
        "> Default language added: English (<ROOT>/prog/data\\Languages\\English.xml)",
        "Including global script files...",
        "> Script file included: <ROOT>/prog/data\\Includes\\Scripts\\_RV20_Global_Functions.lua",
        "Including constants for build...",
        "Collecting external files",
        "Copying runtime engine",
        "Injecting Manifest",
        "Warning 7250: Warning: Writing manifest to executable only supported on Windows 2000 and "
        "greater. Manifest will not be updated.",
        "Writing version information",
        "Warning 7400: Warning: Resource Stamping Skipped - operation not supported on build "
        "operating system.",
        "Creating client data file...",
        "Creating Server file...",
        "Copying server file ts2",
        "Copying server file ts3",
        "Publishing Server Files...",
        "> Processing Local Folder",
        ">> Copying: " + out + "\\sampleproduct.ts1\r\n>> To: " + out + "\\Published\\",
        ">> The operation completed successfully.",
        ">> Copying: " + out + "\\sampleproduct.ts2\r\n>> To: " + out + "\\Published\\",
        ">> The operation completed successfully.",
        ">> Copying: " + out + "\\sampleproduct.ts3\r\n>> To: " + out + "\\Published\\",
        ">> The operation completed successfully.",
        "",
        "Build completed successfully - 0 Error(s), 2 Warning(s)",
        "",
        "\r\nBuild Summary:",
        "Client output folder: " + out,
        "Client files created:",
        "> " + out + "\\Sample Product Update.exe - 1 KB (1024 bytes)",
        "> " + out + "\\Sample Product Update.dat - <size>",
        "Server output folder: " + out,
        "Server files created:",
        "> " + out + "\\sampleproduct.ts1 - <size>",
        "> " + out + "\\sampleproduct.ts2 - <size>",
        "> " + out + "\\sampleproduct.ts3 - 1 KB (1024 bytes)",
        "Total build time: 00:00:00",
    };
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\r\n";
    EXPECT_EQ(log, expected);
}

// Broken projects, settings and installations: the numbered error in the log, the code the build
// returns and the exit status the program gives for it.
TEST_F(UnattendedBuildTest, BrokenProjectsAndSettingsGiveNumberedErrorsAndFailingExitStatuses)
{
    struct SCase {
        const char* name;
        std::function<void()> before;      // after the project is made
        std::function<void(CDesignDoc&)> adjust;          // the project's settings
        std::vector<std::string> extra;                   // more command-line arguments
        int32_t code;
        int status;
        std::string line; // the start of a line of the log
        bool built;       // the build ran (and logged its result line)
    };
    const std::string missingIni = P("none.ini");
    const std::string badIni = P("bad.ini");
    const std::string outputFile = P("project/blocked");
    // The statuses follow the low-byte rule: 1026 - 4 * 256 = 2, 2081 - 8 * 256 = 33 and 3100 - 12
    // * 256 = 28, while 1024 would leave 0 and so becomes 255. The output folder lies under a
    // plain file, so it cannot be created. The unreadable constants file is a folder of that name,
    // so it is found but cannot be read.
    const SCase cases[] = {
        {"missing runtime", [this] { RemoveRuntime(); }, {}, {}, 1011, 243,
         "Error 1011: Failed to copy runtime engine", true},
        {"missing constants file", {}, {}, {"/CONST:" + missingIni}, 1026, 2,
         "Error 1026: Could not find unattended build constants file: " + missingIni, true},
        {"constants file that cannot be read",
         [this] { std::filesystem::create_directories(m_root / "bad.ini"); }, {},
         {"/CONST:" + badIni}, 1027, 3, "Error 1027: Could not read build constants file: " + badIni,
         true},
        {"script syntax error", {},
         [](CDesignDoc& doc) {
             doc.m_ClientData.m_aScripts.front()->m_strScript = "a = 1\r\nb = 2\r\nc = = 3\r\n";
         },
         {}, 3100, 28,
         "Error 3100: Script Error: [Location=\"Client Scripts\", Event \"Client Script\", Line=3]",
         true},
        {"missing language file",
         [this] {
             std::filesystem::remove(m_root / "prog/data/Languages/English.xml");
         },
         {}, {}, 2081, 33,
         "Error 2081: Default language \"English\" does not have a messages file specified.", true},
        {"output folder that cannot be created",
         [this] { Write("project/blocked", "a file, not a folder"); },
         [&](CDesignDoc& doc) { doc.m_ProjectData.m_BuildData.m_strCliFolder = outputFile + "\\Out"; },
         {}, 1024, 255, "Error 1024: Output folder does not exist and cannot be created.", true},
        {"project theme missing from the installation",
         [this] {
             std::filesystem::remove_all(m_root / "prog/data/Themes/Ravolin Default");
         },
         {}, {}, 1032, 8, "Error 1032: The Project theme \"Ravolin Default\" does not exist.", true},
        {"unreadable project file",
         [this] { Write("project/" + std::string(kProjectName), "not XML"); },
         {}, {}, 1010, 242, "Error 1010: Could not open project file: " + ProjectPath(), false},
        {"missing project file",
         [this] { std::filesystem::remove(ProjectPath()); }, {}, {}, 1010,
         242, "Error 1010: Project file not found: " + ProjectPath(), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_root / "project");
        std::filesystem::remove(P("b.log"));
        // Some cases remove the runtime, the language file or the theme from the program folder,
        // so it is installed again before the next case breaks something else.
        InstallProgramFolder();
        MakeProject(c.adjust);
        // The breaking step has to follow MakeProject, which would otherwise put a good project
        // file back in place of the unreadable or deleted one.
        if (c.before)
            c.before();
        const int32_t result = Build(c.extra);
        EXPECT_EQ(result, c.code);
        EXPECT_EQ(ExitStatusOfBuild(result), c.status);
        // The line break put in front lets the first line of the log match too, since the search
        // wants a break before the text. The end of the line stays open, so a case can give just
        // its start.
        const std::string log = "\r\n" + Read("b.log");
        EXPECT_NE(log.find("\r\n" + c.line), std::string::npos) << log;
        EXPECT_EQ(log.find("Build completed successfully"), std::string::npos);
        // Checked both ways: a build that ran must log its failed result line, and one that could
        // not open its project must not.
        EXPECT_EQ(log.find("\r\nBuild failed - ") != std::string::npos, c.built) << log;
        // A stopped build runs no later step.
        EXPECT_FALSE(Exists(Output("Published")));
    }
}
