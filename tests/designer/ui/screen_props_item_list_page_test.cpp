// The item-list "Settings" page in the "Screen Properties" sheet, as the program registers it: a
// Check Boxes screen edited in two languages through a stand-in for the item dialog, the options'
// refusal, help, and Cancel leaving the project as it was.
#include "foundation/ui/no_frame_services.h"
#include "app/screen_props_pages.h"
#include "designer/ui/check_box_prop_dlg.h"
#include "designer/ui/item_list_ctrl.h"
#include "designer/ui/language_combo.h"
#include "designer/ui/screen_props_attributes_page.h"
#include "designer/ui/screen_props_item_list_page.h"
#include "designer/ui/screen_props_launcher.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "foundation/ui/ansi_wx_text.h"
#include "screens/check_box_info.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_check_boxes.h"
#include "screens/vyx_screen_radio_buttons.h"
#include "foundation/ui/help_topic_binding.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/last_message_notifier.h"
#include "tests/support/ui/context_menu_driver.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/button.h>
#include <wx/textctrl.h>

namespace {

class ScreenPropsItemListPageTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        CScreenPropsPageFactory::Clear();
        RegisterScreenPropsPages();
        // The page starts in the document's current language, so English is set before any sheet
        // opens. In the language lists of these tests English is entry 0 and German entry 1.
        m_doc->Languages().CurrentDesign() = *Language(kEnglish);
        m_pItems = &AddKindScreen(kScreenCheckBoxes, "Options");
    }
    void TearDown() override
    {
        CScreenPropsPageFactory::Clear();
        ScreenPropsTest::TearDown();
        UiTest::WaitForQueuedEvents();
    }

    // The action works on a sheet that is shown but not modal. What it returns is taken as the
    // sheet's answer, so wxID_OK keeps the edits and wxID_CANCEL drops them. The screen itself
    // should be checked after Run returns.
    int Run(CVYXScreenBase& screen, const std::function<int(CScreenPropsPropertySheet&, CScreenPropsItemListPage&)>& action)
    {
        const CScreenPropsLauncher::ModalRunner runner = [&action](CScreenPropsPropertySheet& sheet) {
            sheet.Show();
            EXPECT_TRUE(UiTest::WaitUntilActive(&sheet)) << "the sheet placed and active";
            CScreenPropsItemListPage* page = nullptr;
            for (size_t i = 0; i < sheet.GetBookCtrl()->GetPageCount() && !page; ++i)
                page = dynamic_cast<CScreenPropsItemListPage*>(sheet.GetBookCtrl()->GetPage(i));
            // A missing page only records a failure here, and the next line then answers Cancel
            // without calling the action.
            EXPECT_NE(page, nullptr);
            const int answer = page ? action(sheet, *page) : int(wxID_CANCEL);
            sheet.Hide();
            return answer;
        };
        // The launcher finds the runner through this scope, which therefore has to last until
        // launcher.Run returns.
        const ScopedService<const CScreenPropsLauncher::ModalRunner> runnerScope(runner);
        CNoFrameServices noFrame;
        CScreenPropsLauncher launcher(*m_doc, noFrame, noFrame);
        launcher.m_aScreenNames = ScreenNames();
        return launcher.Run(&screen, nullptr);
    }

    // Stands in for the check box dialog: types the label in each language in turn (the last one
    // stays the document's current language, as the dialog's selector leaves it) and sets the
    // variable.
    CScreenPropsItemListPage::ItemDialog Dialog(std::vector<std::pair<int32_t, std::string>> labels,
                                                const std::string& variable, bool ok = true)
    {
        // The labels and the variable are captured by value, because the page keeps the function
        // and calls it after Dialog has returned.
        return [this, labels, variable, ok](wxWindow*, CSerialObject& record, CVYXScreenBase& screen) {
            auto& info = static_cast<CCheckBoxInfo&>(record);
            info.m_strVariable = variable;
            // The record's number counts from 0 and the text's name from 1 with two digits: 0
            // gives IDS_CTRL_CHECK_BOX_01, 8 gives 09 and 9 gives 10.
            const std::string id = "IDS_CTRL_CHECK_BOX_" + std::string(info.m_nID < 9 ? "0" : "") + std::to_string(info.m_nID + 1);
            for (const auto& [primary, text] : labels) {
                const CVYXLanguageMap& language = *Language(primary);
                m_doc->Languages().CurrentDesign() = language;
                // The language has to be selected before SetText, which takes no language and
                // writes to the selected one.
                screen.GetLanguageSelector().SelectLanguage(language.m_nPrimary, language.m_aSecondary);
                screen.GetLanguageSelector().SetText(id, text);
            }
            return ok;
        };
    }

    // Column 0 holds the constant's name, column 1 the label in the language shown and column 2
    // the variable.
    static std::string Cell(CScreenPropsItemListPage& page, long row, long column)
    {
        return page.GetList()->GetItemText(row, column).ToStdString();
    }

    // Sends the click straight to the sheet's button with this id. The button must exist, since
    // the result of FindWindow is used without a test.
    static void Press(CScreenPropsPropertySheet& sheet, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(sheet.FindWindow(id));
        sheet.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the event's queued work handled";
    }

    // Runs the action on the check box dialog once it is shown modally, then ends it with OK.
    static void WhenDialogShown(std::function<void(CCheckBoxPropDlg&)> action)
    {
        // Call WhenDialogShown before the command that opens the dialog. That command blocks in
        // the dialog's modal loop, and the queued function runs from within that loop.
        wxTheApp->CallAfter([action] {
            CCheckBoxPropDlg* found = nullptr;
            const bool opened = UiTest::WaitFor([&] {
                // Only a dialog that is already modal counts, as one that is merely created could
                // not yet be ended with an answer.
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* dialog = dynamic_cast<CCheckBoxPropDlg*>(window); dialog && dialog->IsModal())
                        found = dialog;
                return found != nullptr;
            });
            if (!opened) {
                ADD_FAILURE() << "the dialog did not open";
                return;
            }
            EXPECT_TRUE(UiTest::WaitUntilPlaced(found)) << "the dialog placed";
            // The action itself has to press OK or otherwise end the dialog, because nothing after
            // this call does so and the command that opened it would keep waiting.
            action(*found);
        });
    }
    static void ChooseLanguage(CLanguageCombo* combo, int index)
    {
        // SetSelection sends no event, so the choice event that makes the dialog switch languages
        // is sent by hand below.
        combo->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(index);
        combo->GetEventHandler()->ProcessEvent(event);
    }

    CVYXScreenBase* m_pItems = nullptr;
};

} // namespace

TEST_F(ScreenPropsItemListPageTest, AddEditUndoAndPasteInTwoLanguages)
{
    const int result = Run(*m_pItems, [&](CScreenPropsPropertySheet&, CScreenPropsItemListPage& page) {
        // The list is still empty, so there is no row to remove, while adding is possible from the
        // start.
        EXPECT_FALSE(page.GetButton(CScreenPropsItemListPage::kRemove)->IsEnabled());
        EXPECT_TRUE(page.GetButton(CScreenPropsItemListPage::kAdd)->IsEnabled());
        // ChangeValue sends no text event. The page must therefore read the box itself before it
        // shows another language, or this text would be lost.
        page.GetTopBox()->ChangeValue("Pick what you need");

        page.SetItemDialog(Dialog({{kEnglish, "Accept"}, {kGerman, "Annehmen"}}, "accept"));
        page.RunCommand(kItemAdd);
        // The dialog left German chosen: the page shows German now, and kept the English text.
        EXPECT_EQ(page.GetLanguageCombo()->GetSelection(), 1);
        EXPECT_EQ(TextIn(*m_pItems, kEnglish, "IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS"), "Pick what you need");
        EXPECT_NE(page.GetTopBox()->GetValue(), "Pick what you need");
        EXPECT_EQ(page.GetList()->GetItemCount(), 1);
        EXPECT_EQ(Cell(page, 0, 0), "CTRL_CHECK_BOX_01");
        EXPECT_EQ(Cell(page, 0, 1), "Annehmen");
        EXPECT_EQ(Cell(page, 0, 2), "accept");
        EXPECT_TRUE(page.GetButton(CScreenPropsItemListPage::kEdit)->IsEnabled());

        // Only the German label is changed this time, and the English one stays "Accept". The last
        // check of the test relies on that.
        page.SetItemDialog(Dialog({{kGerman, "Zustimmen"}}, "agree"));
        page.RunCommand(kItemProperties);
        EXPECT_EQ(Cell(page, 0, 1), "Zustimmen");
        EXPECT_EQ(Cell(page, 0, 2), "agree");

        // One undo takes back the whole edit, both the variable in the record and the label in the
        // screen's texts.
        page.RunCommand(kItemUndo);
        EXPECT_EQ(Cell(page, 0, 1), "Annehmen");
        EXPECT_EQ(Cell(page, 0, 2), "accept");

        page.GetList()->SelectRow(0, true);
        page.RunCommand(kItemCopy);
        // With no row selected, the copy goes in after the only row and gets the next number, 02.
        page.GetList()->DeselectAll();
        EXPECT_TRUE(page.IsCommandEnabled(kItemPaste));
        page.RunCommand(kItemPaste);
        EXPECT_EQ(page.GetList()->GetItemCount(), 2);
        EXPECT_EQ(Cell(page, 1, 0), "CTRL_CHECK_BOX_02");
        EXPECT_EQ(Cell(page, 1, 1), "Annehmen");
        return int(wxID_OK);
    });
    EXPECT_EQ(result, CScreenPropsLauncher::kResultOK);
    auto& boxes = dynamic_cast<CVYXScreenCheckBoxes&>(*m_pItems);
    EXPECT_EQ(boxes.GetElements().InUse(), (std::vector<int32_t>{0, 1}));
    // The page showed German while copying, yet the English label came along too, so a copied row
    // carries its texts in both languages.
    EXPECT_EQ(TextIn(*m_pItems, kEnglish, "IDS_CTRL_CHECK_BOX_02"), "Accept");
    EXPECT_EQ(TextIn(*m_pItems, kGerman, "IDS_CTRL_CHECK_BOX_02"), "Annehmen");
}

TEST_F(ScreenPropsItemListPageTest, ThreeRowsThenCancelLeavesTheProjectAsItWas)
{
    // Taken before the sheet opens, since the launcher and the page may change the project as soon
    // as they work on it.
    const std::string saved = Save("before.rv2");
    const int result = Run(*m_pItems, [&](CScreenPropsPropertySheet& sheet, CScreenPropsItemListPage& page) {
        page.GetTopBox()->ChangeValue("Choose the parts to install.");
        page.GetBottomBox()->ChangeValue("Click Next to continue.");
        const char* labels[][2] = {{"Program files", "files"}, {"Help and samples", "help"}, {"Desktop shortcut", "shortcut"}};
        for (const auto& label : labels) {
            page.SetItemDialog(Dialog({{kEnglish, label[0]}}, label[1]));
            page.RunCommand(kItemAdd);
        }
        EXPECT_EQ(page.GetList()->GetItemCount(), 3);
        // An added row becomes the selected one. The third row is also the last, so it can move up
        // but not down.
        EXPECT_TRUE(page.GetButton(CScreenPropsItemListPage::kMoveUp)->IsEnabled());
        EXPECT_FALSE(page.GetButton(CScreenPropsItemListPage::kMoveDown)->IsEnabled());
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the added rows' queued events handled";
        UiTest::SaveScreenshot(&sheet, "screen_props_check_boxes_page");
        return int(wxID_CANCEL);
    });
    EXPECT_EQ(result, CScreenPropsLauncher::kResultCancel);
    EXPECT_EQ(Save("after.rv2"), saved);
}

// Ctrl+A selects every row and focuses the last one, so the copies Ctrl+C and Ctrl+V make go to
// the focused row's place, not to the end of the list.
TEST_F(ScreenPropsItemListPageTest, SelectAllCopyAndPasteByKeysGoToTheFocusedLastRow)
{
    Run(*m_pItems, [&](CScreenPropsPropertySheet&, CScreenPropsItemListPage& page) {
        for (const char* label : {"One", "Two", "Three"}) {
            // The label also serves as the variable, so the rows can be told apart by column 2
            // below.
            page.SetItemDialog(Dialog({{kEnglish, label}}, label));
            page.RunCommand(kItemAdd);
        }
        CItemListCtrl* list = page.GetList();
        list->DeselectAll();
        list->SetFocus();
        // The list may pass the focus to a window inside it, so a focused child counts as well.
        // Until then the keys would go elsewhere.
        EXPECT_TRUE(UiTest::WaitFor([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == list || focus->GetParent() == list);
        }));
        EXPECT_TRUE(UiTest::CKeyDriver::Press('a', wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::WaitFor([&] { return list->GetSelectedRows().size() == 3; }));
        EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 2) << "the last row is focused";
        EXPECT_TRUE(UiTest::CKeyDriver::Press('c', wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::CKeyDriver::Press('v', wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::WaitFor([&] { return list->GetItemCount() == 6; }));
        std::vector<std::string> labels;
        for (long row = 0; row < list->GetItemCount(); ++row)
            labels.push_back(Cell(page, row, 2));
        // The focused row is at index 2, so the three copies take the places 2 to 4 and the
        // original "Three" moves from 2 to 5.
        EXPECT_EQ(labels, (std::vector<std::string>{"One", "Two", "One", "Two", "Three", "Three"}));
        return int(wxID_CANCEL);
    });
}

// The Attributes page edits the same screen's texts as the list page's undo snapshots hold: back
// on the list, Ctrl+Z no longer brings back the texts as they were before that page's change.
TEST_F(ScreenPropsItemListPageTest, UndoOnTheListKeepsWhatAnotherPageChanged)
{
    const int result = Run(*m_pItems, [&](CScreenPropsPropertySheet& sheet, CScreenPropsItemListPage& page) {
        page.SetItemDialog(Dialog({{kEnglish, "One"}}, "one"));
        page.RunCommand(kItemAdd);
        // Makes sure that there is something to undo, as otherwise the later check that Undo is
        // disabled would prove nothing.
        EXPECT_TRUE(page.IsCommandEnabled(kItemUndo));
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        int listPage = -1;
        CScreenPropsAttributesPage* attributes = nullptr;
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            if (book->GetPage(i) == &page)
                listPage = static_cast<int>(i);
            if (auto* found = dynamic_cast<CScreenPropsAttributesPage*>(book->GetPage(i)))
                attributes = found;
        }
        EXPECT_NE(attributes, nullptr);
        if (!attributes)
            return int(wxID_CANCEL);
        // SetSelection sends the page change events, unlike ChangeSelection, so both pages are
        // left and entered as when a user clicks the tabs.
        book->SetSelection(static_cast<size_t>(book->FindPage(attributes)));
        attributes->GetWindowTitleBox()->ChangeValue("Pick Parts");
        book->SetSelection(static_cast<size_t>(listPage));
        // The snapshots from before the visit hold the old window title, so returning to the list
        // has to leave nothing to undo.
        EXPECT_FALSE(page.IsCommandEnabled(kItemUndo));
        CItemListCtrl* list = page.GetList();
        list->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == list || focus->GetParent() == list);
        }));
        // The key takes another way than the command's enabled state and must do nothing too. If
        // it undid the adding, the list would be empty.
        EXPECT_TRUE(UiTest::CKeyDriver::Press('z', wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(list->GetItemCount(), 1);
        return int(wxID_OK);
    });
    EXPECT_EQ(result, CScreenPropsLauncher::kResultOK);
    EXPECT_EQ(TextIn(*m_pItems, kEnglish, "IDS_WINDOW_TITLE"), "Pick Parts");
    EXPECT_EQ(TextIn(*m_pItems, kEnglish, "IDS_CTRL_CHECK_BOX_01"), "One");
}

TEST_F(ScreenPropsItemListPageTest, ARefusedColumnsValueKeepsThePageWithTheBoxFocused)
{
    CLastMessageNotifier notifier;
    ScopedService<INotifier> scope(notifier);
    Run(*m_pItems, [&](CScreenPropsPropertySheet& sheet, CScreenPropsItemListPage& page) {
        page.GetColumnsBox()->ChangeValue("5");
        // The refusal keeps the sheet open, shows the notice and puts the focus on the box to
        // correct. The value 5 is just above the allowed range of 1 to 4.
        Press(sheet, wxID_OK);
        EXPECT_TRUE(sheet.IsShown());
        EXPECT_EQ(notifier.m_strLast, "Notice: Please enter an integer between 1 and 4.");
        EXPECT_EQ(wxWindow::FindFocus(), page.GetColumnsBox());
        page.GetColumnsBox()->ChangeValue("2");
        // With 2 in the box, the same OK goes through, and the value reaches the screen once Run
        // has returned.
        Press(sheet, wxID_OK);
        return int(wxID_OK);
    });
    EXPECT_EQ(dynamic_cast<CVYXScreenCheckBoxes&>(*m_pItems).m_nCols, 2);
}

TEST_F(ScreenPropsItemListPageTest, F1ShowsThePagesTopic)
{
    std::vector<std::string> topics;
    const CHelpTopicBinding::Handler help = [&](const std::string& key) {
        topics.push_back(key);
        // Answers that the topic was handled. The key is stored in a list, not a single string, so
        // that a second request would show up.
        return true;
    };
    const ScopedService<const CHelpTopicBinding::Handler> helpScope(help);
    Run(*m_pItems, [&](CScreenPropsPropertySheet&, CScreenPropsItemListPage& page) {
        page.GetList()->SetFocus();
        // The focus is moved to the list first, so the test also covers a key that starts in a
        // child of the page.
        EXPECT_TRUE(UiTest::WaitFor([&page] { return wxWindow::FindFocus() == page.GetList(); }))
            << "the focus in the list";
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
        EXPECT_TRUE(UiTest::WaitFor([&topics] { return !topics.empty(); })) << "F1's help topic asked for";
        // Whatever else the key queued has run too: the topic is asked for once.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "F1's queued events handled";
        return int(wxID_CANCEL);
    });
    EXPECT_EQ(topics, (std::vector<std::string>{"CHECK_BOXES_SCREEN_PROPERTIES"}));
}

TEST_F(ScreenPropsItemListPageTest, TheCheckBoxDialogAddsALabelInTwoLanguages)
{
    Run(*m_pItems, [&](CScreenPropsPropertySheet&, CScreenPropsItemListPage& page) {
        WhenDialogShown([&](CCheckBoxPropDlg& dialog) {
            dialog.GetLabelBox()->ChangeValue("Backup my files");
            dialog.GetVariableBox()->ChangeValue("backup");
            // The change comes between the two labels: the first text is kept as English, and the
            // box then takes the German one. The variable is typed once, as it does not depend on
            // the language.
            ChooseLanguage(dialog.GetLanguageCombo(), 1);
            dialog.GetLabelBox()->ChangeValue("Dateien sichern");
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(dialog.FindWindow(wxID_OK));
            dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        });
        page.RunCommand(kItemAdd);
        // Reached only when the dialog has ended, so the row can be checked without waiting.
        EXPECT_EQ(page.GetList()->GetItemCount(), 1);
        EXPECT_EQ(Cell(page, 0, 1), "Dateien sichern");
        EXPECT_EQ(Cell(page, 0, 2), "backup");
        // The dialog's last language also becomes the page's, which is why the label above is
        // checked in German.
        EXPECT_EQ(page.GetLanguageCombo()->GetSelection(), 1);
        return int(wxID_OK);
    });
    EXPECT_EQ(TextIn(*m_pItems, kEnglish, "IDS_CTRL_CHECK_BOX_01"), "Backup my files");
    EXPECT_EQ(TextIn(*m_pItems, kGerman, "IDS_CTRL_CHECK_BOX_01"), "Dateien sichern");
}

TEST_F(ScreenPropsItemListPageTest, TheRadioDefaultListFollowsTheRows)
{
    auto& radios = dynamic_cast<CVYXScreenRadioButtons&>(AddKindScreen(kScreenRadioButtons, "Choice"));
    for (int32_t n : {0, 1, 2})
        radios.AddRadioButton(n);
    radios.m_nDefaultSelection = 605;
    Run(radios, [&](CScreenPropsPropertySheet& sheet, CScreenPropsItemListPage& page) {
        wxChoice* list = page.GetDefaultChoice();
        // Three radio buttons and the entry "NONE" make four.
        EXPECT_EQ(list->GetCount(), 4u);
        EXPECT_EQ(list->GetStringSelection(), "CTRL_RADIO_BUTTON_02");
        page.GetList()->SelectRow(1, true);
        page.RunCommand(kItemRemove);
        EXPECT_EQ(list->GetCount(), 3u);
        // The removed row was the default, 605, so the choice falls back to "NONE" and does not
        // move on to a neighbour.
        EXPECT_EQ(list->GetStringSelection(), "NONE");
        // After the removal the entries are "NONE", button 01 and button 03. Entry 2 is thus the
        // third button, whose id 606 is expected below. The numbers of the remaining buttons do
        // not close up.
        list->SetSelection(2);
        wxCommandEvent choose(wxEVT_CHOICE, list->GetId());
        choose.SetEventObject(list);
        choose.SetInt(2);
        list->GetEventHandler()->ProcessEvent(choose);
        Press(sheet, wxID_OK);
        return int(wxID_OK);
    });
    EXPECT_EQ(radios.m_nDefaultSelection, 606);
    EXPECT_EQ(radios.GetElements().InUse(), (std::vector<int32_t>{0, 2}));
}

// Every item of the list's own menu, opened by a real right-click on a row and chosen with its
// keys, does what its button or key does.
TEST_F(ScreenPropsItemListPageTest, RightClickMenuRunsEveryCommandOnTheRows)
{
    Run(*m_pItems, [&](CScreenPropsPropertySheet& sheet, CScreenPropsItemListPage& page) {
        // Real clicks need the list to be visible, so its page is brought to the top before any
        // position is worked out.
        for (size_t i = 0; i < sheet.GetBookCtrl()->GetPageCount(); ++i) {
            if (sheet.GetBookCtrl()->GetPage(i) == &page)
                sheet.GetBookCtrl()->SetSelection(i);
        }
        CItemListCtrl* list = page.GetList();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(list));
        for (const char* label : {"Program files", "Help and samples", "Desktop shortcut"}) {
            page.SetItemDialog(Dialog({{kEnglish, label}}, "v"));
            page.RunCommand(kItemAdd);
        }
        // Gives a point on the row in screen coordinates, a third of the way across and halfway
        // down. It is worked out anew for each click, because the rows change between the
        // commands.
        const auto row = [list](long index) {
            wxRect rect;
            list->GetItemRect(index, rect);
            return list->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 3, rect.height / 2));
        };
        // Reads column 1, the labels, because the rows here share the variable "v".
        const auto labels = [&] {
            std::vector<std::string> texts;
            for (long i = 0; i < list->GetItemCount(); ++i)
                texts.push_back(Cell(page, i, 1));
            return texts;
        };
        using Rows = std::vector<std::string>;
        UiTest::CContextMenuDriver menu;

        EXPECT_TRUE(menu.Choose(row(0), {"Select All"}));
        EXPECT_EQ(list->GetSelectedRows().size(), 3u);
        EXPECT_TRUE(menu.Choose(row(0), {"Deselect All"}));
        EXPECT_EQ(list->GetSelectedRows().size(), 0u);

        // The click selects the row it lands on; Move Up and Move Down move it.
        EXPECT_TRUE(menu.Choose(row(2), {"Move Up"}));
        EXPECT_EQ(labels(), (Rows{"Program files", "Desktop shortcut", "Help and samples"}));
        EXPECT_TRUE(menu.Choose(row(1), {"Move Down"}));
        EXPECT_EQ(labels(), (Rows{"Program files", "Help and samples", "Desktop shortcut"}));
        // Undo and Redo act on the last move, whichever row the click lands on.
        EXPECT_TRUE(menu.Choose(row(0), {"Undo"}));
        EXPECT_EQ(labels(), (Rows{"Program files", "Desktop shortcut", "Help and samples"}));
        EXPECT_TRUE(menu.Choose(row(0), {"Redo"}));
        EXPECT_EQ(labels(), (Rows{"Program files", "Help and samples", "Desktop shortcut"}));

        // The row counts follow the commands: 3 rows, 4 after Paste, 3 after Cut and 2 after
        // Remove.
        EXPECT_TRUE(menu.Choose(row(0), {"Copy"}));
        EXPECT_TRUE(menu.Choose(row(0), {"Paste"}));
        EXPECT_EQ(list->GetItemCount(), 4);
        EXPECT_TRUE(menu.Choose(row(1), {"Cut"}));
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_TRUE(menu.Choose(row(0), {"Remove"}));
        EXPECT_EQ(list->GetItemCount(), 2);

        page.SetItemDialog(Dialog({{kEnglish, "Start menu entry"}}, "start"));
        EXPECT_TRUE(menu.Choose(row(0), {"Add..."}));
        EXPECT_EQ(list->GetItemCount(), 3);
        const Rows afterAdd = labels();
        // Only the presence of the new label is checked, so the test does not fix the place where
        // Add puts the row.
        EXPECT_NE(std::find(afterAdd.begin(), afterAdd.end(), "Start menu entry"), afterAdd.end());
        page.SetItemDialog(Dialog({{kEnglish, "Renamed"}}, "renamed"));
        EXPECT_TRUE(menu.Choose(row(0), {"Properties"}));
        EXPECT_EQ(Cell(page, 0, 1), "Renamed");
        EXPECT_EQ(menu.LastLabels().front(), "Undo");
        return int(wxID_CANCEL);
    });
}

// Return on a selected row opens its item dialog, as a double-click does, and the sheet stays.
TEST_F(ScreenPropsItemListPageTest, ReturnOnARowOpensItsItemDialog)
{
    const int answer = Run(*m_pItems, [&](CScreenPropsPropertySheet& sheet, CScreenPropsItemListPage& page) {
        for (const char* label : {"One", "Two"}) {
            page.SetItemDialog(Dialog({{kEnglish, label}}, label));
            page.RunCommand(kItemAdd);
        }
        std::vector<std::string> opened;
        page.SetItemDialog([&](wxWindow*, CSerialObject& record, CVYXScreenBase&) {
            opened.push_back(static_cast<CCheckBoxInfo&>(record).m_strVariable);
            return false;
        });
        CItemListCtrl* list = page.GetList();
        list->DeselectAll();
        // The row is both selected and focused, as a click would leave it. The last argument is
        // the mask that says which of the states to set.
        list->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == list || focus->GetParent() == list);
        }));
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !opened.empty(); }));
        // Lets whatever else the key queued run first, so that a second opening or a closing sheet
        // would be seen by the checks below.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(opened, std::vector<std::string>{"Two"});
        // Return is also the key for a dialog's default button, so the list has to use it up
        // before it gets there.
        EXPECT_TRUE(sheet.IsShown()) << "Return ended the sheet";
        return int(wxID_CANCEL);
    });
    EXPECT_EQ(answer, CScreenPropsLauncher::kResultCancel);
}
