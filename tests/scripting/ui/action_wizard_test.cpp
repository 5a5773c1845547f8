/*
 * Drives the action wizard, and the sheet that edits an existing call, as real windows and checks
 * the script text they produce. A small catalogue in the fixture supplies the actions: a typical
 * test opens a sheet, picks a category and an action, turns to the settings page, changes argument
 * rows and finishes, cancels or goes back. Some steps call the page's handlers directly; where
 * keyboard focus or an open cell editor matters, real key presses and clicks are sent and the test
 * waits for their effect. Links, notices and the last category are kept in the fixture, so they
 * outlast one sheet.
 */
#include "scripting/ui/act_wiz_select_action_page.h"
#include "scripting/ui/act_wiz_settings_page.h"
#include "scripting/ui/action_argument_grid.h"
#include "scripting/ui/action_wizard_sheet.h"
#include "scripting/ui/edit_action_sheet.h"
#include "scripting/ui/vyx_action_settings_page.h"
#include "foundation/ui/vyx_xtp_property_grid_item.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/xml_document.h"
#include "project/action_template_list.h"

#include <array>

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

namespace {

using Strings = std::vector<std::string>;

// Two actions have no arguments and no result, one with an empty return type and one with nil.
// String.Mid returns a string and limits its numbers, Paragraph.SetColor has a colour between two
// arguments that get rows, and DlgButton.SetText is there to be left out of the categories.
constexpr char kCatalogue[] = R"(<ActionTemplates>
<Action><Name>Application.Exit</Name><Description>Ends the program at once.</Description><ReturnValueType></ReturnValueType></Action>
<Action><Name>Window.Close</Name><Description>Closes the window.</Description><ReturnValueType>nil</ReturnValueType></Action>
<Action><Name>String.Mid</Name><Description>Returns part of a string, starting at a position and running for a number of characters.</Description><ReturnValueType>string</ReturnValueType><Arguments>
 <Arg><Name>Text</Name><Description>The text to take the characters from.</Description><EasyMode><Default>"Sample"</Default><DataType>string</DataType><Constraints>1,*</Constraints></EasyMode></Arg>
 <Arg><Name>Start</Name><Description>The first character to take.</Description><EasyMode><Default>1</Default><DataType>number</DataType><Constraints>1,100</Constraints></EasyMode></Arg>
 <Arg><Name>Count</Name><Description>How many characters to take.</Description><EasyMode><Default>-1</Default><DataType>number</DataType><Constraints>-1,100</Constraints></EasyMode></Arg>
</Arguments></Action>
<Action><Name>Paragraph.SetColor</Name><Description>Colours a paragraph.</Description><ReturnValueType>nil</ReturnValueType><Arguments>
 <Arg><Name>Object</Name><EasyMode><Default>"Paragraph1"</Default><DataType>string</DataType></EasyMode></Arg>
 <Arg><Name>Color</Name><EasyMode><Default>RGB(0,0,255)</Default><DataType>color</DataType></EasyMode></Arg>
 <Arg><Name>Text</Name><Description>Several lines of text.</Description><EasyMode><Default>"a"</Default><DataType>multiline</DataType></EasyMode></Arg>
</Arguments></Action>
<Action><Name>DlgButton.SetText</Name><ReturnValueType></ReturnValueType><Arguments><Arg><Name>Text</Name></Arg></Arguments></Action>
</ActionTemplates>)";

class ActionWizardTest : public testing::Test {
protected:
    void SetUp() override
    {
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(kCatalogue));
        ASSERT_TRUE(m_catalogue.AppendFromXml(doc, kActionOriginFile, ""));
        // The setup only points at the catalogue and at the last choice. Both live in the fixture,
        // so they stay valid for each sheet, and a category chosen in one sheet is there when the
        // next opens.
        m_setup.m_pCatalogue = &m_catalogue;
        m_setup.m_strImagePath = TestSourceDir() + "/data/Data/aw.jpi";
        m_setup.m_Link = [this](const std::string& action) { m_links.push_back(action); };
        m_setup.m_pLastChoice = &m_strLastChoice;
    }

    CActionWizardSheet* Open()
    {
        // Made with new because wxWidgets deletes a top-level window itself after Destroy; the
        // caller ends it with Close. The wait uses EXPECT because ASSERT cannot return from a
        // function that gives back a pointer.
        auto* sheet = new CActionWizardSheet(nullptr, m_setup);
        sheet->Show();
        EXPECT_TRUE(UiTest::WaitUntilActive(sheet)) << "the wizard placed and active";
        return sheet;
    }
    // Selecting by code sends no event in wxWidgets, so the page's own steps are called by hand:
    // FillActions must run before the action can be found in the list. A failed ASSERT leaves only
    // this helper, not the test that called it.
    static void Choose(CActionWizardSheet& sheet, const std::string& category, const std::string& action)
    {
        CActWizSelectActionPage* page = sheet.GetSelectPage();
        ASSERT_TRUE(page->GetCategoryCombo()->SetStringSelection(category)) << category;
        page->FillActions();
        ASSERT_TRUE(page->GetActionList()->SetStringSelection(action)) << action;
        page->OnSelchangeAction();
    }
    static void SetRow(CActionArgumentGrid& grid, const std::string& caption, const std::string& value)
    {
        CVYXXTPPropertyGridItem* row = grid.FindRow(caption);
        ASSERT_NE(row, nullptr) << caption;
        // ChangePropertyValue acts as an edit by the user, with validation and the change event;
        // setting the property's value directly would skip both.
        grid.GetGrid()->ChangePropertyValue(row, wxString(value));
    }
    static std::string RowText(CActionArgumentGrid& grid, const std::string& caption)
    {
        CVYXXTPPropertyGridItem* row = grid.FindRow(caption);
        // A missing row gives a text that none of the expected values equals, so the comparison
        // fails with a readable message instead of a crash.
        return row ? row->GetText() : "<no row>";
    }
    // A click on the row's name, as a person selects a row.
    static void ClickRow(CActionArgumentGrid& grid, const std::string& caption)
    {
        wxPropertyGrid* rows = grid.GetGrid();
        // A page just turned to may not be laid out yet: the point is taken where the row ends up.
        ASSERT_TRUE(UiTest::WaitUntilPlaced(rows)) << "the settings grid placed";
        ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the page's layout done";
        const wxRect rect = rows->GetPropertyRect(grid.FindRow(caption), grid.FindRow(caption));
        // The point is 40 pixels from the row's left edge and half its height down, turned into
        // screen coordinates because the click is a real one.
        EXPECT_TRUE(UiTest::Click(rows->ClientToScreen(rect.GetPosition() + wxPoint(40, rect.height / 2))))
            << "the click's events handled";
        EXPECT_TRUE(UiTest::WaitFor([&] { return rows->GetSelection() == grid.FindRow(caption); }))
            << "the clicked row " << caption << " selected";
    }
    static void Close(wxWindow* window)
    {
        // Destroy on a top-level window only marks it; wxWidgets deletes it at idle time. Handling
        // the queued events here keeps an old sheet from being around when the next one opens.
        window->Destroy();
        UiTest::WaitForQueuedEvents();
    }

    CActionTemplateList m_catalogue;
    SActionPageSetup m_setup;
    std::string m_strLastChoice;
    Strings m_links;
    CRecordingNotifier m_notices;
    ScopedService<INotifier> m_noticesScope{m_notices};
};

// Both spellings of no result, an empty type and nil, must leave nothing to set: Finish is offered
// at once and the inserted call has no variable in front.
TEST_F(ActionWizardTest, AnActionWithoutSettingsFinishesOnTheFirstPage)
{
    for (const auto& [action, text] : std::vector<std::pair<std::string, std::string>>{
             {"Application.Exit", "Application.Exit();"}, {"Window.Close", "Window.Close();"}}) {
        CActionWizardSheet* sheet = Open();
        Choose(*sheet, "All Actions", action);
        EXPECT_TRUE(sheet->GetWizard().IsFinishShown()) << action;
        EXPECT_EQ(sheet->GetTitle(), "New Action Wizard - Select Action");
        sheet->PressWizardButton(CQMResizePropSheet::kWizardFinish);
        EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
        EXPECT_EQ(sheet->GetInsertText(), text);
        Close(sheet);
    }
}

// The dialog actions are not offered; the category chosen last comes first next time.
TEST_F(ActionWizardTest, TheLastCategoryComesFirstAndDialogActionsAreHidden)
{
    CActionWizardSheet* sheet = Open();
    Choose(*sheet, "String", "String.Mid");
    UiTest::SaveScreenshot(sheet, "action_wizard_select_page");
    sheet->PressWizardButton(wxID_FORWARD);
    // The sheet is destroyed without Finish, so the category must have been stored by the time
    // Next had done its work.
    Close(sheet);
    sheet = Open();
    EXPECT_EQ(sheet->GetSelectPage()->GetCategoryCombo()->FindString("DlgButton"), wxNOT_FOUND);
    EXPECT_EQ(sheet->GetSelectPage()->GetCategoryCombo()->GetStringSelection(), "String");
    EXPECT_TRUE(m_notices.m_shown.empty());
    Close(sheet);
}

// A wizard that opens on an action with a long description wraps it at the width its box ends up
// with, not at the width the page had before its layout.
TEST_F(ActionWizardTest, TheFirstDescriptionWrapsAtTheWidthOfItsBox)
{
    // Set before the sheet opens, this makes it start on String, whose only action is then already
    // selected.
    m_strLastChoice = "String";
    CActionWizardSheet* sheet = Open();
    CActWizSelectActionPage* page = sheet->GetSelectPage();
    ASSERT_EQ(page->GetActionList()->GetStringSelection(), "String.Mid");
    wxStaticText* description = page->GetDescription();
    auto expectFullLines = [description](const char* when) {
        ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the page's layout done";
        const int width = description->GetParent()->GetClientSize().x - 16;
        // The zero escape character turns off wxSplit's backslash handling, so only line breaks
        // split the label.
        const wxArrayString lines = wxSplit(description->GetLabel(), '\n', '\0');
        ASSERT_GT(lines.size(), 1u) << when << ": the description is long enough to wrap";
        // Each line but the last must be full: with the first word of the next line added it has
        // to exceed the width. If the width is 300 and a line with its next word measures 280, the
        // text was wrapped for a narrower box. The last line has no next word to try.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const wxString nextWord = lines[i + 1].BeforeFirst(' ');
            EXPECT_GT(description->GetTextExtent(lines[i] + " " + nextWord).x, width)
                << when << ": line " << i << " broke where \"" << nextWord << "\" still fitted: " << lines[i];
        }
    };
    expectFullLines("opened");
    Close(sheet);
}

// Next by its key leaves the keyboard on the new page, so Escape there is the wizard's Cancel.
TEST_F(ActionWizardTest, EscapeCancelsOnThePageThatNextTurnedTo)
{
    CActionWizardSheet* sheet = Open();
    Choose(*sheet, "String", "String.Mid");
    wxListBox* actions = sheet->GetSelectPage()->GetActionList();
    actions->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == actions; })) << "the focus in the list";
    ASSERT_TRUE(UiTest::CKeyDriver::Press('n', wxMOD_ALT)) << "Next by its key";
    ASSERT_TRUE(UiTest::WaitFor([&] { return sheet->GetWizard().GetPage() == 1; })) << "the settings page";
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr) << "the keyboard went nowhere";
    // A focus left behind on the first page's list would not be null but would fail here, as that
    // page is hidden by now.
    EXPECT_TRUE(focus->IsShownOnScreen());
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !sheet->IsShown(); })) << "Escape cancelled the wizard";
    Close(sheet);
}

// Escape with an argument's drop-down list open closes the list, its popup holding the keyboard
// focus: the wizard stays, and so do the values typed so far.
TEST_F(ActionWizardTest, EscapeInAnArgumentsDropDownListClosesTheListAndKeepsTheWizard)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(R"(<ActionTemplates><Action><Name>Message.Show</Name><ReturnValueType></ReturnValueType><Arguments>
 <Arg><Name>Text</Name><EasyMode><Default>"Hello"</Default><DataType>string</DataType></EasyMode></Arg>
 <Arg><Name>Type</Name><EasyMode><Default>MB_OK</Default><DataType>combo</DataType><Constraints>MB_OK,MB_OKCANCEL,MB_YESNO</Constraints></EasyMode></Arg>
</Arguments></Action></ActionTemplates>)"));
    // Appended to the fixture's catalogue before the sheet opens, so the new action is in the list
    // it offers.
    ASSERT_TRUE(m_catalogue.AppendFromXml(doc, kActionOriginFile, ""));
    CActionWizardSheet* sheet = Open();
    Choose(*sheet, "All Actions", "Message.Show");
    sheet->PressWizardButton(wxID_FORWARD);
    ASSERT_EQ(sheet->GetWizard().GetPage(), 1);
    CActionArgumentGrid* grid = sheet->GetSettingsPage()->GetGrid();
    // This value is the witness: it would be lost with the wizard if Escape reached the sheet.
    SetRow(*grid, "Text", "\"Typed\"");
    ClickRow(*grid, "Type");
    wxPropertyGrid* rows = grid->GetGrid();
    // A click on the name only selects the row; the second argument asks the grid to put the focus
    // into its editor.
    rows->SelectProperty(grid->FindRow("Type"), true);
    // Looked up afresh at each call, since the grid makes and removes the editor control with the
    // selection. A null result means no editor, or one that is not a drop-down.
    const auto list = [rows] { return dynamic_cast<wxComboCtrl*>(rows->GetEditorControl()); };
    ASSERT_TRUE(UiTest::WaitFor([&] {
        wxWindow* focus = wxWindow::FindFocus();
        // A combo control may give the focus to its inner text box, so a child with the focus
        // counts too.
        return list() && focus && (focus == list() || focus->GetParent() == list());
    })) << "the row's editor has the focus";
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN, wxMOD_ALT));
    ASSERT_TRUE(UiTest::WaitFor([&] {
        wxWindow* focus = wxWindow::FindFocus();
        // Waiting for the focus to be inside the popup matters: sent any earlier, Escape would go
        // to the row's editor and test another path.
        return list() && list()->IsPopupShown() && focus && wxGetTopLevelParent(focus) == list()->GetPopupWindow();
    })) << "the drop-down list open with the focus";

    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
    // The queue is emptied first, because a sheet that was about to close could still be shown
    // right after the key press.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_TRUE(sheet->IsShown()) << "Escape closed the wizard";
    EXPECT_TRUE(UiTest::WaitFor([&] { return !list() || !list()->IsPopupShown(); })) << "the list is still open";
    EXPECT_EQ(RowText(*grid, "Text"), "\"Typed\"");
    EXPECT_EQ(RowText(*grid, "Type"), "MB_OK");
    Close(sheet);
}

// A click on Finish with an argument's editor open commits the editor first: a character with no
// place in Windows-1252 keeps the wizard and the editor open with the typed text; once taken out,
// Finish writes the typed value.
TEST_F(ActionWizardTest, FinishCommitsTheOpenArgumentEditorAndARefusalKeepsTheWizard)
{
    CActionWizardSheet* sheet = Open();
    Choose(*sheet, "String", "String.Mid");
    sheet->PressWizardButton(wxID_FORWARD);
    ASSERT_EQ(sheet->GetWizard().GetPage(), 1);
    CActionArgumentGrid* grid = sheet->GetSettingsPage()->GetGrid();
    ClickRow(*grid, "Text");
    wxPropertyGrid* rows = grid->GetGrid();
    rows->SelectProperty(grid->FindRow("Text"), true);
    const auto box = [rows] { return dynamic_cast<wxTextCtrl*>(rows->GetEditorControl()); };
    ASSERT_TRUE(UiTest::WaitFor([&] { return box() && wxWindow::FindFocus() == box(); })) << "the row's editor has the focus";
    // End puts the caret behind the closing quote, so the typed character lands outside the
    // quotes: "Sample" and then the Greek letter U+03A9, which the two bytes CE A9 encode.
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    ASSERT_TRUE(UiTest::CKeyDriver::Type(wxString::FromUTF8("\xCE\xA9")));
    wxWindow* finish = sheet->FindWindow(CQMResizePropSheet::kWizardFinish);
    ASSERT_NE(finish, nullptr);
    const auto clickFinish = [finish] { return UiTest::Click(finish->GetScreenRect().GetPosition() + finish->GetSize() / 2); };
    ASSERT_TRUE(clickFinish());
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    ASSERT_TRUE(sheet->IsShown()) << "Finish ended the wizard with a refused character in a cell";
    ASSERT_NE(box(), nullptr) << "the row's editor closed";
    // The refusal keeps two texts apart: the open box holds what was typed, while the row still
    // has its last accepted value.
    EXPECT_EQ(box()->GetValue(), wxString::FromUTF8("\"Sample\"\xCE\xA9"));
    EXPECT_EQ(RowText(*grid, "Text"), "\"Sample\"");
    ASSERT_FALSE(m_notices.m_shown.empty());
    EXPECT_NE(m_notices.m_shown.back().find("U+03A9"), std::string::npos) << m_notices.m_shown.back();

    // The caret is sent to the end again, so that Backspace removes the refused character and X
    // takes its place after the closing quote.
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_BACK));
    ASSERT_TRUE(UiTest::CKeyDriver::Type("X"));
    ASSERT_TRUE(clickFinish());
    EXPECT_TRUE(UiTest::WaitFor([&] { return !sheet->IsShown(); })) << "Finish kept the wizard";
    EXPECT_NE(sheet->GetInsertText().find("\"Sample\"X"), std::string::npos) << sheet->GetInsertText();
    Close(sheet);
}

// A click on Back with an argument's editor open commits the editor first, as Finish does: a
// refused character keeps the page, the editor and the typed text; once taken out, Back goes back
// and Next comes to the arguments with the typed value.
TEST_F(ActionWizardTest, BackCommitsTheOpenArgumentEditorAndARefusalKeepsThePage)
{
    CActionWizardSheet* sheet = Open();
    Choose(*sheet, "String", "String.Mid");
    sheet->PressWizardButton(wxID_FORWARD);
    ASSERT_EQ(sheet->GetWizard().GetPage(), 1);
    CActionArgumentGrid* grid = sheet->GetSettingsPage()->GetGrid();
    ClickRow(*grid, "Text");
    wxPropertyGrid* rows = grid->GetGrid();
    rows->SelectProperty(grid->FindRow("Text"), true);
    const auto box = [rows] { return dynamic_cast<wxTextCtrl*>(rows->GetEditorControl()); };
    ASSERT_TRUE(UiTest::WaitFor([&] { return box() && wxWindow::FindFocus() == box(); })) << "the row's editor has the focus";
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    // S1 is acceptable and only the last character is not, so one Backspace later leaves
    // "Sample"S1 to commit.
    ASSERT_TRUE(UiTest::CKeyDriver::Type(wxString::FromUTF8("S1\xCE\xA9")));
    wxWindow* back = sheet->FindWindow(wxID_BACKWARD);
    ASSERT_NE(back, nullptr);
    const auto clickBack = [back] { return UiTest::Click(back->GetScreenRect().GetPosition() + back->GetSize() / 2); };
    ASSERT_TRUE(clickBack());
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(sheet->GetWizard().GetPage(), 1) << "Back left the page with a refused character in a cell";
    ASSERT_NE(box(), nullptr) << "the row's editor closed";
    EXPECT_EQ(box()->GetValue(), wxString::FromUTF8("\"Sample\"S1\xCE\xA9"));
    ASSERT_FALSE(m_notices.m_shown.empty());
    EXPECT_NE(m_notices.m_shown.back().find("U+03A9"), std::string::npos) << m_notices.m_shown.back();

    // The keys below go to whatever has the focus, so the editor must have it again after the
    // refused click.
    ASSERT_TRUE(UiTest::WaitFor([&] { return box() && wxWindow::FindFocus() == box(); })) << "the focus left the editor";
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_BACK));
    ASSERT_TRUE(clickBack());
    EXPECT_TRUE(UiTest::WaitFor([&] { return sheet->GetWizard().GetPage() == 0; })) << "Back kept the page";
    // Going forward again shows that the value was kept: the page is entered anew with the same
    // action and must not reset it.
    sheet->PressWizardButton(wxID_FORWARD);
    ASSERT_EQ(sheet->GetWizard().GetPage(), 1);
    EXPECT_EQ(RowText(*grid, "Text"), "\"Sample\"S1");
    Close(sheet);
}

TEST_F(ActionWizardTest, BackAndNextKeepTypedValuesAndAnotherActionResetsThem)
{
    CActionWizardSheet* sheet = Open();
    Choose(*sheet, "String", "String.Mid");
    EXPECT_FALSE(sheet->GetWizard().IsFinishShown());
    EXPECT_EQ(sheet->GetSelectPage()->GetNameLink()->GetLabel(), "String.Mid");
    sheet->PressWizardButton(wxID_FORWARD);
    ASSERT_EQ(sheet->GetWizard().GetPage(), 1);
    EXPECT_EQ(sheet->GetTitle(), "New Action Wizard - Action Settings");
    CActionArgumentGrid* grid = sheet->GetSettingsPage()->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(RowText(*grid, "Text"), "\"Sample\"");
    // The action returns a string, so a row for the result is added, filled with the name
    // "result".
    EXPECT_EQ(RowText(*grid, "ResultVariable"), "result");
    ClickRow(*grid, "Start");
    EXPECT_EQ(grid->GetGrid()->GetSelection(), grid->FindRow("Start"));
    UiTest::SaveScreenshot(sheet, "action_wizard_settings_page");

    SetRow(*grid, "Text", "strName");
    SetRow(*grid, "Start", "500"); // refused: Back says so and goes back, the value stays as typed
    sheet->PressWizardButton(wxID_BACKWARD);
    EXPECT_EQ(sheet->GetWizard().GetPage(), 0);
    // Start allows 1 to 100, and the grid took 500 without complaint; exactly one notice shows
    // that the refusal came once, on leaving the page.
    EXPECT_EQ(m_notices.m_shown, Strings{"Data Validation Error: Number must be less than 100.000000."});
    EXPECT_EQ(sheet->GetSelectPage()->GetActionList()->GetStringSelection(), "String.Mid");
    sheet->PressWizardButton(wxID_FORWARD);
    EXPECT_EQ(RowText(*grid, "Text"), "strName");
    EXPECT_EQ(RowText(*grid, "Start"), "500");
    // Finish stays on the page while a value is refused.
    sheet->PressWizardButton(CQMResizePropSheet::kWizardFinish);
    EXPECT_EQ(sheet->GetWizard().GetPage(), 1);
    EXPECT_TRUE(sheet->IsShown());
    SetRow(*grid, "Start", "5");
    SetRow(*grid, "ResultVariable", "part");

    // Another action after Back starts from its own defaults.
    sheet->PressWizardButton(wxID_BACKWARD);
    Choose(*sheet, "All Actions", "Paragraph.SetColor");
    sheet->PressWizardButton(wxID_FORWARD);
    // The grid object is the same as before; its rows have been replaced by those of the new
    // action.
    EXPECT_EQ(grid->FindRow("Start"), nullptr);
    EXPECT_EQ(grid->FindRow("Color"), nullptr); // no row for a colour
    EXPECT_EQ(grid->FindRow("ResultVariable"), nullptr);
    SetRow(*grid, "Object", "\"Intro\"");
    sheet->PressWizardButton(CQMResizePropSheet::kWizardFinish);
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
    // The colour keeps its place between the two arguments that have rows.
    EXPECT_EQ(sheet->GetInsertText(), "Paragraph.SetColor(\"Intro\", RGB(0,0,255), \"a\");");
    EXPECT_EQ(m_strLastChoice, "All Actions");
    Close(sheet);
}

TEST_F(ActionWizardTest, RefusalsHelpAndLinks)
{
    CActionWizardSheet* sheet = Open();
    CActWizSelectActionPage* page = sheet->GetSelectPage();
    Choose(*sheet, "String", "String.Mid");
    page->GetActionList()->SetSelection(wxNOT_FOUND);
    sheet->PressWizardButton(wxID_FORWARD);
    EXPECT_EQ(sheet->GetWizard().GetPage(), 0);
    EXPECT_EQ(m_notices.m_shown, Strings{"Select Action: Select an action to continue."});
    sheet->PressWizardButton(wxID_HELP); // nothing selected: no help
    EXPECT_TRUE(m_links.empty());

    Choose(*sheet, "String", "String.Mid");
    sheet->PressWizardButton(wxID_HELP);
    wxHyperlinkEvent click(page->GetNameLink(), page->GetNameLink()->GetId(), "");
    page->GetNameLink()->GetEventHandler()->ProcessEvent(click);
    // A double click goes on to the settings, whose help is the call's action.
    page->OnDblclkAction();
    EXPECT_EQ(sheet->GetWizard().GetPage(), 1);
    sheet->PressWizardButton(wxID_HELP);
    // One link each from Help on the first page, the click on the action's name and Help on the
    // settings page.
    EXPECT_EQ(m_links, (Strings{"String.Mid", "String.Mid", "String.Mid"}));
    Close(sheet);

    // Cancel leaves nothing to insert.
    sheet = Open();
    Choose(*sheet, "String", "String.Mid");
    sheet->GetSelectPage()->OnDblclkAction();
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(sheet->FindWindow(wxID_CANCEL));
    sheet->FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_NE(sheet->GetReturnCode(), wxID_OK);
    Close(sheet);
}

TEST_F(ActionWizardTest, EditActionWritesTheCallOnlyOnOk)
{
    CVYXAction call;
    call.m_strName = "String.Mid";
    call.m_aArguments = {"strText", "3", "2"};
    call.m_aReturnVariables = {"part"};
    // The copy is the yardstick: at the end call must still read the same, since the sheet hands
    // its result out as text.
    const CVYXAction original = call;
    auto* sheet = new CEditActionSheet(nullptr, call, m_catalogue.FindByName("String.Mid"), m_setup);
    sheet->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(sheet)) << "the action's sheet placed";
    EXPECT_EQ(sheet->GetTitle(), "Action Properties: String.Mid");
    CActionArgumentGrid* grid = sheet->GetPage()->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(RowText(*grid, "Text"), "strText");
    SetRow(*grid, "ResultVariable", "1abc");
    // These are the two calls wxDialog makes on OK before it closes, made directly so the sheet
    // stays open for the next attempt.
    EXPECT_FALSE(sheet->Validate() && sheet->TransferDataFromWindow());
    EXPECT_EQ(m_notices.m_shown,
              Strings{"Data Validation Error: The first character in a variable cannot be numeric."});
    // An empty result variable is allowed and drops the assignment, so the text has no "part =" in
    // front. Unlike the wizard's text it also ends without a semicolon.
    SetRow(*grid, "ResultVariable", "");
    SetRow(*grid, "Count", "4");
    EXPECT_TRUE(sheet->Validate() && sheet->TransferDataFromWindow());
    EXPECT_EQ(sheet->GetCallText(), "String.Mid(strText, 3, 4)");
    EXPECT_EQ(call.GetScriptText(), original.GetScriptText()); // the editor's call is untouched
    wxWindow* help = sheet->FindWindow(wxID_HELP);
    ASSERT_NE(help, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
    click.SetEventObject(help);
    help->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m_links, Strings{"String.Mid"});
    Close(sheet);
}

TEST_F(ActionWizardTest, TheMultiLineBoxWritesItsValue)
{
    CActionWizardSheet* sheet = Open();
    Choose(*sheet, "All Actions", "Paragraph.SetColor");
    sheet->PressWizardButton(wxID_FORWARD);
    CVYXXTPPropertyGridItem* row = sheet->GetSettingsPage()->GetGrid()->FindRow("Text");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetMode(), CVYXXTPPropertyGridItem::kModeMultiLine);
    wxTimer answerer;
    bool answered = false;
    // EditMultiLine opens a modal box and does not return until it is closed, so the answer has to
    // come from inside its event loop. The timer looks every 50 milliseconds for a shown text box
    // and ends it with OK.
    answerer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* box = dynamic_cast<wxTextEntryDialog*>(window);
            if (!box || !box->IsShown() || answered)
                continue;
            answered = true;
            // The doubled backslash makes this a backslash and an n, two characters on one line,
            // as the script text writes a line break.
            box->SetValue("\"first\\nsecond\"");
            box->EndModal(wxID_OK);
        }
    });
    answerer.Start(50);
    EXPECT_TRUE(row->EditMultiLine(sheet));
    answerer.Stop();
    EXPECT_EQ(row->GetText(), "\"first\\nsecond\"");
    sheet->PressWizardButton(CQMResizePropSheet::kWizardFinish);
    EXPECT_EQ(sheet->GetInsertText(), "Paragraph.SetColor(\"Paragraph1\", RGB(0,0,255), \"first\\nsecond\");");
    Close(sheet);
}

// A list picked from a screen-list row's drop-down moves the screen rows after it to that list.
TEST_F(ActionWizardTest, PickingAScreenListOffersItsScreens)
{
    // Other gives its screens unsorted, Zeta before Alpha, so that the value picked and the order
    // of the choices can be told apart.
    class CSource : public IArgumentGridSource {
    public:
        void GetScreenListNames(Strings& names) const override { names = {"Main", "Other"}; }
        void GetScreenNamesOfList(Strings& names, const std::string& list) const override
        {
            names = list == "Other" ? Strings{"Zeta", "Alpha"} : Strings{"Welcome"};
        }
        void GetUpdateServerTitles(Strings&) const override {}
    } source;
    CActionTemplate definition;
    definition.m_strName = "Screen.Jump";
    for (const auto& [name, type] : std::vector<std::pair<std::string, std::string>>{
             {"List", "Screen_List"}, {"Screen", "Screens"}, {"Kept", "Screens"}}) {
        CActionArgument argument;
        argument.m_strName = name;
        argument.m_strEasyDataType = type;
        definition.m_aArguments.push_back(argument);
    }
    CVYXAction call;
    call.m_strName = definition.m_strName;
    // The two empty arguments are filled from the source, "Main" and its first screen "Welcome";
    // the third holds a variable's name and must be left alone.
    call.m_aArguments = {"", "", "strScreen"};
    m_setup.m_pSource = &source;
    auto* sheet = new CEditActionSheet(nullptr, call, &definition, m_setup);
    sheet->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(sheet)) << "the action's sheet placed";
    CActionArgumentGrid* grid = sheet->GetPage()->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(RowText(*grid, "List"), "\"Main\"");
    EXPECT_EQ(RowText(*grid, "Screen"), "\"Welcome\"");
    CVYXXTPPropertyGridItem* list = grid->FindRow("List");
    EXPECT_EQ(list->GetMode(), CVYXXTPPropertyGridItem::kModeScreenList);
    // Set by hand in place of really opening the list. The last step changes the row without
    // setting it again and nothing moves, so one handled change must use the flag up.
    list->m_bListOpened = true; // its drop-down was opened
    SetRow(*grid, "List", "\"Other\"");
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the row's change handled";
    EXPECT_EQ(RowText(*grid, "Screen"), "\"Zeta\"");
    EXPECT_EQ(RowText(*grid, "Kept"), "strScreen");
    // The choices are sorted, Alpha first, while the row's value is the first name the source
    // gave, Zeta.
    EXPECT_EQ(grid->FindRow("Screen")->GetChoices().GetLabels(), (wxArrayString{2, std::array<wxString, 2>{"\"Alpha\"", "\"Zeta\""}.data()}));
    // Typed without opening the list: nothing moves.
    SetRow(*grid, "List", "\"Main\"");
    // Negative check: once what the change queued has run.
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the row's change handled";
    // Had the list moved the row, it would read "Welcome", the only screen of Main.
    EXPECT_EQ(RowText(*grid, "Screen"), "\"Zeta\"");
    Close(sheet);
}

} // namespace
