/*
 * Checks the server record of a project in its three forms: in memory, as XML and as archive
 * bytes. Most tests fill a CServerFileData, by hand or through FillShort, send it through SavedXml
 * or StoreBytes, and compare the result with a literal or with what a second object gives after
 * loading. XML is read and written inside a Rec element, which must be the current element when
 * LoadXML is called. A new record already holds one script, so helpers that append to the script
 * list start from one entry, not from none.
 */
#include "project/server_file_data.h"

#include "project/screen_list_data.h"
#include "record_test_helpers.h"
#include "screen_list_test_helpers.h"
#include "screens/qm_event.h"
#include "screens/session_var_list.h"
#include "tests/screens/binary_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void AddScript(CServerFileData& data, const std::string& name, const std::string& script)
{
    auto event = std::make_unique<CQMEvent>();
    event->m_strName = name;
    event->m_strScript = script;
    data.m_aScripts.push_back(std::move(event));
}

std::vector<std::string> ScriptNames(const CServerFileData& data)
{
    std::vector<std::string> names;
    for (const auto& script : data.m_aScripts)
        names.push_back(script->m_strName);
    return names;
}

// Short values in every field, so that the whole binary form fits a literal.
void FillShort(CServerFileData& data)
{
    // A new record starts with the Server Script, which would otherwise be stored in front of S.
    // The screen lists and CRC entries are not cleared here, so this helper expects a fresh
    // record; a second call would add a second list.
    data.m_aScripts.clear();
    AddScript(data, "S", "x");
    auto list = std::make_unique<CScreenListData>();
    list->m_strName = "L";
    list->m_bExpanded = 1;
    data.m_aScreenLists.push_back(std::move(list));
    // Four different bytes make the byte order visible: the archive holds this number as 44 33 22
    // 11.
    data.m_ZipCRCInfo.Add("a", 0x11223344);
    data.m_strCurrentDatLocation = "d";
    // Both rules differ from their defaults (3 against 2 here, 1 against 0 below), so a reset or a
    // skipped field shows up in the tests.
    data.m_nDatFailRule = 3;
    data.m_strCurrentEXEVersion = "1.0.0.0";
    data.m_strCurrentEXELocation = "e";
    data.m_nClientFailRule = 1;
    data.m_strBuildDataSignature = "ab";
}

// A failed save is reported with EXPECT_TRUE because the ASSERT macros return without a value and
// cannot be used in a function that returns a string. The text therefore comes back even after a
// failure.
std::string SavedXml(const CServerFileData& data)
{
    CXmlDocument doc = RecordDoc();
    EXPECT_TRUE(data.SaveXML(doc));
    return doc.GetDocumentText();
}

// Hands on the reader's own result instead of checking it, since some tests expect false.
bool LoadFrom(CServerFileData& data, const std::string& markup)
{
    CXmlDocument doc = RecordDoc(markup);
    return data.LoadXML(doc);
}

using ServerFileDataTest = ScreenRecordTest;

} // namespace

TEST_F(ServerFileDataTest, DefaultsHoldOnlyTheServerScript)
{
    CServerFileData data;
    ASSERT_EQ(ScriptNames(data), (std::vector<std::string>{"Server Script"}));
    const std::string& script = data.m_aScripts[0]->m_strScript;
    // Two rules of 63 dashes with their line ends give 2 * 65 = 130, and the three text lines give
    // 64 + 64 + 28 = 156, together 286. Line ends count as two characters, so a plain newline in
    // the default text would fail here.
    EXPECT_EQ(script.size(), 286u);
    EXPECT_EQ(script, std::string(63, '-') + "\r\n"
                      "-- The purpose of the Server Script is to detect the installed\r\n"
                      "-- version, decide if an update is available, and then perform\r\n"
                      "-- the update if required.\r\n" +
                      std::string(63, '-') + "\r\n");
    EXPECT_TRUE(data.m_aScripts[0]->m_strArgs.empty());
    EXPECT_TRUE(data.m_aScreenLists.empty());
    EXPECT_TRUE(data.m_ZipCRCInfo.GetEntries().empty());
    EXPECT_EQ(data.m_nDatFailRule, 2);
    EXPECT_EQ(data.m_nClientFailRule, 0);
    EXPECT_TRUE(data.m_strCurrentDatLocation.empty());
    EXPECT_TRUE(data.m_strCurrentEXEVersion.empty());
    EXPECT_TRUE(data.m_strCurrentEXELocation.empty());
    EXPECT_TRUE(data.m_strBuildDataSignature.empty());
}

TEST_F(ServerFileDataTest, ResetDefaultsEmptiesWhatAProjectLeftBehind)
{
    CServerFileData data;
    FillShort(data);
    data.ResetDefaults();
    EXPECT_EQ(ScriptNames(data), (std::vector<std::string>{"Server Script"}));
    EXPECT_TRUE(data.m_aScreenLists.empty());
    EXPECT_TRUE(data.m_ZipCRCInfo.GetEntries().empty());
    EXPECT_EQ(data.m_nDatFailRule, 2);
    EXPECT_EQ(data.m_nClientFailRule, 0);
    EXPECT_TRUE(data.m_strBuildDataSignature.empty());
}

TEST_F(ServerFileDataTest, BinaryFormGolden)
{
    CServerFileData data;
    FillShort(data);
    // Numbers are little-endian and each string follows a length byte. After the leading value 1,
    // each of the three lists starts with a two-byte count (0100), then ffff for a new class, 0100
    // for its schema and the length of the class name: 0800 for the 8 letters of CQMEvent, 0f00
    // for the 15 of CScreenListData and of CZipFileCRCData. The 0000 that ends the screen list is
    // its empty array of screens. The plain fields follow in the order in which FillShort sets
    // them.
    const std::string golden =
        HexToBytes("01000000"
                   "0100 ffff 0100 0800") + "CQMEvent" + HexToBytes("01000000 00 01 53 01 78"
                   "0100 ffff 0100 0f00") + "CScreenListData" + HexToBytes("01000000 01 4c "
                   "01000000 0000"
                   "0100 ffff 0100 0f00") + "CZipFileCRCData" + HexToBytes("01 61 44332211"
                   "01 64"
                   "03000000"
                   "07") + "1.0.0.0" + HexToBytes("01 65"
                   "01000000"
                   "02") + "ab";
    // Compared as hex so that a failure prints readable text instead of control bytes.
    EXPECT_EQ(BytesToHex(StoreBytes(data)), BytesToHex(golden));

    CServerFileData loaded;
    ASSERT_TRUE(LoadBytes(loaded, golden));
    // Storing the loaded record again covers the fields that have no check of their own below.
    EXPECT_EQ(StoreBytes(loaded), golden);
    EXPECT_EQ(ScriptNames(loaded), (std::vector<std::string>{"S"}));
    EXPECT_EQ(loaded.m_nDatFailRule, 3);
    EXPECT_EQ(loaded.m_nClientFailRule, 1);
}

TEST_F(ServerFileDataTest, XmlLayout)
{
    CServerFileData data;
    FillShort(data);
    const std::string xml = SavedXml(data);
    const std::vector<std::string> inOrder = {
        "<ServerFileData>\r\n<Events>\r\n<Event>",
        "</Events>\r\n<ScreenDataLists>\r\n<ScreenList>\r\n<Name>L</Name>\r\n"
        "<Expanded>1</Expanded>\r\n<RV20Screens/>\r\n</ScreenList>\r\n</ScreenDataLists>\r\n"
        "<DatFile>\r\n<ZipFileCRCInfo>",
        "</ZipFileCRCInfo>\r\n<CurrentDatLocation>d</CurrentDatLocation>\r\n"
        "<DatFailRule>3</DatFailRule>\r\n</DatFile>\r\n"
        "<EXEFile>\r\n<CurrentEXEVersion>1.0.0.0</CurrentEXEVersion>\r\n"
        "<CurrentEXELocation>e</CurrentEXELocation>\r\n<ClientFailRule>1</ClientFailRule>\r\n"
        "<BuildDataSignature>ab</BuildDataSignature>\r\n</EXEFile>\r\n</ServerFileData>\r\n"};
    size_t at = 0;
    for (const std::string& part : inOrder) {
        // Each search starts where the previous part was found, so a part that stands too early in
        // the text gives npos. This checks the order of the sections without spelling out the
        // Event and CRC elements in between.
        at = xml.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << "\n" << xml;
    }
}

TEST_F(ServerFileDataTest, EveryFormRoundTripsWithScreensOfTwoKinds)
{
    CServerFileData data;
    AddScript(data, "Mine", "-- mine");
    data.m_aScreenLists.push_back(TwoKindScreenList("Server Screens"));
    data.m_aScreenLists.push_back(std::make_unique<CScreenListData>());
    data.m_ZipCRCInfo.Add("_RVProjDT.dat", 7);
    // The ampersand here and the angle brackets in the EXE location must be escaped in XML and
    // come back unescaped. The rule -1 does the same duty for the sign of a number.
    data.m_strCurrentDatLocation = "http://example.com/a&b.dat";
    data.m_nDatFailRule = -1;
    data.m_strCurrentEXEVersion = "2.1.0.4";
    data.m_strCurrentEXELocation = "<exe>";
    data.m_nClientFailRule = 5;
    data.SetBuildDataSignature("0123456789abcdef0123456789abcdef");

    const std::string xml = SavedXml(data);
    const std::string bytes = StoreBytes(data);

    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(xml));
    // This document is built from plain text, so the position has to be moved to Rec before
    // LoadXML can find ServerFileData below it.
    doc.FindElement("Rec");
    CServerFileData fromXml;
    ASSERT_TRUE(fromXml.LoadXML(doc));
    EXPECT_EQ(SavedXml(fromXml), xml);
    EXPECT_EQ(StoreBytes(fromXml), bytes);
    EXPECT_EQ(fromXml.m_strCurrentEXELocation, "<exe>");

    CServerFileData fromBinary;
    ASSERT_TRUE(LoadBytes(fromBinary, bytes));
    EXPECT_EQ(StoreBytes(fromBinary), bytes);
    EXPECT_EQ(SavedXml(fromBinary), xml);
    EXPECT_EQ(ScriptNames(fromBinary), (std::vector<std::string>{"Server Script", "Mine"}));
}

// Loading replaces the script list: the Server Script of the new record is gone even though the
// element has no Events. Single values behave differently and keep what they had when their
// element is absent, such as 2 for the DAT rule.
TEST_F(ServerFileDataTest, MissingPartsKeepDefaultsAndListsStayEmpty)
{
    CServerFileData data;
    ASSERT_TRUE(LoadFrom(data, "<ServerFileData/>"));
    EXPECT_TRUE(data.m_aScripts.empty()) << "the Server Script is not added back";
    EXPECT_TRUE(data.m_aScreenLists.empty());
    EXPECT_EQ(data.m_nDatFailRule, 2);
    EXPECT_TRUE(data.m_strCurrentDatLocation.empty());

    CServerFileData partial;
    ASSERT_TRUE(LoadFrom(partial, "<ServerFileData><DatFile><DatFailRule>0</DatFailRule>"
                                  "</DatFile><EXEFile><CurrentEXEVersion>3</CurrentEXEVersion>"
                                  "</EXEFile></ServerFileData>"));
    EXPECT_EQ(partial.m_nDatFailRule, 0);
    EXPECT_EQ(partial.m_strCurrentEXEVersion, "3");
    EXPECT_EQ(partial.m_nClientFailRule, 0);
}

TEST_F(ServerFileDataTest, TheSignatureIsReadOnlyInsideEXEFile)
{
    CServerFileData data;
    ASSERT_TRUE(LoadFrom(data, "<ServerFileData><BuildDataSignature>outside</BuildDataSignature>"
                               "<EXEFile/></ServerFileData>"));
    EXPECT_TRUE(data.m_strBuildDataSignature.empty());
}

// The record is filled first, so that a reader which cleared its fields before looking for the
// element would be caught by the byte comparison.
TEST_F(ServerFileDataTest, NoServerFileDataElementIsFalseAndChangesNothing)
{
    CServerFileData data;
    FillShort(data);
    const std::string before = StoreBytes(data);
    EXPECT_FALSE(LoadFrom(data, "<ClientData/>"));
    EXPECT_EQ(StoreBytes(data), before);
}

// The second Event has no Name. Three entries still come back, so it keeps its place in the list
// and the reader goes on to C.
TEST_F(ServerFileDataTest, AnUnreadableScriptDoesNotCostTheScriptsAfterIt)
{
    CServerFileData data;
    ASSERT_TRUE(LoadFrom(data, "<ServerFileData><Events>"
                               "<Event><Name>A</Name><Script>a</Script></Event>"
                               "<Event><Script>b</Script></Event>"
                               "<Event><Name>C</Name><Script>c</Script></Event>"
                               "</Events></ServerFileData>"));
    ASSERT_EQ(data.m_aScripts.size(), 3u);
    EXPECT_EQ(data.FindScript("C")->m_strScript, "c");
}

// Screen P has an unknown type and is dropped, while Q, the rest of the list and the EXEFile part
// after it are still read. LoadXML returns true in this case, so a caller learns of the loss
// through the problems list. The message counts screens from 1.
TEST_F(ServerFileDataTest, BrokenScreensAreReportedAndTheRestKept)
{
    CServerFileData data;
    CXmlDocument doc = RecordDoc("<ServerFileData><ScreenDataLists><ScreenList><Name>Srv</Name>"
                                 "<RV20Screens><Screen><Type>145</Type><Name>P</Name></Screen>"
                                 "<Screen><Type>170</Type><Name>Q</Name></Screen></RV20Screens>"
                                 "</ScreenList></ScreenDataLists>"
                                 "<EXEFile><ClientFailRule>4</ClientFailRule></EXEFile>"
                                 "</ServerFileData>");
    std::vector<std::string> problems;
    ASSERT_TRUE(data.LoadXML(doc, &problems));
    ASSERT_EQ(data.m_aScreenLists.size(), 1u);
    ASSERT_EQ(data.m_aScreenLists[0]->m_aScreens.size(), 1u);
    EXPECT_EQ(data.m_aScreenLists[0]->m_aScreens[0]->m_strName, "Q");
    EXPECT_EQ(data.m_nClientFailRule, 4);
    EXPECT_EQ(problems, (std::vector<std::string>{"Screen list \"Srv\": Screen 1 (\"P\") has the "
                                                  "type 145, which is no screen kind, and was "
                                                  "left out."}));
}

// Two scripts whose names differ only in case can stand side by side, and the lookup returns the
// first: position 1, not 2. A name that is not found gives a null pointer or -1, so callers must
// check before they use the result.
TEST_F(ServerFileDataTest, ScriptLookupIgnoresCaseAndTheDefaultScriptReplacesAll)
{
    CServerFileData data;
    AddScript(data, "Helpers", "");
    AddScript(data, "HELPERS", "");
    EXPECT_EQ(data.FindScript("server script"), data.m_aScripts[0].get());
    EXPECT_EQ(data.FindScript("helpers"), data.m_aScripts[1].get());
    EXPECT_EQ(data.FindScriptPos("Helpers"), 1);
    EXPECT_EQ(data.FindScript("Client Script"), nullptr);
    EXPECT_EQ(data.FindScriptPos("Client Script"), -1);

    ASSERT_EQ(data.m_aScripts.size(), 3u);
    data.AddDefaultServerScript();
    EXPECT_EQ(ScriptNames(data), (std::vector<std::string>{"Server Script"}));
}

// Expansion changes script texts, both in the record's own scripts and in the events of its
// screens. Script names and the EXE location keep their placeholders, and a variable that is not
// in the list, here %Other%, stays as written.
TEST_F(ServerFileDataTest, ExpandingReachesScreensAndScriptTexts)
{
    CServerFileData data;
    data.m_aScripts[0]->m_strName = "%ProductName%";
    data.m_aScripts[0]->m_strScript = "-- %ProductName% %Other%";
    data.m_aScreenLists.push_back(TwoKindScreenList());
    data.m_strCurrentEXELocation = "%ProductName%";
    CSessionVarList vars;
    vars.SetVar("%ProductName%", "Acme", 10);
    data.ExpandVariables(vars);
    EXPECT_EQ(data.m_aScripts[0]->m_strScript, "-- Acme %Other%");
    EXPECT_EQ(data.m_aScripts[0]->m_strName, "%ProductName%");
    EXPECT_EQ(data.m_aScreenLists[0]->m_aScreens[0]->FindEvent("On Preload")->m_strScript,
              "-- Acme");
    EXPECT_EQ(data.m_strCurrentEXELocation, "%ProductName%");
}

TEST_F(ServerFileDataTest, DamagedBinaryFormsFailTheArchive)
{
    CServerFileData data;
    FillShort(data);
    const std::string bytes = StoreBytes(data);
    // The stored form is 116 bytes long, so the cuts run from 0 to 112 in 17 steps. They fall
    // inside counts, class names, strings and numbers; the last one leaves three of the four bytes
    // of the client fail rule. Each cut gets a new object, so no values carry over from the cut
    // before.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        CServerFileData loaded;
        EXPECT_FALSE(LoadBytes(loaded, bytes.substr(0, cut))) << cut;
    }
}
