/*
 * Checks the combo box screen, whose four elements each own a row made of a label and a combo box.
 * The fixture holds a screen with default texts, and Combo and ComboLabel lead from an element
 * number to the two controls of its row. Tests put elements in use in a chosen order, since that
 * order decides slots, stored forms and positions on the screen. Texts travel from the language
 * table, and in places from session variables, into the controls, where the tests read them after
 * a layout or a removal. The layout cases then follow how the top text, the rows and the bottom
 * text compete for the height of the host.
 */
#include "screens/vyx_screen_combo_boxes.h"

#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_static_text.h"

#include "element_screen_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Element 0 is control 502 and element 3 is 505. The cast proves the kind of the control as well
// as its presence.
CVYXCtrlComboBox& Combo(CVYXScreenBase& screen, int32_t element)
{
    auto* combo = dynamic_cast<CVYXCtrlComboBox*>(screen.FindControlByID(502 + element));
    EXPECT_NE(combo, nullptr);
    return *combo;
}

// Labels have their own range of IDs, 211 to 214, so a row is found through two lookups with the
// same element number.
CVYXCtrlStaticText& ComboLabel(CVYXScreenBase& screen, int32_t element)
{
    auto* label = dynamic_cast<CVYXCtrlStaticText*>(screen.FindControlByID(211 + element));
    EXPECT_NE(label, nullptr);
    return *label;
}

// Gives each test a fresh screen with a document and a default language table. Tests that expect
// bare string IDs build a screen without the table.
class ComboBoxesScreenTest : public CElementScreenTest {
protected:
    ComboBoxesScreenTest()
    {
        m_Screen.SetDocument(&m_Document);
        AddDefaultTable(m_Screen);
    }

    // Puts the elements in use with their rows shown, as the designer does.
    static void UseElements(CVYXScreenComboBoxes& screen, std::vector<int32_t> elements)
    {
        // The order of the vector becomes the order of the slots. Both controls of a row start
        // hidden, so both must be shown; a row whose label is hidden is treated as not visible by
        // the layout.
        for (int32_t element : elements) {
            ASSERT_TRUE(screen.AddComboBox(element));
            ComboLabel(screen, element).SetVisible(true);
            Combo(screen, element).SetVisible(true);
        }
    }

    CVYXScreenComboBoxes m_Screen;
};

} // namespace

TEST_F(ComboBoxesScreenTest, ResetMakesTheFixedControlsWithRowsHidden)
{
    // No default table is added here, so labels, default texts and items are expected to read as
    // their string IDs.
    CVYXScreenComboBoxes screen;
    screen.SetDocument(&m_Document);
    EXPECT_EQ(screen.m_nType, 140);
    EXPECT_EQ(screen.GetScreenTypeName(), "Combo Boxes");
    EXPECT_EQ(screen.GetElements().GetCount(), 0);
    EXPECT_EQ(screen.GetElements().GetSlotCount(), 4);

    const CControlList& list = screen.GetControls();
    // Four controls come first, then ten of this kind: the top text at index 4, four pairs at 5 to
    // 12 and the bottom text at 13.
    ASSERT_EQ(list.size(), 4u + 10u);
    EXPECT_EQ(list[4]->GetID(), 203);
    EXPECT_EQ(list[4]->GetTabOrder(), 0);
    EXPECT_EQ(list.back()->GetID(), 204);
    EXPECT_EQ(list.back()->GetTabOrder(), 9);
    for (int32_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        // Label and combo box alternate, so a row takes two places. Row 3 has its label at index
        // 11 with tab order 7 and its combo box at 12 with tab order 8.
        const size_t at = 5 + 2 * static_cast<size_t>(n);
        auto* label = dynamic_cast<CVYXCtrlStaticText*>(list[at].get());
        auto* combo = dynamic_cast<CVYXCtrlComboBox*>(list[at + 1].get());
        ASSERT_NE(label, nullptr);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(label->GetID(), 211 + n);
        EXPECT_EQ(label->GetTabOrder(), 1 + 2 * n);
        EXPECT_FALSE(label->IsVisible());
        EXPECT_FALSE(label->IsEnabled());
        EXPECT_FALSE(label->m_bIsHeading);
        EXPECT_EQ(label->GetText(),
                  CElementScreenParts::FormatID("IDS_CTRL_STATICTEXT_LABEL_%.2d", n + 1));
        EXPECT_EQ(combo->GetID(), 502 + n);
        EXPECT_EQ(combo->GetTabOrder(), 2 + 2 * n);
        EXPECT_FALSE(combo->IsVisible());
        EXPECT_FALSE(combo->IsEnabled());
        EXPECT_FALSE(combo->m_bShowShortcutFolders);
        EXPECT_FALSE(combo->m_bPerUser);
        // The doubled percent signs in the format stand for single ones, so element 0 gets the
        // variable "%Combo01%".
        EXPECT_EQ(combo->m_strVariable, CElementScreenParts::FormatID("%%Combo%.2d%%", n + 1));
        EXPECT_EQ(combo->GetText(false),
                  CElementScreenParts::FormatID("IDS_CTRL_COMBOBOX_%.2d_DEFAULT", n + 1));
        // Without a table the unresolved ID itself becomes the one item of the list.
        EXPECT_EQ(combo->GetItems(), std::vector<std::string>{CElementScreenParts::FormatID(
                                         "IDS_CTRL_COMBOBOX_%.2d_ITEMS", n + 1)});
        const CComboBoxIDs* ids = screen.GetEntry(n);
        ASSERT_NE(ids, nullptr);
        EXPECT_EQ(ids->strLabel, label->GetText());
    }
    // Entries exist for 0 to 3; the number after the last one gives null.
    EXPECT_EQ(screen.GetEntry(4), nullptr);
}

TEST_F(ComboBoxesScreenTest, DefaultLabelsHaveAColonAndAddedOnesNone)
{
    CMessageList messages;
    m_Screen.AddDefaultTexts(messages);
    // Seven messages come first, then the two instruction texts and three for each of the four
    // elements: label, default and items.
    ASSERT_EQ(messages.size(), 7u + 2u + 12u);
    const std::pair<const char*, const char*> expected[] = {
        {"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", ""},
        {"IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", ""},
        {"IDS_CTRL_STATICTEXT_LABEL_01", "Combo 01:"},
        {"IDS_CTRL_COMBOBOX_01_DEFAULT", ""},
        {"IDS_CTRL_COMBOBOX_01_ITEMS", ""},
        {"IDS_CTRL_STATICTEXT_LABEL_02", "Combo 02:"},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        // The offset of 7 skips the messages that come before those of this kind.
        EXPECT_EQ(messages[7 + i].m_strID, expected[i].first);
        EXPECT_EQ(messages[7 + i].m_strText, expected[i].second);
    }

    // Element 1 owns the IDs with 02, so these stay when the others are pruned.
    ASSERT_TRUE(m_Screen.AddComboBox(1));
    m_Screen.PruneStringIDs();
    const CLanguageSelector& texts = m_Screen.GetLanguageSelector();
    // A pruned text comes back as its own ID, which tells it apart from an existing text that is
    // empty.
    for (const char* id : {"IDS_CTRL_STATICTEXT_LABEL_01", "IDS_CTRL_COMBOBOX_01_DEFAULT",
                           "IDS_CTRL_COMBOBOX_04_ITEMS"})
        EXPECT_EQ(texts.GetText(id), id);
    EXPECT_EQ(texts.GetText("IDS_CTRL_STATICTEXT_LABEL_02"), "Combo 02:");
    m_Screen.AddStringIDs();
    // A label that is put back reads "Combo 01" without the colon, while the label of element 1,
    // which was never pruned, keeps its colon. Pruning and adding back is therefore not neutral
    // for the default labels.
    EXPECT_EQ(texts.GetText("IDS_CTRL_STATICTEXT_LABEL_01"), "Combo 01");
    EXPECT_EQ(texts.GetText("IDS_CTRL_COMBOBOX_04_ITEMS"), "");
    EXPECT_EQ(texts.GetText("IDS_CTRL_STATICTEXT_LABEL_02"), "Combo 02:");
}

TEST_F(ComboBoxesScreenTest, TheListKeepsFourElementsAndRemovalRestoresTheRow)
{
    UseElements(m_Screen, {0, 1, 2, 3});
    // With four elements in use there is no free slot, and element 0 is in the list already.
    EXPECT_FALSE(m_Screen.AddComboBox(0));
    SetText(m_Screen, "IDS_CTRL_COMBOBOX_02_ITEMS", "Red\r\nBlue");
    SetText(m_Screen, "IDS_CTRL_COMBOBOX_02_DEFAULT", "Blue");
    // Changes two states of the label, so that the checks below can show that the removal resets
    // them.
    ComboLabel(m_Screen, 1).m_bIsHeading = true;
    ComboLabel(m_Screen, 1).SetEnabled(false);

    m_Screen.RemoveComboBox(1);
    // The later elements close up: slots 1 and 2 now hold 2 and 3, and slot 3 is empty.
    EXPECT_EQ(m_Screen.GetElements().InUse(), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(m_Screen.GetElements().GetSlot(3), kEmpty);
    EXPECT_FALSE(m_Screen.IsElementInUse(1));
    EXPECT_EQ(ComboLabel(m_Screen, 1).GetText(), "Combo 02:");
    EXPECT_FALSE(ComboLabel(m_Screen, 1).m_bIsHeading);
    EXPECT_TRUE(ComboLabel(m_Screen, 1).IsEnabled());
    // The removal restores the states of the row but keeps its texts: the combo box has the
    // default and the items from the language table, split at the line break.
    EXPECT_EQ(Combo(m_Screen, 1).GetText(false), "Blue");
    EXPECT_EQ(Combo(m_Screen, 1).GetItems(), (std::vector<std::string>{"Red", "Blue"}));
    EXPECT_TRUE(Combo(m_Screen, 1).IsEnabled());

    // Element 1 is no longer in the list, so removing it again must not lower the count a second
    // time.
    m_Screen.RemoveComboBox(1);
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 3);
    // As with a single removal the slots end up empty, but here the count stays at 3.
    m_Screen.ClearComboBoxes();
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 3);
    EXPECT_EQ(m_Screen.GetElements().GetSlot(0), kEmpty);
}

TEST_F(ComboBoxesScreenTest, KindForms)
{
    // Adds 3 before 1, so the output shows that slots are stored in the order of adding and are
    // not sorted.
    ASSERT_TRUE(m_Screen.AddComboBox(3));
    ASSERT_TRUE(m_Screen.AddComboBox(1));
    EXPECT_EQ(BytesToHex(KindBytes(m_Screen)), "01000000"   // version
                                               "02000000"   // NumComboBoxes
                                               "03000000"   // slot 0
                                               "01000000"); // slot 1
    // The tag number is the slot and the content is the element. Nothing follows the slots, as
    // this kind stores no further values.
    EXPECT_EQ(KindXml(m_Screen), "<Screen>\r\n<NumComboBoxes>2</NumComboBoxes>\r\n"
                                 "<ComboBox0>3</ComboBox0>\r\n<ComboBox1>1</ComboBox1>\r\n"
                                 "</Screen>\r\n");
}

TEST_F(ComboBoxesScreenTest, BothFormsReadBackByteForByte)
{
    // A descending order with a gap: a reader that sorted the elements or numbered them afresh
    // would fail.
    UseElements(m_Screen, {2, 0});
    m_Screen.m_strName = "Pick";
    SetText(m_Screen, "IDS_CTRL_COMBOBOX_03_ITEMS", "One\r\nTwo");

    const std::string bytes = StoreBytes(m_Screen);
    CVYXScreenComboBoxes fromBytes;
    fromBytes.SetDocument(&m_Document);
    ASSERT_TRUE(LoadBytes(fromBytes, bytes));
    EXPECT_EQ(fromBytes.GetElements().InUse(), (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(StoreBytes(fromBytes), bytes);

    const std::string xml = ScreenXml(m_Screen);
    EXPECT_NE(xml.find("IDS_CTRL_COMBOBOX_03_ITEMS"), std::string::npos);
    // Element 1 is not in use, so its ID 02 must be missing, while the ID 03 of element 2 is
    // written.
    EXPECT_EQ(xml.find("IDS_CTRL_COMBOBOX_02_ITEMS"), std::string::npos);
    CVYXScreenComboBoxes fromXml;
    fromXml.SetDocument(&m_Document);
    LoadScreenXml(fromXml, xml);
    EXPECT_EQ(fromXml.GetElements().InUse(), (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(ScreenXml(fromXml), xml);
}

TEST_F(ComboBoxesScreenTest, StoredCountsAboveFourAreClamped)
{
    // The count of 7 is cut to 4. ComboBox4 names a fifth slot, which does not exist, so its value
    // has no place to go.
    LoadKindXml(m_Screen, "<NumComboBoxes>7</NumComboBoxes><ComboBox0>2</ComboBox0>"
                          "<ComboBox4>1</ComboBox4>");
    EXPECT_EQ(m_Screen.GetElements().GetCount(), 4);
    EXPECT_EQ(m_Screen.GetElements().GetSlot(0), 2);

    CVYXScreenComboBoxes screen;
    screen.SetDocument(&m_Document);
    std::string bytes = StoreBytes(screen);
    // Removes the tail that belongs to this kind, so that a handmade one can take its place.
    bytes.resize(bytes.size() - KindBytes(screen).size());
    // Version 1, a count of 5 and five slot values. The first four fill the slots and the fifth,
    // another 3, is dropped.
    bytes += HexToBytes("01000000 05000000 03000000 02000000 01000000 00000000 03000000");
    ASSERT_TRUE(LoadBytes(screen, bytes));
    EXPECT_EQ(screen.GetElements().InUse(), (std::vector<int32_t>{3, 2, 1, 0}));

    // A count beyond the data is a damaged record.
    bytes.resize(bytes.size() - 24);
    // The 24 bytes cut off are the old count and its five values, so the version stays in place.
    // The new count is 65535 with no data behind it, and unlike the count of 5 it must fail the
    // load instead of being cut to 4.
    bytes += HexToBytes("ffff0000");
    EXPECT_FALSE(LoadBytes(screen, bytes));
}

TEST_F(ComboBoxesScreenTest, AVariableWithAValueShowsTheValue)
{
    UseElements(m_Screen, {0, 1, 2});
    SetText(m_Screen, "IDS_CTRL_COMBOBOX_01_DEFAULT", "Pick one");
    SetText(m_Screen, "IDS_CTRL_COMBOBOX_02_DEFAULT", "Pick two");
    SetText(m_Screen, "IDS_CTRL_COMBOBOX_03_DEFAULT", "Pick three");
    // The first item is a variable, so items are shown to be expanded as well: "%Colour%" becomes
    // "Red" and the plain "Green" stays.
    SetText(m_Screen, "IDS_CTRL_COMBOBOX_01_ITEMS", "%Colour%\r\nGreen");
    // The three elements cover the three outcomes: a variable with a value replaces the default
    // text, while an empty variable and an unknown one both leave it.
    m_Document.m_SessionVars.SetVar("%Combo01%", "Blue", 10);
    m_Document.m_SessionVars.SetVar("%Combo02%", "", 10);
    m_Document.m_SessionVars.SetVar("%Colour%", "Red", 10);
    Combo(m_Screen, 2).m_strVariable = "%Unknown%";
    LayOut(m_Screen);
    EXPECT_EQ(Combo(m_Screen, 0).GetText(false), "Blue");
    EXPECT_EQ(Combo(m_Screen, 0).GetItems(), (std::vector<std::string>{"Red", "Green"}));
    EXPECT_EQ(Combo(m_Screen, 1).GetText(false), "Pick two");
    EXPECT_EQ(Combo(m_Screen, 2).GetText(false), "Pick three");
    // Labels and combo boxes in use take tab order from 1, in list order.
    EXPECT_EQ(ComboLabel(m_Screen, 0).GetTabOrder(), 1);
    EXPECT_EQ(Combo(m_Screen, 0).GetTabOrder(), 2);
    EXPECT_EQ(Combo(m_Screen, 2).GetTabOrder(), 6);
    // Element 3 is not in use, so it keeps the 2 + 2 * 3 = 8 from the reset.
    EXPECT_EQ(Combo(m_Screen, 3).GetTabOrder(), 8);
}

// Layouts with every text line 11 pixels high and every character 5 pixels wide: a label row is
// 11 pixels and a combo box 21 (its line, two borders and 8). The host's height gives the control
// area: 362 (15, 79, 482, 296), 262 (15, 79, 482, 196), 175 (15, 79, 482, 109).
TEST_F(ComboBoxesScreenTest, LayoutOfRows)
{
    struct Case {
        const char* name;
        int32_t nHostHeight;
        std::vector<int32_t> elements;
        const char* top;
        CRect rcTop;
        std::vector<CRect> labels; // in list order
        std::vector<CRect> combos;
        std::vector<bool> shown;
        bool bBottomShown;
        CRect rcBottom;
    };
    const char* kFiveLines = "1\r\n2\r\n3\r\n4\r\n5";
    // A row takes 42 pixels: label 11, gap 5, combo box 21, gap 5. In the second case the four
    // rows need 168, so the top text ends at 296 - 168 - 5 = 123 instead of taking its five lines
    // of 55 pixels, and the first label starts 10 below it. In the third the same sum gives 23,
    // above the area, so the top text shrinks to no height. Its third combo box would end at 210,
    // past 196, so that row is hidden.
    const Case cases[] = {
        {"rows below the top text, the bottom text at the foot", 362, {1, 0}, "Top",
         {15, 79, 482, 90},
         {{15, 105, 482, 116}, {15, 147, 482, 158}},
         {{15, 121, 482, 142}, {15, 163, 482, 184}},
         {true, true},
         true, {15, 285, 482, 296}},
        {"the top text shrinks to leave the rows their height and 5 pixels", 362, {0, 1, 2, 3},
         kFiveLines,
         {15, 79, 482, 123},
         {{15, 133, 482, 144}, {15, 175, 482, 186}, {15, 217, 482, 228}, {15, 259, 482, 270}},
         {{15, 149, 482, 170}, {15, 191, 482, 212}, {15, 233, 482, 254}, {15, 275, 482, 296}},
         {true, true, true, true},
         true, {15, 301, 482, 296}},
        {"rows below the control area are hidden with their labels", 262, {0, 1, 2, 3}, "Top",
         {15, 79, 482, 79},
         {{15, 89, 482, 100}, {15, 131, 482, 142}, {15, 173, 482, 184}, {15, 215, 482, 226}},
         {{15, 105, 482, 126}, {15, 147, 482, 168}, {15, 189, 482, 210}, {15, 231, 482, 252}},
         {true, true, false, false},
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, since a layout hides controls and the next case must not
        // inherit that.
        CVYXScreenComboBoxes screen;
        screen.SetDocument(&m_Document);
        AddDefaultTable(screen);
        UseElements(screen, c.elements);
        SetText(screen, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", c.top);
        SetText(screen, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", "Bottom");
        // Sets the height that drives the case; the layout reads it from the host, so it must come
        // first.
        m_Host.m_rcClient = {0, 0, 497, c.nHostHeight};
        LayOut(screen);
        EXPECT_EQ(screen.FindControlByID(203)->GetRect(), c.rcTop);
        for (size_t k = 0; k < c.elements.size(); ++k) {
            SCOPED_TRACE(k);
            // Here k is the place in the list and c.elements[k] the element. In the first case
            // element 1 therefore takes the top row and element 0 the one below.
            EXPECT_EQ(ComboLabel(screen, c.elements[k]).GetRect(), c.labels[k]);
            EXPECT_EQ(Combo(screen, c.elements[k]).GetRect(), c.combos[k]);
            // Label and combo box share one expected value, because a row is shown or hidden as a
            // whole: the label of the third row would fit in the last case but goes with its combo
            // box.
            EXPECT_EQ(ComboLabel(screen, c.elements[k]).IsVisible(), c.shown[k]);
            EXPECT_EQ(Combo(screen, c.elements[k]).IsVisible(), c.shown[k]);
        }
        const CVYXCtrlBase* bottom = screen.FindControlByID(204);
        EXPECT_EQ(bottom->IsVisible(), c.bBottomShown);
        // The position of the bottom text is compared just where it is shown.
        if (c.bBottomShown) {
            EXPECT_EQ(bottom->GetRect(), c.rcBottom);
        }
    }
}

TEST_F(ComboBoxesScreenTest, WithNoRowVisibleTheFirstLabelTakesTheRoomBelowTheTopText)
{
    UseElements(m_Screen, {0});
    // Hiding the label is enough to make the row count as not visible, although its combo box was
    // shown by UseElements.
    ComboLabel(m_Screen, 0).SetVisible(false);
    SetText(m_Screen, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Top");
    m_Host.m_rcClient = {0, 0, 497, 175};
    LayOut(m_Screen);
    EXPECT_FALSE(Combo(m_Screen, 0).IsVisible());
    EXPECT_FALSE(m_Screen.FindControlByID(204)->IsVisible());
    EXPECT_EQ(m_Screen.FindControlByID(203)->GetRect(), (CRect{15, 79, 482, 90}));
    // The label starts 5 pixels below the top text, which ends at 90, and reaches down to the foot
    // of the area at 109. The layout also shows it again, while the combo box and the bottom text
    // are hidden.
    EXPECT_EQ(ComboLabel(m_Screen, 0).GetRect(), (CRect{15, 95, 482, 109}));
    EXPECT_TRUE(ComboLabel(m_Screen, 0).IsVisible());
}

TEST_F(ComboBoxesScreenTest, WithoutRowsTheTextsTakeTopAndFoot)
{
    SetText(m_Screen, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Top");
    SetText(m_Screen, "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS", "Bottom");
    LayOut(m_Screen);
    EXPECT_EQ(m_Screen.FindControlByID(203)->GetRect(), (CRect{15, 79, 482, 90}));
    EXPECT_EQ(m_Screen.FindControlByID(204)->GetRect(), (CRect{15, 285, 482, 296}));
    // With no element in use the labels stay hidden, so the layout does not show the first one as
    // it does when a hidden row is in the list.
    EXPECT_FALSE(ComboLabel(m_Screen, 0).IsVisible());
}

TEST_F(ComboBoxesScreenTest, RowsHeightSumsTheRowsThatExist)
{
    EXPECT_EQ(m_Screen.GetRowsHeight(&m_Host), 0);
    UseElements(m_Screen, {0, 1});
    LayOut(m_Screen);
    // Each row counts 42 pixels, the same distance that separates two rows in the layout, so two
    // rows give 84.
    EXPECT_EQ(m_Screen.GetRowsHeight(&m_Host), 2 * (11 + 11 + 18 + 2));
    EXPECT_EQ(m_Screen.GetRowsHeight(nullptr), 0);
    // Control 503 is the combo box of element 1. With half of that row gone the row no longer
    // counts, but the row of element 0 still adds its 42.
    std::erase_if(m_Screen.GetControls(),
                  [](const auto& control) { return control->GetID() == 503; });
    EXPECT_EQ(m_Screen.GetRowsHeight(&m_Host), 42);
}
