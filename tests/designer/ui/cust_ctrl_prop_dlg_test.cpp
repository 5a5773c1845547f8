// The property dialogs of a Custom screen's controls: texts in each language, OK applying and
// Cancel giving the screen back, the edit-field and scrolling-text enabling, the Lines check,
// Import's messages and the help topics.
#include "designer/screen_props_backup.h"
#include "designer/ui/cust_ctrl_combo_box_prop_dlg.h"
#include "designer/ui/cust_ctrl_edit_field_prop_dlg.h"
#include "designer/ui/cust_ctrl_scrolling_text_prop_dlg.h"
#include "designer/ui/language_combo.h"
#include "designer/ui/run_custom_control_prop_dlg.h"
#include "foundation/text_import_reader.h"
#include "foundation/ui/ansi_wx_text.h"
#include "screens/control_factory.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_screen_custom.h"
#include "foundation/ui/help_topic_binding.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/ui/modal_dialog_answer.h"
#include "tests/support/ui/ui_test_support.h"

#include <fstream>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {

using CCustCtrlDlgAnswer = CModalDialogAnswer<CCustCtrlPropDlg>;

// Gives each test a document with one Custom screen, and the means to put controls on it and to
// work a dialog by sending the events a person's actions would cause.
class CustCtrlPropDlgTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        m_pCustom = static_cast<CVYXScreenCustom*>(&AddKindScreen(kScreenCustom, "Custom"));
        // Each test starts from an unmodified document, whatever adding the screen did to the
        // flag.
        m_doc->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        // Events still queued are handled while the document exists. Left until after the base
        // class has torn down, they could reach objects that are gone.
        UiTest::WaitForQueuedEvents();
        ScreenPropsTest::TearDown();
    }

    CVYXCtrlBase& Add(int32_t type)
    {
        std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(type);
        // Taken before the move, which leaves the unique_ptr empty. The control itself stays where
        // it is on the heap, so the reference holds for as long as the screen keeps it.
        CVYXCtrlBase* added = control.get();
        m_pCustom->AddControl(std::move(control));
        return *added;
    }

    // A person picks the language entry in the dialog's list.
    static void ChooseLanguage(CCustCtrlPropDlg& dialog, int index)
    {
        CLanguageCombo* combo = dialog.GetLanguageCombo();
        // SetSelection sends no event in wxWidgets, so the choice event is built by hand. Without
        // it the list would show the new language while the text boxes kept the old one.
        combo->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, combo->GetId());
        event.SetInt(index);
        event.SetEventObject(combo);
        combo->ProcessWindowEvent(event);
    }
    static void Press(wxDialog& dialog, int id)
    {
        // The event goes straight to the button's window, so the id must belong to a control of
        // this dialog.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog.FindWindow(id));
        dialog.FindWindow(id)->ProcessWindowEvent(event);
    }
    // A person clicks the radio.
    static void Click(wxRadioButton* radio)
    {
        // SetValue only moves the mark and sends no event; the handler that enables and disables
        // the other controls runs on the event sent below.
        radio->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
        click.SetEventObject(radio);
        radio->ProcessWindowEvent(click);
    }
    static wxWindow* ByLabel(wxWindow& dialog, const wxString& label)
    {
        wxWindow* window = dialog.FindWindowByLabel(label);
        // ASSERT_NE works only in functions returning void, so a missing label is reported here
        // and null goes back to the caller. Labels are given with their ampersand, as the controls
        // hold them.
        EXPECT_NE(window, nullptr) << label;
        return window;
    }

    CVYXScreenCustom* m_pCustom = nullptr;
};

TEST_F(CustCtrlPropDlgTest, OkKeepsTheTextOfEachLanguageAndAppliesTheValues)
{
    CVYXCtrlBase& radio = Add(kCtrlRadioButton);
    std::vector<std::string> topics;
    const CHelpTopicBinding::Handler help = [&topics](const std::string& key) {
        topics.push_back(key);
        return true;
    };
    // Declared after the handler and the topics it fills, so it is taken down before either of
    // them goes.
    const ScopedService<const CHelpTopicBinding::Handler> helpScope(help);
    // Must be in place before the dialog is run: the modal call returns only after this function
    // has pressed a button.
    CCustCtrlDlgAnswer answer([&](CCustCtrlPropDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Radio Button Properties");
        EXPECT_NE(dialog.FindWindowByLabel("&Button text:"), nullptr);
        Press(dialog, wxID_HELP);
        ChooseLanguage(dialog, 0);
        dialog.GetTextBox(0)->SetValue("Yes, please");
        ChooseLanguage(dialog, 1);
        // The switch to German has to load that language's stored text into the box. "Yes,
        // please", typed a moment ago, must neither remain here nor be lost from English.
        EXPECT_EQ(dialog.GetTextBox(0)->GetValue(), AnsiToWx(TextIn(*m_pCustom, kGerman, "IDS_CTRL_RADIO_BUTTON_01")));
        dialog.GetTextBox(0)->SetValue("Ja, bitte");
        static_cast<wxCheckBox*>(ByLabel(dialog, "&Enabled"))->SetValue(false);
        Press(dialog, wxID_OK);
    });
    EXPECT_TRUE(RunCustomControlPropDlg(nullptr, *m_doc, radio, *m_pCustom));
    // Had the dialog never opened, the expectations inside the answer would have been skipped
    // without a failure.
    ASSERT_TRUE(answer.WasAnswered());
    EXPECT_EQ(topics, std::vector<std::string>{"CUSTOM_RADIO_BUTTON_PROPERTIES"});
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, "IDS_CTRL_RADIO_BUTTON_01"), "Yes, please");
    EXPECT_EQ(TextIn(*m_pCustom, kGerman, "IDS_CTRL_RADIO_BUTTON_01"), "Ja, bitte");
    EXPECT_FALSE(radio.IsEnabled());
    EXPECT_TRUE(radio.IsVisible());
}

// The caller gives the screen back from its copy: what the dialog stored in either language and
// what it would have applied are all gone.
TEST_F(CustCtrlPropDlgTest, CancelLeavesNothingOnceTheCallerRestoresItsCopy)
{
    auto& check = static_cast<CVYXCtrlCheckBox&>(Add(kCtrlCheckBox));
    const std::string before = Save("before.rv2");
    // Taken before the dialog opens, because the dialog writes texts into the screen at each
    // language switch and not only on OK.
    CScreenPropsBackup backup(*m_pCustom);
    CCustCtrlDlgAnswer answer([&](CCustCtrlPropDlg& dialog) {
        dialog.GetTextBox(0)->SetValue("I agree");
        ChooseLanguage(dialog, 1);
        dialog.GetTextBox(0)->SetValue("Ich stimme zu");
        // Leaving German is what stores "Ich stimme zu" in the screen, giving the backup something
        // to undo.
        ChooseLanguage(dialog, 0);
        static_cast<wxRadioButton*>(ByLabel(dialog, "&Checked"))->SetValue(true);
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_FALSE(RunCustomControlPropDlg(nullptr, *m_doc, check, *m_pCustom));
    ASSERT_TRUE(answer.WasAnswered());
    // Values such as the check mark wait for OK, unlike the texts, so they are unchanged even
    // before the restore.
    EXPECT_EQ(check.GetChecked(), 0) << "Cancel applies nothing";
    EXPECT_EQ(TextIn(*m_pCustom, kGerman, "IDS_CTRL_CHECK_BOX_01"), "Ich stimme zu") << "stored on the switch";
    ASSERT_TRUE(backup.Restore());
    // Comparing whole saved files also catches leftovers in parts of the screen that the test does
    // not name.
    EXPECT_EQ(Save("after.rv2"), before);
}

TEST_F(CustCtrlPropDlgTest, EditFieldMaskIsEditedOnlyForAnInputMask)
{
    auto& edit = static_cast<CVYXCtrlEditField&>(Add(kCtrlEditField));
    // Built directly and shown without a modal loop, so the test itself calls
    // TransferDataFromWindow and Apply, in that order, in place of an OK press.
    CCustCtrlEditFieldPropDlg dialog(nullptr, *m_doc, edit, *m_pCustom);
    dialog.Show();
    wxTextCtrl* mask = dialog.GetTextBox(1);
    wxTextCtrl* placeholder = dialog.GetTextBox(2);
    EXPECT_FALSE(mask->IsEnabled());
    EXPECT_FALSE(placeholder->IsEnabled());
    // Input mask comes first so that the step to Password really has to lock the boxes again; they
    // start out locked, and a handler that did nothing would otherwise pass that step.
    const std::pair<const char*, bool> modes[] = {{"&Input mask", true}, {"&Password", false}, {"St&andard", false}};
    for (const auto& [label, enabled] : modes) {
        Click(static_cast<wxRadioButton*>(ByLabel(dialog, label)));
        EXPECT_EQ(mask->IsEnabled(), enabled) << label;
        EXPECT_EQ(placeholder->IsEnabled(), enabled) << label;
        EXPECT_EQ(ByLabel(dialog, "&Mask:")->IsEnabled(), enabled) << label;
    }

    // The loop ended on Standard with the boxes locked, so the mode is chosen again before a mask
    // is entered.
    Click(static_cast<wxRadioButton*>(ByLabel(dialog, "&Input mask")));
    // Alignment is a radio group of its own: choosing Right must leave Input mask chosen, which
    // the two values checked after Apply confirm.
    Click(static_cast<wxRadioButton*>(ByLabel(dialog, "&Right")));
    dialog.GetTextBox(0)->SetValue("ABC-");
    mask->SetValue("AAA-999");
    placeholder->SetValue("_");
    dialog.GetTextBox(0)->SetFocus();
    // Placing and activating a window can take a while after Show, so the picture waits for both
    // and for the focus.
    EXPECT_TRUE(UiTest::WaitUntilActive(&dialog)) << "the dialog placed and active";
    EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == dialog.GetTextBox(0); }))
        << "the focus in the first text box";
    UiTest::SaveScreenshot(&dialog, "cust_ctrl_edit_field_prop_dlg");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    dialog.Apply();
    EXPECT_EQ(edit.m_nMode, kEditMasked);
    EXPECT_EQ(edit.m_nTextAlign, kEditAlignRight);
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, "IDS_CTRL_EDIT_MASK_01"), "AAA-999");
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_01"), "_");
}

TEST_F(CustCtrlPropDlgTest, LinesTakesWholeNumbersOnly)
{
    CRecordingNotifier notifier;
    // Collects the messages in the notifier, so the test can read what the dialog would have told
    // the user.
    ScopedService<INotifier> installed(notifier);
    auto& combo = static_cast<CVYXCtrlComboBox&>(Add(kCtrlComboBox));
    CCustCtrlComboBoxPropDlg dialog(nullptr, *m_doc, combo, *m_pCustom);
    EXPECT_EQ(dialog.GetLinesBox()->GetValue(), "4");
    dialog.GetTextBox(1)->SetValue("Red\nGreen");
    dialog.GetLinesBox()->SetValue("four");
    // A Lines entry that is no integer refuses the whole transfer. It has to be checked before the
    // items are stored, or a refused OK would leave the screen half changed.
    EXPECT_FALSE(dialog.TransferDataFromWindow());
    EXPECT_EQ(notifier.m_shown, std::vector<std::string>{"Notice: Please enter an integer."});
    EXPECT_NE(TextIn(*m_pCustom, kEnglish, "IDS_CTRL_COMBOBOX_01_ITEMS"), "Red\r\nGreen") << "nothing kept";
    dialog.GetLinesBox()->SetValue(" 7 ");
    // Spaces around the number are accepted: " 7 " gives 7. The items typed earlier are still in
    // their box and are stored this time.
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    dialog.Apply();
    EXPECT_EQ(combo.m_nLines, 7);
    // The text box separates lines with a bare line feed, while the screen's texts use carriage
    // return and line feed.
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, "IDS_CTRL_COMBOBOX_01_ITEMS"), "Red\r\nGreen");
}

TEST_F(CustCtrlPropDlgTest, ScrollingTextSourceSwitchesItsBoxesAndImportSaysWhyItFailed)
{
    CRecordingNotifier notifier;
    ScopedService<INotifier> installed(notifier);
    CVYXCtrlBase& scrolling = Add(kCtrlScrollingText);
    CCustCtrlScrollingTextPropDlg dialog(nullptr, *m_doc, scrolling, *m_pCustom);
    EXPECT_EQ(dialog.GetTitle(), "Scrollable Text Properties");
    EXPECT_EQ(dialog.GetHelpTopic(), "CUSTOM_SCROLLABLE_TEXT_PROPERTIES");
    // Source 0 opens the file box and Browse, source 1 the typed text and Import. The loop ends on
    // source 1, the state in which a person could press Import.
    const std::pair<int, bool> sources[] = {{0, true}, {1, false}};
    for (const auto& [index, file] : sources) {
        Click(dialog.GetSpecifyRadio(index));
        EXPECT_EQ(dialog.GetTextBox(0)->IsEnabled(), file);
        EXPECT_EQ(dialog.GetBrowseButton()->IsEnabled(), file);
        EXPECT_EQ(dialog.GetTextBox(1)->IsEnabled(), !file);
        EXPECT_EQ(dialog.GetImportButton()->IsEnabled(), !file);
    }

    const std::string good = P("readme.txt");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // imported. Binary mode keeps the line ends exactly as written.
    std::ofstream(good, std::ios::binary) << "Line one\r\nLine two";
    const std::string big = P("big.txt");
    // One byte over the limit, so size alone is the reason for refusal.
    std::ofstream(big, std::ios::binary) << std::string(static_cast<size_t>(CTextImportReader::kMaxSize) + 1, 'a');
    const std::string noPlace = P("chinese.txt");
    std::ofstream(noPlace, std::ios::binary) << "\xEF\xBB\xBF\xE4\xB8\xAD";
    const std::string missing = P("missing.txt");

    dialog.GetTextBox(1)->SetValue("typed before");
    const std::string failures[] = {missing, big, noPlace};
    for (const std::string& path : failures) {
        // Emptied for each file, so the count of one below belongs to this import alone.
        notifier.m_shownMessages.clear();
        EXPECT_FALSE(dialog.ImportFile(path)) << path;
        // A second reader loads the same file to obtain the expected message, so the test follows
        // the reader's wording and checks only that the dialog passes it on.
        CTextImportReader reader;
        const int result = reader.Load(path);
        ASSERT_EQ(notifier.m_shownMessages.size(), 1u) << path;
        EXPECT_EQ(notifier.m_shownMessages[0].caption, "Error");
        EXPECT_EQ(notifier.m_shownMessages[0].text, reader.GetErrorMessage(result, path));
        EXPECT_NE(notifier.m_shownMessages[0].text.find(path), std::string::npos);
        // A failed import must not cost the author the text already in the box.
        EXPECT_EQ(dialog.GetTextBox(1)->GetValue(), "typed before") << path;
    }
    EXPECT_TRUE(dialog.ImportFile(good));
    EXPECT_EQ(dialog.GetTextBox(1)->GetValue(), "Line one\nLine two");
    // Neither TransferDataFromWindow nor Apply has run here: a successful import stores the text
    // in the screen at once, for the current language.
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, "IDS_CTRL_SCROLLTEXT_BODY_01"), "Line one\r\nLine two");
}

} // namespace
