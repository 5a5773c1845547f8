/*
 * Checks how screen lists are stored and read back, in XML and in a binary archive. Most tests
 * build a list or a small document, pass it through a reader or writer, and compare names, bytes
 * or the collected problem messages. Reading XML is forgiving: a bad screen is dropped and
 * reported while the rest load, whereas a damaged archive fails as a whole. The fixture registers
 * the screen kinds first, because screens are made from their type numbers or class names through
 * that registration.
 */
#include "project/screen_list_data.h"

#include "project/screen_list_values.h"
#include "record_test_helpers.h"
#include "screen_list_test_helpers.h"
#include "screens/session_var_list.h"
#include "screens/vyx_screen_custom.h"
#include "screens/vyx_screen_static_text.h"
#include "tests/screens/binary_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes into a new document each time, so two results can be compared as whole strings.
std::string SavedXml(const CScreenListData& list)
{
    CXmlDocument doc = RecordDoc();
    EXPECT_TRUE(list.SaveXML(doc));
    return doc.GetDocumentText();
}

// Keeps the list's order, so comparisons also catch screens that were swapped.
std::vector<std::string> ScreenNames(const CScreenListData& list)
{
    std::vector<std::string> names;
    for (const auto& screen : list.m_aScreens)
        names.push_back(screen->m_strName);
    return names;
}

using ScreenListTest = ScreenRecordTest;

} // namespace

TEST_F(ScreenListTest, ANewListIsEmptyClosedAndNamedNewList)
{
    CScreenListData list;
    EXPECT_EQ(list.m_strName, "New List");
    EXPECT_TRUE(list.m_aScreens.empty());
    EXPECT_EQ(list.m_bExpanded, 0u);
    // After the first four bytes come the length 8 and "New List", then the four-byte expanded
    // flag and a two-byte screen count, both zero.
    EXPECT_EQ(BytesToHex(StoreBytes(list)), "01000000"
                                            "08" "4e6577204c697374"
                                            "00000000"
                                            "0000");
}

TEST_F(ScreenListTest, TwoScreensOfDifferentKindsRoundTripByteIdentical)
{
    auto list = TwoKindScreenList();
    const std::string xml = SavedXml(*list);
    const std::string bytes = StoreBytes(*list);

    // The screens are tagged with their kinds' class names, after the list's own fields.
    const std::string head = HexToBytes("01000000 0e") + "Client Screens" +
                             HexToBytes("01000000 0200 ffff 0100 1400") + "CVYXScreenStaticText";
    // 0x0e is the 14 letters of the list's name; then follow the flag 1 and the count 2. ffff
    // announces a class not yet seen in this archive, and 0x14 is the 20 letters of its name.
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    // Searched for anywhere, because its offset depends on how long the first screen's data is.
    EXPECT_NE(bytes.find(HexToBytes("ffff 0100 1000") + "CVYXScreenCustom"), std::string::npos);

    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(xml));
    // Puts the cursor on the root, where LoadXML expects it in order to find the list below.
    doc.FindElement("Rec");
    CScreenListData fromXml;
    std::vector<std::string> problems;
    ASSERT_TRUE(fromXml.LoadXML(doc, &problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(fromXml.m_strName, "Client Screens");
    EXPECT_EQ(fromXml.m_bExpanded, 1u);
    ASSERT_EQ(fromXml.m_aScreens.size(), 2u);
    EXPECT_NE(dynamic_cast<CVYXScreenStaticText*>(fromXml.m_aScreens[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CVYXScreenCustom*>(fromXml.m_aScreens[1].get()), nullptr);
    // Comparing whole outputs covers the screens' own fields too, which are not checked one by one
    // here. Each form is also written in the other, so both readers must agree.
    EXPECT_EQ(SavedXml(fromXml), xml);
    EXPECT_EQ(StoreBytes(fromXml), bytes);

    CScreenListData fromBinary;
    ASSERT_TRUE(LoadBytes(fromBinary, bytes));
    EXPECT_EQ(StoreBytes(fromBinary), bytes);
    EXPECT_EQ(SavedXml(fromBinary), xml);
    EXPECT_EQ(ScreenNames(fromBinary), (std::vector<std::string>{"Welcome", "Finish"}));
}

TEST_F(ScreenListTest, XmlLayoutOfTheListAroundItsScreens)
{
    auto list = TwoKindScreenList("Mine");
    list->m_bExpanded = 0;
    const std::string xml = SavedXml(*list);
    // rfind with position 0 matches at the start or not at all, so a result of 0 means the text
    // begins with this layout.
    EXPECT_EQ(xml.rfind("<Rec>\r\n<ScreenList>\r\n<Name>Mine</Name>\r\n<Expanded>0</Expanded>\r\n"
                        "<RV20Screens>\r\n<Screen>\r\n<Type>100</Type>\r\n",
                        0),
              0u)
        << xml;
    // The project file keeps each screen's texts in every language.
    EXPECT_NE(xml.find("<Languages"), std::string::npos);
}

TEST_F(ScreenListTest, ScreensThatCannotBeMadeOrReadAreLeftOutAndReported)
{
    // Six screens, of which the first and last are sound. The fourth has a known type but no name,
    // so making it works and reading it fails.
    CXmlDocument doc = RecordDoc("<ScreenList><Name>Mixed</Name><RV20Screens>"
                                 "<Screen><Type>100</Type><Name>A</Name></Screen>"
                                 "<Screen><Type>145</Type><Name>B</Name></Screen>"
                                 "<Screen><Name>C</Name></Screen>"
                                 "<Screen><Type>170</Type></Screen>"
                                 "<Screen><Type>999</Type><Name>E</Name></Screen>"
                                 "<Screen><Type>170</Type><Name>F</Name></Screen>"
                                 "</RV20Screens></ScreenList>");
    CScreenListData list;
    std::vector<std::string> problems;
    ASSERT_TRUE(list.LoadXML(doc, &problems));
    EXPECT_EQ(ScreenNames(list), (std::vector<std::string>{"A", "F"}));
    // Numbers count from 1 over the Screen elements in the document, including those left out: "E"
    // is Screen 5 although just one screen was kept before it. A screen without a name is reported
    // by its number alone.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "Screen list \"Mixed\": Screen 2 (\"B\") has the type 145, which is no screen "
                  "kind, and was left out.",
                  "Screen list \"Mixed\": Screen 3 (\"C\") has no \"Type\" and was left out.",
                  "Screen list \"Mixed\": Screen 4 could not be read and was left out.",
                  "Screen list \"Mixed\": Screen 5 (\"E\") has the type 999, which is no screen "
                  "kind, and was left out."}));
}

// Files from before a screen kept its lists, or edited by hand: a screen read without "Events"
// or "Controls" keeps those of a new screen of its kind, and one with them has only its own.
TEST_F(ScreenListTest, ScreensWithoutTheirListsKeepTheDefaultOnes)
{
    CXmlDocument doc = RecordDoc(
        "<L><Screen><Type>170</Type><Name>Bare</Name></Screen>"
        "<Screen><Type>100</Type><Name>Own</Name><Events/><Controls/></Screen></L>");
    CScreenList screens;
    ASSERT_TRUE(XMLReadScreenList(doc, &screens, "L"));
    ASSERT_EQ(screens.size(), 2u);

    CVYXScreenCustom fresh;
    EXPECT_EQ(screens[0]->GetControls().size(), fresh.GetControls().size());
    EXPECT_EQ(screens[0]->m_aEvents.size(), fresh.m_aEvents.size());
    fresh.m_strName = "Bare";
    // Once the name is made equal, matching bytes show that nothing else in the bare screen
    // differs from a new one.
    EXPECT_EQ(StoreBytes(*screens[0]), StoreBytes(fresh));

    // Present but empty elements replace the defaults with nothing, which differs from leaving the
    // elements out.
    EXPECT_TRUE(screens[1]->GetControls().empty());
    EXPECT_TRUE(screens[1]->m_aEvents.empty());
}

TEST_F(ScreenListTest, AKindThatIsNotRegisteredIsReportedAsUnavailable)
{
    // The List Box kind is taken out of the loader for this test only.
    CScreenLoader::Creator saved = CScreenLoader::GetCreator(kScreenListBox);
    // An empty creator leaves the type number known but unable to make a screen, hence a message
    // other than the one for 999.
    CScreenLoader::RegisterKind(kScreenListBox, {});
    CXmlDocument doc = RecordDoc("<L><Screen><Type>160</Type><Name>X</Name></Screen>"
                                 "<Screen><Type>170</Type><Name>Y</Name></Screen></L>");
    CScreenList screens;
    std::vector<std::string> problems;
    // This must not be an ASSERT: a failure would return before the creator is put back, and the
    // registration is shared with later tests.
    EXPECT_TRUE(XMLReadScreenList(doc, &screens, "L", &problems));
    CScreenLoader::RegisterKind(kScreenListBox, saved);

    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->m_strName, "Y");
    EXPECT_EQ(problems, (std::vector<std::string>{"Screen 1 (\"X\") has the type 160, whose "
                                                  "screen kind is not available, and was left "
                                                  "out."}));
}

TEST_F(ScreenListTest, MissingValuesKeepTheirDefaults)
{
    // Each case leaves out some values. The third, for example, has a flag and an empty screen
    // element but no name, giving "New List", 1 and 0 screens.
    struct Case {
        const char* markup;
        const char* name;
        uint32_t expanded;
        size_t screens;
    } cases[] = {
        {"<ScreenList/>", "New List", 0, 0},
        {"<ScreenList><Name>Only</Name></ScreenList>", "Only", 0, 0},
        {"<ScreenList><Expanded>1</Expanded><RV20Screens/></ScreenList>", "New List", 1, 0},
        {"<ScreenList><RV20Screens><Screen><Type>170</Type><Name>S</Name></Screen>"
         "</RV20Screens></ScreenList>",
         "New List", 0, 1},
    };
    for (const Case& c : cases) {
        CXmlDocument doc = RecordDoc(c.markup);
        CScreenListData list;
        ASSERT_TRUE(list.LoadXML(doc)) << c.markup;
        EXPECT_EQ(list.m_strName, c.name) << c.markup;
        EXPECT_EQ(list.m_bExpanded, c.expanded) << c.markup;
        EXPECT_EQ(list.m_aScreens.size(), c.screens) << c.markup;
    }
}

TEST_F(ScreenListTest, NoScreenListElementIsFalseAndChangesNothing)
{
    CXmlDocument doc = RecordDoc("<Other/>");
    auto list = TwoKindScreenList();
    EXPECT_FALSE(list->LoadXML(doc));
    // The list held two screens beforehand, so a reader that cleared it before looking for the
    // element would be caught.
    EXPECT_EQ(ScreenNames(*list), (std::vector<std::string>{"Welcome", "Finish"}));
}

TEST_F(ScreenListTest, ReadingReplacesTheScreensHeld)
{
    auto list = TwoKindScreenList();
    CXmlDocument doc = RecordDoc("<ScreenList><RV20Screens>"
                                 "<Screen><Type>170</Type><Name>Only</Name></Screen>"
                                 "</RV20Screens></ScreenList>");
    ASSERT_TRUE(list->LoadXML(doc));
    EXPECT_EQ(ScreenNames(*list), (std::vector<std::string>{"Only"}));

    CScreenListData fromBinary;
    // The old screen is there to show that a binary read replaces the contents and does not append
    // to them.
    fromBinary.m_aScreens.push_back(NamedScreen<CVYXScreenCustom>("Old"));
    ASSERT_TRUE(LoadBytes(fromBinary, StoreBytes(*list)));
    EXPECT_EQ(ScreenNames(fromBinary), (std::vector<std::string>{"Only"}));
}

TEST_F(ScreenListTest, ListsOfScreenListsKeepEveryReadableList)
{
    CXmlDocument doc = RecordDoc("<Lists>"
                                 "<ScreenList><Name>One</Name><RV20Screens>"
                                 "<Screen><Type>145</Type><Name>Gone</Name></Screen>"
                                 "<Screen><Type>170</Type><Name>Kept</Name></Screen>"
                                 "</RV20Screens></ScreenList>"
                                 "<Other/>"
                                 "<ScreenList><Name>Two</Name></ScreenList>"
                                 "</Lists>");
    CScreenListVector lists;
    // This list must be gone after the read, leaving the two from the document; the Other element
    // between them is skipped.
    lists.push_back(TwoKindScreenList("Previous"));
    std::vector<std::string> problems;
    ASSERT_TRUE(XMLReadScreenLists(doc, &lists, "Lists", &problems));
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->m_strName, "One");
    EXPECT_EQ(ScreenNames(*lists[0]), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(lists[1]->m_strName, "Two");
    // The single problem is "Gone", whose type 145 is no screen kind; its list is kept with the
    // remaining screen.
    EXPECT_EQ(problems.size(), 1u);

    CXmlDocument written = RecordDoc();
    ASSERT_TRUE(XMLWriteScreenLists(written, &lists, "Lists"));
    CXmlDocument again = Reparsed(written);
    CScreenListVector reread;
    ASSERT_TRUE(XMLReadScreenLists(again, &reread, "Lists"));
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[1]->m_strName, "Two");

    CXmlDocument without = RecordDoc("<Other/>");
    // A missing outer element counts as no lists: the read succeeds and empties the vector. A
    // single list differs, as its missing element gives false and leaves it alone.
    ASSERT_TRUE(XMLReadScreenLists(without, &reread, "Lists"));
    EXPECT_TRUE(reread.empty());
}

TEST_F(ScreenListTest, NullListsAreRefused)
{
    CXmlDocument doc = RecordDoc("<L/>");
    EXPECT_FALSE(XMLReadScreenList(doc, nullptr, "L"));
    // A bare nullptr has no list type, so the cast says which kind of list is meant.
    EXPECT_FALSE(XMLWriteObList(doc, static_cast<const CScreenList*>(nullptr), "L"));
    EXPECT_FALSE(XMLReadScreenLists(doc, nullptr, "L"));
    EXPECT_FALSE(XMLWriteScreenLists(doc, nullptr, "L"));
}

TEST_F(ScreenListTest, DamagedBinaryFormsFailTheArchiveWithoutCrashing)
{
    const std::string bytes = StoreBytes(*TwoKindScreenList());
    // The cuts fall inside the first four bytes, one byte into the expanded flag (4 + 1 + 14 = 19
    // bytes precede it), halfway, and just before the last byte.
    for (size_t cut : {size_t{3}, size_t{20}, bytes.size() / 2, bytes.size() - 1}) {
        CScreenListData list;
        EXPECT_FALSE(LoadBytes(list, bytes.substr(0, cut))) << cut;
    }
    // A screen tagged with a class nobody registered.
    std::string unknown = HexToBytes("01000000 01 41 00000000 0100 ffff 0100 0800") + "CNoSuchX";
    CScreenListData list;
    EXPECT_FALSE(LoadBytes(list, unknown));
    // The header promises one screen, but its class cannot be made, so no empty slot may remain in
    // the list.
    EXPECT_TRUE(list.m_aScreens.empty());
}

TEST_F(ScreenListTest, ExpandingReachesEveryScreen)
{
    auto list = TwoKindScreenList();
    list->m_aScreens[1]->m_strName = "%ProductName% done";
    CSessionVarList vars;
    vars.SetVar("%ProductName%", "Acme", 10);
    list->ExpandVariables(vars);
    // The helper set this script to "-- %ProductName%". Checking it along with the other screen's
    // name shows that expansion goes down into events as well as across screens.
    EXPECT_EQ(list->m_aScreens[0]->FindEvent("On Preload")->m_strScript, "-- Acme");
    EXPECT_EQ(list->m_aScreens[1]->m_strName, "Acme done");
}
