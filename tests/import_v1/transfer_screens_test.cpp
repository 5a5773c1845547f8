/*
 * Checks how old numbered transfer actions become Lua scripts, and how the screen lists those
 * scripts show get into a project. The fixture wires one converter to a variable map, a document,
 * screen lists, a plug-in list and a warning sink, then copies shipped screen files to where the
 * converter looks. A test converts actions and reads both the returned Lua and what the call left
 * behind in the lists, plug-in names and warnings. That state lasts for the whole test, so the
 * order of conversions matters. Zip conversions also need a plug-in scan that found the zip
 * plug-in first.
 */
#include "tests/support/test_paths.h"
#include "import_v1/action.h"
#include "import_v1/import_screen_templates.h"
#include "import_v1/legacy_action_converter.h"

#include "project/action_plugin_list.h"
#include "project/client_data.h"
#include "project/screen_list_data.h"
#include "project/server_file_data.h"
#include "screens/qm_event.h"
#include "tests/screens/screen_file_fixture.h"

#include "lua_syntax.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path kShippedScreens = fs::path(TestSourceDir()) / "data" / "Screens";

// Keys are paths relative to the folder with forward slashes, so the same key can be joined to
// another root for comparison. Files are read in binary mode, which keeps the line ends as they
// are on disk.
std::map<std::string, std::string> FilesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Fills the fields of several kinds of action at once, so one helper serves them all and a test
// overrides only what it checks. In these tests 1 is an FTP download, 2 an HTTP download, 5 unzip,
// 7 file copy, 35 file move and 39 zip.
v1::CAction TransferAction(uint32_t type)
{
    v1::CAction action;
    action.m_nType = type;
    action.m_strServer = "http://example.com/f.zip";
    action.m_strFileName = "f.zip";
    action.m_strSource = "a";
    action.m_strTarget = "b";
    return action;
}

// Keeps the order of the lists, so comparing the result checks order and duplicates as well as
// presence.
std::vector<std::string> ListNames(const CScreenListVector& lists)
{
    std::vector<std::string> names;
    for (const auto& list : lists)
        names.push_back(list->m_strName);
    return names;
}

} // namespace

class TransferScreens : public ScreenFileFixture {
protected:
    void SetUp() override
    {
        ScreenFileFixture::SetUp();
        m_map.LoadStandardVariables();
        // The converter gets plain pointers to fixture members, so what a test changes in them
        // later, such as a new plug-in scan, is seen by the next conversion.
        m_converter.m_pVariableMap = &m_map;
        m_converter.m_pDocument = &m_document;
        m_converter.m_pScreenLists = &m_screenLists;
        m_converter.m_pInstalledPlugins = &m_plugins;
        m_converter.m_pProjectPluginNames = &m_pluginNames;
        m_converter.m_warningSink = [this](int32_t number, const std::string& text) {
            m_warnings.emplace_back(number, text);
        };
    }

    // The copy does not overwrite, so installing a screen whose files already exist throws, as
    // does a name with no shipped folder. The screens folder itself must exist, because the copy
    // creates only the last level.
    void InstallScreen(const std::string& name)
    {
        fs::copy(kShippedScreens / name, fs::path(ScreensFolder()) / name,
                 fs::copy_options::recursive);
    }
    void InstallAllScreens()
    {
        for (const auto& entry : CImportScreenTemplates::GetTemplates())
            InstallScreen(entry.name);
    }
    // Looks only at the first screen of the named list, which must have an "On Preload" event. A
    // missing or empty list gives a marker text that holds none of the expected statements, so the
    // caller's checks fail instead of crashing.
    std::string Preload(const std::string& listName) const
    {
        for (const auto& list : m_lists) {
            if (list->m_strName == listName && !list->m_aScreens.empty())
                return list->m_aScreens.front()->FindEvent("On Preload")->m_strScript;
        }
        return "(no list)";
    }

    CBuiltInVariableMap m_map;
    CClientData m_client;
    CServerFileData m_server;
    // Built from references to the client and server data, so those two must stay declared above
    // it. The callback does nothing here.
    CProjectScreenLists m_screenLists{m_client, m_server, [] {}};
    // An alias into the server data, not a copy: lists that the converter adds show up here, and
    // lists that a test pushes here are seen by the converter.
    CScreenListVector& m_lists = m_server.m_aScreenLists;
    CActionPluginList m_plugins;
    std::vector<std::string> m_pluginNames;
    CLegacyActionConverter m_converter;
    std::vector<std::pair<int32_t, std::string>> m_warnings;
};

// The shipped files are what the screen tool writes from the screen model now.
TEST_F(TransferScreens, ShippedScreenFilesMatchTheGenerator)
{
    // One default English language is enough for the generator; the shipped files are compared
    // with its output for this setup, so changing these values changes what is expected on disk.
    CLanguageMapVector languages;
    languages.push_back(std::make_unique<CVYXLanguageMap>());
    languages.back()->m_strName = "English";
    languages.back()->m_nPrimary = kEnglish;
    languages.back()->m_aSecondary = {1};
    languages.back()->m_bDefault = 1;
    std::string error;
    // The generator makes its screens for no project.
    ASSERT_TRUE(CImportScreenTemplates::WriteAll(ScreensFolder(), &languages, error)) << error;
    const auto written = FilesBelow(ScreensFolder());
    // Without this an empty output folder would let the loop below pass with nothing compared.
    ASSERT_FALSE(written.empty());
    // Goes from generated files to shipped ones, so a shipped file that the generator does not
    // write is not looked at. A missing file ends the test, while a differing one lets the loop go
    // on and report the others.
    for (const auto& [path, content] : written) {
        std::ifstream in(kShippedScreens / path, std::ios::binary);
        ASSERT_TRUE(in) << path << " is missing; run rv_v1_screen_tool data/Screens";
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content)
            << path << " differs; run rv_v1_screen_tool data/Screens";
    }
}

// Every list added once, after "Update Actions Failed", its "On Preload" bound to the globals.
TEST_F(TransferScreens, ListsAreAddedOnceWithRewrittenPreload)
{
    InstallAllScreens();
    // Must come before the unzip action. Without the plug-in the result is a Lua comment, which
    // would still pass the syntax check, and "Unzip Screens" would be absent from the lists.
    m_plugins.Scan(TestBuildPath("zip_plugins"));
    m_lists.push_back(std::make_unique<CScreenListData>());
    m_lists.back()->m_strName = "Mine";
    // The first action, 1, adds "Update Actions Failed" and "FTP Screens". Then 5, 2, 7 and 35 add
    // one list each in that order, and the repeated types add nothing. "Mine" stays in front
    // because new lists are appended.
    for (uint32_t type : {1u, 5u, 1u, 2u, 7u, 35u, 2u, 5u, 7u}) {
        const v1::CAction action = TransferAction(type);
        const std::string lua = m_converter.ConvertAction(&action);
        EXPECT_EQ(LuaSyntaxError(lua), "") << lua;
    }
    EXPECT_EQ(ListNames(m_lists),
              (std::vector<std::string>{"Mine", "Update Actions Failed", "FTP Screens",
                                        "Unzip Screens", "HTTP Screens", "File Copy Screens",
                                        "File Move Screens"}));
    EXPECT_TRUE(m_warnings.empty());
    // The scripts share global names, while the screen fields differ by list: g_Source goes to
    // SourceURL for HTTP, SourceAddress for FTP, SourcePath for copy and move, and ZipSource for
    // unzip. Each statement is searched for on its own, so their order in the script is not
    // checked.
    const struct {
        const char* list;
        std::vector<const char*> statements;
    } expected[] = {
        {"HTTP Screens",
         {"screen_globals.SourceURL = g_Source;", "screen_globals.Port = g_Port;",
          "screen_globals.Timeout = g_Timeout;", "screen_globals.UseBasicAuth = g_UseBasicAuth;",
          "screen_globals.AuthUsername = g_Username;", "screen_globals.AuthPassword = g_Password;",
          "screen_globals.TransferType = g_TransferType;",
          "screen_globals.DestinationPath = g_Destination;"}},
        {"FTP Screens",
         {"screen_globals.SourceAddress = g_Source;", "screen_globals.Port = g_Port;",
          "screen_globals.Timeout = g_Timeout;", "screen_globals.AuthUsername = g_Username;",
          "screen_globals.AuthPassword = g_Password;",
          "screen_globals.UsePassiveMode = g_PassiveMode;",
          "screen_globals.TransferType = g_TransferType;",
          "screen_globals.DestinationPath = g_Destination;"}},
        {"File Copy Screens",
         {"screen_globals.SourcePath = g_Source;", "screen_globals.DestinationPath = g_Destination;",
          "screen_globals.Recurse = g_Recurse;", "screen_globals.Overwrite = g_Overwrite;",
          "screen_globals.AbortOnFail = g_AbortOnFail;",
          "screen_globals.IncludeHiddenFiles = g_IncludeHiddenFiles;"}},
        {"File Move Screens",
         {"screen_globals.SourcePath = g_Source;", "screen_globals.Recurse = g_Recurse;"}},
        {"Unzip Screens",
         {"screen_globals.ZipSource = g_Source;", "screen_globals.tableFiles = g_TableFiles;",
          "screen_globals.Destination = g_Destination;", "screen_globals.Recurse = g_Recurse;",
          "screen_globals.UseInternalFolders = g_UseInternalFolders;",
          "screen_globals.AuthPassword = g_Password;", "screen_globals.Overwrite = g_Overwrite;"}},
    };
    for (const auto& entry : expected) {
        const std::string script = Preload(entry.list);
        for (const char* statement : entry.statements)
            EXPECT_NE(script.find(statement), std::string::npos) << entry.list << ": " << statement;
        EXPECT_EQ(LuaSyntaxError(script), "") << script;
    }
    // The plug-in is named in the project once.
    EXPECT_EQ(m_pluginNames, std::vector<std::string>{"zip.lmd"});
}

TEST_F(TransferScreens, MissingOrIncompleteScreenFilesAreReported)
{
    // The program's files are found whatever the case of their names.
    InstallScreen("Update Failed");
    // Only the folder is renamed; the file inside keeps its case. The proof that it is found comes
    // at the end of this test, where its list is added while the folder is still in capitals.
    fs::rename(fs::path(ScreensFolder()) / "Update Failed", fs::path(ScreensFolder()) / "UPDATE FAILED");
    const v1::CAction http = TransferAction(2);
    const std::string lua = m_converter.ConvertAction(&http);
    // A missing screen file does not stop the conversion: the script is returned complete and
    // still names the screen.
    EXPECT_NE(lua.find("Screen.Show(\"HTTP Screens\",\"Download File (HTTP)\")"), std::string::npos);
    // Nothing is added by halves. The failure screen's file is present, yet its list is held back
    // because the download screen's file is missing.
    EXPECT_EQ(ListNames(m_lists), std::vector<std::string>{});
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_EQ(m_warnings[0].first, CLegacyActionConverter::kWarningScreenFile);
    EXPECT_NE(m_warnings[0].second.find("Download File (HTTP).dat"), std::string::npos);

    // A file that does not read is reported the same way.
    WriteFile("Screens/Copy File/Copy File.dat", "<VYX7ScreenData><Screen>");
    // Cleared so that the count below covers the copy action alone.
    m_warnings.clear();
    const v1::CAction copy = TransferAction(7);
    m_converter.ConvertAction(&copy);
    EXPECT_EQ(ListNames(m_lists), std::vector<std::string>{});
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_NE(m_warnings[0].second.find("Copy File.dat"), std::string::npos);

    // Once the file is there the next step adds the lists.
    InstallScreen("Download File (HTTP)");
    m_converter.ConvertAction(&http);
    EXPECT_EQ(ListNames(m_lists),
              (std::vector<std::string>{"Update Actions Failed", "HTTP Screens"}));
}

TEST_F(TransferScreens, ListNamesCompareWithCase)
{
    InstallAllScreens();
    m_plugins.Scan(TestBuildPath("zip_plugins"));
    // Two lists whose names differ only in case may exist side by side.
    for (const char* name : {"Unzip Screens", "unzip screens"}) {
        m_lists.push_back(std::make_unique<CScreenListData>());
        m_lists.back()->m_strName = name;
    }
    EXPECT_TRUE(m_converter.HasServerScreenList("Unzip Screens"));
    EXPECT_FALSE(m_converter.HasServerScreenList("UNZIP SCREENS"));
    const v1::CAction unzip = TransferAction(5);
    m_converter.ConvertAction(&unzip);
    // The action's own list is already there, so nothing is added, not even "Update Actions
    // Failed", which this project lacks.
    EXPECT_EQ(ListNames(m_lists),
              (std::vector<std::string>{"Unzip Screens", "unzip screens"}));
    // Removes the exact match and leaves "unzip screens". That one does not count as the wanted
    // list, so the next conversion adds both the failure list and "Unzip Screens".
    m_lists.erase(m_lists.begin());
    m_converter.ConvertAction(&unzip);
    EXPECT_EQ(ListNames(m_lists), (std::vector<std::string>{"unzip screens",
                                                             "Update Actions Failed",
                                                             "Unzip Screens"}));
}

TEST_F(TransferScreens, ZipActionsNeedTheZipPlugin)
{
    InstallAllScreens();
    v1::CAction zip = TransferAction(39);
    zip.m_strFileName = "out.zip";
    zip.m_strValue = "a, %WinDir%\\b, %ProductName%";
    zip.m_bFlag2 = 1;
    const v1::CAction unzip = TransferAction(5);
    // Neither scan finds the zip plug-in. Both actions then return only a warning as a Lua
    // comment, and the checks after the loop show that no plug-in name or screen list was
    // recorded.
    for (const std::string& folder : {std::string(), TestBuildPath("other_plugins")}) {
        m_plugins.Scan(folder);
        EXPECT_EQ(m_converter.ConvertAction(&zip),
                  "--Warning: Zip plugin not available for conversion");
        EXPECT_EQ(m_converter.ConvertAction(&unzip),
                  "--Warning: Zip plugin not available for conversion");
        EXPECT_FALSE(m_converter.UseZipPlugin(true));
    }
    EXPECT_TRUE(m_pluginNames.empty());
    EXPECT_TRUE(m_lists.empty());

    m_plugins.Scan(TestBuildPath("zip_plugins"));
    const std::string lua = m_converter.ConvertAction(&zip);
    // The value is split at its commas into three table entries. %WinDir% is in the variable map
    // and becomes _WindowsFolder joined to the rest, while %ProductName% is left for
    // SessionVar.Expand at run time. The blank after the second comma stays inside the last
    // string.
    EXPECT_EQ(lua, "Zip.Add(\"out.zip\",{\"a\", _WindowsFolder..\"\\\\b\","
                   "SessionVar.Expand(\" %ProductName%\")},true,\"\",5,nil,true);");
    EXPECT_EQ(LuaSyntaxError(lua), "") << lua;
    EXPECT_EQ(m_converter.ConvertAction(&unzip),
              "------------------------------------------\r\n-- Setting global variables\r\n"
              "------------------------------------------ \r\ng_Source = \"f.zip\";\r\n"
              "g_TableFiles = {\"*.*\"};\r\ng_Destination = \"\";\r\ng_Recurse = true;\r\n"
              "g_UseInternalFolders = false;\r\ng_Password = \"\";\r\n"
              "g_Overwrite = ZIP_OVERWRITE_NEWER;\r\n"
              "if (Screen.Show(\"Unzip Screens\",\"Extract from Zip\")== SR_FAIL) then\r\n"
              "\tScreen.Show(\"Update Failed\");\r\nend");
    EXPECT_EQ(m_pluginNames, std::vector<std::string>{"zip.lmd"});
    // The name is compared without case, so "zip.lmd" is not added beside "ZIP.LMD" and the
    // spelling already in the project is kept.
    m_pluginNames = {"ZIP.LMD"};
    m_converter.ConvertAction(&zip);
    EXPECT_EQ(m_pluginNames, std::vector<std::string>{"ZIP.LMD"});
}

TEST_F(TransferScreens, DownloadTemplates)
{
    v1::CAction ftp = TransferAction(1);
    ftp.m_strServer = "ftp://host//";
    ftp.m_strFolder = "";
    ftp.m_strFileName = "f.bin";
    ftp.m_strLocalFolder = "C:\\Temp\\\\";
    ftp.m_strTimeout = "30";
    ftp.m_strPort = "21";
    ftp.m_nTransferType = 0;
    // With no folder the server text is used unchanged, so both of its slashes stay before f.bin.
    // The two backslashes that end the local folder shrink to one. Port and timeout are written as
    // bare numbers, and an unset user name becomes "anonymous". Any screen result other than
    // SR_SUCCESS leads to the failure screen, whereas unzip and move react only to SR_FAIL.
    EXPECT_EQ(m_converter.ConvertAction(&ftp),
              "------------------------------------------\r\n-- Setting global variables\r\n"
              "------------------------------------------ \r\n"
              "g_Source = \"ftp://host//f.bin\";\r\ng_Destination = \"C:\\\\Temp\\\\f.bin\";\r\n"
              "g_Username = \"anonymous\";\r\ng_Password = \"anonymous@example.com\";\r\n"
              "g_TransferType = MODE_TEXT;\r\ng_Timeout = 30;\r\ng_Port = 21;\r\n"
              "g_PassiveMode = true;\r\n"
              "if (Screen.Show(\"FTP Screens\",\"Download File (FTP)\")~= SR_SUCCESS) then\r\n"
              "\tScreen.Show(\"Update Actions Failed\");\r\nend");
    ftp.m_strFolder = "/pub/x/";
    EXPECT_NE(m_converter.ConvertAction(&ftp).find("g_Source = \"ftp://host/pub/x/f.bin\";"),
              std::string::npos);

    v1::CAction http = TransferAction(2);
    http.m_strServer = "http://h/f";
    http.m_strPort = "80";
    http.m_strTimeout = "";
    http.m_bFlag4 = 0;
    // A folder that looks like a number is written without quotes. The blank after it in the
    // expected text is needed, since Lua reads "5.." as a malformed number.
    http.m_strLocalFolder = "5";
    const std::string lua = m_converter.ConvertAction(&http);
    EXPECT_EQ(lua,
              "------------------------------------------\r\n-- Setting global variables\r\n"
              "------------------------------------------ \r\n"
              "g_Source = \"http://h/f\";\r\ng_Port = 80;\r\ng_Timeout = \"\";\r\n"
              "g_UseBasicAuth = false;\r\ng_Username = \"anonymous\";\r\n"
              "g_Password = \"anonymous@example.com\";\r\ng_TransferType = MODE_BINARY;\r\n"
              "g_Destination = SessionVar.Expand(\"%NextDownloadWebFilename%\");\r\n"
              "if ((g_Destination == \"%NextDownloadWebFilename%\") or (g_Destination == \"\")) then\r\n"
              "\tnPos = String.ReverseFind(\"http://h/f\",\"/\");\r\n"
              "\tif (nPos ~= -1) then\r\n"
              "\t\tg_Destination = String.Right(\"http://h/f\",String.Length(\"http://h/f\")-(nPos));\r\n"
              "\tend\r\nend\r\n"
              "g_Destination = (5 ..\"\\\\\"..g_Destination)\r\n"
              "if (Screen.Show(\"HTTP Screens\",\"Download File (HTTP)\")~= SR_SUCCESS) then\r\n"
              "\tScreen.Show(\"Update Actions Failed\");\r\nend");
    EXPECT_EQ(LuaSyntaxError(lua), "");

    // Flags 1 and 4 are both zero, yet g_Overwrite is the only global that comes out false, so a
    // zero flag does not always show as false in the script.
    v1::CAction copy = TransferAction(35);
    copy.m_bFlag1 = 0;
    copy.m_bFlag3 = 1;
    copy.m_bFlag4 = 0;
    copy.m_bFlag5 = 1;
    EXPECT_EQ(m_converter.ConvertAction(&copy),
              "------------------------------------------\r\n-- Setting global variables\r\n"
              "------------------------------------------ \r\n"
              "g_Source = \"a\";\r\ng_Destination = \"b\";\r\ng_Recurse = true;\r\n"
              "g_Overwrite = false;\r\ng_AbortOnFail = true;\r\ng_IncludeHiddenFiles = true;\r\n"
              "if (Screen.Show(\"File Move Screens\",\"Move File\")== SR_FAIL) then\r\n"
              "\tScreen.Show(\"Update Failed\");\r\nend");
}

TEST(SetScreenGlobal, RewritesEveryStatementOfTheStart)
{
    // The text between the given start and the next semicolon is replaced, at each place the start
    // occurs. The statement in between and the line ends are left alone.
    EXPECT_EQ(CLegacyActionConverter::SetScreenGlobal(
                  "screen_globals.Port = 80;\r\nx = 1;\r\nscreen_globals.Port = 8080;",
                  "screen_globals.Port = ", "g_Port"),
              "screen_globals.Port = g_Port;\r\nx = 1;\r\nscreen_globals.Port = g_Port;");
    EXPECT_EQ(CLegacyActionConverter::SetScreenGlobal("x = 1;", "screen_globals.Port = ", "g_Port"),
              "x = 1;");
    // There is no semicolon to mark the end of the value, so the text comes back unchanged.
    EXPECT_EQ(CLegacyActionConverter::SetScreenGlobal("screen_globals.Port = 80",
                                                      "screen_globals.Port = ", "g_Port"),
              "screen_globals.Port = 80");
}

TEST_F(TransferScreens, DefaultScreenFileIsBesideTheProgram)
{
    // The folder ends in two backslashes, which become the single one before "Screens"; the
    // forward slashes inside it are kept. The screen name is used twice, for the folder and for
    // the .dat file in it.
    m_document.m_strProgramFolder = "/opt/prog\\\\";
    EXPECT_EQ(m_converter.GetDefaultScreenFile("Copy File"),
              "/opt/prog\\Screens\\Copy File\\Copy File.dat");
}
