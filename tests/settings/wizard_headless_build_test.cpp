// A project made by the wizard with scripted answers, saved, then built by the program itself
// from the command line on a machine without a display.
#include "scripted_sheet_view.h"
#include "settings/new_project_wizard.h"
#include "tests/builder/headless_build_fixture.h"

#include "builder/client_data_file_writer.h"
#include "foundation/child_process.h"
#include "project/rv_build_data.h"
#include "tests/builder/recording_builder.h"
#include "screens/qm_event.h"
#include "tests/project/build_running_scope.h"
#include "tests/project/test_design_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Returns the program's exit code, or -1 when it could not be started, so a caller that expects 0
// fails in both cases. Standard output and error output are appended to the same string in the
// order the chunks arrive; text already in it stays.
int RunProgram(const std::vector<std::string>& argv, std::string* output)
{
    CChildProcess child;
    // The sinks hold the bare pointer, so the string must live until Wait has returned. They are
    // set before Start so that no early output is missed.
    child.SetOutputSinks([output](std::string_view chunk) { output->append(chunk); },
                         [output](std::string_view chunk) { output->append(chunk); });
    if (child.Start(argv, "") != 0)
        return -1;
    child.Wait(nullptr);
    return child.GetExitCode();
}

// The project data of a client data file.
std::string ProjectDataOf(const fs::path& clientData)
{
    // With -p unzip writes the bare bytes of the member to standard output, and those bytes are
    // the result. Error output lands in the same string, so a complaint by unzip would become part
    // of the data. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    std::string data;
    EXPECT_EQ(RunProgram({"/usr/bin/unzip", "-P", CClientDataFileWriter::kDefaultArchivePassword, "-p",
                          clientData.string(), "_RVProj.dat"},
                         &data),
              0);
    return data;
}

// Builds the open document as the design window does; the project data of its client data file.
std::string BuildProjectData(CDesignDoc& doc)
{
    CRecordingBuilder builder;
    // A reference into the document, not a copy: the output folder read at the end is the one this
    // document was built with.
    CRVBuildData& build = doc.ProjectData().m_BuildData;
    builder.SetProjectBuildData(&build);
    int32_t result = 0;
    {
        // The block limits the running scope to the Build call, so the scope has ended before the
        // checks and before the client data file is read.
        const CBuildRunningScope running(doc);
        result = builder.Build(doc, &build);
    }
    EXPECT_EQ(result, 0) << builder.Text();
    EXPECT_EQ(builder.Text().find("Warning 7102"), std::string::npos) << builder.Text();
    return ProjectDataOf(fs::path(build.m_strCliFolder) / "RavolinClient.dat");
}

} // namespace

class WizardHeadlessBuildTest : public HeadlessBuildTest {
protected:
    // The product's variables of the saved project are product information (type 1), the
    // others custom (type 10).
    static void ExpectProductInformation(const std::string& project)
    {
        CTestDesignDoc doc;
        // An ASSERT here leaves just this helper. The calling test goes on with its remaining
        // steps even when the project does not open.
        ASSERT_TRUE(doc.OnOpenDocument(project));
        const std::pair<const char*, int32_t> expected[] = {
            {"%ProductName%", 1}, {"%CompanyName%", 1}, {"%Copyright%", 1}, {"%CompanyURL%", 10}, {"%AppFolder%", 10},
        };
        for (const auto& [name, type] : expected) {
            const CSessionVar* var = doc.SessionVars().Find(name);
            // Has to be an ASSERT, since the next line dereferences the pointer.
            ASSERT_NE(var, nullptr) << name;
            EXPECT_EQ(var->m_nType, type) << name;
        }
    }
};

// A project saved with its product's variables as custom ones keeps them so: reading does not
// rewrite them, and a new project starts with them as product information.
TEST_F(WizardHeadlessBuildTest, ProductVariablesOfOlderProjectsAreReadAsSaved)
{
    const std::string project = P("older.rv2");
    {
        // The first document is gone before the second one opens the project, so the values
        // checked below come from the file and not from memory.
        CTestDesignDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(doc.SessionVars().Find("%ProductName%")->m_nType, 1);
        doc.SessionVars().Find("%ProductName%")->m_nType = 10;
        doc.SessionVars().Find("%CompanyName%")->m_nType = 10;
        ASSERT_TRUE(doc.OnSaveDocument(project));
    }
    CTestDesignDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(project));
    EXPECT_EQ(doc.SessionVars().Find("%ProductName%")->m_nType, 10);
    EXPECT_EQ(doc.SessionVars().Find("%CompanyName%")->m_nType, 10);
    // The one product variable left alone above. It shows that reading keeps each saved type, and
    // does not turn them all to 10.
    EXPECT_EQ(doc.SessionVars().Find("%Copyright%")->m_nType, 1);
}

// The client data depends only on what the project holds: a project fresh from the wizard builds
// the same project data before it is saved and after it is opened again.
TEST_F(WizardHeadlessBuildTest, AWizardProjectBuildsTheSameProjectDataBeforeSavingAndAfterReopening)
{
    const std::string project = P("my projects/same.rv2");
    // Declared outside the block because it must outlive the document it was built from.
    std::string before;
    {
        CTestDesignDoc doc;
        // The preferences are filled and saved before OnNewDocument, so that they are in place
        // when the new project is made. Two languages are set here, and the check for at least two
        // project languages after the wizard has run makes sure the comparison covers more than
        // one.
        doc.Environment().Preferences().m_defaultLanguages = {"English", "German"};
        doc.Environment().Preferences().m_strDefaultLang = "English";
        doc.Environment().Preferences().m_strClientOutputFolder = P("client output");
        doc.Environment().Preferences().Save();
        ASSERT_TRUE(doc.OnNewDocument());
        CScriptedSheetView view;
        view.m_answer = [](int page, CProjectWizardAnswers& a, const ProjectTemplateList&) {
            // The other pages return without touching the answers, which then keep what the wizard
            // itself put there.
            if (page != kPageGeneralInfo)
                return;
            a.m_strProductName = "Rocket";
            a.m_nServerType = 1;
            a.m_strWebServerURL = "updates.example.com/rocket/";
        };
        CNewProjectWizard wizard([&doc] { return &doc; }, &view);
        ASSERT_EQ(wizard.Run(nullptr), 0);
        ASSERT_GE(doc.GetProjectLanguages().size(), 2u);
        // Must stay ahead of OnSaveDocument: the point is the build from the state the wizard left
        // in memory.
        before = BuildProjectData(doc);
        fs::create_directories(fs::path(project).parent_path());
        ASSERT_TRUE(doc.OnSaveDocument(project));
    }
    CTestDesignDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(project));
    const std::string after = BuildProjectData(reopened);
    // Without this check two empty results would compare as equal and the test would pass with
    // nothing built.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.size(), after.size());
    // Compared as a bool so that a failure names a position and does not print both binary
    // strings. The four-iterator form of mismatch stops at the shorter string: "abc" against
    // "abcd" reports byte 3.
    EXPECT_TRUE(before == after) << "the project data differ at byte "
                                 << std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin();
    EXPECT_EQ(before.find("Languages\\"), std::string::npos) << "a message file path of the build machine";
}

// Each of the four standard templates and the custom template, through the wizard and a build.
TEST_F(WizardHeadlessBuildTest, WizardMadeProjectsBuildWithoutADisplay)
{
    // With a display present a successful build would prove nothing about a machine without one,
    // so the test stops here.
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
    struct SRoad {
        int interfaceType;
        int silent;
        int updateMethod;
    };
    // The first four rows, with update method 0, lead to the four standard templates; interface
    // type 0 appears twice because its silent variant is a template of its own. The last three
    // rows, with update method 1, lead to the custom template in its three interface styles.
    const SRoad roads[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 1, 1}, {2, 0, 1}};
    int index = 0;
    for (const SRoad& road : roads) {
        SCOPED_TRACE(index);
        // Spaces, an apostrophe and double quotes in the project path, and a letter outside ASCII
        // in the output folder, go through saving and the command line. The index is raised in the
        // second line, so both names of a round carry the same number: the first round uses 0 in
        // both. A folder per round keeps the files of an earlier build from satisfying the checks
        // of a later one.
        const std::string project = P("my projects/Rocket's \"Pro\" " + std::to_string(index) + ".rv2");
        const std::string output = P("client output é " + std::to_string(index++));
        {
            CTestDesignDoc doc;
            doc.Environment().Preferences().m_defaultLanguages = {"English"};
            doc.Environment().Preferences().m_strDefaultLang = "English";
            doc.Environment().Preferences().m_strClientOutputFolder = output;
            doc.Environment().Preferences().Save();
            ASSERT_TRUE(doc.OnNewDocument());

            CScriptedSheetView view;
            view.m_answer = [&road](int page, CProjectWizardAnswers& a, const ProjectTemplateList& templates) {
                // The answer borrows the pointer; the template stays owned by the list.
                if (page == kPageSelectTemplate && !templates.empty())
                    a.m_pSelectedTemplate = templates.front().get();
                if (page != kPageGeneralInfo)
                    return;
                a.m_strCompany = "Acme \"Tools\" \\ Co";
                a.m_strProductName = "Rocket's \"Pro\"";
                a.m_nInterfaceType = road.interfaceType;
                a.m_bSilentUntilUpdateAvailable = road.silent;
                a.m_nUpdateMethod = road.updateMethod;
                a.m_nServerType = 1;
                a.m_strWebServerURL = "updates.example.com/rocket/";
                a.m_nVersionIdMethod = 2;
                a.m_nINIValueType = 1;
                // Put into a script unescaped, the "]]" could close a long string and the line
                // break would start a new line with code on it.
                a.m_strINISection = "Ver]]sion\r\nos.exit()";
                a.m_nPatchDownloadMethod = 2;
                a.m_strFTPPatchPassword = "p\\a\"ss";
            };
            CNewProjectWizard wizard([&doc] { return &doc; }, &view);
            ASSERT_EQ(wizard.Run(nullptr), 0);
            ASSERT_EQ(doc.ClientData().m_aServerFileLocations.size(), 1u);
            // The short name is the product name in lower case, without apostrophe and quotes, and
            // with the space as an underscore. The server file looked for after the build bears
            // the same name.
            EXPECT_EQ(doc.ProjectData().m_BuildData.m_strSvrShortName, "rockets_pro");
            // The client script shows the client screens, whose last one checks for the update, or
            // checks quietly; the standard server script shows the download screens by Screen.Show.
            const std::string& client = doc.Scripts().FindScript("Client Script")->m_strScript;
            // Interface type 2 is quiet whatever the flag says, so {2, 0, 0} counts as quiet just
            // as {0, 1, 0} does.
            const bool quiet = road.interfaceType == 2 || road.silent;
            EXPECT_NE(client.find(quiet ? "g_CheckForUpdate();" : "Screen.Show(\"Client Screens\");"),
                      std::string::npos)
                << client;
            // Other roads have no such call to look for: the dialog and silent styles download
            // within the script itself, and the custom template runs its own update program.
            if (road.interfaceType == 0 && road.updateMethod == 0) {
                const std::string& server = doc.Scripts().FindScript("Server Script")->m_strScript;
                EXPECT_NE(server.find("Screen.Show(\"Download Patch\");"), std::string::npos) << server;
            }
            fs::create_directories(fs::path(project).parent_path());
            ASSERT_TRUE(doc.OnSaveDocument(project));
        }
        ExpectProductInformation(project);

        std::string log;
        // The program reads the project from disk in a process of its own, so the save above must
        // be complete. The path is a separate argument, quotes and spaces included.
        const int code = RunProgram({BuiltProgram().string(), "/BUILD", project, "/STDOUT"}, &log);
        EXPECT_EQ(code, 0) << log;
        EXPECT_EQ(log.find("Warning "), std::string::npos) << log;
        EXPECT_TRUE(fs::exists(fs::path(output) / "RavolinClient.exe")) << log;
        bool serverFile = false;
        std::error_code ec;
        // The error code overloads do not throw. If the output folder is missing, the loop does
        // not run, serverFile stays false and the check below fails with the build log.
        for (auto it = fs::recursive_directory_iterator(output, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            serverFile = serverFile || it->path().filename() == "rockets_pro.ts1";
        EXPECT_TRUE(serverFile) << log;
    }
}
