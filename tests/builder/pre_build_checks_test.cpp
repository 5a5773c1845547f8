/*
 * Breaks or extends a valid project and compares what the pre-build checks return and log with the
 * exact expected text. The fixture first puts a theme, an output folder and helper files on disk,
 * then constructs a CCheckedBuild whose settings point at them. Its Check() makes a fresh
 * CPreBuildChecks over the same content, document and recording builder, so a change made between
 * two calls takes effect in the second, while the logged lines pile up. In these tests the result
 * is 0 when nothing worse than a warning was found, and otherwise the number of the last error
 * logged.
 */
#include "tests/support/test_paths.h"
#include "builder/build_content.h"
#include "builder/pre_build_checks.h"
#include "project/action_template_list.h"
#include "project/client_data.h"
#include "project/rv_build_data.h"
#include "project/screen_list_data.h"
#include "project/server_file_data.h"
#include "recording_builder.h"
#include "screens/qm_event.h"
#include "screens/theme_list.h"
#include "screens/vyx_language_map.h"
#include "screens/vyx_screen_custom.h"
#include "tests/foundation/temp_tree.h"
#include "tests/screens/fake_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Logged before anything is examined, even before the settings pointer is tested, so each full
// list of expected lines starts with it.
const std::string kChecking = "Performing pre-build checks...";
const std::string kNoServers = "Warning 7101: No Ravolin Servers have been configured.";

// The list takes over the event, and new events go to its end. That order matters to the tests,
// because the checks go through a script list from front to back.
void AddEvent(CEventList& events, const std::string& name, const std::string& script)
{
    auto event = std::make_unique<CQMEvent>();
    event->m_strName = name;
    event->m_strScript = script;
    events.push_back(std::move(event));
}

// A screen list of one custom screen with one "On Preload" script.
void AddScreenList(CScreenListVector& lists, const std::string& list, const std::string& screen,
                   const std::string& script)
{
    auto data = std::make_unique<CScreenListData>();
    data->m_strName = list;
    auto custom = std::make_unique<CVYXScreenCustom>();
    custom->m_strName = screen;
    // Whatever events a new screen starts with are dropped, so the given script is the only one
    // the checks find on it.
    custom->m_aEvents.clear();
    AddEvent(custom->m_aEvents, "On Preload", script);
    data->m_aScreens.push_back(std::move(custom));
    lists.push_back(std::move(data));
}

// Valid settings and working copies: the theme list of the folder root/themes, the existing
// output folder root/out, file names, one update server, one language, and the default scripts.
struct CCheckedBuild {
    explicit CCheckedBuild(const fs::path& root)
    {
        // The theme file has to be on disk by now, so the fixture constructs this object after
        // copying it.
        themes.LoadThemes({(root / "themes").string()});
        // The document points into this same object, as the reference members below do, so a
        // CCheckedBuild has to stay where it was constructed.
        document.m_pThemeList = &themes;
        document.m_strProjectTheme = "Ravolin Default";
        build.m_strCliFolder = (root / "out").string();
        build.m_strCliFilename = "Update.exe";
        build.m_strSvrShortName = "myproduct";
        // A default-constructed location is enough to keep warning 7101 away; its fields are not
        // filled in.
        client.m_aServerFileLocations.push_back(std::make_unique<CServerFileLocation>());
        // With an empty language list the checks would end in error 2040.
        languages.push_back(std::make_unique<CVYXLanguageMap>());
    }
    // Takes a pointer so that a test can pass null; the overload below passes the valid settings.
    int32_t Check(const CRVBuildData* settings)
    {
        return CPreBuildChecks(builder, content, document, catalogue).PreBuildChecks(settings);
    }
    int32_t Check() { return Check(&build); }

    // Keeps lines and counts over several Check() calls. A test that compares the whole list after
    // a second call has to clear m_aLines first.
    CRecordingBuilder builder;
    CFakeDocument document;
    // Stays null except in the test on unknown actions, which points it at a list that lives as
    // long as its Check() call.
    const CActionTemplateList* catalogue = nullptr;
    CThemeList themes;
    CRVBuildData build;
    CBuildContent content;
    // These references let tests edit the very data the checker receives. They stand after content
    // because members are initialised in the order of declaration.
    CClientData& client = content.m_ClientData;
    CServerFileData& server = content.m_ServerData;
    CLanguageMapVector& languages = content.m_aProjectLanguages;
};

} // namespace

class PreBuildChecksTest : public TempTree {
protected:
    void SetUp() override
    {
        // The base class goes first, since the lines below build on its m_root.
        TempTree::SetUp();
        fs::create_directories(m_root / "themes" / "Plain");
        // Stored under another folder and file name than the theme's own. That FindTheme still
        // finds "Ravolin Default" below shows that the name does not come from the path.
        fs::copy_file(TestSourceDir() + "/data/Themes/Ravolin Default/Ravolin Default.xml",
                      m_root / "themes" / "Plain" / "Plain.xml");
        fs::create_directories(m_root / "out");
        // A plain file used as a parent folder in a path, which makes creating that folder fail.
        Write("a file", "x");
        // Serves as a program that exists. Its counterpart bin/post is deliberately not written.
        Write("bin/pre", "#!/bin/sh\n");
        m_checked = std::make_unique<CCheckedBuild>(m_root);
        // After a fatal failure in SetUp gtest skips the test body, so no test runs against a
        // project whose theme did not load.
        ASSERT_NE(m_checked->themes.FindTheme("Ravolin Default"), nullptr);
    }

    // Held by pointer because it can only be constructed once SetUp has filled the temporary
    // folder.
    std::unique_ptr<CCheckedBuild> m_checked;
};

TEST_F(PreBuildChecksTest, ValidSettingsPassAndAClientWithoutServersIsOnlyWarnedAbout)
{
    CCheckedBuild& c = *m_checked;
    EXPECT_EQ(c.Check(), 0);
    EXPECT_EQ(c.builder.m_aLines, std::vector<std::string>{kChecking});

    // Without this the second run's lines would follow those of the first.
    c.builder.m_aLines.clear();
    c.client.m_aServerFileLocations.clear();
    // A warning does not change the result: the build may go on with 0 and an error count of 0.
    EXPECT_EQ(c.Check(), 0);
    EXPECT_EQ(c.builder.m_aLines, (std::vector<std::string>{kChecking, kNoServers}));
    EXPECT_EQ(c.builder.GetErrorCount(), 0);
}

// Each case spoils one aspect of a valid project and lists all error lines that must follow. The
// two file names are examined together, so both can be reported in one run, and the result is then
// the later number: 1030 and 1031 give 1031.
TEST_F(PreBuildChecksTest, BrokenSettingsGiveTheirNumberedErrors)
{
    const std::string missing = P("bin/missing");
    const std::string folder = P("bin");
    // "a file" is a regular file, so no folder can be created below it.
    const std::string below = P("a file/out");
    const std::string pre = P("bin/pre");
    const std::string post = P("bin/post");
    const struct {
        const char* what;
        // Some of these lambdas capture the path strings above by reference; those strings outlive
        // the loop that calls them.
        std::function<void(CCheckedBuild&)> change;
        int32_t result;
        std::vector<std::string> errors;
    } cases[] = {
        {"unknown theme", [](CCheckedBuild& c) { c.document.m_strProjectTheme = "Gone"; },
         1032, {"Error 1032: The Project theme \"Gone\" does not exist."}},
        {"empty output folder", [](CCheckedBuild& c) { c.build.m_strCliFolder.clear(); },
         1024, {"Error 1024: Output folder cannot be empty."}},
        {"output folder below a file", [&](CCheckedBuild& c) { c.build.m_strCliFolder = below; },
         1024, {"Error 1024: Output folder does not exist and cannot be created: " + below}},
        {"output folder with a drive letter",
         [](CCheckedBuild& c) { c.build.m_strCliFolder = "C:\\Builds\\Caf\xE9 Tracker\\Output"; },
         1024, {"Error 1024: Output folder does not exist and cannot be created: "
                "C:\\Builds\\Caf\xE9 Tracker\\Output"}},
        {"both names empty",
         [](CCheckedBuild& c) { c.build.m_strCliFilename.clear(), c.build.m_strSvrShortName.clear(); },
         1031, {"Error 1030: Client file name cannot be empty.",
                "Error 1031: Server file name cannot be empty."}},
        {"client name empty: the programs are not examined",
         [&](CCheckedBuild& c) {
             // The missing program alone would give 2001. Expecting nothing but 1030 shows that a
             // bad file name ends the checks before the programs are looked at.
             c.build.m_strCliFilename.clear();
             c.build.m_strPreBuildProg = missing;
         },
         1030, {"Error 1030: Client file name cannot be empty."}},
        {"client name with a colon", [](CCheckedBuild& c) { c.build.m_strCliFilename = "C:Update.exe"; },
         1030, {"Error 1030: Client file name contains invalid characters."}},
        {"both names invalid",
         [](CCheckedBuild& c) {
             c.build.m_strCliFilename = "Up|date.exe";
             c.build.m_strSvrShortName = "my\"product";
         },
         1031, {"Error 1030: Client file name contains invalid characters.",
                "Error 1031: Server file name contains invalid characters."}},
        {"server name with a slash", [](CCheckedBuild& c) { c.build.m_strSvrShortName = "sub/product"; },
         1031, {"Error 1031: Server file name contains invalid characters."}},
        {"server name \"..\"", [](CCheckedBuild& c) { c.build.m_strSvrShortName = ".."; },
         1031, {"Error 1031: Server file name contains invalid characters."}},
        {"client name with a tab", [](CCheckedBuild& c) { c.build.m_strCliFilename = "Up\tdate.exe"; },
         1030, {"Error 1030: Client file name contains invalid characters."}},
        {"missing pre-build program", [&](CCheckedBuild& c) { c.build.m_strPreBuildProg = missing; },
         2001, {"Error 2001: Run before build program \"" + missing + "\" does not exist."}},
        {"pre-build program is a folder", [&](CCheckedBuild& c) { c.build.m_strPreBuildProg = folder; },
         2001, {"Error 2001: Run before build program \"" + folder + "\" does not exist."}},
        {"missing post-build program",
         [&](CCheckedBuild& c) {
             // This program exists, so the one error expected can only come from the post-build
             // program.
             c.build.m_strPreBuildProg = pre;
             c.build.m_strPostBuildProg = post;
         },
         2002, {"Error 2002: Run after build program \"" + post + "\" does not exist."}},
        {"no languages", [](CCheckedBuild& c) { c.languages.clear(); },
         2040, {"Error 2040: There are no language files included in the project."}},
    };
    for (const auto& test : cases) {
        // A new project for each case keeps settings, lines and counts of one case out of the
        // next. The folder on disk is shared.
        CCheckedBuild c(m_root);
        test.change(c);
        EXPECT_EQ(c.Check(), test.result) << test.what;
        std::vector<std::string> lines = {kChecking};
        lines.insert(lines.end(), test.errors.begin(), test.errors.end());
        // Comparing the whole list also catches extra errors or warnings, which a look at the
        // result alone would miss.
        EXPECT_EQ(c.builder.m_aLines, lines) << test.what;
    }
}

TEST_F(PreBuildChecksTest, NoBuildSettingsIsAnInvalidPointer)
{
    // The checking line is still logged first, so the null pointer is found inside PreBuildChecks
    // and reported like other errors.
    EXPECT_EQ(m_checked->Check(nullptr), 1010);
    EXPECT_EQ(m_checked->builder.m_aLines,
              (std::vector<std::string>{kChecking, "Error 1010: Invalid Pointer."}));
}

TEST_F(PreBuildChecksTest, AThemeWhoseFileIsGoneNamesItsLocation)
{
    const std::string file = m_checked->themes.FindTheme("Ravolin Default")->m_strFilePath;
    // Removed after loading: the list in memory still knows the theme, so the lookup by name
    // succeeds and the test for the file fails. The number is 1032 as for an unknown theme, but
    // the text adds the path.
    fs::remove(file);
    EXPECT_EQ(m_checked->Check(), 1032);
    EXPECT_EQ(m_checked->builder.m_aLines.back(),
              "Error 1032: The Project theme \"Ravolin Default\" does not exist in thespecified "
              "location \"" + file + "\".");
}

TEST_F(PreBuildChecksTest, AMissingOutputFolderIsCreatedWithItsParents)
{
    // The backslashes act as separators even though the rest of the path uses slashes: what must
    // appear is the folder new/deep/out, not one entry with backslashes in its name.
    m_checked->build.m_strCliFolder = P("new\\deep\\out");
    EXPECT_EQ(m_checked->Check(), 0);
    EXPECT_TRUE(fs::is_directory(m_root / "new" / "deep" / "out"));
}

TEST_F(PreBuildChecksTest, ExistingProgramsAndEmptyProgramPathsAreNoError)
{
    m_checked->build.m_strPreBuildProg = P("bin/pre");
    EXPECT_EQ(m_checked->Check(), 0);
    // Emptied so that the second run meets the opposite pair: no pre-build program and an existing
    // post-build program. An empty path means there is no program to check.
    m_checked->build.m_strPreBuildProg.clear();
    m_checked->build.m_strPostBuildProg = P("bin/pre");
    EXPECT_EQ(m_checked->Check(), 0);
    EXPECT_EQ(m_checked->builder.GetErrorCount(), 0);
}

TEST_F(PreBuildChecksTest, EmptyScriptsAreWarnedAboutForTheClientScriptAndServerScriptsOnly)
{
    CCheckedBuild& c = *m_checked;
    // The default scripts go, so the lists hold nothing but the empty scripts added here.
    c.client.m_aScripts.clear();
    AddEvent(c.client.m_aScripts, "CLIENT SCRIPT", "");
    // Empty too, but on the client side just the script named "CLIENT SCRIPT" is warned about, so
    // this one must leave no line.
    AddEvent(c.client.m_aScripts, "On Start", "");
    c.server.m_aScripts.clear();
    AddEvent(c.server.m_aScripts, "Server Script", "");
    AddEvent(c.server.m_aScripts, "Helpers", "");
    // Empty screen scripts, on the client as on the server, must not be warned about either.
    AddScreenList(c.client.m_aScreenLists, "Client Screens", "Welcome", "");
    AddScreenList(c.server.m_aScreenLists, "Server Screens", "Found", "");

    EXPECT_EQ(c.Check(), 0);
    // Follows the event name directly: an empty script has no line to name, unlike the warnings on
    // unknown actions, which carry "Line=".
    const std::string detail = "] Warning Detail: [Script is empty]";
    EXPECT_EQ(c.builder.m_aLines,
              (std::vector<std::string>{
                  kChecking,
                  "Warning 7100: Script Warning: [Location=\"Client Scripts\", Event \"CLIENT SCRIPT\"" + detail,
                  "Warning 7100: Script Warning: [Location=\"Server Scripts\", Event \"Server Script\"" + detail,
                  "Warning 7100: Script Warning: [Location=\"Server Scripts\", Event \"Helpers\"" + detail}));
}

TEST_F(PreBuildChecksTest, CallsOfActionsACatalogueNamespaceLacksAreWarnedAboutWithTheirLines)
{
    CActionTemplateList catalogue;
    // Fatal on failure, because without the catalogue's actions the warnings expected below would
    // mean nothing.
    ASSERT_TRUE(catalogue.LoadFolder(TestSourceDir() + "/data/Data/Actions"));
    CCheckedBuild& c = *m_checked;
    c.catalogue = &catalogue;
    c.server.m_aScripts.clear();
    AddEvent(c.server.m_aScripts, "Server Script",
             "if g_UpdateNeeded then\r\n\tScreen.ShowList(\"Download Patch\");\r\nend\r\n"
             "HTTP.Download(\"http://host/a.exe\", \"a.exe\");\r\nOwnTable.Anything();");
    // The table is defined by another script of the project, another by a global include script
    // of the project's folder; no script defines "Zipper".
    AddEvent(c.server.m_aScripts, "Helpers", "OwnTable = {};\r\nfunction OwnTable.Anything() end\r\nIncluded.Go();");
    Write("lib.lua", "Included = {};\r\nfunction Included.Go() end\r\n");
    // The include below is named by a relative path, which is resolved against this folder.
    c.content.m_strProjectFolder = m_root.string();
    auto include = std::make_unique<CGlobalIncludeLuaFile>();
    include->m_strFilename = "lib.lua";
    c.content.m_IncludeList.GetFiles().push_back(std::move(include));
    AddScreenList(c.client.m_aScreenLists, "Client Screens", "Welcome", "Screen.Nxt();\r\nZipper.Extract();");

    EXPECT_EQ(c.Check(), 0);
    EXPECT_EQ(c.builder.GetErrorCount(), 0);
    // Screen.ShowList, Screen.Nxt and Zipper.Extract. A fourth would mean that a table defined in
    // a script or an include was taken for unknown.
    EXPECT_EQ(c.builder.GetWarningCount(), 3);
    EXPECT_TRUE(c.builder.HasLine("Warning 7102: Script Warning: [Location=\"Client Screens: Welcome\", Event "
                                  "\"On Preload\", Line=2] Warning Detail: [Unknown action: Zipper.Extract] in "
                                  "[Zipper.Extract();]"))
        << c.builder.Text();
    // The script has a tab before this call; the quoted source line comes without it.
    EXPECT_TRUE(c.builder.HasLine("Warning 7102: Script Warning: [Location=\"Server Scripts\", Event \"Server Script\", "
                                  "Line=2] Warning Detail: [Unknown action: Screen.ShowList] in "
                                  "[Screen.ShowList(\"Download Patch\");]"))
        << c.builder.Text();
    EXPECT_TRUE(c.builder.HasLine("Warning 7102: Script Warning: [Location=\"Client Screens: Welcome\", Event "
                                  "\"On Preload\", Line=1] Warning Detail: [Unknown action: Screen.Nxt] in [Screen.Nxt();]"))
        << c.builder.Text();
}

TEST_F(PreBuildChecksTest, TheFirstScriptThatDoesNotCompileStopsTheChecks)
{
    const std::string bad = "a = 1\r\nb = = 2";
    const struct {
        const char* where;
        std::function<void(CCheckedBuild&)> add;
        std::string location;
    } cases[] = {
        {"client script", [&](CCheckedBuild& c) { AddEvent(c.client.m_aScripts, "On Start", bad); },
         "[Location=\"Client Scripts\", Event \"On Start\""},
        {"server script", [&](CCheckedBuild& c) { AddEvent(c.server.m_aScripts, "Helpers", bad); },
         "[Location=\"Server Scripts\", Event \"Helpers\""},
        {"client screen", [&](CCheckedBuild& c) { AddScreenList(c.client.m_aScreenLists, "Main", "Welcome", bad); },
         "[Location=\"Main: Welcome\", Event \"On Preload\""},
        {"server screen", [&](CCheckedBuild& c) { AddScreenList(c.server.m_aScreenLists, "Server", "Found", bad); },
         "[Location=\"Server: Found\", Event \"On Preload\""},
    };
    for (const auto& test : cases) {
        CCheckedBuild c(m_root);
        test.add(c);
        // A second failing script, in the last list examined, is never reached.
        AddScreenList(c.server.m_aScreenLists, "Later", "Later", bad);
        // The same number wherever the script belongs; the location text alone tells the four
        // places apart.
        EXPECT_EQ(c.Check(), 3100) << test.where;
        EXPECT_EQ(c.builder.GetErrorCount(), 1) << test.where;
        // Being the last line logged, it also shows that nothing was examined after the failing
        // script.
        EXPECT_EQ(c.builder.m_aLines.back(), "Error 3100: Script Error: " + test.location +
                                                 ", Line=2] Error Detail: [unexpected symbol near "
                                                 "`='] in [b = = 2]")
            << test.where;
    }
}

TEST_F(PreBuildChecksTest, ACancelDuringTheServerScriptsEndsTheChecksAfterTheCurrentScript)
{
    CCheckedBuild& c = *m_checked;
    // Does not compile and stands behind the default server script. Had the checks gone on to it,
    // the result would be 3100 instead of 1000.
    AddEvent(c.server.m_aScripts, "Second", "a = = 1");
    // The recording builder turns cancelled at the first message pump, which comes before "Second"
    // is compiled.
    c.builder.m_nCancelAtPump = 1;
    EXPECT_EQ(c.Check(), 1000);
    EXPECT_EQ(c.builder.m_aLines.back(), "Error 1000: Build cancelled by user");
    // The cancel itself counts as a numbered error, so a cancelled build does not look like a
    // successful one.
    EXPECT_EQ(c.builder.GetErrorCount(), 1);
}
