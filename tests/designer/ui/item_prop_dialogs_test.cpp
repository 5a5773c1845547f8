// The item properties dialogs: fields in and out of the entry, the Edit Field dialog's enabling
// and width check, the combo box's hand-typed line count, texts typed in two languages in one
// visit, Cancel, help, and a screenshot of the Edit Field dialog.
#include "designer/ui/button_prop_dlg.h"
#include "designer/ui/check_box_prop_dlg.h"
#include "designer/ui/combo_box_prop_dlg.h"
#include "designer/ui/edit_field_prop_dlg.h"
#include "designer/ui/item_prop_dialogs.h"
#include "designer/ui/language_combo.h"
#include "designer/ui/radio_button_prop_dlg.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/help_topic_binding.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/ui/ui_test_support.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

class ItemPropDialogsTest : public ScreenPropsTest {
protected:
    void TearDown() override
    {
        ScreenPropsTest::TearDown();
        UiTest::WaitForQueuedEvents();
    }

    static void ClickRadio(wxRadioButton* radio)
    {
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(event);
    }
    static void ClickCheck(wxCheckBox* check)
    {
        check->SetValue(!check->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
        event.SetEventObject(check);
        event.SetInt(check->GetValue() ? 1 : 0);
        check->GetEventHandler()->ProcessEvent(event);
    }
    static void ChooseLanguage(CLanguageCombo* combo, int index)
    {
        combo->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(index);
        combo->GetEventHandler()->ProcessEvent(event);
    }
    // Types into the box as a person does, replacing what it holds.
    static void TypeInto(wxTextCtrl* box, const wxString& text)
    {
        box->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == box; })) << "the focus in the box";
        box->SelectAll();
        UiTest::TypeText(text);
        EXPECT_TRUE(UiTest::WaitFor([&] { return box->GetValue() == text; })) << "the text typed into the box";
    }

    // Runs action on the dialog of type T once it is shown modally; a dialog still open after the
    // action is cancelled, so a failing check never leaves the test waiting.
    template <class T> static void WhenShown(std::function<void(T&)> action)
    {
        wxTheApp->CallAfter([action] {
            T* found = nullptr;
            const bool opened = UiTest::WaitFor([&] {
                for (wxWindow* window : wxTopLevelWindows) {
                    if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
                        found = dialog;
                }
                return found != nullptr;
            });
            if (!opened) {
                ADD_FAILURE() << "the dialog did not open";
                return;
            }
            EXPECT_TRUE(UiTest::WaitUntilPlaced(found)) << "the dialog placed";
            action(*found);
            if (found->IsModal())
                found->EndModal(wxID_CANCEL);
        });
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_notifier.m_shownMessages)
            texts.push_back(message.text);
        return texts;
    }
};

} // namespace

// Standard leaves the mask and placeholder off; Input mask turns them on at once. A width of 0
// typed before Show button is clicked brings the range message, and the button's text still
// follows the check box.
TEST_F(ItemPropDialogsTest, EditFieldEnablingFollowsShowButtonAndInputStyle)
{
    CVYXScreenBase& screen = AddKindScreen(kScreenEditFields, "Fields");
    CEditElement item;
    item.m_nID = 0;
    item.m_nColumns = 0;
    CEditFieldPropDlg dialog(nullptr, *m_doc, &screen, item);
    dialog.TransferDataToWindow();
    // Opening with a stored width of 0 says nothing yet.
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
    EXPECT_FALSE(dialog.GetMaskBox()->IsEnabled());
    EXPECT_FALSE(dialog.GetPlaceholderBox()->IsEnabled());
    EXPECT_FALSE(dialog.GetButtonTextBox()->IsEnabled());

    dialog.GetColumnsBox()->ChangeValue("2");
    ClickRadio(dialog.GetInputStyle().GetButton(2));
    EXPECT_TRUE(dialog.GetMaskBox()->IsEnabled());
    EXPECT_TRUE(dialog.GetPlaceholderBox()->IsEnabled());
    ClickRadio(dialog.GetInputStyle().GetButton(1));
    EXPECT_FALSE(dialog.GetMaskBox()->IsEnabled());
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());

    dialog.GetColumnsBox()->ChangeValue("0");
    ClickCheck(dialog.GetShowButtonBox());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter an integer between 1 and 4."});
    EXPECT_EQ(m_notifier.m_shownMessages.back().caption, "Notice");
    EXPECT_TRUE(dialog.GetButtonTextBox()->IsEnabled());
    ClickCheck(dialog.GetShowButtonBox());
    EXPECT_FALSE(dialog.GetButtonTextBox()->IsEnabled());
    EXPECT_FALSE(dialog.GetMaskBox()->IsEnabled());
}

// OK refuses a width outside 1 to 4 and keeps the entry; a good width, the typed mask and
// placeholder reach the entry and the screen's table.
TEST_F(ItemPropDialogsTest, EditFieldOkChecksTheWidthAndKeepsTheMaskTexts)
{
    CVYXScreenBase& screen = AddKindScreen(kScreenEditFields, "Fields");
    CEditElement item;
    item.m_nID = 2;
    item.m_bVisible = true;
    item.m_nInputStyle = 2;
    item.m_nAlignment = 1;
    item.m_nColumns = 3;
    item.m_strMask = "IDS_CTRL_EDIT_MASK_03";
    item.m_strLabelText = "IDS_CTRL_STATICTEXT_LABEL_03";
    CEditFieldPropDlg dialog(nullptr, *m_doc, &screen, item);
    dialog.TransferDataToWindow();
    EXPECT_EQ(dialog.GetColumnsBox()->GetValue(), "3");
    EXPECT_TRUE(dialog.GetAlignment().GetButton(1)->GetValue());
    EXPECT_TRUE(dialog.GetMaskBox()->IsEnabled());

    for (const char* refused : {"5", "x"}) {
        dialog.GetColumnsBox()->ChangeValue(refused);
        EXPECT_FALSE(dialog.PressOk()) << refused;
    }
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Please enter an integer between 1 and 4.",
                                                    "Please enter an integer."}));
    EXPECT_EQ(dialog.GetItem().m_nColumns, 3);

    // The arrows start from the typed width and write theirs into the box.
    dialog.GetColumnsBox()->SetValue("2");
    EXPECT_EQ(dialog.GetColumnsArrows()->GetValue(), 2);
    wxSpinEvent up(wxEVT_SPIN, dialog.GetColumnsArrows()->GetId());
    up.SetPosition(4);
    dialog.GetColumnsArrows()->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(dialog.GetColumnsBox()->GetValue(), "4");
    dialog.GetMaskBox()->ChangeValue("(###) ###-####");
    dialog.GetPlaceholderBox()->ChangeValue("_");
    dialog.GetVariableBox()->ChangeValue("%Phone%");
    dialog.GetLabelBox()->ChangeValue("Phone:");
    ASSERT_TRUE(dialog.PressOk());
    const CEditElement& read = dialog.GetItem();
    EXPECT_EQ(read.m_nColumns, 4);
    EXPECT_EQ(read.m_strMask, "(###) ###-####");
    EXPECT_EQ(read.m_strPlaceholder, "_");
    EXPECT_EQ(read.m_strVariable, "%Phone%");
    EXPECT_EQ(read.m_nAlignment, 1);
    EXPECT_EQ(read.m_strLabelText, "IDS_CTRL_STATICTEXT_LABEL_03");
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_EDIT_MASK_03"), "(###) ###-####");
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_STATICTEXT_LABEL_03"), "Phone:");
}

// A line count typed by hand is taken however large; only a text that is no number is refused.
TEST_F(ItemPropDialogsTest, ComboBoxLinesTypedByHandAreAccepted)
{
    CVYXScreenBase& screen = AddKindScreen(kScreenComboBoxes, "Choices");
    CComboElement item;
    item.m_nID = 0;
    item.m_nLines = 8;
    WhenShown<CComboBoxPropDlg>([&](CComboBoxPropDlg& dialog) {
        EXPECT_EQ(dialog.GetLinesBox()->GetValue(), "8");
        TypeInto(dialog.GetLinesBox(), "lots");
        EXPECT_FALSE(dialog.PressOk());
        TypeInto(dialog.GetLinesBox(), "500");
        EXPECT_TRUE(dialog.PressOk());
    });
    EXPECT_EQ(EditComboBoxItem(nullptr, *m_doc, item, &screen), wxID_OK);
    EXPECT_EQ(item.m_nLines, 500);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter an integer."});
}

// English typed, German chosen and typed, OK: each language's table holds its own label, and
// German is the document's current language.
TEST_F(ItemPropDialogsTest, LabelsTypedInTwoLanguagesInOneVisit)
{
    CVYXScreenBase& screen = AddKindScreen(kScreenCheckBoxes, "Options");
    CCheckBoxInfo item;
    item.m_nID = 1;
    item.m_strLocCaption = "IDS_CTRL_CHECK_BOX_02";
    WhenShown<CCheckBoxPropDlg>([&](CCheckBoxPropDlg& dialog) {
        EXPECT_EQ(dialog.GetLanguageCombo()->GetStringSelection(), "English");
        TypeInto(dialog.GetLabelBox(), "Reports");
        ChooseLanguage(dialog.GetLanguageCombo(), 1);
        EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_CHECK_BOX_02"), "Reports");
        EXPECT_EQ(dialog.GetLabelBox()->GetValue(),
                  AnsiToWx(TextIn(screen, kGerman, "IDS_CTRL_CHECK_BOX_02")));
        TypeInto(dialog.GetLabelBox(), "Berichte");
        dialog.GetVariableBox()->ChangeValue("bReports");
        ClickRadio(dialog.GetDefaultValue().GetButton(1));
        EXPECT_TRUE(dialog.PressOk());
    });
    EXPECT_EQ(EditCheckBoxItem(nullptr, *m_doc, item, &screen), wxID_OK);
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_CHECK_BOX_02"), "Reports");
    EXPECT_EQ(TextIn(screen, kGerman, "IDS_CTRL_CHECK_BOX_02"), "Berichte");
    EXPECT_EQ(m_doc->Languages().CurrentDesign().m_nPrimary, kGerman);
    EXPECT_EQ(item.m_strVariable, "bReports");
    EXPECT_TRUE(item.m_bChecked);
    EXPECT_EQ(item.m_strLocCaption, "IDS_CTRL_CHECK_BOX_02");
}

// Cancel leaves the entry alone; the texts stored by a language switch stay in the screen for the
// page to take back.
TEST_F(ItemPropDialogsTest, CancelKeepsTheEntry)
{
    CVYXScreenBase& screen = AddKindScreen(kScreenRadioButtons, "Pick");
    CRadioElement item;
    item.m_nID = 0;
    item.m_bEnabled = true;
    item.m_bVisible = true;
    WhenShown<CRadioButtonPropDlg>([&](CRadioButtonPropDlg& dialog) {
        dialog.GetLabelBox()->ChangeValue("First");
        dialog.GetEnabledBox()->SetValue(false);
        ChooseLanguage(dialog.GetLanguageCombo(), 1);
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(EditRadioButtonItem(nullptr, *m_doc, item, &screen), wxID_CANCEL);
    EXPECT_TRUE(item.m_bEnabled);
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_RADIO_BUTTON_01"), "First");
}

// Each dialog shows the entry's fields and gives them back after OK, and shows its help topic.
TEST_F(ItemPropDialogsTest, FieldsInAndOutAndHelpTopics)
{
    std::vector<std::string> topics;
    const CHelpTopicBinding::Handler help = [&](const std::string& key) {
        topics.push_back(key);
        return true;
    };
    const ScopedService<const CHelpTopicBinding::Handler> helpScope(help);
    auto pressHelp = [](wxDialog& dialog) {
        wxCommandEvent event(wxEVT_BUTTON, wxID_HELP);
        dialog.FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(event);
    };

    CVYXScreenBase& buttons = AddKindScreen(kScreenButtons, "Buttons");
    CButtonTextInfo button;
    button.m_nID = 5;
    button.m_bVisible = false;
    CButtonPropDlg buttonDlg(nullptr, *m_doc, &buttons, button);
    buttonDlg.TransferDataToWindow();
    EXPECT_TRUE(buttonDlg.GetEnabledBox()->GetValue());
    EXPECT_FALSE(buttonDlg.GetVisibleBox()->GetValue());
    buttonDlg.GetVisibleBox()->SetValue(true);
    buttonDlg.GetDescriptionBox()->ChangeValue("Line one\nLine two");
    ASSERT_TRUE(buttonDlg.PressOk());
    EXPECT_TRUE(buttonDlg.GetItem().m_bVisible);
    EXPECT_EQ(TextIn(buttons, kEnglish, "IDS_CTRL_STATICTEXT_LABEL_06"), "Line one\r\nLine two");
    pressHelp(buttonDlg);

    CCheckBoxInfo check;
    CCheckBoxPropDlg checkDlg(nullptr, *m_doc, nullptr, check);
    checkDlg.TransferDataToWindow();
    pressHelp(checkDlg);

    CComboElement combo;
    combo.m_nComboType = 7; // names no style button: kept until one is clicked
    CComboBoxPropDlg comboDlg(nullptr, *m_doc, nullptr, combo);
    comboDlg.TransferDataToWindow();
    comboDlg.GetSortedBox()->SetValue(true);
    ASSERT_TRUE(comboDlg.PressOk());
    EXPECT_EQ(comboDlg.GetItem().m_nComboType, 7);
    EXPECT_TRUE(comboDlg.GetItem().m_bSorted);
    ClickRadio(comboDlg.GetComboType().GetButton(1));
    ASSERT_TRUE(comboDlg.PressOk());
    EXPECT_EQ(comboDlg.GetItem().m_nComboType, 1);
    pressHelp(comboDlg);

    CEditElement edit;
    edit.m_nColumns = 1;
    CEditFieldPropDlg editDlg(nullptr, *m_doc, nullptr, edit);
    editDlg.TransferDataToWindow();
    pressHelp(editDlg);

    CRadioElement radio;
    CRadioButtonPropDlg radioDlg(nullptr, *m_doc, nullptr, radio);
    radioDlg.TransferDataToWindow();
    pressHelp(radioDlg);

    EXPECT_EQ(topics, (std::vector<std::string>{"BUTTON_PROPERTIES", "CHECK_BOX_PROPERTIES",
                                                "COMBO_BOX_PROPERTIES", "EDIT_FIELD_PROPERTIES",
                                                "RADIO_BUTTON_PROPERTIES"}));
}

TEST_F(ItemPropDialogsTest, ScreenshotOfTheEditFieldDialog)
{
    CVYXScreenBase& screen = AddKindScreen(kScreenEditFields, "Fields");
    CEditElement item;
    item.m_nID = 0;
    item.m_bEnabled = true;
    item.m_bVisible = true;
    item.m_bShowButton = true;
    item.m_nInputStyle = 2;
    item.m_nColumns = 2;
    item.m_strVariable = "%UserName%";
    WhenShown<CEditFieldPropDlg>([&](CEditFieldPropDlg& dialog) {
        dialog.GetMaskBox()->ChangeValue("AAAA-9999");
        EXPECT_TRUE(UiTest::WaitUntilPlaced(&dialog)) << "the dialog placed";
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the mask's queued events handled";
        EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "edit_field_properties").empty());
    });
    EXPECT_EQ(EditEditFieldItem(nullptr, *m_doc, item, &screen), wxID_CANCEL);
}
