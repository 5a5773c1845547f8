/*
 * Drives the item-list model through its commands, mostly on check box screens, with lambdas in
 * place of the item dialogs and a memory clipboard. The model keeps records beside its screen:
 * adding, pasting, removing and undoing change the screen's numbers in use at once, while a new
 * row order waits for a store. Dialog texts go straight into the screen's language tables, so undo
 * and cancel have to restore those as well as the records. Tests that change the screen directly
 * call LoadItems or Load before they trust the rows, and those that look at controls after a
 * dialog call StoreItems first.
 */
#include "tests/designer/item_list_model_fixture.h"

#include "screens/check_box_info.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_screen_buttons.h"
#include "screens/vyx_screen_check_boxes.h"

#include "tests/support/address_space_limit.h"

#include <gtest/gtest.h>

namespace {

// For check box pages: the cast result is dereferenced unchecked, so a page of another kind must
// not be passed.
CVYXScreenCheckBoxes& CheckBoxes(CItemListModel& page)
{
    return *dynamic_cast<CVYXScreenCheckBoxes*>(page.GetScreen());
}

// The numbers come in the order of the screen's own list, neither sorted nor in the order of the
// rows, and the expected vectors below depend on that.
std::vector<int32_t> InUse(CItemListModel& page)
{
    return page.GetKind().Elements(*page.GetScreen())->InUse();
}

std::vector<size_t> AllRows(const CItemListModel& page)
{
    std::vector<size_t> rows;
    for (size_t i = 0; i < page.GetCount(); ++i)
        rows.push_back(i);
    return rows;
}

} // namespace

TEST_F(ItemListModelTest, AddTakesTheLowestFreeNumberAndFormsItsIds)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    CheckBoxes(page).AddCheckBox(0);
    CheckBoxes(page).AddCheckBox(2);
    // The two items went into the screen behind the model's back; without this the page would
    // still have no rows.
    page.LoadItems();
    ASSERT_EQ(page.GetCount(), 2u);

    // The result is the row, 2, and not the number. Numbers 0 and 2 are taken, so the new item
    // gets 1, and its ids count from 1, hence 02. It is appended to the screen's list, which then
    // reads 0, 2, 1.
    EXPECT_EQ(page.Add(Answer(true)), 2);
    const auto& added = static_cast<const CCheckBoxInfo&>(*page.GetRecords().back());
    EXPECT_EQ(added.m_nID, 1);
    EXPECT_EQ(added.m_strLocCaption, "IDS_CTRL_CHECK_BOX_02");
    EXPECT_EQ(page.GetCellText(2, 0), "CTRL_CHECK_BOX_02");
    EXPECT_EQ(InUse(page), (std::vector<int32_t>{0, 2, 1}));
}

TEST_F(ItemListModelTest, TwentyFiveOfThirtyChangesCanBeUndone)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    // Thirty stays below the limit of 32, so each Add gives a row; a refused one would return -1.
    for (int i = 0; i < 30; ++i)
        ASSERT_GE(page.Add(Answer(true)), 0);
    int undone = 0;
    while (page.UndoStep())
        ++undone;
    // The history holds 25 steps, so the first five adds can no longer be undone and their rows
    // remain: 30 - 25 = 5.
    EXPECT_EQ(undone, 25);
    EXPECT_EQ(page.GetCount(), 5u);
    EXPECT_EQ(InUse(page).size(), 5u);
    EXPECT_TRUE(page.RedoStep());
    EXPECT_EQ(page.GetCount(), 6u);
}

TEST_F(ItemListModelTest, UndoTakesBackTheTextsAnEditStored)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    ASSERT_EQ(page.Add(Typing("IDS_CTRL_CHECK_BOX_01", {{kEnglish, "First"}}, true)), 0);
    // One Edit stores texts in two languages but is one undo step. German is typed last and stays
    // the current language, which the cell check at the end relies on.
    ASSERT_TRUE(page.Edit(0, Typing("IDS_CTRL_CHECK_BOX_01", {{kEnglish, "Changed"}, {kGerman, "Geaendert"}}, true)));
    EXPECT_EQ(TextIn(*page.GetScreen(), kGerman, "IDS_CTRL_CHECK_BOX_01"), "Geaendert");
    ASSERT_TRUE(page.UndoStep());
    EXPECT_EQ(TextIn(*page.GetScreen(), kEnglish, "IDS_CTRL_CHECK_BOX_01"), "First");
    // The test never typed a German text before the edit, so it can only say that the edited one
    // is gone.
    EXPECT_NE(TextIn(*page.GetScreen(), kGerman, "IDS_CTRL_CHECK_BOX_01"), "Geaendert");
    // The cells read the restored tables in the language still chosen (German).
    EXPECT_EQ(page.GetCellText(0, 1), TextIn(*page.GetScreen(), kGerman, "IDS_CTRL_CHECK_BOX_01"));
}

TEST_F(ItemListModelTest, PasteRenumbersTakenItemsInEveryLanguage)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    page.Add(Typing("IDS_CTRL_CHECK_BOX_01", {{kEnglish, "One"}, {kGerman, "Eins"}}, true));
    page.Add(Typing("IDS_CTRL_CHECK_BOX_02", {{kEnglish, "Two"}, {kGerman, "Zwei"}}, true));
    ASSERT_TRUE(page.Copy({0, 1}));

    // The copies go in at rows 1 and 2. Numbers 0 and 1 are taken, so they get 2 and 3. The rows
    // now hold the numbers 0, 2, 3, 1, while the screen's list still reads 0, 1, 2, 3; so row 1
    // shows 03 and record 2 has the caption id 04.
    EXPECT_EQ(page.Paste(1), (std::vector<size_t>{1, 2}));
    EXPECT_EQ(InUse(page), (std::vector<int32_t>{0, 1, 2, 3}));
    const struct {
        const char* id;
        const char* english;
        const char* german;
    } cases[] = {
        {"IDS_CTRL_CHECK_BOX_03", "One", "Eins"},
        {"IDS_CTRL_CHECK_BOX_04", "Two", "Zwei"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextIn(*page.GetScreen(), kEnglish, c.id), c.english) << c.id;
        EXPECT_EQ(TextIn(*page.GetScreen(), kGerman, c.id), c.german) << c.id;
    }
    EXPECT_EQ(page.GetCellText(1, 0), "CTRL_CHECK_BOX_03");
    EXPECT_EQ(static_cast<const CCheckBoxInfo&>(*page.GetRecords()[2]).m_strLocCaption, "IDS_CTRL_CHECK_BOX_04");

    // Into a screen where the numbers are free they stay.
    CItemListModel& other = Page(kScreenCheckBoxes, "Other");
    // The clipboard still holds the two items. This screen is empty, so 0 and 1 are free, and the
    // texts keep their ids as they travel to the other screen.
    EXPECT_EQ(other.Paste(0).size(), 2u);
    EXPECT_EQ(InUse(other), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(TextIn(*other.GetScreen(), kGerman, "IDS_CTRL_CHECK_BOX_02"), "Zwei");
}

TEST_F(ItemListModelTest, PasteStopsAtTheLimit)
{
    CItemListModel& source = Page(kScreenCheckBoxes, "Source");
    for (int i = 0; i < 5; ++i)
        source.Add(Answer(true));
    ASSERT_TRUE(source.Copy(AllRows(source)));
    CItemListModel& page = Page(kScreenCheckBoxes);
    for (int i = 0; i < 30; ++i)
        page.Add(Answer(true));

    // Five items are on the clipboard but 32 is the limit, so 30 + 2 go in and the rest are
    // dropped; a paste that fits in part is not refused.
    EXPECT_EQ(page.Paste(page.GetCount()).size(), 2u);
    EXPECT_EQ(page.GetCount(), 32u);
    EXPECT_FALSE(page.IsCommandEnabled(kItemAdd, {}, -1));
    EXPECT_EQ(page.Add(Answer(true)), -1);
}

// Out of address space part way through a paste: two small items are in when a large one does not
// fit. The paste is taken back whole with its message: the rows, the screen's numbers in use and
// the undo steps as they were; with memory again it pastes.
TEST_F(ItemListModelTest, OutOfMemoryInPasteTakesItAllBack)
{
    if (CAddressSpaceLimit::kUnusable)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    CItemListModel& page = Page(kScreenCheckBoxes);
    page.Add(Answer(true));
    // The large one's bound variable is copied on its way in: more than the room left beside the
    // records and their parse.
    CopyTextToClipboard("<VYX7_CB_CHECK_BOXES><CheckBox><ID>5</ID></CheckBox><CheckBox><ID>6</ID></CheckBox>"
                        "<CheckBox><ID>7</ID><Variable>" + std::string(64u << 20, 'v') +
                            "</Variable></CheckBox></VYX7_CB_CHECK_BOXES>",
                        true);
    const std::vector<int32_t> inUse = InUse(page);
    // The list of messages is compared as a whole below, so anything shown earlier has to go.
    m_notifier.m_shown.clear();
    // EXPECT_EXIT runs this in a child process, so neither the limit nor the changes to the page
    // reach the other tests. Failed gtest checks would stay in the child as well, so each stage
    // leaves with its own exit code, from 2 to 7, and 0 means that all held.
    const auto underLimit = [&] {
        // The limit comes after the clipboard text is made: the 64 MiB variable is already in
        // memory, and it is the paste that runs short.
        CAddressSpaceLimit limit(160u << 20);
        if (!limit.IsSet())
            std::_Exit(2);
        if (!page.Paste(1).empty())
            std::_Exit(3);
        if (m_notifier.m_shown != std::vector<std::string>{"Error: Out of memory while pasting; nothing was changed."})
            std::_Exit(4);
        if (page.GetCount() != 1 || InUse(page) != inUse)
            std::_Exit(5);
        // The one undo step is the Add's: Undo leaves an empty page.
        if (!page.UndoStep() || page.GetCount() != 0 || page.CanUndo())
            std::_Exit(6);
        // The limit has to be lifted first. The undo above has emptied the page, so row 0 is the
        // place to paste, and all three items now go in.
        if (!limit.Lift() || page.Paste(0).size() != 3)
            std::_Exit(7);
        std::_Exit(0);
    };
    EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ItemListModelTest, AnotherKindsClipboardIsRefused)
{
    CItemListModel& buttons = Page(kScreenButtons, "Buttons");
    buttons.Add(Answer(true));
    ASSERT_TRUE(buttons.Copy({0}));
    CItemListModel& page = Page(kScreenCheckBoxes);

    // Paste is offered from the clipboard's formats; the paste reads the text once and refuses it.
    const int reads = m_clipboard.GetReadCount();
    EXPECT_TRUE(page.IsCommandEnabled(kItemPaste, {}, -1));
    EXPECT_EQ(m_clipboard.GetReadCount(), reads);
    EXPECT_TRUE(page.Paste(0).empty());
    EXPECT_EQ(m_clipboard.GetReadCount(), reads + 1);
    EXPECT_EQ(page.GetCount(), 0u);
    // A pasted number beyond the kind's range is renumbered like a taken one.
    m_clipboard.SetText("<VYX7_CB_CHECK_BOXES><CheckBox><ID>40</ID></CheckBox></VYX7_CB_CHECK_BOXES>", true);
    // Check boxes are numbered 0 to 31, so 40 cannot stay. The page is empty, the lowest free
    // number is 0, and that shows as 01.
    ASSERT_EQ(page.Paste(0).size(), 1u);
    EXPECT_EQ(page.GetCellText(0, 0), "CTRL_CHECK_BOX_01");
    page.UndoStep();
    // Text that names the root but does not parse leaves everything as it was.
    m_clipboard.SetText("<VYX7_CB_CHECK_BOXES><CheckBox>", true);
    EXPECT_TRUE(page.CanPaste());
    EXPECT_TRUE(page.Paste(0).empty());
    EXPECT_EQ(page.GetUndoCount(), 1u);
}

TEST_F(ItemListModelTest, CancelTakesBackWhatTheDialogStoredInEveryLanguage)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    page.Add(Typing("IDS_CTRL_CHECK_BOX_01", {{kEnglish, "Name"}, {kGerman, "Name DE"}}, true));
    // The saved document is compared as well as the single texts, so a leftover of a cancelled
    // dialog in some other place would show too.
    const std::string saved = Save("before.rv2");

    // The dialog writes its texts before it answers false, so a cancelled Edit has to put both
    // languages back; leaving the record alone would not be enough.
    EXPECT_FALSE(page.Edit(0, Typing("IDS_CTRL_CHECK_BOX_01", {{kEnglish, "X"}, {kGerman, "Y"}}, false)));
    EXPECT_EQ(TextIn(*page.GetScreen(), kEnglish, "IDS_CTRL_CHECK_BOX_01"), "Name");
    EXPECT_EQ(TextIn(*page.GetScreen(), kGerman, "IDS_CTRL_CHECK_BOX_01"), "Name DE");

    // The test does not know what the table holds for an item not yet added, so the text is noted
    // before the dialog overwrites it.
    const std::string before = TextIn(*page.GetScreen(), kGerman, "IDS_CTRL_CHECK_BOX_02");
    EXPECT_EQ(page.Add(Typing("IDS_CTRL_CHECK_BOX_02", {{kEnglish, "New"}, {kGerman, "Neu"}}, false)), -1);
    EXPECT_EQ(TextIn(*page.GetScreen(), kGerman, "IDS_CTRL_CHECK_BOX_02"), before);
    EXPECT_NE(TextIn(*page.GetScreen(), kEnglish, "IDS_CTRL_CHECK_BOX_02"), "New");
    EXPECT_EQ(page.GetCount(), 1u);
    // A cancelled Add also gives back the number 1 it had reserved for the dialog.
    EXPECT_EQ(InUse(page), (std::vector<int32_t>{0}));
    EXPECT_EQ(Save("after.rv2"), saved);
}

TEST_F(ItemListModelTest, EditOkCopiesTheDialogsFieldsIntoTheRecord)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    page.Add(Answer(true));
    ASSERT_TRUE(page.Edit(0, [](CSerialObject& record, CVYXScreenBase&) {
        auto& info = static_cast<CCheckBoxInfo&>(record);
        info.m_strVariable = "agree";
        info.m_bChecked = true;
        return true;
    }));
    page.StoreItems();
    // A check box's control ID is 1300 plus its number, so this is item 0.
    auto* box = dynamic_cast<CVYXCtrlCheckBox*>(page.GetScreen()->FindControlByID(1300));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_strVariable, "agree");
    EXPECT_EQ(box->GetChecked(), 1);
    EXPECT_EQ(page.GetCellText(0, 2), "agree");
}

TEST_F(ItemListModelTest, ARefusedColumnsValueStopsTheStoreBeforeAnythingIsWritten)
{
    // 0 and 5 lie just outside the range on either side; "two" and the empty text are no integers
    // and get the other message.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"0", "Please enter an integer between 1 and 4."},
        {"5", "Please enter an integer between 1 and 4."},
        {"two", "Please enter an integer."},
        {"", "Please enter an integer."},
    };
    CItemListModel& page = Page(kScreenCheckBoxes);
    page.Add(Answer(true));
    page.Add(Answer(true));
    ASSERT_EQ(page.MoveRowDown({0}), 1);
    const std::string saved = Save("before.rv2");
    for (const auto& c : cases) {
        SItemListPageValues values = page.Load();
        // A row was moved, yet the screen's list still reads 0, 1: the order is written by a
        // store, not by the move.
        ASSERT_EQ(InUse(page), (std::vector<int32_t>{0, 1}));
        // The move and the new top text are both waiting when Store is called. If it wrote either
        // of them before it checked the columns, the saved document would differ.
        page.MoveRowDown({0});
        values.m_strColumns = c.typed;
        values.m_strTop = "typed";
        SItemListRefusal refusal;
        EXPECT_FALSE(page.Store(values, &refusal)) << c.typed;
        EXPECT_EQ(refusal.m_strMessage, c.message) << c.typed;
        EXPECT_EQ(refusal.m_eField, SItemListRefusal::kColumns);
        EXPECT_EQ(Save("after.rv2"), saved) << c.typed;
    }
    SItemListPageValues values = page.Load();
    values.m_strColumns = "3";
    // The refusal is optional; a caller that does not need the reason passes null.
    EXPECT_TRUE(page.Store(values, nullptr));
    EXPECT_EQ(CheckBoxes(page).m_nCols, 3);
}

TEST_F(ItemListModelTest, ButtonSizeTakesAnyInteger)
{
    CItemListModel& page = Page(kScreenButtons);
    SItemListPageValues values = page.Load();
    EXPECT_EQ(values.m_strHeight, "30");
    // The height is accepted although it is far larger than any column count allowed; sizes have
    // no range here. "4x" is refused, unlike in the pasted XML, where leading digits are enough.
    values.m_strHeight = "900";
    values.m_strWidth = "4x";
    SItemListRefusal refusal;
    EXPECT_FALSE(page.Store(values, &refusal));
    EXPECT_EQ(refusal.m_eField, SItemListRefusal::kWidth);
    EXPECT_EQ(refusal.m_strMessage, "Please enter an integer.");
    values.m_strWidth = "70";
    EXPECT_TRUE(page.Store(values, &refusal));
    auto& screen = *dynamic_cast<CVYXScreenButtons*>(page.GetScreen());
    EXPECT_EQ(screen.m_nHeight, 900);
    EXPECT_EQ(screen.m_nWidth, 70);
}

TEST_F(ItemListModelTest, ItemsWhoseControlIsMissingAreSkippedButKeepTheirNumber)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    page.Add(Answer(true));
    page.Add(Answer(true));
    page.Add(Answer(true));
    auto& controls = page.GetScreen()->m_aControls;
    // 1301 is the control of item 1. Items 0 and 2 are left, so row 1 is number 2 and shows as 03.
    std::erase_if(controls, [](const auto& control) { return control->GetID() == 1301; });

    page.LoadItems();
    ASSERT_EQ(page.GetCount(), 2u);
    EXPECT_EQ(page.GetCellText(1, 0), "CTRL_CHECK_BOX_03");

    // A record whose control went after it was listed still keeps its place in the screen's list.
    CItemListModel& other = Page(kScreenCheckBoxes, "Other");
    other.Add(Answer(true));
    other.Add(Answer(true));
    std::erase_if(other.GetScreen()->m_aControls, [](const auto& control) { return control->GetID() == 1300; });
    other.StoreItems();
    // Number 0 has no control any more, but dropping it here would free a number that a listed
    // record still holds.
    EXPECT_EQ(InUse(other), (std::vector<int32_t>{0, 1}));
}

TEST_F(ItemListModelTest, InstructionTextsFollowTheCurrentLanguage)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    SItemListPageValues values = page.Load();
    values.m_strTop = "Choose";
    values.m_strBottom = "Then Next";
    ASSERT_TRUE(page.Store(values, nullptr));
    EXPECT_EQ(TextIn(*page.GetScreen(), kEnglish, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS"), "Choose");

    // A dialog that switched to German: the boxes are reloaded in German before any store.
    page.StoreInstructions(values);
    // The order matters: the English boxes are stored before the dialog changes the language and
    // loaded again after it. Without the reload, the next Store would put the English text into
    // the German table.
    page.Add(Typing("IDS_CTRL_CHECK_BOX_01", {{kGerman, "Eins"}}, true));
    page.LoadInstructions(values);
    EXPECT_NE(values.m_strTop, "Choose");
    values.m_strTop = "Waehlen";
    ASSERT_TRUE(page.Store(values, nullptr));
    EXPECT_EQ(TextIn(*page.GetScreen(), kEnglish, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS"), "Choose");
    EXPECT_EQ(TextIn(*page.GetScreen(), kGerman, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS"), "Waehlen");

    // A message the table lacks shows as an empty text.
    for (auto& table : page.GetScreen()->GetLanguageFiles())
        std::erase_if(table->m_aMessages, [](const CVYXMessageID& m) { return m.m_strID == "IDS_CTRL_STATICTEXT_BOTTOMINSTRUCTIONS"; });
    EXPECT_EQ(page.Load().m_strBottom, "");
}

TEST_F(ItemListModelTest, CommandsFollowTheRowsAndTheSelection)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    // A page without rows has nothing to act on, and starting the page leaves no undo step behind.
    for (int command : {kItemRemove, kItemProperties, kItemMoveUp, kItemMoveDown, kItemCut, kItemCopy,
                        kItemSelectAll, kItemDeselectAll, kItemUndo, kItemRedo})
        EXPECT_FALSE(page.IsCommandEnabled(command, {}, -1)) << command;
    EXPECT_TRUE(page.IsCommandEnabled(kItemAdd, {}, -1));

    page.Add(Answer(true));
    page.Add(Answer(true));
    // The first of two rows can move down but not up. With both rows selected, Edit and the moves
    // are off and Remove stays on; Select All is off because nothing is left to select.
    const SItemListButtonStates first = page.GetButtonStates({0}, 0);
    EXPECT_TRUE(first.m_bRemove && first.m_bEdit && first.m_bMoveDown);
    EXPECT_FALSE(first.m_bMoveUp);
    const SItemListButtonStates both = page.GetButtonStates({0, 1}, 1);
    EXPECT_FALSE(both.m_bEdit || both.m_bMoveUp || both.m_bMoveDown);
    EXPECT_TRUE(both.m_bRemove);
    EXPECT_FALSE(page.IsCommandEnabled(kItemSelectAll, {0, 1}, 1));
    EXPECT_TRUE(page.IsCommandEnabled(kItemUndo, {}, -1));

    // A command of 0 means that the key does nothing. The same key depends on its modifiers: Up
    // moves a row only with Alt, and Z undoes only with Ctrl.
    const struct {
        int key;
        bool ctrl;
        bool alt;
        int command;
    } keys[] = {
        {CItemListModel::kKeyInsert, false, false, kItemAdd}, {CItemListModel::kKeyDelete, true, false, kItemRemove},
        {CItemListModel::kKeyUp, false, true, kItemMoveUp},   {CItemListModel::kKeyUp, false, false, 0},
        {'Z', true, false, kItemUndo},                        {'Z', false, false, 0},
        {'U', true, false, kItemDeselectAll},                 {'Q', true, false, 0},
    };
    for (const auto& k : keys)
        EXPECT_EQ(CItemListModel::CommandOfKey(k.key, k.ctrl, k.alt), k.command) << k.key;
}

TEST_F(ItemListModelTest, RemoveGivesTheNumberBackToTheScreen)
{
    CItemListModel& page = Page(kScreenCheckBoxes);
    for (int i = 0; i < 3; ++i)
        page.Add(Answer(true));
    // -2 is no row, so a call that left the selection unset would be noticed.
    int selection = -2;
    // Both rows are given as they stand before the removal; taking out row 0 must not shift what
    // row 2 means. Number 1 is left, now in row 0, which becomes the selection.
    EXPECT_EQ(page.Remove({0, 2}, &selection), 2u);
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(InUse(page), (std::vector<int32_t>{1}));
    EXPECT_EQ(page.FindFreeNumber(), 0);
    // Free means in range and not in use: -99 and 32 lie outside 0 to 31, and 1 is still taken.
    EXPECT_FALSE(page.IsNumberFree(-99));
    EXPECT_FALSE(page.IsNumberFree(32));
    EXPECT_FALSE(page.IsNumberFree(1));
}
