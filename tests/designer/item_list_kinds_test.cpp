// The item-list kinds beyond the check boxes: the radio buttons' default selection, the edit
// fields' button and pasted masks, the combo boxes' controls.
#include "tests/designer/item_list_model_fixture.h"

#include "designer/combo_element.h"
#include "designer/edit_element.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_screen_radio_buttons.h"

#include <gtest/gtest.h>

namespace {

// The texts come in list order with the leading NONE included, so a screen with n radio buttons
// gives n + 1 of them.
std::vector<std::string> EntryTexts(const CItemListModel& page)
{
    std::vector<std::string> texts;
    for (const auto& entry : page.GetDefaultList().GetEntries())
        texts.push_back(entry.m_strText);
    return texts;
}

} // namespace

// The default selection is held as a control ID, 604 plus the button's number, or -99 for none.
// Texts count from 1, so 605 is button 1, shown as CTRL_RADIO_BUTTON_02 and standing at index 2
// behind NONE.
class RadioDefaultTest : public ItemListModelTest {
protected:
    // Radio buttons 0, 1 and 2 with the given default.
    CItemListModel& ThreeRadios(int32_t nDefault)
    {
        CItemListModel& page = Page(kScreenRadioButtons);
        auto& screen = Radios(page);
        for (int32_t n : {0, 1, 2})
            screen.AddRadioButton(n);
        screen.m_nDefaultSelection = nDefault;
        // Page has already started the model on an empty screen. The buttons and the default were
        // then put into the screen directly, so a second Start is needed for the model to pick
        // them up.
        page.Start();
        return page;
    }
    static CVYXScreenRadioButtons& Radios(CItemListModel& page)
    {
        return *dynamic_cast<CVYXScreenRadioButtons*>(page.GetScreen());
    }
    // Columns must hold an integer from 1 to 4 or Store refuses the whole page, so a valid "4" is
    // filled in although the test is about the default.
    static int32_t StoredDefault(CItemListModel& page)
    {
        SItemListPageValues values;
        values.m_strColumns = "4";
        EXPECT_TRUE(page.Store(values, nullptr));
        return Radios(page).m_nDefaultSelection;
    }
    // The -1 for no selection at all is kept apart from -99, the value that goes with the choice
    // of NONE.
    static int32_t Chosen(const CItemListModel& page)
    {
        const int index = page.GetDefaultList().GetSelection();
        return index < 0 ? -1 : page.GetDefaultList().GetEntries()[static_cast<size_t>(index)].m_nValue;
    }
};

TEST_F(RadioDefaultTest, TheListMirrorsTheButtonsAndKeepsTheDefault)
{
    CItemListModel& page = ThreeRadios(605);
    EXPECT_EQ(EntryTexts(page), (std::vector<std::string>{"NONE", "CTRL_RADIO_BUTTON_01", "CTRL_RADIO_BUTTON_02",
                                                          "CTRL_RADIO_BUTTON_03"}));
    EXPECT_EQ(page.GetDefaultList().GetSelection(), 2);

    // Rows count from 0 and have no NONE, so row 1 is the default button 605: removing it falls
    // back to -99. Row 2 is another button, and the default stays.
    const struct {
        size_t removedRow;
        int32_t stored;
        const char* gone;
    } cases[] = {
        {1, -99, "CTRL_RADIO_BUTTON_02"},
        {2, 605, "CTRL_RADIO_BUTTON_03"},
    };
    for (const auto& c : cases) {
        // Each case gets its own screen, so the first removal does not shift the rows of the
        // second.
        CItemListModel& each = ThreeRadios(605);
        each.Remove({c.removedRow}, nullptr);
        const std::vector<std::string> texts = EntryTexts(each);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), c.gone), 0) << c.removedRow;
        EXPECT_EQ(texts.front(), "NONE");
        EXPECT_EQ(Chosen(each), c.stored) << c.removedRow;
        EXPECT_EQ(StoredDefault(each), c.stored) << c.removedRow;
    }
}

TEST_F(RadioDefaultTest, AddAndUndoKeepTheDefault)
{
    CItemListModel& page = ThreeRadios(605);
    ASSERT_EQ(page.Add(Answer(true)), 3);
    // Four buttons and NONE. The list is longer now, yet the choice still has to point at 605.
    EXPECT_EQ(EntryTexts(page).size(), 5u);
    EXPECT_EQ(Chosen(page), 605);
    ASSERT_TRUE(page.UndoStep());
    EXPECT_EQ(EntryTexts(page).size(), 4u);
    EXPECT_EQ(Chosen(page), 605);
    EXPECT_EQ(StoredDefault(page), 605);

    // The person's choice becomes the default; pasted buttons join the list.
    page.OnDefaultSelChange(3);
    // Entry 3 is CTRL_RADIO_BUTTON_03, button 2, so 604 + 2 is stored.
    EXPECT_EQ(StoredDefault(page), 606);
    // Row 0 carries number 0, which is taken, so the pasted copy gets 3, the lowest free number
    // after the undo, and shows as 04.
    ASSERT_TRUE(page.Copy({0}));
    EXPECT_EQ(page.Paste(3).size(), 1u);
    EXPECT_EQ(EntryTexts(page).back(), "CTRL_RADIO_BUTTON_04");
    EXPECT_EQ(Chosen(page), 606);
}

TEST_F(RadioDefaultTest, AScreenWithoutButtonsListsOnlyNone)
{
    CItemListModel& page = Page(kScreenRadioButtons);
    EXPECT_EQ(EntryTexts(page), (std::vector<std::string>{"NONE"}));
    EXPECT_EQ(page.GetDefaultList().GetSelection(), 0);
    // A row that does not exist gives an empty text.
    EXPECT_EQ(page.GetCellText(0, 0), "");
    page.Add(Answer(true));
    EXPECT_EQ(page.GetCellText(0, 0), "CTRL_RADIO_BUTTON_01");
    // Adding a button does not make it the default.
    EXPECT_EQ(StoredDefault(page), -99);
}

TEST_F(ItemListModelTest, AnEditFieldsButtonShowsOnlyWithItsField)
{
    CItemListModel& page = Page(kScreenEditFields);
    page.Add([](CSerialObject& record, CVYXScreenBase&) {
        auto& field = static_cast<CEditElement&>(record);
        field.m_bShowButton = true;
        field.m_bVisible = false;
        return true;
    });
    // Records reach the controls with StoreItems, so it has to run before the controls are looked
    // at.
    page.StoreItems();
    CVYXCtrlBase* button = page.GetScreen()->FindControlByID(121);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(page.GetScreen()->FindControlByID(821)->IsVisible());

    page.Edit(0, [](CSerialObject& record, CVYXScreenBase&) {
        static_cast<CEditElement&>(record).m_bVisible = true;
        return true;
    });
    page.StoreItems();
    EXPECT_TRUE(button->IsVisible());
    // The records are built again from the screen here, so the flag has to come back from what was
    // stored there.
    page.LoadItems();
    EXPECT_TRUE(static_cast<const CEditElement&>(*page.GetRecords()[0]).m_bShowButton);
}

TEST_F(ItemListModelTest, PastedEditFieldsBringTheirMaskAndPlaceholder)
{
    CItemListModel& page = Page(kScreenEditFields);
    // Type also switches the document's current language. English is typed last, which is why the
    // label cell below reads "Zip code".
    page.Add([this](CSerialObject&, CVYXScreenBase& screen) {
        Type(screen, kGerman, "IDS_CTRL_EDIT_MASK_01", "00000");
        Type(screen, kEnglish, "IDS_CTRL_EDIT_MASK_01", "99999");
        Type(screen, kEnglish, "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_01", "_");
        Type(screen, kEnglish, "IDS_CTRL_STATICTEXT_LABEL_01", "Zip code");
        return true;
    });
    ASSERT_TRUE(page.Copy({0}));
    // Number 0 is taken, so the copy becomes number 1 and its texts move from the 01 ids to the 02
    // ids, in both languages.
    ASSERT_EQ(page.Paste(1).size(), 1u);
    EXPECT_EQ(page.GetCellText(1, 0), "CTRL_EDIT_02");
    EXPECT_EQ(page.GetCellText(1, 1), "Zip code");
    EXPECT_EQ(TextIn(*page.GetScreen(), kEnglish, "IDS_CTRL_EDIT_MASK_02"), "99999");
    EXPECT_EQ(TextIn(*page.GetScreen(), kGerman, "IDS_CTRL_EDIT_MASK_02"), "00000");
    EXPECT_EQ(TextIn(*page.GetScreen(), kEnglish, "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_02"), "_");
}

TEST_F(ItemListModelTest, ComboBoxesTakeTheirSettingsFromTheControl)
{
    CItemListModel& page = Page(kScreenComboBoxes);
    auto* combo = dynamic_cast<CVYXCtrlComboBox*>(page.GetScreen()->FindControlByID(502));
    ASSERT_NE(combo, nullptr);
    combo->m_strVariable = "%Choice%";
    combo->m_nLines = 7;
    // Control 502 belongs to item 0. Its 7 lines are in the record before the dialog runs, the
    // dialog makes them 12, and StoreItems carries the 12 back to the control. The record also
    // arrives enabled and visible, unlike a default-built one.
    ASSERT_EQ(page.Add([](CSerialObject& record, CVYXScreenBase&) {
        auto& info = static_cast<CComboElement&>(record);
        EXPECT_TRUE(info.m_bEnabled && info.m_bVisible);
        EXPECT_EQ(info.m_nLines, 7);
        info.m_nLines = 12;
        return true;
    }), 0);
    const auto& added = static_cast<const CComboElement&>(*page.GetRecords()[0]);
    EXPECT_EQ(added.m_strItems, "IDS_CTRL_COMBOBOX_01_ITEMS");
    EXPECT_EQ(page.GetCellText(0, 2), "%Choice%");
    page.StoreItems();
    EXPECT_EQ(combo->m_nLines, 12);
    // One item is there already, and three more make four, after which Add is disabled.
    for (int i = 0; i < 3; ++i)
        page.Add(Answer(true));
    EXPECT_FALSE(page.IsCommandEnabled(kItemAdd, {}, -1));
}
