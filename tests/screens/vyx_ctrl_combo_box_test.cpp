/*
 * Checks the combo box control, whose items exist in two forms: stored strings such as "Red;;1",
 * and window entries with a text and a number that points into a table of values. Create splits
 * the stored strings into the window's list, and DestroyWindow joins them again, so much of the
 * testing is about this round trip. Other tests cover the default text, selection, sizing, styles
 * and language texts. Positions count from 1 on the control and from 0 in the window. Changes made
 * by the user are reported to the screen as escaped script text.
 */
#include "screens/vyx_ctrl_combo_box.h"

#include "fake_document.h"
#include "input_control_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class ComboBoxTest : public ::testing::Test {
protected:
    ComboBoxTest()
    {
        m_Combo.SetID(502);
        m_Combo.SetRect({15, 80, 105, 101}, {});
    }

    bool Create() { return m_Combo.Create(&m_Host, &m_Screen, {0, 0}, {0, 0}); }
    CFakeComboBoxWindow& Window() { return *m_Host.m_Combos.pLast; }
    // Collects the texts of the window's entries without their data numbers, which tests check on
    // their own.
    Texts WindowTexts()
    {
        Texts texts;
        for (const auto& item : Window().m_aItems)
            texts.push_back(item.text);
        return texts;
    }

    CFakeHost m_Host;
    CPreambleScreen m_Screen;
    CVYXCtrlComboBox m_Combo;
};

} // namespace

TEST(ComboBox, Construction)
{
    CVYXCtrlComboBox combo;
    EXPECT_EQ(combo.GetType(), kCtrlComboBox);
    EXPECT_FALSE(combo.m_bShowShortcutFolders);
    EXPECT_TRUE(combo.m_bPerUser);
    EXPECT_FALSE(combo.IsSorted());
    EXPECT_EQ(combo.m_nLines, 4);
    EXPECT_EQ(combo.m_nComboType, 1);
    EXPECT_TRUE(combo.GetItems().empty());
    // The table of values starts with ten empty entries, so the first real value gets index 10,
    // and 0 in a window entry can mean that it has no value.
    EXPECT_EQ(combo.GetValues(), Texts(10));
    EXPECT_EQ(combo.GetSelIndex(), 0);
    EXPECT_EQ(combo.GetText(false), "");
}

// Only the pair CR LF separates items; a lone LF stays inside one. Sorting compares unsigned
// bytes: Z (5A) comes before z (7A), and E9 comes last, where a signed comparison would put it
// first. Equal items are both kept.
TEST(ComboBox, SetItemsText)
{
    struct Case {
        const char* text;
        bool bSorted;
        Texts expected;
    };
    const Case cases[] = {
        {"", false, {}},
        {"one", false, {"one"}},
        {"b\r\na\r\n", false, {"b", "a", ""}}, // a trailing pair gives a final empty item
        {"b\r\na\r\n", true, {"", "a", "b"}},
        {"b\na\r\nc", false, {"b\na", "c"}}, // only CR LF separates
        {"z\r\n\xe9\r\nZ\r\nz", true, {"Z", "z", "z", "\xe9"}}, // bytes compared unsigned
    };
    for (const Case& c : cases) {
        CVYXCtrlComboBox combo;
        combo.SetSorted(c.bSorted);
        // Leaves something to replace, so the empty text in the first case has to clear the list.
        combo.SetItemsText("stale");
        combo.SetItemsText(c.text);
        EXPECT_EQ(combo.GetItems(), c.expected) << c.text;
    }
}

TEST(ComboBox, StringIDsAndLanguageText)
{
    CFakeDocument document;
    document.m_SessionVars.SetVar("%Fruit%", "Apple", 10);
    CPreambleScreen screen;
    screen.SetDocument(&document);
    CVYXCtrlComboBox combo;
    // ID 503 leads to the number 02 in both message names.
    combo.SetID(503);
    combo.AddStringIDs(&screen);
    EXPECT_EQ(screen.Message("IDS_CTRL_COMBOBOX_02_DEFAULT"), "");
    EXPECT_EQ(screen.Message("IDS_CTRL_COMBOBOX_02_ITEMS"), "");

    screen.SetMessage("IDS_CTRL_COMBOBOX_02_DEFAULT", "%Fruit%");
    screen.SetMessage("IDS_CTRL_COMBOBOX_02_ITEMS", "Pear\r\n%Fruit%;;1");
    combo.UpdateLanguageText(screen);
    EXPECT_EQ(combo.GetText(false), "Apple");
    // Variables are replaced inside the items, and the ";;1" part stays in the stored string; it
    // is split off when a window is filled.
    EXPECT_EQ(combo.GetItems(), (Texts{"Pear", "Apple;;1"}));

    combo.RemoveStringIDs(&screen);
    EXPECT_EQ(screen.Message("IDS_CTRL_COMBOBOX_02_DEFAULT"), "(missing)");
    EXPECT_EQ(screen.Message("IDS_CTRL_COMBOBOX_02_ITEMS"), "(missing)");
}

TEST_F(ComboBoxTest, CreateFillsTheListWithTextsAndValues)
{
    m_Combo.SetItemsText("Red;;1\r\nGreen\r\nBlue;;;;x");
    ASSERT_TRUE(Create());
    EXPECT_EQ(WindowTexts(), (Texts{"Red", "Green", "Blue"}));
    // The data number is an index into GetValues. Red's value lands at 10, the first place after
    // the ten empty entries; Green has none and gets 0; Blue's value lands at 11, which makes 12
    // entries.
    EXPECT_EQ(Window().m_aItems[0].data, 10u);
    EXPECT_EQ(Window().m_aItems[1].data, 0u);
    EXPECT_EQ(Window().m_aItems[2].data, 11u);
    ASSERT_EQ(m_Combo.GetValues().size(), 12u);
    EXPECT_EQ(m_Combo.GetValues()[10], "1");
    EXPECT_EQ(m_Combo.GetValues()[11], ";;x") << "split at the first separator";
    EXPECT_EQ(Window().m_nCurSel, 0) << "no default text: the first item";
    EXPECT_TRUE(Window().Called("RemoveTextLimit"));

    // Destroying the window rebuilds the strings from text and value. Blue has the value ";;x", so
    // joining with ";;" gives back "Blue;;;;x".
    m_Combo.DestroyWindow();
    EXPECT_EQ(m_Combo.GetItems(), (Texts{"Red;;1", "Green", "Blue;;;;x"}));
}

// The second Create comes without DestroyWindow in between. Red's value must still be found, and
// at index 10 again, not appended as 11.
TEST_F(ComboBoxTest, CreatingAgainKeepsTheValues)
{
    m_Combo.SetItemsText("Red;;1\r\nGreen");
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Create());
    EXPECT_EQ(Window().m_aItems[0].data, 10u);
    m_Combo.DestroyWindow();
    EXPECT_EQ(m_Combo.GetItems(), (Texts{"Red;;1", "Green"}));
}

TEST_F(ComboBoxTest, DefaultTextSelection)
{
    m_Combo.SetItemsText("Red\r\nGreen");
    m_Combo.SetText("Green");
    ASSERT_TRUE(Create());
    EXPECT_EQ(Window().m_nCurSel, 1);
    EXPECT_EQ(Window().m_aItems.size(), 2u);

    m_Combo.SetText("Blue"); // not an item: added as one and selected
    ASSERT_TRUE(Create());
    EXPECT_EQ(WindowTexts(), (Texts{"Red", "Green", "Blue"}));
    EXPECT_EQ(Window().m_nCurSel, 2);
    // The added default text is now an ordinary entry of the list, so it comes back as a third
    // stored item.
    m_Combo.DestroyWindow();
    EXPECT_EQ(m_Combo.GetItems(), (Texts{"Red", "Green", "Blue"}));
}

TEST_F(ComboBoxTest, DefaultTextThatCannotBeAddedSelectsNothing)
{
    m_Combo.SetText("Blue");
    m_Combo.SetItemsText("Red");
    m_Host.m_bCombosRefuseItems = true; // neither Red nor Blue arrives
    ASSERT_TRUE(Create());
    EXPECT_TRUE(Window().m_aItems.empty());
    // With nothing to select, the control asks for -1, which clears a combo box's selection.
    EXPECT_TRUE(Window().Called("SetCurSel -1"));
}

// SetSelIndex counts from 1: 3 selects window index 2, and 2 selects index 1. Values below 1 go to
// an existing window unchanged, but Create turns them into the first item.
TEST_F(ComboBoxTest, SelectedItemNumberWithoutDefaultText)
{
    m_Combo.SetItemsText("a\r\nb\r\nc");
    m_Combo.SetText("b");
    m_Combo.SetSelIndex(3);
    EXPECT_EQ(m_Combo.GetText(false), "") << "SetSelIndex empties the default text";
    ASSERT_TRUE(Create());
    EXPECT_EQ(Window().m_nCurSel, 2);
    m_Combo.SetSelIndex(2);
    EXPECT_EQ(Window().m_aCalls.back(), "SetCurSel 1");
    m_Combo.SetSelIndex(-5);
    EXPECT_EQ(Window().m_aCalls.back(), "SetCurSel -5") << "n itself when below 1";
    ASSERT_TRUE(Create());
    EXPECT_EQ(Window().m_nCurSel, 0) << "a number below 1 selects the first item";
}

TEST_F(ComboBoxTest, WindowStylesAndColours)
{
    ASSERT_TRUE(Create());
    EXPECT_EQ(Window().m_Spec.dwStyle, WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN);
    EXPECT_EQ(Window().m_Spec.rect, (CRect{15, 80, 105, 101}));
    EXPECT_FALSE(Window().m_Spec.colors.has_value());

    m_Combo.SetSorted(true);
    // Type 0 gives a fixed drop-down list, while the default of 1 gives a list with an editable
    // field. The style is worked out in Create, hence the second call.
    m_Combo.m_nComboType = 0;
    m_Screen.m_Style.m_bCustomColors = true;
    m_Screen.m_Style.m_aColors[kStyleControlBg] = 0x123456;
    m_Screen.m_Style.m_aColors[kStyleControlText] = 0x654321;
    ASSERT_TRUE(Create());
    EXPECT_EQ(Window().m_Spec.dwStyle,
              WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_SORT | CBS_DROPDOWNLIST);
    ASSERT_TRUE(Window().m_Spec.colors.has_value());
    EXPECT_EQ(Window().m_Spec.colors->crBackground, 0x123456u);
    EXPECT_EQ(Window().m_Spec.colors->crText, 0x654321u);
}

TEST_F(ComboBoxTest, DropDownHeight)
{
    ASSERT_TRUE(Create());
    // Selection field 18, four items of 13, four edges of 2.
    EXPECT_EQ(Window().m_Size, (CSize{90, 18 + 4 * 13 + 4 * 2}));
    // So many lines times 13 would overflow 32 bits; the height has to stop at the largest value
    // instead of wrapping. A negative count must end at 0 and not at a negative height.
    m_Combo.SizeDropDown(0x7fffffff);
    EXPECT_EQ(Window().m_Size.cy, 0x7fffffff) << "kept within a window's reach";
    m_Combo.SizeDropDown(-100);
    EXPECT_EQ(Window().m_Size.cy, 0);
}

TEST_F(ComboBoxTest, LiveListOperations)
{
    m_Combo.SetItemsText("a\r\nb");
    ASSERT_TRUE(Create());
    // Results count from 1. The list holds two entries, so the added one is number 3. Inserting at
    // 1 puts the text in front, and -1 appends it to the four entries then present, as number 5.
    EXPECT_EQ(m_Combo.AddItem("c"), 3);
    EXPECT_EQ(m_Combo.InsertItem(1, "first"), 1);
    EXPECT_EQ(m_Combo.InsertItem(-1, "last"), 5);
    EXPECT_EQ(WindowTexts(), (Texts{"first", "a", "b", "c", "last"}));

    // Gives the selected entry and the edit field different texts. GetText(true) prefers the
    // selected entry and falls back to the field when nothing is selected; GetText(false) reads
    // the field.
    Window().SetCurSel(2);
    Window().SetWindowText("typed");
    EXPECT_EQ(m_Combo.GetSelIndex(), 3);
    EXPECT_EQ(m_Combo.GetText(true), "b");
    EXPECT_EQ(m_Combo.GetText(false), "typed");
    Window().SetCurSel(-1);
    EXPECT_EQ(m_Combo.GetText(true), "typed");

    // Turning sorting off sends nothing to the window; turning it on adds the style.
    m_Combo.SetSorted(false);
    EXPECT_FALSE(Window().Called("AddSortStyle"));
    m_Combo.SetSorted(true);
    EXPECT_TRUE(Window().Called("AddSortStyle"));

    m_Combo.SetText("shown");
    EXPECT_EQ(Window().m_strText, "shown");
    m_Combo.ResetContent();
    EXPECT_EQ(Window().GetCount(), 0);
    // DestroyWindow reads the items back from the window's list, so a list emptied before it
    // leaves no stored items.
    m_Combo.DestroyWindow();
    EXPECT_TRUE(m_Combo.GetItems().empty());
}

// Window index 0 is reported as 1, while -1 stays -1 and its text is dropped. In the edit text a
// quote and a backslash each get a backslash in front, and a line feed becomes \010, so the
// script's string literal stays on one line.
TEST_F(ComboBoxTest, ReportsReachTheScreensScriptEscaped)
{
    ASSERT_TRUE(Create());
    m_Combo.ReportSelectionChange(0, "Red");
    m_Combo.ReportSelectionChange(-1, "ignored");
    m_Combo.ReportEditChange("say \"hi\"\\\n");
    EXPECT_EQ(m_Screen.m_aPreambles,
              (Texts{"local e_CtrlID=502; local e_MsgID=130;"
                     "local e_Details={CurSel = 1;Text = \"Red\";};",
                     "local e_CtrlID=502; local e_MsgID=130;"
                     "local e_Details={CurSel = -1;Text = \"\";};",
                     "local e_CtrlID=502; local e_MsgID=115;"
                     "local e_Details={Text = \"say \\\"hi\\\"\\\\\\010\";};"}));
}
