/*
 * Tests how a build step takes constants from files and puts their values into texts. One path
 * reads a file given by its own path and changes the constants in the project settings; another
 * derives a file name from the project path and expands that file straight into the working
 * copies; the third expands the document's constants in both. The recording builder keeps the log
 * lines, which are compared whole, so order and wording count. A broken unattended file returns an
 * error code, while a broken pre-build file still returns 0.
 */
#include "builder/build_constants_step.h"
#include "builder/build_content.h"
#include "project/rv_build_data.h"
#include "recording_builder.h"
#include "screens/qm_event.h"
#include "screens/session_var_list.h"
#include "tests/foundation/temp_tree.h"
#include "tests/project/design_doc_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kReadingUnattended = "Reading in unattended build constants file...";
const std::string kSearching = "Searching for pre-build constants file...";

// The working copies a build expands constants in, each with one text holding constants.
struct CWorkingCopies {
    // Relies on a new CBuildContent already having a first client script and a first server
    // script, since front() on an empty list is undefined. The constants are spread over scripts,
    // a session variable and an include file name, so an expansion that misses one kind of text
    // shows up.
    CWorkingCopies()
    {
        content.m_ClientData.m_aScripts.front()->m_strScript = "-- #A#";
        content.m_ServerData.m_aScripts.front()->m_strScript = "-- #B#";
        content.m_SessionVars.SetVar("%Folder%", "#A#\\sub", 1);
        auto include = std::make_unique<CGlobalIncludeLuaFile>();
        include->m_strFilename = "#B#\\inc.lua";
        content.m_IncludeList.GetFiles().push_back(std::move(include));
    }
    const std::string& ClientScript() const
    {
        return content.m_ClientData.m_aScripts.front()->m_strScript;
    }
    const std::string& ServerScript() const
    {
        return content.m_ServerData.m_aScripts.front()->m_strScript;
    }
    std::string Folder() const { return content.m_SessionVars.GetValue("%Folder%"); }
    const std::string& Include() const
    {
        return content.m_IncludeList.GetFiles().front()->m_strFilename;
    }

    CBuildContent content;
};

// Makes a text of 68,902 characters: 12 for the heading line, and for each of the 7000 others 6
// plus the digits of its number. The tests expect neither reader to set a constant from a section
// this long.
std::string LongSection()
{
    std::string text = "[Constants]\n";
    for (int i = 0; i < 7000; ++i)
        text += "#C" + std::to_string(i) + "#=1\n";
    return text;
}

} // namespace

using BuildConstantsStepTest = TempTree;

TEST_F(BuildConstantsStepTest, TheUnattendedFileSetsTheConstantsTheSettingsDefine)
{
    Write("c.ini", "[Other]\n#A#=other\n[Constants]\n#A#=/srv/out\n#a#=lower case\n#UNKNOWN#=1\n"
                   "#EMPTY#=\nno value\n#Q#=\"quoted\"\n");
    CRecordingBuilder builder;
    CRVBuildData build;
    for (const char* name : {"#A#", "#EMPTY#", "#Q#", "#KEPT#"})
        build.m_aVars.push_back(std::make_unique<CBCVar>(name, "project"));
    CWorkingCopies copies;

    EXPECT_EQ(CBuildConstantsStep(builder, copies.content).ReadUnattendedConstants(build, P("c.ini")),
              0);

    // Names compare with case; a line without "=" names nothing, so it reads as "__NONE__".
    EXPECT_EQ(build.FindConstant("#A#")->GetValue(), "/srv/out");
    EXPECT_EQ(build.FindConstant("#EMPTY#")->GetValue(), "");
    EXPECT_EQ(build.FindConstant("#Q#")->GetValue(), "quoted");
    EXPECT_EQ(build.FindConstant("#KEPT#")->GetValue(), "project");
    EXPECT_EQ(build.FindConstant("#UNKNOWN#"), nullptr);
    EXPECT_EQ(build.m_aVars.size(), 4u);
    // Looking up a value in the file ignores case and takes the first match, so #a# is logged with
    // the value of #A#. Names are logged whether or not the settings define them: #UNKNOWN#
    // appears here although the settings still hold just their four constants.
    EXPECT_EQ(builder.m_aLines,
              (std::vector<std::string>{kReadingUnattended, "> Constant set: #A# = /srv/out",
                                        "> Constant set: #a# = /srv/out",
                                        "> Constant set: #UNKNOWN# = 1",
                                        "> Constant set: #EMPTY# = ",
                                        "> Constant set:  = __NONE__", "> Constant set: #Q# = quoted"}));
}

TEST_F(BuildConstantsStepTest, ABrokenUnattendedFileStopsTheBuild)
{
    // A folder under the file's name exists but cannot be read as a file, which tells error 1027
    // apart from 1026.
    fs::create_directories(m_root / "folder.ini");
    Write("long.ini", LongSection());
    Write("nosection.ini", "[Other]\n#A#=1\n");
    // An empty path means that no file was given: the result is 0 and not even the reading line is
    // logged. A file without the section is no error either; it sets nothing.
    const struct {
        std::string path;
        int32_t result;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 0, {}},
        {P("missing.ini"), 1026,
         {kReadingUnattended,
          "Error 1026: Could not find unattended build constants file: " + P("missing.ini")}},
        {P("folder.ini"), 1027,
         {kReadingUnattended, "Error 1027: Could not read build constants file: " + P("folder.ini")}},
        {P("long.ini"), 1027,
         {kReadingUnattended, "Error 1027: Could not read build constants file: " + P("long.ini")}},
        {P("nosection.ini"), 0, {kReadingUnattended}},
    };
    for (const auto& c : cases) {
        CRecordingBuilder builder;
        CRVBuildData build;
        build.m_aVars.push_back(std::make_unique<CBCVar>("#A#", "project"));
        CWorkingCopies copies;
        EXPECT_EQ(CBuildConstantsStep(builder, copies.content).ReadUnattendedConstants(build, c.path),
                  c.result)
            << c.path;
        EXPECT_EQ(builder.m_aLines, c.lines) << c.path;
        EXPECT_EQ(build.FindConstant("#A#")->GetValue(), "project") << c.path;
    }
}

// The last three characters are cut off, whatever they are, and "ini" is added: "p.rv2" becomes
// "p." and then "p.ini", while "abc" has nothing left and gives "ini". A path of fewer than three
// characters gives an empty path, which ReadPreBuildConstants reports as not found.
TEST_F(BuildConstantsStepTest, ThePreBuildFileIsTheProjectPathWithIniInPlaceOfItsLastThreeCharacters)
{
    const struct {
        const char* project;
        const char* constants;
    } cases[] = {
        {"C:\\Projects\\Project.rv2", "C:\\Projects\\Project.ini"},
        {"/home/a/p.rv2", "/home/a/p.ini"},
        {"abc", "ini"},
        {"ab", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBuildConstantsStep::GetPreBuildConstantsPath(c.project), c.constants) << c.project;
}

TEST_F(BuildConstantsStepTest, ThePreBuildFileIsExpandedInTheWorkingCopies)
{
    // #A# stands twice, and both readings give the first value, /srv/a; "again" reaches neither
    // the copies nor the log.
    Write("p.ini", "[Constants]\n#A#=/srv/a\n#B#=/srv/b\n#A#=again\n");
    CRecordingBuilder builder;
    CWorkingCopies copies;

    // The argument is the project's path, from which the step works out p.ini. The project file
    // itself is not written here and is not needed.
    EXPECT_EQ(CBuildConstantsStep(builder, copies.content).ReadPreBuildConstants(P("p.rv2")), 0);

    EXPECT_EQ(copies.ClientScript(), "-- /srv/a");
    EXPECT_EQ(copies.ServerScript(), "-- /srv/b");
    EXPECT_EQ(copies.Folder(), "/srv/a\\sub");
    EXPECT_EQ(copies.Include(), "/srv/b\\inc.lua");
    EXPECT_EQ(builder.m_aLines,
              (std::vector<std::string>{kSearching, "> File found: " + P("p.ini"),
                                        "> Reading in pre-build constants file...",
                                        "> Constant set: #A# = /srv/a", "> Constant set: #B# = /srv/b",
                                        "> Constant set: #A# = /srv/a",
                                        "> Re-expanding build constants..."}));
    EXPECT_EQ(builder.GetErrorCount(), 0);
}

TEST_F(BuildConstantsStepTest, AMissingOrBrokenPreBuildFileChangesNothingAndNeverStopsTheBuild)
{
    fs::create_directories(m_root / "folder.ini");
    Write("long.ini", LongSection());
    const std::string found = "> File found: ";
    const std::string reading = "> Reading in pre-build constants file...";
    // An unreadable file logs its failure, while a section that is too long ends after the reading
    // line with no message and no constant set. Neither raises the error count.
    const struct {
        std::string project;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {kSearching, "> Not found."}},
        {"rv", {kSearching, "> Not found."}},
        {P("none.rv2"), {kSearching, "> Not found."}},
        {P("folder.rv2"), {kSearching, found + P("folder.ini"), reading, "> Failed to read file."}},
        {P("long.rv2"), {kSearching, found + P("long.ini"), reading}},
    };
    for (const auto& c : cases) {
        CRecordingBuilder builder;
        CWorkingCopies copies;
        EXPECT_EQ(CBuildConstantsStep(builder, copies.content).ReadPreBuildConstants(c.project), 0)
            << c.project;
        EXPECT_EQ(builder.m_aLines, c.lines) << c.project;
        EXPECT_EQ(copies.ClientScript(), "-- #A#") << c.project;
        EXPECT_EQ(builder.GetErrorCount(), 0);
    }
}

using BuildConstantsExpansionTest = DesignDocTest;

TEST_F(BuildConstantsExpansionTest, ConstantsAreExpandedInTheSettingsAndEveryWorkingCopy)
{
    // This is a reference into the document, so the expansion changes the document's own settings
    // in place.
    CRVBuildData& build = m_doc->ProjectData().m_BuildData;
    build.m_aVars.clear();
    build.m_aVars.push_back(std::make_unique<CBCVar>("#A#", P("out")));
    // The value holds another constant, so replacing #B# once is not enough: #RVDIR# has to be
    // replaced too before the text ends as the program folder followed by \Includes.
    build.m_aVars.push_back(std::make_unique<CBCVar>("#B#", "#RVDIR#\\Includes"));
    build.m_strCliFolder = "#A#\\#ISODATE#";
    build.m_strSvrShortName = "server_#CURRENTYEAR#";
    CRecordingBuilder builder;
    CWorkingCopies copies;

    CSessionVarList constants;
    m_doc->BuildConstants(constants);
    CBuildConstantsStep(builder, copies.content).ExpandBuildConstants(constants, build);

    // The fixed clock stands at 5 March 2007.
    EXPECT_EQ(build.m_strCliFolder, P("out") + "\\2007-03-05");
    EXPECT_EQ(build.m_strSvrShortName, "server_2007");
    EXPECT_EQ(build.FindConstant("#A#")->GetValue(), P("out"));
    const std::string includes = m_doc->Environment().Folders().m_strProgramFolder + "\\Includes";
    EXPECT_EQ(copies.ClientScript(), "-- " + P("out"));
    EXPECT_EQ(copies.ServerScript(), "-- " + includes);
    EXPECT_EQ(copies.Folder(), P("out") + "\\sub");
    EXPECT_EQ(copies.Include(), includes + "\\inc.lua");
    EXPECT_EQ(builder.m_aLines, std::vector<std::string>{"Expanding build constants..."});
}

TEST_F(BuildConstantsExpansionTest, AConstantThatNamesItselfStopsAfterTheLastPass)
{
    CRVBuildData& build = m_doc->ProjectData().m_BuildData;
    build.m_aVars.clear();
    build.m_aVars.push_back(std::make_unique<CBCVar>("#A#", "x#A#"));
    build.m_aVars.push_back(std::make_unique<CBCVar>("#B#", "#C#"));
    build.m_aVars.push_back(std::make_unique<CBCVar>("#C#", "#B#"));
    build.m_strCliFolder = "#B#";
    CRecordingBuilder builder;
    CWorkingCopies copies;

    CSessionVarList constants;
    m_doc->BuildConstants(constants);
    CBuildConstantsStep(builder, copies.content).ExpandBuildConstants(constants, build);

    // Each pass turns #A# into x#A#, so three passes would give xxx#A#. The number of x therefore
    // counts the passes, and the name left at the end shows that the limit stopped the work.
    EXPECT_EQ(copies.ClientScript(),
              "-- " + std::string(CSessionVarList::kMaxExpandPasses, 'x') + "#A#");
    // #B# and #C# turn into each other, so the one that remains depends on how many replacements
    // are made; the test accepts either.
    EXPECT_TRUE(build.m_strCliFolder == "#B#" || build.m_strCliFolder == "#C#");
}
