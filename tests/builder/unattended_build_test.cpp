// Whole command-line builds of generated projects: the outputs, the log, the put-back of the
// build settings, and the numbered errors with the exit statuses a build server sees.
#include "builder/app_command_line.h"
#include "builder/project_builder.h"
#include "builder/unattended_build.h"
#include "headless_build_fixture.h"
#include "server_file_bytes.h"

#include "builder/client_data_file_writer.h"
#include "foundation/blowfish.h"
#include "foundation/child_process.h"
#include "foundation/clock.h"
#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "platform/ansi_text.h"
#include "project/client_data.h"
#include "screens/qm_event.h"

#include "tests/support/outside_tool.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Runs a program; its standard output into *output, its exit status returned (-1 when it did not
// start).
int RunCapturingStdout(const std::vector<std::string>& argv, std::string* output)
{
    CChildProcess child;
    child.SetOutputSinks([output](std::string_view piece) { output->append(piece); },
                         [](std::string_view) {});
    if (child.Start(argv, "") != 0)
        return -1;
    child.Wait(nullptr);
    return child.GetExitCode();
}

// The XML text of a server configuration file: the cipher text before the two lengths,
// deciphered with the key, unpadded and unzipped.
std::string DecipherTs1(const std::string& file, const std::string& key)
{
    if (file.size() < 16)
        return {};
    const size_t cipherLength = file.size() - 8;
    const uint32_t zipLength = LittleEndian32At(file, cipherLength);
    std::string plain = file.substr(0, cipherLength);
    CBlowfish cipher;
    if (!cipher.SetKey(key.data(), static_cast<uint32_t>(key.size())) || zipLength > cipherLength)
        return {};
    cipher.DecryptBuffer(plain.data(), plain.data(), static_cast<uint32_t>(plain.size()));
    plain.resize(zipLength);
    return OnlyMember(plain);
}

bool IsRootElement(const std::string& xml, const char* name)
{
    CXmlDocument doc;
    return doc.SetDocumentText(xml) && doc.FindElement(name);
}

// The offset of the first byte that starts no valid UTF-8 character; npos when there is none.
size_t FirstNonUtf8Byte(const std::string& text)
{
    for (size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(text, at, &code);
        if (length == 0)
            return at;
        at += length;
    }
    return std::string::npos;
}

} // namespace

TEST(UnattendedBuild, ExitStatusNeverReadsAFailureAsSuccess)
{
    const struct {
        int32_t result;
        int status;
    } cases[] = {{0, 0}, {1000, 232}, {1010, 242}, {1024, 255}, {2048, 255}, {4001, 161}, {200, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(ExitStatusOfBuild(c.result), c.status) << c.result;
}

class UnattendedBuildTest : public HeadlessBuildTest {
protected:
    int32_t Build(const std::vector<std::string>& extra = {})
    {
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
        return Read("b.log").find(line + "\n") != std::string::npos;
    }
};

// The log of the sample project's build, with a clock that stands still. The sizes of the files,
// made from the shipped data files and client runtime, are left out.
TEST_F(UnattendedBuildTest, GoldenLogOfTheSampleBuild)
{
    CScopedEnv tz("TZ", "UTC");
    ::tzset();
    CFixedClock clock(std::chrono::system_clock::from_time_t(kBuildTime));
    int32_t result = 0;
    {
        const ScopedService<const IClock> clockScope(clock);
        MakeProject();
        result = Build();
    }
    ASSERT_EQ(result, 0) << Read("b.log");

    const std::string log = std::regex_replace(
        Log(), std::regex(R"(((\.exe|\.dat|\.ts\d)) +- [^\n]*)"), "$1 - <size>");
    const std::string out = "<ROOT>/project/Output";
    const std::string image = ">> Image: <ROOT>/prog/data/Themes/Ravolin Default/";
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
        "> Collecting images from Client Screens",
        "> Collecting images from Server Screens",
        "> Converting images...",
        image + "rv_banner.png",
        image + "rv_side.png",
        "Collecting extra screen files...",
        "Processing language modules...",
        "> Default language added: English (<ROOT>/prog/data/Languages/English.xml)",
        "Including global script files...",
        "> Script file included: <ROOT>/prog/data/Includes/Scripts/_RV20_Global_Functions.lua",
        "Including constants for build...",
        "Collecting external files",
        "Copying runtime engine",
        "Injecting Manifest",
        "Writing version information",
        "Creating client data file...",
        "Creating Server file...",
        "Copying server file ts2",
        "Copying server file ts3",
        "Publishing Server Files...",
        "> Processing Local Folder",
        ">> Copying: " + out + "/sampleproduct.ts1\n>> To: " + out + "/Published/",
        ">> The operation completed successfully.",
        ">> Copying: " + out + "/sampleproduct.ts2\n>> To: " + out + "/Published/",
        ">> The operation completed successfully.",
        ">> Copying: " + out + "/sampleproduct.ts3\n>> To: " + out + "/Published/",
        ">> The operation completed successfully.",
        "",
        "Build completed successfully - 0 Error(s), 0 Warning(s)",
        "",
        "\nBuild Summary:",
        "Client output folder: " + out,
        "Client files created:",
        "> " + out + "/Sample Product Update.exe - <size>",
        "> " + out + "/Sample Product Update.dat - <size>",
        "Server output folder: " + out,
        "Server files created:",
        "> " + out + "/sampleproduct.ts1 - <size>",
        "> " + out + "/sampleproduct.ts2 - <size>",
        "> " + out + "/sampleproduct.ts3 - <size>",
        "Total build time: 00:00:00",
    };
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\n";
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
        std::string shown = {}; // the start of a message box's line in the log
    };
    const std::string missingIni = P("none.ini");
    const std::string badIni = P("bad.ini");
    const std::string outputFile = P("project/blocked");
    const SCase cases[] = {
        {"missing runtime",
         [this] { RemoveRuntime(); },
         {},
         {},
         1011,
         243,
         "Error 1011: Failed to copy runtime engine",
         true},
        {"missing constants file",
         {},
         {},
         {"/CONST:" + missingIni},
         1026,
         2,
         "Error 1026: Could not find unattended build constants file: " + missingIni,
         true},
        {"constants file that cannot be read",
         [this] { std::filesystem::create_directories(m_root / "bad.ini"); },
         {},
         {"/CONST:" + badIni},
         1027,
         3,
         "Error 1027: Could not read build constants file: " + badIni,
         true},
        {"script syntax error",
         {},
         [](CDesignDoc& doc) {
             doc.ClientData().m_aScripts.front()->m_strScript = "a = 1\r\nb = 2\r\nc = = 3\r\n";
         },
         {},
         3100,
         28,
         "Error 3100: Script Error: [Location=\"Client Scripts\", Event \"Client Script\", Line=3]",
         true},
        {"missing language file",
         [this] { std::filesystem::remove(m_root / "prog/data/Languages/English.xml"); },
         {},
         {},
         2081,
         33,
         "Error 2081: Default language \"English\" does not have a messages file specified.",
         true},
        {"output folder that cannot be created",
         [this] { Write("project/blocked", "a file, not a folder"); },
         [&](CDesignDoc& doc) {
             doc.ProjectData().m_BuildData.m_strCliFolder = outputFile + "\\Out";
         },
         {},
         1024,
         255,
         "Error 1024: Output folder does not exist and cannot be created: " + outputFile + "\\Out",
         true},
        {"project theme missing from the installation",
         [this] { std::filesystem::remove_all(m_root / "prog/data/Themes/Ravolin Default"); },
         {},
         {},
         1032,
         8,
         "Error 1032: The Project theme \"Ravolin Default\" does not exist.",
         true,
         // The message box of the theme update went to the log, and nobody had to answer it.
         "Error: Error: Could not locate project theme or Default theme."},
        {"unreadable project file",
         [this] { Write("project/" + std::string(kProjectName), "not XML"); },
         {},
         {},
         1010,
         242,
         "Error 1010: Could not open project file: " + ProjectPath(),
         false},
        {"project file that is a FIFO",
         [this] {
             std::filesystem::remove(ProjectPath());
             ASSERT_EQ(::mkfifo(ProjectPath().c_str(), 0600), 0);
         },
         {},
         {},
         1010,
         242,
         "Error 1010: Project file is not a regular file: " + ProjectPath(),
         false},
        {"missing project file",
         [this] { std::filesystem::remove(ProjectPath()); },
         {},
         {},
         1010,
         242,
         "Error 1010: Project file not found: " + ProjectPath(),
         false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_root / "project");
        std::filesystem::remove(P("b.log"));
        InstallProgramFolder();
        MakeProject(c.adjust);
        if (c.before)
            c.before();
        const int32_t result = Build(c.extra);
        EXPECT_EQ(result, c.code);
        EXPECT_EQ(ExitStatusOfBuild(result), c.status);
        const std::string log = "\n" + Read("b.log");
        EXPECT_NE(log.find("\n" + c.line), std::string::npos) << log;
        if (!c.shown.empty()) {
            EXPECT_NE(log.find("\n" + c.shown), std::string::npos) << log;
        }
        EXPECT_EQ(log.find("Build completed successfully"), std::string::npos);
        // Every failed run ends with the result line, whether its build started or not.
        EXPECT_EQ(log.find("\nStarting build...") != std::string::npos, c.built) << log;
        const size_t summary = log.rfind("\nBuild failed - ");
        ASSERT_NE(summary, std::string::npos) << log;
        EXPECT_EQ(log.find_first_not_of('\n', log.find('\n', summary + 1)), std::string::npos) << log;
        // A stopped build runs no later step.
        EXPECT_FALSE(Exists(Output("Published")));
    }
}

// The program itself, started as a build server would start it: no display, the project given by
// its path, the log on the console and in a file. Every output is checked by what reads it.
TEST_F(UnattendedBuildTest, ProgramBuildsTheSampleWithoutADisplay)
{
    const fs::path program = BuiltProgram();
    ASSERT_TRUE(fs::exists(program)) << "no program at " << program;
    // The copy finds the test's installation in the "data" folder beside it.
    fs::copy_file(program, m_root / "prog" / "ravolin");
    const std::string key = MakeProject();
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);

    std::string console;
    const int status = RunCapturingStdout({P("prog/ravolin"), "/BUILD", ProjectPath(), "/STDOUT", "/LOG:" + P("b.log")},
                           &console);

    ASSERT_EQ(status, 0) << console;
    EXPECT_EQ(console, Read("b.log"));
    EXPECT_NE(console.find("\nBuild completed successfully - 0 Error(s), 0 Warning(s)\n"),
              std::string::npos);
    const std::string executable = Read(Output("Sample Product Update.exe"));
    EXPECT_EQ(executable.substr(0, 2), "MZ");
    const std::string dataFile = Read(Output("Sample Product Update.dat"));
    EXPECT_EQ(Read(Output("sampleproduct.ts2")), dataFile);
    EXPECT_EQ(Read(Output("sampleproduct.ts3")), executable);
    EXPECT_TRUE(IsRootElement(DecipherTs1(Read(Output("sampleproduct.ts1")), key), "ServerFile"));
    const std::string report = Read(Output("Sample Product Publish Report.htm"));
    EXPECT_NE(report.find("<h1>Ravolin Publish Report - Sample Product</h1>"), std::string::npos);
    EXPECT_NE(report.find("<h3>Local Folder</h3>"), std::string::npos);

    // The file-copy location inside the output folder received the server files and the record.
    for (const char* extension : {".ts1", ".ts2", ".ts3"}) {
        const std::string name = std::string("sampleproduct") + extension;
        EXPECT_EQ(Read(Output("Published/" + name)), Read(Output(name))) << name;
    }
    EXPECT_TRUE(IsRootElement(Read(Output("Published/sampleproduct.tsx")), "RV20ServerData"));

    if (!fs::exists("/usr/bin/unzip"))
        RV_MISSING_TOOL() << "unzip is not installed";
    std::string listing;
    EXPECT_EQ(RunCapturingStdout({"/usr/bin/unzip", "-P", CClientDataFileWriter::kDefaultArchivePassword, "-l",
                   P(Output("Sample Product Update.dat"))},
                  &listing),
              0);
    EXPECT_NE(listing.find(" _RVProj.dat\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find(" _RVProjDT.dat\n"), std::string::npos) << listing;
}

// The client's Lua 5.0 has no length operator: a script that uses it stops the build of the
// program itself, which names the script, its line and the text of that line, and builds nothing.
TEST_F(UnattendedBuildTest, ProgramStopsAtAScriptTheClientsLuaRefuses)
{
    const fs::path program = BuiltProgram();
    ASSERT_TRUE(fs::exists(program)) << "no program at " << program;
    fs::copy_file(program, m_root / "prog" / "ravolin");
    MakeProject([](CDesignDoc& doc) {
        doc.ClientData().m_aScripts.front()->m_strScript = "local t = {}\r\nlocal n = #t\r\n";
    });

    std::string console;
    const int status = RunCapturingStdout(
        {P("prog/ravolin"), "/BUILD", ProjectPath(), "/STDOUT", "/LOG:" + P("b.log")}, &console);

    EXPECT_EQ(status, ExitStatusOfBuild(3100));
    EXPECT_NE(console.find("\nError 3100: Script Error: [Location=\"Client Scripts\", Event \"Client "
                           "Script\", Line=2] Error Detail: [unexpected symbol near `#'] in "
                           "[local n = #t]\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(console, Read("b.log"));
    EXPECT_FALSE(Exists(Output("Sample Product Update.exe")));
}

// A project in a folder named outside ASCII, whose output folder cannot be made: the project's
// line and the error name the folder, one through the display form of a path, the other as the
// build expanded it. Each stream shows both in one encoding: the console in UTF-8, the log file
// in Windows-1252.
TEST_F(UnattendedBuildTest, ProgramWritesEachStreamInOneEncoding)
{
    const fs::path program = BuiltProgram();
    ASSERT_TRUE(fs::exists(program)) << "no program at " << program;
    fs::copy_file(program, m_root / "prog" / "ravolin");
    const struct {
        const char* output;  // the output folder as the project holds it (Windows-1252)
        const char* native;  // its last name on disk
    } cases[] = {{"#PROJECTFILEDIR#\\Output", "Output"},
                 {"#PROJECTFILEDIR#\\Sortie caf\xE9", "Sortie caf\xC3\xA9"}};
    const std::string folder = P("caf\xC3\xA9 project");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.native);
        fs::remove_all(m_root / "project");
        fs::remove_all(folder);
        MakeProject(
            [&](CDesignDoc& doc) { doc.ProjectData().m_BuildData.m_strCliFolder = c.output; });
        fs::rename(m_root / "project", folder);
        Write("caf\xC3\xA9 project/" + std::string(c.native), "a file, not a folder");
        fs::remove(P("b.log"));

        std::string console;
        const std::string project = folder + "/" + kProjectName;
        const int status =
            RunCapturingStdout({P("prog/ravolin"), "/BUILD", project, "/STDOUT", "/LOG:" + P("b.log")}, &console);

        EXPECT_EQ(status, ExitStatusOfBuild(1024)) << console;
        EXPECT_EQ(FirstNonUtf8Byte(console), std::string::npos) << console;
        EXPECT_NE(console.find("\nProject file: " + project + "\n"), std::string::npos) << console;
        EXPECT_NE(console.find("\nError 1024: Output folder does not exist and cannot be created: " + folder +
                               "\\" + c.native + "\n"),
                  std::string::npos)
            << console;
        const std::string log = Read("b.log");
        EXPECT_EQ(log.find('\xC3'), std::string::npos) << "UTF-8 in the log: " << log;
        EXPECT_NE(log.find("\nProject file: " + m_root.string() + "/caf\xE9 project/" + kProjectName + "\n"),
                  std::string::npos) << log;
        EXPECT_EQ(log, Utf8PathToAnsi(console, QuestionMarkFor));
    }
}

TEST(UnattendedBuild, ProgramPrintsItsVersion)
{
    const fs::path program = BuiltProgram();
    ASSERT_TRUE(fs::exists(program)) << "no program at " << program;
    std::string console;
    EXPECT_EQ(RunCapturingStdout({program.string(), "--version"}, &console), 0);
    EXPECT_EQ(console, "Ravolin " RV_VERSION "\n");
    EXPECT_EQ(std::string(RV_VERSION), "3.0.0");
}

// A build never opens a window, so the whole process maps no window toolkit: the dynamic linker's
// own account of every library it loads (dlopen included) names neither GTK nor wxWidgets. Nor
// does a build without an upload location map the transfer library, opened on first use.
TEST_F(UnattendedBuildTest, ProgramBuildMapsNoWindowToolkit)
{
    const fs::path program = BuiltProgram();
    ASSERT_TRUE(fs::exists(program)) << "no program at " << program;
    // The copy finds the test's installation in the "data" folder beside it.
    fs::copy_file(program, m_root / "prog" / "ravolin");
    MakeProject();
    const CScopedEnv trace("LD_DEBUG", "files");
    CChildProcess child;
    std::string loaded;
    child.SetOutputSinks([](std::string_view) {},
                         [&loaded](std::string_view piece) { loaded.append(piece); });
    ASSERT_EQ(child.Start({P("prog/ravolin"), "/BUILD", ProjectPath(), "/STDOUT"}, ""), 0);
    child.Wait(nullptr);

    ASSERT_EQ(child.GetExitCode(), 0) << loaded;
    ASSERT_NE(loaded.find("file=libc.so"), std::string::npos) << "no trace of the loaded libraries";
    for (const char* library : {"file=libwx", "file=libgtk", "file=libgdk", "file=libcurl"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library;
}
