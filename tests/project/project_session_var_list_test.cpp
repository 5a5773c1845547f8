/*
 * Checks where a project's session variables get their values: built-in ones computed from the
 * user's folders and environment, project ones read from XML, and missing ones merged from a
 * defaults file. Names are unique across these sources, so the tests look closely at which value,
 * type and position wins when two sources share a name. The fixture redirects the folder settings
 * into a temporary tree, which makes the computed paths predictable. Saving writes only project
 * variables, and reading the result back must give the same list.
 */
#include "tests/support/test_paths.h"
#include "project/project_session_var_list.h"

#include "foundation/xml_document.h"
#include "platform/system_info.h"
#include "record_test_helpers.h"
#include "session_var_test_helpers.h"
#include "tests/foundation/temp_tree.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The user's folders, temporary folder and configuration all lie below the test's folder.
class ProjectSessionVarListTest : public TempTree {
protected:
    void SetUp() override
    {
        TempTree::SetUp();
        Set("HOME", P("home"));
        Set("XDG_CONFIG_HOME", P("config"));
        Set("XDG_DATA_HOME", P("data"));
        // Of the two entries separated by a colon, the first is expected as the common application
        // data folder.
        Set("XDG_CONFIG_DIRS", P("etc") + ":/etc/xdg");
        // The trailing slash is deliberate: the variables are expected to hold the folder without
        // it.
        Set("TMPDIR", P("tmp") + "/");
        // No value means the variable is removed, so settings of the machine running the test
        // cannot leak into the 64-bit folders.
        Set("ProgramW6432", std::nullopt);
        Set("CommonProgramW6432", std::nullopt);
        // Covers a path relative to the home folder and an absolute one. Videos are left out on
        // purpose, so that folder must fall back to "Videos" below the home folder.
        Write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
                                       "XDG_MUSIC_DIR=\"" + P("media/music") + "\"\n"
                                       "XDG_PICTURES_DIR=\"$HOME/Pics\"\n");
    }
    void TearDown() override
    {
        // A test may set the same variable twice, as with TMPDIR. The later override remembers the
        // earlier test value, so undoing them in any other order would leave a test path in the
        // environment.
        while (!m_env.empty())
            m_env.pop_back(); // restore in reverse order
        TempTree::TearDown();
    }

    // Keeps the override in m_env, so it lasts until TearDown rather than until this call returns.
    void Set(const char* name, std::optional<std::string> value)
    {
        m_env.push_back(std::make_unique<CScopedEnv>(name, std::move(value)));
    }

    std::string DefaultsPath() const { return P("install/Data/_default_session_vars.xml"); }

    // Writes two ordinary project variables and one with an uncommon type number, which must pass
    // through reading unchanged.
    void WriteDefaults()
    {
        Write("install/Data/_default_session_vars.xml",
              "<RV2SessionVars>\r\n"
              "<SessionVar><Name>%ProductName%</Name><Value>My Product</Value><Type>10</Type></SessionVar>\r\n"
              "<SessionVar><Name>%CompanyName%</Name><Value>My Company</Value><Type>10</Type></SessionVar>\r\n"
              "<SessionVar><Name>%Odd%</Name><Value>o</Value><Type>3</Type></SessionVar>\r\n"
              "</RV2SessionVars>\r\n");
    }

    std::vector<std::unique_ptr<CScopedEnv>> m_env;
};

} // namespace

TEST_F(ProjectSessionVarListTest, BuiltInVariablesComeFromTheUsersFolders)
{
    CProjectSessionVarList list;
    list.AddBuiltInVars();

    // The link names the running test program, which is what the source variables describe.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string exeFolder = std::filesystem::path(exe).parent_path().string();
    // The order counts as well as the values, since the names are compared as a sequence. Folders
    // without a Linux counterpart are still listed, with an empty value.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"%SourceFilename%", exe},
        {"%SourceFolder%", exeFolder},
        {"%SourceDrive%", ""},
        {"%WindowsFolder%", ""},
        {"%SystemFolder%", ""},
        {"%TempFolder%", P("tmp")},
        {"%TempLaunchFolder%", P("tmp")},
        {"%RegOwner%", GetCurrentUserName()},
        {"%RegOrganization%", ""},
        {"%FontsFolder%", P("data") + "/fonts"},
        {"%DesktopFolder%", P("home") + "/Desktop"},
        {"%DesktopFolderCommon%", ""},
        {"%StartFolder%", ""},
        {"%StartFolderCommon%", ""},
        {"%ApplicationDataFolder%", P("config")},
        {"%ApplicationDataFolderCommon%", P("etc")},
        {"%StartProgramsFolder%", P("data") + "/applications"},
        {"%StartProgramsFolderCommon%", ""},
        {"%StartupFolder%", ""},
        {"%StartupFolderCommon%", ""},
        {"%CommonFilesFolder%", ""},
        {"%ProgramFilesFolder%", ""},
        {"%MyDocumentsFolder%", P("home") + "/Docs"},
        {"%DAOPath%", ""},
        {"%CommonDocumentsFolder%", ""},
        {"%MyMusicFolder%", P("media/music")},
        {"%MyMusicFolderCommon%", ""},
        {"%MyPicturesFolder%", P("home") + "/Pics"},
        {"%MyPicturesFolderCommon%", ""},
        {"%MyVideosFolder%", P("home") + "/Videos"},
        {"%MyVideosFolderCommon%", ""},
        {"%ProgramFilesFolder64%", ""},
        {"%CommonFilesFolder64%", ""},
    };
    std::vector<std::string> names;
    for (const auto& [name, value] : expected)
        names.push_back(name);
    // "%SystemDrive%" would be two characters of the Windows folder, which Linux lacks.
    ASSERT_EQ(Names(list), names);
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(list.GetValue(name), value) << name;
        EXPECT_EQ(list.Find(name)->m_nType, kSessionVarBuiltIn) << name;
    }
}

TEST_F(ProjectSessionVarListTest, SixtyFourBitFoldersFromTheEnvironment)
{
    // Overrides the removal done in SetUp, so one variable has a value and the other is set but
    // empty.
    Set("ProgramW6432", std::string("/opt/64"));
    Set("CommonProgramW6432", std::string(""));
    CProjectSessionVarList list;
    list.AddBuiltInVars();
    EXPECT_EQ(list.GetValue("%ProgramFilesFolder64%"), "/opt/64");
    // A variable that is set, even empty, is what the expansion gives.
    EXPECT_EQ(list.GetValue("%CommonFilesFolder64%"), "");
}

TEST_F(ProjectSessionVarListTest, ProjectVariableOfABuiltInNameKeepsItsTypeAndTakesTheValue)
{
    CProjectSessionVarList list;
    list.SetVar("%ProductName%", "Mine", kSessionVarProject);
    // This name is also a built-in one, so adding the built-ins must replace the value with the
    // real temporary folder but leave the project type. "%SystemDrive%" gets no computed value
    // here and keeps "C:".
    list.SetVar("%TempFolder%", "C:\\Temp", kSessionVarProject);
    list.SetVar("%SystemDrive%", "C:", kSessionVarProject);
    list.AddBuiltInVars();

    EXPECT_EQ(list.GetVars()[0]->m_strName, "%ProductName%");
    EXPECT_EQ(list.Find("%TempFolder%")->m_nType, kSessionVarProject);
    EXPECT_EQ(list.GetValue("%TempFolder%"), P("tmp"));
    EXPECT_EQ(list.GetValue("%SystemDrive%"), "C:");

    // Only the project's variables are saved, the computed value with them.
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(list.SaveXML(doc));
    CSessionVarList saved;
    ASSERT_TRUE(saved.LoadXML(Reparsed(doc), true));
    EXPECT_EQ(Names(saved),
              (std::vector<std::string>{"%ProductName%", "%TempFolder%", "%SystemDrive%"}));
    EXPECT_EQ(saved.GetValue("%TempFolder%"), P("tmp"));
}

TEST_F(ProjectSessionVarListTest, AddingTheBuiltInsAgainChangesNoOrder)
{
    CProjectSessionVarList list;
    list.AddBuiltInVars();
    const std::vector<std::string> first = Names(list);
    // A changed folder shows that the second call recomputes values in place instead of skipping
    // names already present or appending them again.
    Set("TMPDIR", P("other"));
    list.AddBuiltInVars();
    EXPECT_EQ(Names(list), first);
    EXPECT_EQ(list.GetValue("%TempFolder%"), P("other"));
    EXPECT_EQ(list.GetValue("%TempLaunchFolder%"), P("other"));
}

TEST(ProjectSessionVarList, SourceDrive)
{
    // A network path gives its server part only when something follows it:
    // "\\server\share\Ravolin.exe" gives "\\server", while "\\server" alone gives nothing. Forward
    // slashes work the same way, and a drive letter keeps its case.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\\\\server\\share\\Ravolin.exe", "\\\\server"},
        {"\\\\server", ""},
        {"//server/share/ravolin", "//server"},
        {"C:\\Program Files\\Ravolin.exe", "C:"},
        {"d:", "d:"},
        {"/usr/bin/ravolin", ""},
        {"ravolin", ""},
        {"", ""},
    };
    for (const auto& [path, drive] : cases)
        EXPECT_EQ(CProjectSessionVarList::GetSourceDrive(path), drive) << path;
}

TEST_F(ProjectSessionVarListTest, DefaultsFileStartsANewProject)
{
    CProjectSessionVarList list;
    list.SetDefaultsFilePath(DefaultsPath());
    // A missing file is not an error: the list simply stays empty.
    list.LoadDefaults(); // no file yet
    EXPECT_TRUE(list.GetVars().empty());

    WriteDefaults();
    list.LoadDefaults();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"%ProductName%", "%CompanyName%", "%Odd%"}));
    EXPECT_EQ(list.Find("%Odd%")->m_nType, 3);
}

TEST_F(ProjectSessionVarListTest, ProjectReadingKeepsItsOwnAndAddsTheMissingDefaults)
{
    WriteDefaults();
    CProjectSessionVarList list;
    list.SetDefaultsFilePath(DefaultsPath());
    // One variable is unknown to the defaults and one shares a name with them, so the merge has
    // both something to add around and something to leave alone.
    CXmlDocument doc = RecordDoc(
        "<RV2SessionVars>"
        "<SessionVar><Name>%AppFolder%</Name><Value>x</Value><Type>10</Type></SessionVar>"
        "<SessionVar><Name>%ProductName%</Name><Value>Ours</Value><Type>10</Type></SessionVar>"
        "</RV2SessionVars>");

    ASSERT_TRUE(list.LoadXML(doc, true));
    // The project's entries keep their places and the missing defaults follow in file order.
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"%AppFolder%", "%ProductName%", "%CompanyName%", "%Odd%"}));
    EXPECT_EQ(list.GetValue("%ProductName%"), "Ours");
    EXPECT_EQ(list.GetValue("%CompanyName%"), "My Company");
    EXPECT_EQ(list.Find("%Odd%")->m_nType, 3);

    // Without "RV2SessionVars" the reader fails, and the defaults are still merged.
    CProjectSessionVarList bare;
    bare.SetDefaultsFilePath(DefaultsPath());
    EXPECT_FALSE(bare.LoadXML(RecordDoc("<Other/>"), true));
    EXPECT_EQ(Names(bare), (std::vector<std::string>{"%ProductName%", "%CompanyName%", "%Odd%"}));

    // A broken defaults file adds nothing.
    Write("install/Data/_default_session_vars.xml", "<RV2SessionVars><SessionVar>");
    CProjectSessionVarList broken;
    broken.SetDefaultsFilePath(DefaultsPath());
    // Reading still succeeds, because the result reflects the project's own element and not the
    // state of the defaults file.
    EXPECT_TRUE(broken.LoadXML(doc, true));
    EXPECT_EQ(Names(broken), (std::vector<std::string>{"%AppFolder%", "%ProductName%"}));
}

// A built-in type is never saved: read from a project file, the entry would vanish at the next
// save and its default come back at the open after, so a save and reopen would change the project.
TEST_F(ProjectSessionVarListTest, BuiltInTypedEntriesOfAProjectFileGiveWayToTheDefaults)
{
    WriteDefaults();
    CProjectSessionVarList list;
    list.SetDefaultsFilePath(DefaultsPath());
    // Neither "Italic10" nor "0" makes a project type, so both entries are dropped.
    // "%CompanyName%" then comes back from the defaults with its value and type, while "%Mine%"
    // has no default and disappears.
    ASSERT_TRUE(list.LoadXML(
        RecordDoc("<RV2SessionVars>"
                  "<SessionVar><Name>%CompanyName%</Name><Value/><Type>Italic10</Type></SessionVar>"
                  "<SessionVar><Name>%Mine%</Name><Value>m</Value><Type>0</Type></SessionVar>"
                  "<SessionVar><Name>%ProductName%</Name><Value>Ours</Value><Type>10</Type></SessionVar>"
                  "</RV2SessionVars>"),
        true));
    // "%ProductName%" leads because it is the only entry kept from the project, and the defaults
    // are appended after it.
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"%ProductName%", "%CompanyName%", "%Odd%"}));
    EXPECT_EQ(list.GetValue("%CompanyName%"), "My Company");
    EXPECT_EQ(list.Find("%CompanyName%")->m_nType, 10);

    CXmlDocument saved;
    // SaveXML writes into the current element, so a root is created and entered first.
    ASSERT_TRUE(saved.SetDocumentText("<Root>\r\n</Root>") && saved.FindElement("Root"));
    ASSERT_TRUE(list.SaveXML(saved));
    CProjectSessionVarList again;
    again.SetDefaultsFilePath(DefaultsPath());
    ASSERT_TRUE(again.LoadXML(saved, true));
    // Equal names after saving and reopening show that the merged defaults are now stored as
    // ordinary project variables.
    EXPECT_EQ(Names(again), Names(list));
}

TEST(ProjectSessionVarList, ShippedDefaultsFileHoldsProjectVariables)
{
    CProjectSessionVarList list;
    list.SetDefaultsFilePath(TestSourceDir() + "/data/Data/_default_session_vars.xml");
    list.LoadDefaults();
    // Makes sure the file was found and read, as the loop below would pass on an empty list.
    ASSERT_NE(list.Find("%ProductName%"), nullptr);
    for (const auto& var : list.GetVars())
        EXPECT_NE(var->m_nType, kSessionVarBuiltIn) << var->m_strName;
}
