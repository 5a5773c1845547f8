/*
 * Tests CClientData, the record of the client side of an update: scripts, screen lists, update
 * servers, log settings and the encryption key. Most tests fill a record with recognisable values,
 * send it through its XML or binary form, and compare the saved text or bytes. Others cover
 * defaults, damaged or partial input, script lookup, variable expansion and the choice of a free
 * server title. The helpers build on RecordDoc, StoreBytes and LoadBytes, and the comparisons rely
 * on a fixed key, since each reset makes a new one.
 */
#include "project/client_data.h"

#include "project/screen_list_data.h"
#include "project/server_file_location.h"
#include "record_test_helpers.h"
#include "screen_list_test_helpers.h"
#include "screens/qm_event.h"
#include "screens/session_var_list.h"
#include "tests/screens/binary_helpers.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Stands in for the key that ResetDefaults makes anew each time, without which no two stored forms
// could be compared.
constexpr const char* kEncryptionKey = "0B3C8E21-7D5A-4F7B-9C1E-2A6D4E8F0A1B";

// Appends behind what is already there. On a new record the default script holds index 0, so the
// first script added gets index 1.
void AddScript(CClientData& data, const std::string& name, const std::string& script)
{
    auto event = std::make_unique<CQMEvent>();
    event->m_strName = name;
    event->m_strScript = script;
    data.m_aScripts.push_back(std::move(event));
}

std::vector<std::string> ScriptNames(const CClientData& data)
{
    std::vector<std::string> names;
    for (const auto& script : data.m_aScripts)
        names.push_back(script->m_strName);
    return names;
}

// The returned reference is to the heap object, not to a slot of the vector, so it stays valid
// when later servers make the list grow.
CServerFileLocation& AddServer(CClientData& data, const std::string& location)
{
    auto server = std::make_unique<CServerFileLocation>();
    server->m_strLocation = location;
    data.m_aServerFileLocations.push_back(std::move(server));
    return *data.m_aServerFileLocations.back();
}

// A record with a value of its own in every field and list.
void Fill(CClientData& data)
{
    AddScript(data, "Mine", "-- %ProductName%");
    data.m_aScreenLists.push_back(TwoKindScreenList());
    data.m_aScreenLists.push_back(std::make_unique<CScreenListData>());
    CServerFileLocation& http = AddServer(data, "http://example.com/%ProductName%.ts1");
    http.m_strUserName = "ann";
    // The ampersand here and the angle brackets in the log path make the XML form prove its
    // escaping.
    http.m_strPassword = "s3cret & more";
    CServerFileLocation& lan = AddServer(data, "\\\\server\\share");
    lan.m_nLocationType = CServerFileLocation::TypeLAN;
    data.m_UpdateInterval.m_bEnableIntervalCheck = 1;
    data.m_UpdateInterval.m_strSubKey = "Software\\Acme";
    data.m_UpdateInterval.m_nDays = 3;
    data.m_WindowSettings.m_strCustomIcon = "%ProductName%.ico";
    data.m_WindowSettings.m_bUseCustomIcon = 1;
    data.m_aPluginNames = {"Zip", "Registry"};
    data.m_bCreateLogFile = 0;
    data.m_strLogFilePath = "C:\\log <1>.txt";
    // A negative number shows that the sign survives both forms.
    data.m_nWriteMode = -2;
    data.m_nActionDetail = 3;
    data.m_strEncryptionKey = kEncryptionKey;
    data.m_strShortFileName = "acme";
}

std::string SavedXml(const CClientData& data)
{
    // The save is checked with EXPECT because the fatal ASSERT macros return without a value and
    // cannot be used in a function that returns a string.
    CXmlDocument doc = RecordDoc();
    EXPECT_TRUE(data.SaveXML(doc));
    return doc.GetDocumentText();
}

// Wraps the markup in the record element before loading. The problem list is optional; with null
// the caller gets just the true or false result.
bool LoadFrom(CClientData& data, const std::string& markup,
              std::vector<std::string>* pProblems = nullptr)
{
    CXmlDocument doc = RecordDoc(markup);
    return data.LoadXML(doc, pProblems);
}

using ClientDataTest = ScreenRecordTest;

} // namespace

TEST_F(ClientDataTest, Defaults)
{
    CClientData data;
    ASSERT_EQ(ScriptNames(data), (std::vector<std::string>{"Client Script"}));
    const std::string& script = data.m_aScripts[0]->m_strScript;
    // The length counts both characters of each line end: 46 + 43 + 44 + 40 + 46 + 2 + 32 = 253.
    // The same number appears as the length byte fd in the golden bytes below, so a change to the
    // default text has to be followed there.
    EXPECT_EQ(script.size(), 253u);
    EXPECT_EQ(script, std::string(44, '-') + "\r\n"
                      "-- The purpose of the Client Script is to\r\n"
                      "-- welcome the user to the update and then\r\n"
                      "-- download and run the Server Script.\r\n" +
                      std::string(44, '-') + "\r\n"
                      "\r\n"
                      "Screen.Show(\"Client Screens\");\r\n");
    EXPECT_TRUE(data.m_aScreenLists.empty());
    EXPECT_TRUE(data.m_aServerFileLocations.empty());
    EXPECT_TRUE(data.m_aPluginNames.empty());
    EXPECT_EQ(data.m_bCreateLogFile, 1u);
    EXPECT_EQ(data.m_strLogFilePath, "%SourceFolder%\\%ProductName% Update Log.txt");
    EXPECT_EQ(data.m_nWriteMode, 0);
    EXPECT_EQ(data.m_nActionDetail, 1);
    EXPECT_EQ(data.m_strShortFileName, "Update");
    // The form is 32 upper-case hex digits in groups of 8, 4, 4, 4 and 12, which makes 36
    // characters with the dashes.
    EXPECT_TRUE(std::regex_match(data.m_strEncryptionKey,
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                            "[0-9A-F]{12}")))
        << data.m_strEncryptionKey;
    std::string first = data.m_strEncryptionKey;
    data.ResetDefaults();
    EXPECT_NE(data.m_strEncryptionKey, first) << "each reset takes a new key";
}

TEST_F(ClientDataTest, ResetRecordGolden)
{
    CClientData data;
    // Filling first makes the test show that the reset clears lists and values that were already
    // set.
    Fill(data);
    data.ResetDefaults();
    // The reset has just taken a random key, which would differ from the golden bytes on every
    // run.
    data.m_strEncryptionKey = kEncryptionKey;
    // Numbers are stored with the low byte first, and each text follows its own length. 0800 is 8
    // for "CQMEvent", written as a class name before the script; 0d is 13 for "Client Script", 14
    // is 20 for the taskbar title, 2b is 43 for the log path and 24 is 36 for the key. A changed
    // default text needs its length byte changed too.
    const std::string golden =
        HexToBytes("01000000"
                   "0100 ffff 0100 0800") + "CQMEvent" +
        HexToBytes("01000000 00 0d") + "Client Script" + HexToBytes("fd") +
        "--------------------------------------------\r\n"
        "-- The purpose of the Client Script is to\r\n"
        "-- welcome the user to the update and then\r\n"
        "-- download and run the Server Script.\r\n"
        "--------------------------------------------\r\n"
        "\r\n"
        "Screen.Show(\"Client Screens\");\r\n" +
        HexToBytes("0000"                                           // screen lists
                   "0000"                                           // update servers
                   "01000000 00000000 00000000 00 00000000 00000000 00000000"
                   "01000000 14") + "%ProductName% Update" +
        HexToBytes("00000000 00000000 00"
                   "0000"                                           // plug-in names
                   "01000000 2b") + "%SourceFolder%\\%ProductName% Update Log.txt" +
        HexToBytes("00000000 01000000 24") + kEncryptionKey + HexToBytes("06") + "Update";
    EXPECT_EQ(BytesToHex(StoreBytes(data)), BytesToHex(golden));

    CClientData loaded;
    // Loading into a filled record proves that stored values and empty lists replace what was
    // there, instead of being added to it.
    Fill(loaded);
    ASSERT_TRUE(LoadBytes(loaded, golden));
    EXPECT_EQ(StoreBytes(loaded), golden);
}

TEST_F(ClientDataTest, EveryFormRoundTripsByteIdentical)
{
    CClientData data;
    Fill(data);
    const std::string xml = SavedXml(data);
    const std::string bytes = StoreBytes(data);

    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(xml));
    // LoadXML looks for its element below the current one, so the new document has to stand on the
    // record element first.
    doc.FindElement("Rec");
    CClientData fromXml;
    std::vector<std::string> problems;
    ASSERT_TRUE(fromXml.LoadXML(doc, &problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(SavedXml(fromXml), xml);
    EXPECT_EQ(BytesToHex(StoreBytes(fromXml)), BytesToHex(bytes));
    EXPECT_EQ(fromXml.m_aServerFileLocations[0]->m_strPassword, "s3cret & more");

    CClientData fromBinary;
    ASSERT_TRUE(LoadBytes(fromBinary, bytes));
    EXPECT_EQ(StoreBytes(fromBinary), bytes);
    // Saving the binary copy as XML ties the two forms together: a field that one of them leaves
    // out would show as a difference here.
    EXPECT_EQ(SavedXml(fromBinary), xml);
    EXPECT_EQ(fromBinary.m_aPluginNames, (std::vector<std::string>{"Zip", "Registry"}));
}

TEST_F(ClientDataTest, XmlLayout)
{
    CClientData data;
    Fill(data);
    const std::string xml = SavedXml(data);
    // Each part spans the seam between two neighbouring blocks, so a block added, moved or renamed
    // there breaks a match. The contents of the long blocks between the seams are left to other
    // tests.
    const std::vector<std::string> inOrder = {
        "<Rec>\r\n<ClientData>\r\n<Events>\r\n",
        "</Events>\r\n<ScreenDataLists>\r\n<ScreenList>\r\n<Name>Client Screens</Name>",
        "</ScreenDataLists>\r\n<ServerFileLocations>\r\n<ServerFileLocation>",
        "</ServerFileLocations>\r\n<UpdateInterval>",
        "</UpdateInterval>\r\n<RVWindowSettings>",
        "</RVWindowSettings>\r\n<ActionPlugins>\r\n<Plugin>Zip</Plugin>\r\n"
        "<Plugin>Registry</Plugin>\r\n</ActionPlugins>\r\n"
        "<LogFileData>\r\n<CreateLogFile>0</CreateLogFile>\r\n"
        "<LogFilePath>C:\\log &lt;1&gt;.txt</LogFilePath>\r\n<WriteMode>-2</WriteMode>\r\n"
        "<ActionDetail>3</ActionDetail>\r\n</LogFileData>\r\n"
        "<UpdateServers>\r\n<EncryptionKey>0B3C8E21-7D5A-4F7B-9C1E-2A6D4E8F0A1B</EncryptionKey>\r\n"
        "<ShortFileName>acme</ShortFileName>\r\n</UpdateServers>\r\n</ClientData>\r\n</Rec>"};
    size_t at = 0;
    for (const std::string& part : inOrder) {
        // Each search starts where the previous part was found, so the parts have to appear in the
        // listed order and not just somewhere in the text.
        at = xml.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << "\n" << xml;
    }

    CClientData empty;
    EXPECT_NE(SavedXml(empty).find("<ServerFileLocations/>"), std::string::npos)
        << "written even without update servers";
}

TEST_F(ClientDataTest, LoadingReplacesEveryListAndMissingValuesKeepTheirFields)
{
    CClientData data;
    Fill(data);
    // An empty element clears the four lists, while single values without an element of their own
    // stay: the interval keeps its 3 days and the short name stays "acme".
    ASSERT_TRUE(LoadFrom(data, "<ClientData/>"));
    EXPECT_TRUE(data.m_aScripts.empty());
    EXPECT_TRUE(data.m_aScreenLists.empty());
    EXPECT_TRUE(data.m_aServerFileLocations.empty());
    EXPECT_TRUE(data.m_aPluginNames.empty());
    EXPECT_EQ(data.m_strEncryptionKey, kEncryptionKey);
    EXPECT_EQ(data.m_strShortFileName, "acme");
    EXPECT_EQ(data.m_nActionDetail, 3);
    EXPECT_EQ(data.m_UpdateInterval.m_nDays, 3);

    // The rule works for each value, not for each group. WriteMode changes to 1, while
    // ActionDetail, missing from the same group, keeps its 3, and the key outlasts a new short
    // name.
    ASSERT_TRUE(LoadFrom(data, "<ClientData><LogFileData><WriteMode>1</WriteMode></LogFileData>"
                               "<UpdateServers><ShortFileName>x</ShortFileName></UpdateServers>"
                               "</ClientData>"));
    EXPECT_EQ(data.m_nWriteMode, 1);
    EXPECT_EQ(data.m_nActionDetail, 3);
    EXPECT_EQ(data.m_strShortFileName, "x");
    EXPECT_EQ(data.m_strEncryptionKey, kEncryptionKey);
}

TEST_F(ClientDataTest, NoClientDataElementIsFalseAndChangesNothing)
{
    CClientData data;
    Fill(data);
    // The stored bytes cover the lists as well, so the missing element has to be noticed before
    // anything is cleared.
    const std::string before = StoreBytes(data);
    EXPECT_FALSE(LoadFrom(data, "<ServerFileData/>"));
    EXPECT_EQ(StoreBytes(data), before);
}

TEST_F(ClientDataTest, OldGlobalScriptsAreDroppedOnLoading)
{
    CClientData data;
    // Five scripts go in and three stay. "Global Functions 2" shows that the whole name is
    // compared and not just its beginning.
    ASSERT_TRUE(LoadFrom(data, "<ClientData><Events>"
                               "<Event><Name>Client Script</Name><Script/></Event>"
                               "<Event><Name>Global Functions</Name><Script/></Event>"
                               "<Event><Name>GLOBALS</Name><Script/></Event>"
                               "<Event><Name>Global Functions 2</Name><Script/></Event>"
                               "<Event><Name>globals</Name><Script/></Event>"
                               "</Events></ClientData>"));
    // Only the first script of each name goes.
    EXPECT_EQ(ScriptNames(data),
              (std::vector<std::string>{"Client Script", "Global Functions 2", "globals"}));
}

TEST_F(ClientDataTest, AnUnreadableScriptDoesNotCostTheScriptsAfterIt)
{
    CClientData data;
    // The second event has no script element. It still takes its place in the list under its name,
    // and reading goes on with the third.
    ASSERT_TRUE(LoadFrom(data, "<ClientData><Events>"
                               "<Event><Name>A</Name><Script>a</Script></Event>"
                               "<Event><Name>B</Name></Event>"
                               "<Event><Name>C</Name><Script>c</Script></Event>"
                               "</Events></ClientData>"));
    EXPECT_EQ(ScriptNames(data), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(data.FindScript("c")->m_strScript, "c");
}

TEST_F(ClientDataTest, BrokenScreensAreReportedAndTheRestKept)
{
    CClientData data;
    std::vector<std::string> problems;
    // The type "abc" is read as 0, which is no screen kind, so that screen is left out and
    // reported. The report names the list and the screen and counts screens from 1. The list and
    // the server that follow must still be read.
    ASSERT_TRUE(LoadFrom(data,
                         "<ClientData><ScreenDataLists>"
                         "<ScreenList><Name>One</Name><RV20Screens>"
                         "<Screen><Type>170</Type><Name>Kept</Name></Screen>"
                         "<Screen><Type>abc</Type><Name>Odd</Name></Screen>"
                         "</RV20Screens></ScreenList>"
                         "<ScreenList><Name>Two</Name></ScreenList>"
                         "</ScreenDataLists>"
                         "<ServerFileLocations><ServerFileLocation><Location>L</Location>"
                         "</ServerFileLocation></ServerFileLocations></ClientData>",
                         &problems));
    ASSERT_EQ(data.m_aScreenLists.size(), 2u);
    EXPECT_EQ(data.m_aScreenLists[0]->m_aScreens.size(), 1u);
    EXPECT_EQ(data.m_aScreenLists[1]->m_strName, "Two");
    ASSERT_EQ(data.m_aServerFileLocations.size(), 1u);
    EXPECT_EQ(problems, (std::vector<std::string>{"Screen list \"One\": Screen 2 (\"Odd\") has the "
                                                  "type 0, which is no screen kind, and was left "
                                                  "out."}));
}

TEST_F(ClientDataTest, ScriptLookupAndTheDefaultScript)
{
    CClientData data;
    // Two names that differ just in case take positions 1 and 2 behind the default script. The
    // lookup ignores case and returns the first match, so "OTHER" gives 1.
    AddScript(data, "Other", "");
    AddScript(data, "other", "");
    EXPECT_EQ(data.FindScript("CLIENT SCRIPT"), data.m_aScripts[0].get());
    EXPECT_EQ(data.FindScriptPos("OTHER"), 1);
    EXPECT_EQ(data.FindScript("Server Script"), nullptr);
    EXPECT_EQ(data.FindScriptPos("Server Script"), -1);
    // Replaces the whole script list: the three scripts before the call leave just the default
    // one.
    data.AddDefaultClientScript();
    EXPECT_EQ(ScriptNames(data), (std::vector<std::string>{"Client Script"}));
}

TEST_F(ClientDataTest, ExpandingReplacesOnlyTheDefinedVariablesInTheChosenTexts)
{
    CClientData data;
    Fill(data);
    // The filled record has a path without variables, so the default is put back. It holds a
    // defined and an undefined variable side by side.
    data.m_strLogFilePath = CClientData::kDefaultLogFilePath;
    data.m_strEncryptionKey = "%ProductName%-key";
    data.m_strShortFileName = "%ProductName%";
    data.m_aScripts[1]->m_strName = "%ProductName%";
    data.m_UpdateInterval.m_strSubKey = "Software\\%ProductName%";
    data.m_aPluginNames = {"%ProductName%"};
    CSessionVarList vars;
    // Nothing else is defined, so "%SourceFolder%" has to remain in the log path exactly as
    // written.
    vars.SetVar("%ProductName%", "Acme", 10);
    data.ExpandVariables(vars);

    EXPECT_EQ(data.m_strLogFilePath, "%SourceFolder%\\Acme Update Log.txt");
    EXPECT_EQ(data.m_aScripts[1]->m_strScript, "-- Acme");
    EXPECT_EQ(data.m_aScreenLists[0]->m_aScreens[0]->FindEvent("On Preload")->m_strScript,
              "-- Acme");
    EXPECT_EQ(data.m_aServerFileLocations[0]->m_strLocation, "http://example.com/Acme.ts1");
    EXPECT_EQ(data.m_WindowSettings.m_strCustomIcon, "Acme.ico");
    // The filled record never sets this title, so the text comes from the default "%ProductName%
    // Update".
    EXPECT_EQ(data.m_WindowSettings.m_strTaskbarTitle, "Acme Update");
    EXPECT_EQ(data.m_strEncryptionKey, "Acme-key");
    EXPECT_EQ(data.m_strShortFileName, "Acme");
    // Not expanded: script names, the registry key and the plug-in names.
    EXPECT_EQ(data.m_aScripts[1]->m_strName, "%ProductName%");
    EXPECT_EQ(data.m_UpdateInterval.m_strSubKey, "Software\\%ProductName%");
    EXPECT_EQ(data.m_aPluginNames, (std::vector<std::string>{"%ProductName%"}));
}

TEST_F(ClientDataTest, DamagedBinaryFormsFailTheArchive)
{
    CClientData data;
    Fill(data);
    const std::string bytes = StoreBytes(data);
    // The cuts hit different stages of reading: nothing at all, just after the script count (4 + 2
    // bytes), 20 characters into the first script's text (which starts at byte 40), the middle,
    // and one byte short of the end. Even that last missing byte must fail the load.
    for (size_t cut : {size_t{0}, size_t{6}, size_t{60}, bytes.size() / 2, bytes.size() - 1}) {
        CClientData loaded;
        EXPECT_FALSE(LoadBytes(loaded, bytes.substr(0, cut))) << cut;
    }
    // A list count far beyond the bytes that follow is refused before anything is allocated.
    CClientData loaded;
    // In the place of the script count, ffff announces a longer count, and ffffff7f with the low
    // byte first is 2147483647.
    EXPECT_FALSE(LoadBytes(loaded, HexToBytes("01000000 ffff ffffff7f")));
}

TEST_F(ClientDataTest, AFreeUpdateServerTitleCountsOnWithoutRegardToCase)
{
    CClientData data;
    EXPECT_EQ(data.GetUniqueUpdateServerTitle(), "Ravolin Server 1");
    // The second title is in lower case. A comparison that minded case would take number 2 for
    // free; ignoring case, the next free number is 3.
    for (const char* title : {"Ravolin Server 1", "ravolin server 2"}) {
        auto server = std::make_unique<CServerFileLocation>();
        server->m_strTitle = title;
        data.m_aServerFileLocations.push_back(std::move(server));
    }
    std::vector<std::string> titles;
    data.GetUpdateServerTitles(titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"Ravolin Server 1", "ravolin server 2"}));
    EXPECT_EQ(data.GetUniqueUpdateServerTitle(), "Ravolin Server 3");
}
