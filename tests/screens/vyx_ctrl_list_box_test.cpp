/*
 * Checks the list box control, which works on its window when there is one and on its stored items
 * otherwise. Create fills the window from the items, and DestroyWindow reads texts, selection,
 * checks and values back, so both sides and the trip between them are tested. Each window string
 * carries a number that points into the control's table of values. Positions in the control's list
 * operations count from 1. The last test loads a screen from XML to show that type codes lead to
 * the right control classes.
 */
#include "screens/vyx_ctrl_list_box.h"

#include "fake_document.h"
#include "list_box_item_texts.h"
#include "list_progress_radio_fakes.h"

#include "foundation/xml_document.h"
#include "screens/control_factory.h"
#include "screens/ctrl_event_message.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A screen that keeps the control messages it is handed.
class CRecordingScreen : public CVYXScreenBase {
public:
    // Turns a message into one line, the two IDs followed by name=value pairs in their given
    // order, so a test can compare a whole event as a string. It keeps no pointer to the message.
    void OnCtrlMessage(CCtrlEventMessage* message) override
    {
        std::string line =
            std::to_string(message->m_nCtrlID) + " " + std::to_string(message->m_nMsgID);
        for (const auto& property : message->m_Properties)
            line += " " + property->m_strName + "=" + property->m_strValue;
        m_aMessages.push_back(line);
    }
    std::vector<std::string> m_aMessages;
};

// Multiple selection is switched on for the whole fixture; a test of single selection turns it off
// first. The list is declared last, so it is destroyed before the screen and host it was created
// on.
class ListBoxTest : public ::testing::Test {
protected:
    ListBoxTest()
    {
        m_Screen.SetDocument(&m_Document);
        m_List.SetID(1401);
        m_List.m_bMultiSelect = true;
    }

    // Creates the window of the list box on the screen.
    CFakeListBoxWindow& Show()
    {
        // EXPECT is used because the ASSERT macros need a function that returns void, and this one
        // returns a reference.
        EXPECT_TRUE(m_List.Create(&m_Host, &m_Screen, {10, 20}, {1, 2}));
        return *m_Host.m_pListWindow;
    }

    CFakeDocument m_Document;
    CFakeCtrlHost m_Host;
    CRecordingScreen m_Screen;
    CVYXCtrlListBox m_List;
};

} // namespace

TEST(ListBoxForms, DefaultsAfterConstruction)
{
    CVYXCtrlListBox list;
    EXPECT_EQ(list.GetType(), kCtrlListBox);
    EXPECT_FALSE(list.IsSorted());
    EXPECT_FALSE(list.m_bMultiSelect);
    EXPECT_EQ(list.m_nListType, 0);
    EXPECT_TRUE(list.GetItems().empty());
    // Ten empty entries come first, so the first real value is stored at index 10 and 0 can stand
    // for no value.
    EXPECT_EQ(list.GetValues(), std::vector<std::string>(10));
    EXPECT_EQ(list.GetWindow(), nullptr);
}

// Only CR LF separates items, so "a\nb\rc" stays whole, and a trailing pair adds an empty item.
// Sorting goes by unsigned byte value: B (42) before a (61), and E9 last.
TEST(ListBoxItems, SetItemsTextSplitsAtLineEnds)
{
    struct Case {
        const char* text;
        bool bSorted;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"One\r\nTwo", false, {"One", "Two"}},
        {"One\r\nTwo\r\n", false, {"One", "Two", ""}},
        {"", false, {}},
        {"a\nb\rc", false, {"a\nb\rc"}},
        {"b\r\na\r\n", true, {"", "a", "b"}},
        {"b\r\nB\r\n\xe9\r\na", true, {"B", "a", "b", "\xe9"}},
    };
    for (const Case& c : cases) {
        CVYXCtrlListBox list;
        list.m_bSorted = c.bSorted;
        list.SetItemsText(c.text);
        EXPECT_EQ(ItemTexts(list), c.items) << c.text;
    }
}

// Selection and check belong to a place in the list, not to a text. The first place is selected
// and the third checked while they hold Red and Green; after sorting they hold Blue and Red, which
// take over those states.
TEST(ListBoxItems, StatesStayWithPositionsWhenSorted)
{
    CVYXCtrlListBox list;
    list.SetItemsText("Red\r\nBlue\r\nGreen");
    list.SetItem(1, [] {
        CListBoxItem red("Red");
        red.m_bSelected = true;
        return red;
    }(), false);
    list.SetItem(3, [] {
        CListBoxItem green("Green");
        green.m_nChecked = 2;
        return green;
    }(), false);
    list.SetSorted(true);
    // The same text is set again with sorting on. The items are built anew, and the old states are
    // laid over them by position.
    list.SetItemsText("Red\r\nBlue\r\nGreen");
    ASSERT_EQ(ItemTexts(list), (std::vector<std::string>{"Blue", "Green", "Red"}));
    EXPECT_TRUE(list.GetItems()[0]->m_bSelected);
    EXPECT_FALSE(list.GetItems()[2]->m_bSelected);
    EXPECT_EQ(list.GetItems()[2]->m_nChecked, 1); // any check state comes back as 1
    EXPECT_EQ(list.GetItems()[1]->m_nChecked, 0);
}

TEST(ListBoxItems, OperationsWithoutWindow)
{
    CVYXCtrlListBox list;
    // Position -1 appends and 1 inserts in front; the result is the new position, counted from 1.
    // With two items, 3 is refused as well as 0, so -1 is the way to add at the end.
    EXPECT_EQ(list.InsertItem(-1, "Apple"), 1);
    EXPECT_EQ(list.InsertItem(1, "Banana"), 1);
    EXPECT_EQ(list.InsertItem(3, "Cherry"), -1);
    EXPECT_EQ(list.InsertItem(0, "Cherry"), -1);
    EXPECT_EQ(ItemTexts(list), (std::vector<std::string>{"Banana", "Apple"}));
    EXPECT_EQ(list.GetCount(), 2);

    // The search starts after the given position, with -1 for the whole list, and ignores case.
    // From 1 it looks at item 2 and finds Apple; from 2 nothing is left; 3 is out of range.
    EXPECT_EQ(list.FindItem(-1, "a*"), 2);
    EXPECT_EQ(list.FindItem(-1, "*AN*"), 1);
    EXPECT_EQ(list.FindItem(1, "A*"), 2);
    EXPECT_EQ(list.FindItem(2, "*"), -1);
    EXPECT_EQ(list.FindItem(3, "*"), -1);

    // -1 means the last item. A position past the end gives an empty item and not a null pointer,
    // so the result can be used directly.
    EXPECT_EQ(list.GetItem(-1)->m_strText, "Apple");
    EXPECT_EQ(list.GetItem(5)->m_strText, "");
    CListBoxItem item("Cherry");
    item.m_bSelected = true;
    item.m_strData = "c";
    list.SetItem(2, item, false);
    // Position 9 does not exist and must be ignored; if the selected item were added, the count
    // below would be 2.
    list.SetItem(9, item, false);
    std::unique_ptr<CListBoxItem> copy = list.GetItem(2);
    EXPECT_EQ(copy->m_strText, "Cherry");
    EXPECT_EQ(copy->m_strData, "c");
    EXPECT_EQ(list.GetSelectedCount(), 1);

    // The result is the number of items left: 1 after the first deletion and 0 after the second. A
    // position that does not exist gives -1.
    EXPECT_EQ(list.DeleteItem(5), -1);
    EXPECT_EQ(list.DeleteItem(1), 1);
    EXPECT_EQ(list.DeleteItem(-1), 0);
    EXPECT_EQ(list.GetCount(), 0);
    list.InsertItem(-1, "kept");
    list.ClearItems(); // only a window is emptied
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(ListBoxTest, CreateDescribesTheWindowAndFillsIt)
{
    m_Screen.m_Style.m_bCustomColors = true;
    m_Screen.m_Style.m_aColors[kStyleControlBg] = 0x112233;
    m_Screen.m_Style.m_aColors[kStyleControlText] = 0x445566;
    m_List.m_nListType = 1;
    m_List.SetEnabled(false);
    m_List.SetRect({5, 6, 105, 206}, {0, 0});
    // The text comes first, since SetItem needs an existing position; it then gives the second
    // item its states and its value.
    m_List.SetItemsText("One\r\nTwo\r\nThree");
    CListBoxItem two("Two");
    two.m_bSelected = true;
    two.m_nChecked = 1;
    two.m_strData = "2";
    m_List.SetItem(2, two, false);

    CFakeListBoxWindow& window = Show();
    const CListBoxWindowSpec& desc = m_Host.m_ListSpec;
    // Origin {10, 20} and offset {1, 2} add 11 across and 22 down: 5 becomes 16, 6 becomes 28, 105
    // becomes 116 and 206 becomes 228.
    EXPECT_EQ(desc.rect, (CRect{16, 28, 116, 228}));
    EXPECT_EQ(desc.nID, 1401);
    EXPECT_TRUE(desc.bCheckList);
    EXPECT_FALSE(desc.bEnabled);
    EXPECT_TRUE(desc.bMultiSelect);
    EXPECT_TRUE(desc.bCustomColors);
    EXPECT_EQ(desc.nBackgroundColor, 0x112233u);
    EXPECT_EQ(desc.nTextColor, 0x445566u);
    EXPECT_EQ(desc.font.m_strFaceName, "MS Shell Dlg");

    EXPECT_EQ(window.Texts(), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_TRUE(window.m_aStrings[1].bSelected);
    EXPECT_EQ(window.m_aStrings[1].nCheck, 1);
    // The number is an index into GetValues, where "2" sits just after the ten empty entries. The
    // first string has no value and carries 0.
    EXPECT_EQ(window.m_aStrings[1].nData, 10u);
    EXPECT_EQ(window.m_aStrings[0].nData, 0u);
    EXPECT_EQ(m_List.GetValues()[10], "2");
    // The extent is updated once for the whole fill, not once for each of the three strings.
    EXPECT_EQ(window.m_nExtentUpdates, 1);
    EXPECT_TRUE(m_List.HasWindow());
}

TEST_F(ListBoxTest, CustomFontsGiveTheStyleControlFont)
{
    m_Screen.m_Style.m_bCustomFonts = true;
    m_Screen.m_Style.m_aFonts[kStyleControlFont].m_strFaceName = "Verdana";
    Show();
    EXPECT_EQ(m_Host.m_ListSpec.font.m_strFaceName, "Verdana");
}

// GetWindow compares the kind of window with the current list type. After the type changes, the
// plain list no longer counts, so InsertItem falls back to the stored items, which are empty, and
// returns 1.
TEST_F(ListBoxTest, WindowOfAnotherListTypeIsNotTheWindow)
{
    Show();
    EXPECT_NE(m_List.GetWindow(), nullptr);
    m_List.m_nListType = 1;
    EXPECT_EQ(m_List.GetWindow(), nullptr);
    EXPECT_EQ(m_List.InsertItem(-1, "stored"), 1); // acts on the items
}

TEST_F(ListBoxTest, SelectionAndChecksSurviveTheWindow)
{
    m_List.m_nListType = 1;
    m_List.SetItemsText("One\r\nTwo");
    CListBoxItem one("One");
    one.m_strData = "first";
    m_List.SetItem(1, one, false);
    CFakeListBoxWindow& window = Show();
    // Changes the fake directly, as a user's selection and check would, so DestroyWindow has to
    // read them back.
    window.m_aStrings[1].bSelected = true;
    window.m_aStrings[1].nCheck = 2;
    // The number 99 lies far beyond the table, which holds 11 entries here. Reading the string
    // back must give an empty value instead of reaching outside the table.
    window.m_aStrings.push_back({"Added", false, 0, 99});
    m_List.DestroyWindow();
    EXPECT_EQ(m_List.GetWindow(), nullptr);

    ASSERT_EQ(ItemTexts(m_List), (std::vector<std::string>{"One", "Two", "Added"}));
    EXPECT_EQ(m_List.GetItems()[0]->m_strData, "first");
    EXPECT_TRUE(m_List.GetItems()[1]->m_bSelected);
    // The check state 2 is kept when read from a window, unlike after SetItemsText, which reduces
    // it to 1.
    EXPECT_EQ(m_List.GetItems()[1]->m_nChecked, 2);
    EXPECT_EQ(m_List.GetItems()[2]->m_strData, ""); // data outside the values gives no value
}

// Show runs twice without DestroyWindow. The value must stay with its item and be stored at index
// 10 again, so the table ends with 11 entries and not 12.
TEST_F(ListBoxTest, CreatingAgainKeepsTheItemValues)
{
    m_List.SetItemsText("One");
    CListBoxItem one("One");
    one.m_strData = "first";
    m_List.SetItem(1, one, false);
    Show();
    CFakeListBoxWindow& window = Show();
    EXPECT_EQ(window.m_aStrings[0].nData, 10u);
    EXPECT_EQ(m_List.GetValues(), (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "",
                                                            "first"}));
}

// The index of an event counts from 0 and is reported unchanged, so 1 means the second string.
// Checked can be true only for list type 1; the last row has a checked string in a plain list and
// still reports false. Quotes stay as they are, since this is a message and not script text.
TEST_F(ListBoxTest, ItemEventReportsTheItem)
{
    struct Case {
        int32_t nListType;
        int32_t nCheck;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, "1401 110 Index=1 Text=Say \"hi\" Selected=true Checked=true"},
        {1, 0, "1401 110 Index=1 Text=Say \"hi\" Selected=true Checked=false"},
        {0, 1, "1401 110 Index=1 Text=Say \"hi\" Selected=true Checked=false"},
    };
    for (const Case& c : cases) {
        m_Screen.m_aMessages.clear();
        m_List.m_nListType = c.nListType;
        m_List.SetItemsText("One\r\nSay \"hi\"");
        CFakeListBoxWindow& window = Show();
        window.m_aStrings[1].bSelected = true;
        // Set in every round, because the item keeps its earlier state by position: without this
        // the second round would still see the check of the first.
        window.m_aStrings[1].nCheck = c.nCheck;
        m_List.OnItemEvent(1, kCtrlMsgClicked);
        EXPECT_EQ(m_Screen.m_aMessages, std::vector<std::string>{c.expected});
        m_List.DestroyWindow();
    }
    m_Screen.m_aMessages.clear();
    // The window has been destroyed by now, so the same event must produce no message.
    m_List.OnItemEvent(1, kCtrlMsgClicked);
    EXPECT_TRUE(m_Screen.m_aMessages.empty());
}

TEST_F(ListBoxTest, SelectedCountWithAndWithoutWindow)
{
    m_List.SetItemsText("a\r\nb\r\nc");
    for (int position : {1, 3}) {
        // GetItem hands out a copy, so the change has no effect until SetItem stores it.
        CListBoxItem item = *m_List.GetItem(position);
        item.m_bSelected = true;
        m_List.SetItem(position, item, false);
    }
    EXPECT_EQ(m_List.GetSelectedCount(), 2);
    Show();
    EXPECT_EQ(m_List.GetSelectedCount(), 2);
    // GetSelected appends to the vector without clearing it, so the 7 stays in front of the
    // positions 1 and 3.
    std::vector<uint32_t> positions{7};
    m_List.GetSelected(positions);
    EXPECT_EQ(positions, (std::vector<uint32_t>{7, 1, 3}));
}

TEST_F(ListBoxTest, SingleSelectionSelectsOnlyOneString)
{
    m_List.m_bMultiSelect = false;
    m_List.SetItemsText("a\r\nb\r\nc");
    CFakeListBoxWindow& window = Show();
    CListBoxItem b("B");
    b.m_bSelected = true;
    m_List.SetItem(2, b, true);
    EXPECT_EQ(window.Texts(), (std::vector<std::string>{"a", "B", "c"}));
    EXPECT_TRUE(window.m_aStrings[1].bSelected);
    // The item has empty data, yet replacing a window string through SetItem gives it an entry in
    // the table, hence 10 and not 0.
    EXPECT_EQ(window.m_aStrings[1].nData, 10u);
    b.m_bSelected = false;
    // Writing an unselected item to the last position leaves the selection of the second string
    // alone, so one string stays selected.
    m_List.SetItem(-1, b, false);
    EXPECT_EQ(window.Texts(), (std::vector<std::string>{"a", "B", "B"}));
    EXPECT_EQ(m_List.GetSelectedCount(), 1);
}

// Repeats the operations with a window present. They must give the same results as without one,
// but change the window's strings while the stored items stay empty.
TEST_F(ListBoxTest, OperationsOnTheWindow)
{
    CFakeListBoxWindow& window = Show();
    EXPECT_EQ(m_List.InsertItem(-1, "Apple"), 1);
    EXPECT_EQ(m_List.InsertItem(1, "Banana"), 1);
    EXPECT_EQ(m_List.InsertItem(5, "Cherry"), -1);
    EXPECT_EQ(window.Texts(), (std::vector<std::string>{"Banana", "Apple"}));
    EXPECT_TRUE(m_List.GetItems().empty()); // the items follow only when the window goes
    EXPECT_EQ(m_List.FindItem(-1, "ap*"), 2);
    EXPECT_EQ(m_List.GetItem(-1)->m_strText, "Apple");
    EXPECT_EQ(m_List.DeleteItem(1), 1);
    EXPECT_EQ(m_List.DeleteItem(-1), 0);
    EXPECT_EQ(m_List.GetCount(), 0);

    m_List.SetItemsText("x");
    m_List.FillWindow(false);
    // With a window, both the strings and the stored items are emptied; without one the items are
    // kept.
    m_List.ClearItems();
    EXPECT_TRUE(window.m_aStrings.empty());
    EXPECT_TRUE(m_List.GetItems().empty());

    m_List.SetSorted(true);
    EXPECT_TRUE(window.m_Spec.bSorted);
    // Switching redraw off must not repaint; switching it on again repaints once to show what
    // changed meanwhile.
    m_List.SetRedraw(false);
    EXPECT_FALSE(window.m_Spec.bRedraw);
    EXPECT_EQ(window.m_nRedraws, 0);
    m_List.SetRedraw(true);
    EXPECT_EQ(window.m_nRedraws, 1);
}

TEST_F(ListBoxTest, LanguageTextRefillsTheWindow)
{
    m_Document.m_SessionVars.SetVar("%Fruit%", "Pear", 10);
    auto table = std::make_unique<CVYXLanguageFile>();
    table->m_Language.m_nPrimary = 9;
    table->m_Language.m_bDefault = 1;
    // ID 1401 reads the message numbered 02. The variable in it is replaced from the document's
    // session variables before the text is split.
    table->m_aMessages.emplace_back("IDS_CTRL_LISTBOX_02", "Apple\r\n%Fruit%");
    m_Screen.GetLanguageFiles().push_back(std::move(table));
    ASSERT_NE(m_Screen.GetLanguageSelector().SelectLanguage(9, {}), nullptr);

    CFakeListBoxWindow& window = Show();
    // A string that is not among the items, so the refill has to empty the window first and not
    // merely append.
    window.m_aStrings.push_back({"old"});
    m_List.UpdateLanguageText(m_Screen);
    EXPECT_EQ(ItemTexts(m_List), (std::vector<std::string>{"Apple", "Pear"}));
    EXPECT_EQ(window.Texts(), (std::vector<std::string>{"Apple", "Pear"}));
}

TEST(ListBoxForms, ScreenReadsTheKindsByTypeCode)
{
    // Registration comes before loading, because the screen looks up the class for each Type code
    // while it reads the controls.
    ASSERT_TRUE(CVYXCtrlListBox::RegisterKind());
    ASSERT_TRUE(CVYXCtrlProgressBar::RegisterKind());
    ASSERT_TRUE(CVYXCtrlRadioButton::RegisterKind());
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(
        "<Root><Screen><Type>170</Type><Name>S</Name><Controls>"
        "<Control><Type>11</Type><ID>1400</ID><ListType>1</ListType></Control>"
        "<Control><Type>7</Type><ID>900</ID><Max>50</Max></Control>"
        "<Control><Type>5</Type><ID>604</ID><EndID>606</EndID></Control>"
        "</Controls></Screen></Root>"));
    // Moves the document to the root element, from where LoadXML goes on to find the screen.
    doc.FindElement("Root");
    CVYXScreenBase screen;
    ASSERT_TRUE(screen.LoadXML(doc, false));
    ASSERT_EQ(screen.GetControls().size(), 3u);
    // The cast gives null for a control of another class, so the assertion below stops the test
    // before a wrong pointer is used.
    auto* list = dynamic_cast<CVYXCtrlListBox*>(screen.GetControls()[0].get());
    auto* bar = dynamic_cast<CVYXCtrlProgressBar*>(screen.GetControls()[1].get());
    auto* radio = dynamic_cast<CVYXCtrlRadioButton*>(screen.GetControls()[2].get());
    ASSERT_TRUE(list && bar && radio);
    EXPECT_EQ(list->m_nListType, 1);
    EXPECT_EQ(bar->m_nMax, 50);
    EXPECT_EQ(radio->m_nEndID, 606);
}
