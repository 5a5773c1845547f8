// The conversions of the importer on records made in the test: custom and session variables,
// update servers, versions and the server script.
#include "../project/design_doc_fixture.h"
#include "import_v1/legacy_project_importer.h"
#include "lua_syntax.h"
#include "recording_import_host.h"
#include "project/server_file_location.h"

namespace {

// Runs the importer's conversion steps one at a time on v1 records built in memory and compares
// the Lua scripts, lists and log lines they produce. Small helpers build the records; a test puts
// them into the importer's client or server data, calls the step, then reads the result back from
// m_doc or m_host. Where scripts are made, the variables are converted first, because that step
// writes the opening of the client script, which the client script step then extends. Expected
// script text includes its CRLF line ends.
constexpr const char* kStar = "--****************************************************";

// Sets just the type and the variable name; the caller fills in whichever further fields that type
// needs before handing the record over.
std::unique_ptr<v1::CAction> Action(uint32_t type, const std::string& variable = {})
{
    auto action = std::make_unique<v1::CAction>();
    action->m_nType = type;
    action->m_strVariable = variable;
    return action;
}

class LegacyConversionsTest : public DesignDocTest {
protected:
    // The base must run first, since the importer is built on the document in m_doc.
    void SetUp() override
    {
        DesignDocTest::SetUp();
        m_importer = std::make_unique<CLegacyProjectImporter>(*m_doc, m_host);
        // Starting from an empty server list lets the update server test know the index of each
        // imported entry.
        m_doc->ClientData().m_aServerFileLocations.clear();
    }
    // The driver's variable steps on the records set up so far.
    void ConvertVariables()
    {
        // The order matters: the standard variables are loaded and the project's own registered
        // before the converter gets the map, and the converter needs the map before the custom
        // variables are converted. The map is a member of the importer, so the pointer is good
        // just as long as this importer; a test that makes a new importer has to call this helper
        // again.
        m_importer->m_builtIns.LoadStandardVariables();
        m_importer->RegisterVariables();
        m_importer->m_converter.m_pVariableMap = &m_importer->m_builtIns;
        // A failed ASSERT in a helper ends the helper but not the calling test, so the test goes
        // on to its own checks and may report further failures.
        ASSERT_EQ(m_importer->ImportSessionVariables(), 0);
        ASSERT_EQ(m_importer->ImportCustomVariables(), 0);
    }
    // A missing script gives a marker instead of an empty string, so a comparison can tell it from
    // a script that exists but has no text.
    std::string Script(const std::string& name) const
    {
        const CQMEvent* script = m_doc->Scripts().FindScript(name);
        return script ? script->m_strScript : "<none>";
    }
    // The custom variable lines between the header and the closing star line.
    std::string CustomBlock() const
    {
        std::string text = Script("Client Script");
        std::string head = std::string(kStar) + "\r\n--Converting Custom Variables\r\n";
        std::string tail = std::string(kStar) + "\r\n";
        // The size check keeps the length passed to substr below from wrapping round when the text
        // is shorter than the frame. A bad frame returns the whole text, so the failed comparison
        // prints what was really written.
        if (text.rfind(head, 0) != 0 || text.size() < head.size() + tail.size())
            return "<bad frame>" + text;
        return text.substr(head.size(), text.size() - head.size() - tail.size());
    }

    // Declared before the importer that is built on it: members are destroyed in reverse order, so
    // the host is still there while the importer goes away.
    CRecordingImportHost m_host;
    std::unique_ptr<CLegacyProjectImporter> m_importer;
};

TEST_F(LegacyConversionsTest, SessionVariablesComeFromTheProjectInformation)
{
    v1::CProjectInfo& info = m_importer->m_client.m_projectInfo;
    info.m_strProductName = "Widget";
    info.m_strCompanyPhone = "555";
    // The new project's variables have the groups the import gives: the product's are product
    // information.
    ConvertVariables();
    const std::vector<std::tuple<const char*, const char*, int32_t>> expected = {
        {"%ProductName%", "Widget", 1}, {"%CompanyName%", "Company X", 1},
        {"%Copyright%", "Copyright (c) 2009 Company X", 1}, {"%CompanyURL%", "http://www.example.com", 10},
        {"%CompanyPhone%", "555", 10}};
    for (const auto& [name, value, type] : expected) {
        SCOPED_TRACE(name);
        const CSessionVar* var = m_doc->SessionVars().Find(name);
        // ASSERT rather than EXPECT, because the two lines after it read through the pointer.
        ASSERT_NE(var, nullptr);
        EXPECT_EQ(var->m_strValue, value);
        EXPECT_EQ(var->m_nType, type);
    }
}

// With no records the header is followed directly by the closing star line, without a blank line
// between them. The client script step relies on this text being there even when there is nothing
// to convert.
TEST_F(LegacyConversionsTest, EmptyVariableListGivesTheFrameOnly)
{
    ConvertVariables();
    EXPECT_EQ(Script("Client Script"), std::string(kStar) + "\r\n--Converting Custom Variables\r\n" +
                                           kStar + "\r\n");
}

// Two things decide the form of a line: the record's type, and whether the name is a session
// variable. %Foo% is not one, so it becomes the Lua variable _Foo, while %CompanyURL% is one and
// is written through SessionVar.Set. For type 14, text that is a number stays bare (42) and other
// text is quoted (\"abc\"). The unknown type 99 gives no code, yet its empty line still stands in
// the block.
TEST_F(LegacyConversionsTest, CustomVariableLines)
{
    struct Case {
        std::function<std::unique_ptr<v1::CAction>()> make;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[] { auto a = Action(14, "%Foo%"); a->m_strSource = "abc"; return a; }, "_Foo = \"abc\";"},
        {[] { auto a = Action(14, "%Foo%"); a->m_strSource = "42"; return a; }, "_Foo = 42;"},
        {[] {
             auto a = Action(12, "%Foo%");
             // With this flag set, a type 12 record asks whether the key exists and needs neither
             // value name nor default. Root 3 comes out as HKEY_LOCAL_MACHINE, and the single
             // backslash of the key is doubled, since it ends up inside a Lua string.
             a->m_bFlag3 = 1;
             a->m_nRootKey = 3;
             a->m_strKey = "Software\\X";
             return a;
         },
         "_Foo = Registry.DoesKeyExist(HKEY_LOCAL_MACHINE,\"Software\\\\X\");"},
        {[] {
             auto a = Action(12, "%Foo%");
             // Without the flag the same type reads a value, here under root 2, HKEY_CURRENT_USER.
             // The default is assigned first and replaced only when the registry returns a
             // non-empty string, so a missing value leaves \"d\".
             a->m_nRootKey = 2;
             a->m_strKey = "K";
             a->m_strValue = "V";
             a->m_strDefault = "d";
             return a;
         },
         "_Foo = \"d\";\r\nstrValue = Registry.GetValue(HKEY_CURRENT_USER,\"K\",\"V\",false);\r\n"
         "if (strValue ~= \"\") then\r\n\t_Foo = strValue;\r\nend"},
        {[] {
             auto a = Action(13, "%CompanyURL%");
             a->m_strFileName = "a.ini";
             a->m_strSection = "S";
             a->m_strValue = "V";
             // An empty default is still written out: the session variable is first set to \"\"
             // and then overwritten if the INI file has a value, the same two steps as for the
             // registry.
             a->m_strDefault = "";
             return a;
         },
         "SessionVar.Set(\"%CompanyURL%\",\"\");\r\nstrValue = INIFile.GetValue(\"a.ini\",\"S\",\"V\");\r\n"
         "if (strValue ~= \"\") then\r\n\tSessionVar.Set(\"%CompanyURL%\",strValue);\r\nend"},
        {[] { return Action(99, "%Foo%"); }, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expected);
        // Each case gets a fresh importer, so its list holds one record, but the document is
        // shared. The exact match therefore holds only if a conversion replaces the client script
        // instead of adding to what the previous case left.
        m_importer = std::make_unique<CLegacyProjectImporter>(*m_doc, m_host);
        // The record must be in the list before ConvertVariables, which registers the names and
        // converts the records in one go.
        m_importer->m_client.m_lstVariables.push_back(test.make());
        ConvertVariables();
        EXPECT_EQ(CustomBlock(), test.expected + "\r\n");
        EXPECT_EQ(LuaSyntaxError(Script("Client Script")), "");
    }
}

// Flag 3 on a type 14 record marks its source as an expression instead of literal text. The test
// pins the left side of both assignments and their order, and leaves the right side to the syntax
// check.
TEST_F(LegacyConversionsTest, SessionVariableAssignedByExpressionKeepsItsQuotedName)
{
    // Adding the name to the document first is what makes it a session variable; otherwise it
    // would be treated like %Foo% and turned into a Lua name.
    m_doc->SessionVars().SetVar("%Odd\"Name%", "", 10);
    auto product = Action(14, "%ProductName%");
    product->m_strSource = "\"Hello \" + %CompanyName%";
    product->m_bFlag3 = 1;
    m_importer->m_client.m_lstVariables.push_back(std::move(product));
    auto odd = Action(14, "%Odd\"Name%");
    odd->m_strSource = "1 + 2";
    odd->m_bFlag3 = 1;
    m_importer->m_client.m_lstVariables.push_back(std::move(odd));
    ConvertVariables();
    std::string block = CustomBlock();
    EXPECT_EQ(block.rfind("SessionVar.Set(\"%ProductName%\",", 0), 0u) << block;
    // The quote inside the name has to arrive in the script as \\\", or it would end the Lua
    // string early. The leading line break shows that the second assignment starts a line of its
    // own.
    EXPECT_NE(block.find("\r\nSessionVar.Set(\"%Odd\\\"Name%\","), std::string::npos) << block;
    EXPECT_EQ(LuaSyntaxError(Script("Client Script")), "");
}

// The percent signs go, an underscore is put in front and the space becomes another underscore, so
// %My Var% turns into _My_Var. The warning matters because Lua code that uses the old spelling has
// to follow the new name.
TEST_F(LegacyConversionsTest, VariableNamesThatAreNoLuaNamesAreChangedWithAWarning)
{
    auto spaced = Action(14, "%My Var%");
    spaced->m_strSource = "x";
    m_importer->m_client.m_lstVariables.push_back(std::move(spaced));
    ConvertVariables();
    EXPECT_EQ(CustomBlock(), "_My_Var = \"x\";\r\n");
    // Searched for among all lines, as the conversion may log other messages too.
    EXPECT_NE(std::find(m_host.m_lines.begin(), m_host.m_lines.end(),
                        "WARNING (#1006): Variable name \"%My Var%\" is not a Lua name; it becomes _My_Var."),
              m_host.m_lines.end());
    // A name that is already fine still gets the leading underscore.
    EXPECT_EQ(CLegacyProjectImporter::MakeLuaVariableName("%Foo%"), "_Foo");
}

// Timeout and port are text in the old records, and the values here exercise their conversion:
// \"45s\" must be read as 45 and an empty port as 0.
std::unique_ptr<v1::CServerConfigLocation> Location(uint32_t type, const std::string& address,
                                                    const std::string& remote = {})
{
    auto location = std::make_unique<v1::CServerConfigLocation>();
    location->m_nType = type;
    location->m_strAddress = address;
    location->m_strRemoteDir = remote;
    location->m_strTimeout = "45s";
    location->m_strPort = "";
    location->m_strUserName = "user";
    location->m_strPassword = "secret";
    return location;
}

// Nine records go in and eight servers come out, in the same order. HTTP addresses lose their last
// segment with its slash, but \"noslash\" stays whole. FTP joins address and remote folder with
// one slash: \"ftp.example.com/\" and \"/updates/\" give \"ftp.example.com/updates\", while an
// empty folder leaves just the slash. Local paths keep everything up to the last backslash, and
// %SrcDir% is renamed to %SourceFolder%.
TEST_F(LegacyConversionsTest, UpdateServersInListOrder)
{
    auto existing = std::make_unique<CServerFileLocation>();
    // Lower case on purpose: the first imported FTP server must become \"FTP Server 02\", which
    // shows that titles are compared without regard to case when a free number is sought.
    existing->m_strTitle = "ftp server 01";
    m_doc->ClientData().m_aServerFileLocations.push_back(std::move(existing));
    auto& locations = m_importer->m_client.m_lstServerLocations;
    locations.push_back(Location(1, "www.example.com/updates/file.uif"));
    locations.push_back(Location(1, "https://secure.example.com/a/b/file.uif"));
    locations.push_back(Location(1, "noslash"));
    locations.push_back(Location(2, "ftp.example.com/", "/updates/"));
    locations.push_back(Location(2, "ftp.example.com", ""));
    locations.push_back(Location(0, "C:\\Updates\\update.uif"));
    locations.push_back(Location(0, "%SrcDir%\\Updates\\update.uif"));
    // A null entry is skipped with warning 1001 and uses up no number: the record after it still
    // becomes \"Local/Lan Server 03\".
    locations.push_back(nullptr);
    // An unknown type falls back to local with warning 1002. The location comes out empty, but the
    // server is kept.
    locations.push_back(Location(7, "strange"));
    ASSERT_EQ(m_importer->ImportClientData(), 0);

    struct Expected {
        int32_t type;
        const char* location;
        const char* title;
    };
    const std::vector<Expected> expected = {
        {CServerFileLocation::TypeHTTP, "www.example.com/updates", "HTTP Server 01"},
        {CServerFileLocation::TypeHTTP, "https://secure.example.com/a/b", "HTTP Server 02"},
        {CServerFileLocation::TypeHTTP, "noslash", "HTTP Server 03"},
        {CServerFileLocation::TypeFTP, "ftp.example.com/updates", "FTP Server 02"},
        {CServerFileLocation::TypeFTP, "ftp.example.com/", "FTP Server 03"},
        {CServerFileLocation::TypeLAN, "C:\\Updates\\", "Local/Lan Server 01"},
        {CServerFileLocation::TypeLAN, "%SourceFolder%\\Updates\\", "Local/Lan Server 02"},
        {CServerFileLocation::TypeLAN, "", "Local/Lan Server 03"},
    };
    const auto& servers = m_doc->ClientData().m_aServerFileLocations;
    // One more than expected because the server put in beforehand stays; ASSERT keeps the indexing
    // below within the list.
    ASSERT_EQ(servers.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        // The import appends, so the entry at index 0 is the old one and the imported ones start
        // at 1.
        const CServerFileLocation& server = *servers[i + 1];
        EXPECT_EQ(server.m_nLocationType, expected[i].type);
        EXPECT_EQ(server.m_strLocation, expected[i].location);
        EXPECT_EQ(server.m_strTitle, expected[i].title);
        EXPECT_EQ(server.m_nTimeout, 45);
        EXPECT_EQ(server.m_nPort, 0);
        EXPECT_EQ(server.m_strUserName, "user");
    }
    // The whole log is compared, so an extra or reordered message fails as well. This works
    // because the test runs no other step before the import.
    const std::vector<std::string> lines = {
        "Importing client data",
        "Importing Server File Locations",
        "Please remember to rename the Ravolin Servers.",
        "WARNING (#1001): Bad pointer passed.",
        "WARNING (#1002): Server File \"strange\" is an unknown type, importing as local.",
    };
    EXPECT_EQ(m_host.m_lines, lines);
}

// All actions get the same condition and note, so the generated lines differ by type alone. The
// order of the types is the order of the script's steps.
std::unique_ptr<v1::CVersionData> Version(const std::string& label,
                                          std::initializer_list<uint32_t> actionTypes)
{
    auto version = std::make_unique<v1::CVersionData>();
    version->m_strVersion = label;
    version->m_strUpdateSize = "1 MB";
    for (uint32_t type : actionTypes) {
        auto action = Action(type);
        action->m_strCondition = "1 = 1";
        action->m_strValue = "note";
        version->m_lstActions.push_back(std::move(action));
    }
    return version;
}

// With no version block in between, g_NewVersion stays false and g_Continue stays true, so running
// this script would take the elseif branch and report that the product is not properly installed.
// The failure screen there does not depend on any of the screen flags.
TEST_F(LegacyConversionsTest, NoVersionsGiveTheInitialisationAndDispatchOnly)
{
    ConvertVariables();
    ASSERT_EQ(m_importer->ImportVersions(), 0);
    EXPECT_EQ(Script("Server Script"),
              "--Initialize global variables\r\ng_NewVersion = false;\r\ng_VersionScript = \"\";\r\n"
              "g_Continue = true;\r\n\r\n\r\n"
              "--If there is a new version available proceed with the update\r\n"
              "if (g_NewVersion) then\r\n"
              "\tRavolin.RunScript(g_VersionScript);\r\n"
              "elseif (g_Continue) then\r\n"
              "\t--Error: no version found!\r\n"
              "\tSessionVar.Set(\"%ErrorMessage%\",\"%ProductName% is not properly installed on your "
              "system\\r\\nand cannot be updated at this time.\\r\\n\\r\\nPlease contact %CompanyName% "
              "for more help.\");\r\n"
              "\tScreen.Show(\"Update Actions Failed\");\r\n"
              "end\r\n");
}

// With the update screen present, the version script runs only if that screen does not return
// SR_FAIL; the finished screen follows it and the failed screen takes the other branch. Compare
// the plain RunScript call of the test above, where no flag is set.
TEST_F(LegacyConversionsTest, DispatchWithEveryStandardScreen)
{
    m_importer->m_bHasUpdateAvailable = 1;
    m_importer->m_bHasUpdateFinished = 1;
    m_importer->m_bHasUpdateFailed = 1;
    m_importer->m_bHasAlreadyUpdated = 1;
    ConvertVariables();
    ASSERT_EQ(m_importer->ImportVersions(), 0);
    std::string script = Script("Server Script");
    const std::string dispatch =
        "if (g_NewVersion) then\r\n"
        "\tlocal Result = Screen.Show(\"Update Required\");\r\n"
        "\tif Result ~= SR_FAIL then\r\n"
        "\t\tRavolin.RunScript(g_VersionScript);\r\n"
        "\t\tScreen.Show(\"Update Finished\");\r\n"
        "\telse\r\n"
        "\t\tResult = Screen.Show(\"Update Failed\");\r\n"
        "\tend\r\n"
        "elseif (g_Continue) then\r\n";
    EXPECT_NE(script.find(dispatch), std::string::npos) << script;
    // This last branch is reached when both globals are false, which is the state the block of the
    // latest version leaves behind.
    EXPECT_NE(script.find("else\r\n\tScreen.Show(\"Update Not Required\");\r\nend\r\n"), std::string::npos);
    EXPECT_EQ(LuaSyntaxError(script), "");
}

// The first version in the list counts as the latest: its actions are not converted, and its
// script is a single comment. The others become scripts named after their label, with a number
// added when the label is taken. The server script gets one block per version that selects the
// script to run.
TEST_F(LegacyConversionsTest, VersionScriptsAndBlocks)
{
    auto& versions = m_importer->m_server.m_lstVersions;
    versions.push_back(Version("3.0", {200, 0, 200}));
    // Types 100 and 102 each open a level and 103 and 101 close them again, so the five actions
    // must stand at 0, 1, 2, 1 and 0 tabs.
    versions.push_back(Version("2.0", {100, 102, 200, 103, 101}));
    versions.push_back(Version("2.0", {200}));
    // The label holds a line break and long bracket marks, and the update size a closing quote.
    // Copied as they are, either could leave its comment or string and run as Lua code.
    auto hostile = Version("1.0\n]] os.exit() --[[", {200});
    hostile->m_strUpdateSize = "1\"); os.exit(); --";
    versions.push_back(std::move(hostile));
    ConvertVariables();
    ASSERT_EQ(m_importer->ImportVersions(), 0);

    EXPECT_EQ(Script("3.0"), "-- This is the latest version");
    // Nested IF and WHILE one tab per level, their ends at the level of their start.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> result;
        std::string text = Script("2.0");
        // Only text ended by CRLF counts as a line, so getting five lines also means that the last
        // action's line is terminated.
        for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            result.push_back(text.substr(start, end - start));
        return result;
    }();
    ASSERT_EQ(lines.size(), 5u) << Script("2.0");
    // The position of the first other character equals the number of leading tabs. An empty line
    // gives npos, which matches none of the expected counts.
    auto tabs = [](const std::string& line) { return line.find_first_not_of('\t'); };
    EXPECT_EQ(tabs(lines[0]), 0u);
    EXPECT_EQ(tabs(lines[1]), 1u);
    EXPECT_EQ(tabs(lines[2]), 2u);
    EXPECT_EQ(tabs(lines[3]), 1u);
    EXPECT_EQ(tabs(lines[4]), 0u);

    std::vector<std::string> names;
    m_doc->Scripts().GetScriptNames(names);
    // The second version labelled 2.0 must not share or overwrite the first one's name, because
    // scripts are looked up by name.
    EXPECT_EQ(std::count(names.begin(), names.end(), "2.0"), 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "2.0 01"), names.end());

    std::string server = Script("Server Script");
    // The block is guarded by g_Continue, and the body checked next sets it to false, so a
    // matching latest version also stops the final elseif from reporting an error.
    EXPECT_NE(server.find("--3.0\r\nif ((g_Continue) and "), std::string::npos) << server;
    EXPECT_NE(server.find("\t--This is the latest version\r\n\tg_NewVersion = false;\r\n"
                          "\tg_Continue = false;\r\n\tg_VersionScript = \"3.0\";\r\nend\r\n"),
              std::string::npos);
    // The block must name the renamed script; with \"2.0\" it would run the steps of the other
    // version.
    EXPECT_NE(server.find("\tg_VersionScript = \"2.0 01\";\r\n"), std::string::npos);
    // The label's second line gets its own comment mark, so the line break cannot end the comment.
    EXPECT_NE(server.find("--1.0\r\n--]] os.exit() --[[\r\n"), std::string::npos) << server;
    EXPECT_EQ(LuaSyntaxError(server), "") << server;
    for (const std::string& name : names)
        EXPECT_EQ(LuaSyntaxError(Script(name)), "") << name;
}

// Without a welcome or check screen the client script fetches the server file itself, trying each
// location until one succeeds. The index starts at -1 and ends on the server that worked, which is
// then passed on in %SFUsedIndex%; the server script runs only after a successful fetch. The frame
// from ConvertVariables must still be at the top.
TEST_F(LegacyConversionsTest, ClientScriptFetchesTheServerFilesWithoutACheckScreen)
{
    ConvertVariables();
    ASSERT_EQ(m_importer->ImportClientScript(), 0);
    const std::string expected =
        std::string(kStar) + "\r\n--Converting Custom Variables\r\n" + kStar + "\r\n\r\n" +
        "--Initialize global variables here\r\n"
        "screen_globals = {};\r\n"
        "screen_globals.GotServerFiles = false;\r\n"
        "screen_globals.CurrentServerIndex = -1;\r\n"
        "\r\n"
        "-- Get the list of Ravolin Server locations\r\n"
        "local tableRavolinServers = Ravolin.GetUpdateServerList();\r\n"
        "if(tableRavolinServers) then\r\n"
        "\tfor index, ServerName in tableRavolinServers do\r\n"
        "\t\tscreen_globals.CurrentServerIndex = index;\r\n"
        "\t\tscreen_globals.GotServerFiles = Ravolin.GetServerFile(ServerName, true, nil);\r\n"
        "\t\t-- Break out of this loop if we succeeded\r\n"
        "\t\tif(screen_globals.GotServerFiles) then\r\n"
        "\t\t\tbreak;\r\n"
        "\t\tend\r\n"
        "\tend\r\n"
        "end\r\n"
        "\r\n"
        "--If we got a server file then let's run the main\r\n"
        "--script now.\r\n"
        "if(screen_globals.GotServerFiles) then\r\n"
        "\tSessionVar.Set(\"%SFUsedIndex%\",screen_globals.CurrentServerIndex);\r\n"
        "\tRavolin.RunScript(\"Server Script\");\r\n"
        "end\r\n";
    EXPECT_EQ(Script("Client Script"), expected);
    EXPECT_EQ(LuaSyntaxError(Script("Client Script")), "");
}

// The welcome screen alone wraps the fetch in a test for SR_LISTCOMPLETE, one tab deeper. A check
// screen removes the fetch from the script, and with it that test, even if the welcome screen is
// shown. The failure screen adds an else branch to the final check for a server file.
TEST_F(LegacyConversionsTest, ClientScriptWithWelcomeCheckAndFailureScreens)
{
    struct Case {
        uint32_t welcome, check, failed;
        std::vector<std::string> present, absent;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, {"Result = Screen.Show(\"Wizard Screens\");\r\nif (Result == SR_LISTCOMPLETE) then\r\n"
                   "\t-- Get the list", "\t\t\tscreen_globals.CurrentServerIndex = index;", "\tend\r\nend\r\n\r\n"},
         {"Update Failed"}},
        {1, 1, 1, {"Result = Screen.Show(\"Wizard Screens\");\r\n\r\n",
                   "else\r\n\t--Update Failed!\r\n\tScreen.Show(\"Update Failed\");\r\nend\r\n"},
         {"GetServerFile", "SR_LISTCOMPLETE"}},
        {0, 1, 0, {"screen_globals.CurrentServerIndex = -1;\r\n\r\n\r\n--If we got"},
         {"Wizard Screens", "GetServerFile"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.welcome << test.check << test.failed);
        m_importer = std::make_unique<CLegacyProjectImporter>(*m_doc, m_host);
        m_importer->m_bHasWelcome = test.welcome;
        m_importer->m_bHasCheckForUpdate = test.check;
        m_importer->m_bHasUpdateFailed = test.failed;
        // Writes the client script anew before it is extended. Without this, text from an earlier
        // case, such as the GetServerFile call of the first, would still be there and break the
        // checks for absent text.
        ConvertVariables();
        ASSERT_EQ(m_importer->ImportClientScript(), 0);
        std::string script = Script("Client Script");
        for (const std::string& text : test.present)
            EXPECT_NE(script.find(text), std::string::npos) << text << "\n" << script;
        for (const std::string& text : test.absent)
            EXPECT_EQ(script.find(text), std::string::npos) << text;
        EXPECT_EQ(LuaSyntaxError(script), "");
    }
}

// The script is removed before any step runs. Converting the variables must still return 0 without
// it; it is the client script step that reports the missing script through its return code.
TEST_F(LegacyConversionsTest, WithoutAClientScriptEventTheClientScriptGivesCode100)
{
    auto& scripts = m_doc->ClientData().m_aScripts;
    std::erase_if(scripts, [](const auto& s) { return s->m_strName == "Client Script"; });
    ConvertVariables();
    EXPECT_EQ(m_importer->ImportClientScript(), CLegacyProjectImporter::kNoSuchScript);
}

std::unique_ptr<v1::CLanguage> Language(uint32_t id, uint32_t isDefault)
{
    auto language = std::make_unique<v1::CLanguage>();
    language->m_nLanguageID = id;
    language->m_bDefault = isDefault;
    return language;
}

// A language the program does not know is left out with a numbered warning naming it, once for
// each such language; the languages it knows stay, every language Windows reports among them.
TEST_F(LegacyConversionsTest, DroppedLanguagesAreWarnedAboutByName)
{
    constexpr uint32_t kEnglish = 9, kFrench = 12, kSpanish = 10, kJapanese = 17, kArabic = 1;
    // One id is written in hex, but the warning prints it in decimal: 0x3D appears as 61.
    constexpr uint32_t kUnknown = 200, kAlsoUnknown = 0x3D;
    m_host.m_lines.clear();
    for (auto [id, isDefault] : {std::pair{kFrench, 1u}, std::pair{kEnglish, 0u}, std::pair{kUnknown, 0u},
                                 std::pair{kSpanish, 0u}, std::pair{kJapanese, 0u}, std::pair{kArabic, 0u},
                                 std::pair{kAlsoUnknown, 0u}})
        m_importer->m_client.m_lstLanguages.push_back(Language(id, isDefault));
    ASSERT_EQ(m_importer->ImportLanguages(), 0);
    std::vector<std::pair<std::string, int32_t>> kept;
    for (const auto& language : m_doc->Languages().List())
        kept.emplace_back(language->m_strName, language->m_bDefault);
    // The old list order is kept, and the default flag stays with French though it is not English.
    EXPECT_EQ(kept, (std::vector<std::pair<std::string, int32_t>>{
                        {"French", 1}, {"English", 0}, {"Spanish", 0}, {"Japanese", 0}, {"Arabic", 0}}));
    // Arabic is last in the new list because the unknown language after it was dropped.
    EXPECT_EQ(m_doc->Languages().List().back()->m_bRTL, 1);
    std::vector<std::string> dropped;
    // Keeps just the lines with this warning's number, so other messages of the import do not
    // disturb the comparison.
    for (const std::string& line : m_host.m_lines)
        if (line.rfind("WARNING (#1009): ", 0) == 0)
            dropped.push_back(line);
    const std::string tail = " is not installed (the language map does not list it); the imported project "
                             "leaves it out.";
    EXPECT_EQ(dropped, (std::vector<std::string>{"WARNING (#1009): The project's language 200" + tail,
                                                 "WARNING (#1009): The project's language 61" + tail}));
}

// With no default, the first language kept becomes it; with two, the first one wins. If the
// default was dropped, the flag moves to a language that remains, and if nothing remains, English
// is added. A language listed twice stays twice. Warning 1005 is expected exactly in the cases
// where the flags had to be corrected.
TEST_F(LegacyConversionsTest, LanguagesEndWithExactlyOneDefault)
{
    constexpr uint32_t kEnglish = 9, kGerman = 7, kUnknown = 200;
    struct Case {
        std::vector<std::pair<uint32_t, uint32_t>> languages; // id, default
        std::vector<std::pair<int32_t, int32_t>> expected;    // primary, default
        bool warned;
    };
    const std::vector<Case> cases = {
        {{{kEnglish, 1}, {kGerman, 0}}, {{kEnglish, 1}, {kGerman, 0}}, false},
        {{{kEnglish, 0}, {kGerman, 0}}, {{kEnglish, 1}, {kGerman, 0}}, true},
        {{{kGerman, 1}, {kEnglish, 1}}, {{kGerman, 1}, {kEnglish, 0}}, true},
        {{{kUnknown, 1}, {kEnglish, 0}}, {{kEnglish, 1}}, true},
        {{{kEnglish, 1}, {kEnglish, 0}}, {{kEnglish, 1}, {kEnglish, 0}}, false},
        {{{kUnknown, 1}}, {{kEnglish, 1}}, true},
        {{}, {{kEnglish, 1}}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The host outlives the importers made in this loop, so a warning from an earlier case
        // would otherwise count for this one. The document is shared too, and the exact list
        // comparison requires the import to replace its languages.
        m_host.m_lines.clear();
        m_importer = std::make_unique<CLegacyProjectImporter>(*m_doc, m_host);
        for (auto [id, isDefault] : cases[i].languages)
            m_importer->m_client.m_lstLanguages.push_back(Language(id, isDefault));
        ASSERT_EQ(m_importer->ImportLanguages(), 0);
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const auto& language : m_doc->Languages().List())
            got.emplace_back(language->m_nPrimary, language->m_bDefault);
        EXPECT_EQ(got, cases[i].expected);
        bool warned = std::any_of(m_host.m_lines.begin(), m_host.m_lines.end(), [](const std::string& l) {
            return l.rfind("WARNING (#1005): ", 0) == 0;
        });
        EXPECT_EQ(warned, cases[i].warned);
    }
}

} // namespace
