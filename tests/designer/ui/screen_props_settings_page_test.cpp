// The "Settings" pages of the fixed-layout screen kinds in the "Screen Properties" sheet: the
// license page's enabling, Browse and Import (every reader result and its message, the filters),
// file name and body text kept per language, the shortcut page's profile box, F1, and Cancel
// leaving the project byte-identical.
#include "foundation/ui/no_frame_services.h"
#include "app/screen_props_pages.h"
#include "designer/ui/language_combo.h"
#include "designer/ui/screen_props_launcher.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "designer/ui/screen_props_settings_page.h"
#include "foundation/scoped_service.h"
#include "foundation/text_import_reader.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "foundation/ui/help_topic_binding.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>

namespace {

// Each test adds a screen of one kind, opens it through the launcher in Run, drives the page's
// controls by id from an action, and checks the screen's stored texts and controls once the
// launcher has returned. The sheet is shown without a modal loop, so the action runs straight
// through on the call stack, and its return value stands for the dialog's result.
class ScreenPropsSettingsPageTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        // The factory's registrations are static and outlast a test, so they are emptied first;
        // the pages of an earlier test would otherwise still be there.
        CScreenPropsPageFactory::Clear();
        RegisterScreenPropsPages();
    }
    void TearDown() override
    {
        CScreenPropsPageFactory::Clear();
        ScreenPropsTest::TearDown();
        // Runs last, so that work the closed sheet left in the event queue is done before the next
        // test starts.
        UiTest::WaitForQueuedEvents();
    }

    // Runs the sheet on the screen; the action gets the settings page shown and gives the answer.
    int Run(CVYXScreenBase& screen,
            const std::function<int(CScreenPropsPropertySheet&, CScreenPropsSettingsPage&)>& action)
    {
        // Takes the place of ShowModal: it shows the sheet, lets the action work on it, and hands
        // the action's answer back to the launcher as the button that ended the dialog.
        const CScreenPropsLauncher::ModalRunner runner = [&action](CScreenPropsPropertySheet& sheet) {
            sheet.Show();
            EXPECT_TRUE(UiTest::WaitUntilActive(&sheet)) << "the sheet placed and active";
            auto* page = dynamic_cast<CScreenPropsSettingsPage*>(sheet.GetBookCtrl()->GetPage(0));
            // An ASSERT returns without a value and cannot stand in a lambda that returns int. The
            // failure is recorded here, and the next line answers Cancel instead of passing a null
            // page to the action.
            EXPECT_NE(page, nullptr);
            const int answer = page ? action(sheet, *page) : int(wxID_CANCEL);
            // An action may answer without pressing a button, as the screenshot test does, and
            // then the sheet is still shown at this point.
            sheet.Hide();
            return answer;
        };
        // Declared after the runner it refers to, so it is destroyed before it.
        const ScopedService<const CScreenPropsLauncher::ModalRunner> runnerScope(runner);
        CNoFrameServices noFrame;
        CScreenPropsLauncher launcher(*m_doc, noFrame, noFrame);
        launcher.m_aScreenNames = ScreenNames();
        return launcher.Run(&screen, nullptr);
    }

    CVYXScreenBase& License() { return AddKindScreen(kScreenLicenseAgreement, "License"); }

    // Imitates a user's click: the control takes its new value first, then the matching event is
    // sent, because SetValue alone sends none. A radio button is switched on, a check box is
    // toggled, and other controls count as buttons. The id must exist on the page. The event goes
    // straight to the handler, so a disabled control would react too; whether it is enabled has to
    // be checked with Enabled.
    static void Click(CScreenPropsSettingsPage& page, int32_t id)
    {
        wxWindow* control = page.GetControl(id);
        wxEventType type = wxEVT_BUTTON;
        auto* check = dynamic_cast<wxCheckBox*>(control);
        if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
            radio->SetValue(true);
            type = wxEVT_RADIOBUTTON;
        } else if (check) {
            check->SetValue(!check->GetValue());
            type = wxEVT_CHECKBOX;
        }
        wxCommandEvent event(type, id);
        // Only a check box that is now on gives 1. A box that was off is toggled to on above and
        // sends 1; a second click sends 0, as buttons and radio buttons do.
        event.SetInt(check && check->GetValue() ? 1 : 0);
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the event's queued work handled";
    }
    // Presses a button of the sheet as a person would; the answer for the runner.
    static int Press(CScreenPropsPropertySheet& sheet, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(sheet.FindWindow(id));
        sheet.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the event's queued work handled";
        // Outside a modal loop, a dialog that accepts the button hides itself. A sheet still shown
        // here means the press was refused, for instance by validation.
        EXPECT_FALSE(sheet.IsShown());
        return id;
    }
    // SetSelection sends no event, so the choice event that makes the page change its language is
    // sent by hand. In these tests index 0 is English and index 1 is German.
    static void Choose(CLanguageCombo* combo, int index)
    {
        combo->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(index);
        combo->GetEventHandler()->ProcessEvent(event);
    }
    static bool Enabled(CScreenPropsSettingsPage& page, int32_t id) { return page.GetControl(id)->IsEnabled(); }
    static wxString Body(CScreenPropsSettingsPage& page) { return page.GetTextBox(1084)->GetValue(); }

    // Hides the inherited member of the same name; the tests here read the messages recorded by
    // this one. It stands before its scope so that it outlives it.
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    CScratchFolder m_files{"settings-page"};
};

} // namespace

TEST_F(ScreenPropsSettingsPageTest, LicenseImportShowsEachReaderResultAndKeepsTheText)
{
    CVYXScreenBase& screen = License();
    const std::string plain = m_files.Write("plain.txt", "Line one?\r\nLine two");
    // UTF-16 little endian with a byte order mark: FF FE, then 41 00 for A and AC 20 for U+20AC,
    // the euro sign. The length 6 is given because the zero byte would end the string early, and
    // the literal is split because the A would otherwise be read as another hex digit of \xFE.
    const std::string wide = m_files.Write("wide.txt", std::string("\xFF\xFE" "A\0\xAC\x20", 6));
    // A UTF-8 byte order mark and the three bytes E4 B8 AD, which make U+4E2D, the character the
    // message must name.
    const std::string foreign = m_files.Write("foreign.txt", "\xEF\xBB\xBF\xE4\xB8\xAD");
    // One byte over the limit, the smallest size that must be refused.
    const std::string big = m_files.Write("big.txt", std::string(CTextImportReader::kMaxSize + 1, 'x'));
    const std::string locked = m_files.Write("locked.txt", "x");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Root may open a file whatever its permissions, so the locked file proves nothing then and
    // its case is left out below.
    const bool root = ::geteuid() == 0;

    std::vector<wxString> filters;
    // The chooser reads this at each call, so assigning a path before a click decides which file
    // that click imports.
    std::string answer;
    Run(screen, [&](CScreenPropsPropertySheet& sheet, CScreenPropsSettingsPage& page) {
        page.SetFileChooser([&](wxWindow*, const wxString& filter) {
            filters.push_back(filter);
            return wxString::FromUTF8(answer);
        });
        // Load from file: the file box and Browse on, the text box and Import off.
        Click(page, 1543);
        EXPECT_TRUE(Enabled(page, 1545) && Enabled(page, 1047));
        EXPECT_FALSE(Enabled(page, 1084) || Enabled(page, 1009));
        Click(page, 1544);
        EXPECT_FALSE(Enabled(page, 1545) || Enabled(page, 1047));
        EXPECT_TRUE(Enabled(page, 1084) && Enabled(page, 1009));

        // HTML chosen: Import still offers text files first.
        Click(page, 1541);
        answer = plain;
        Click(page, 1009);
        EXPECT_EQ(Body(page), "Line one?\nLine two");
        // The sheet is still open: Import has already written to the screen before OK. The box
        // holds a bare line feed, while the stored text has CR LF.
        EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_SCROLLTEXT_BODY"), "Line one?\r\nLine two");
        answer = wide;
        Click(page, 1009);
        EXPECT_EQ(Body(page), wxString::FromUTF8("A\xE2\x82\xAC"));
        EXPECT_TRUE(m_notifier.m_shown.empty());

        struct Failure {
            std::string path;
            std::string end;
        };
        std::vector<Failure> failures = {{m_files.PathOf("missing.txt"), "could not be found."},
                                         {m_files.Path().string(), "could not be opened."},
                                         {big, "is to large to read."},
                                         {foreign, "holds the character U+4E2D"}};
        if (!root)
            failures.push_back({locked, "could not be opened."});
        for (const Failure& failure : failures) {
            SCOPED_TRACE(failure.path);
            m_notifier.m_shown.clear();
            answer = failure.path;
            Click(page, 1009);
            // Checked by hand because the lines below index the first message; an empty list is
            // reported and the loop goes on to the next file.
            if (m_notifier.m_shownMessages.size() != 1u) {
                ADD_FAILURE() << m_notifier.m_shownMessages.size() << " messages";
                continue;
            }
            EXPECT_EQ(m_notifier.m_shownMessages[0].caption, "Error");
            // With a start position of 0, rfind can match only at the beginning, so a result of 0
            // means that the message starts with this text.
            EXPECT_EQ(m_notifier.m_shownMessages[0].text.rfind("Error: The specified file: '" + failure.path + "' ", 0),
                      0u);
            EXPECT_NE(m_notifier.m_shownMessages[0].text.find(failure.end), std::string::npos);
            m_notifier.m_shownMessages.clear();
            // The text of the last good import, wide.txt, has to survive each failed one.
            EXPECT_EQ(Body(page), wxString::FromUTF8("A\xE2\x82\xAC"));
        }
        // Cancel of the file dialog changes nothing.
        answer.clear();
        Click(page, 1009);
        EXPECT_EQ(Body(page), wxString::FromUTF8("A\xE2\x82\xAC"));
        return Press(sheet, wxID_OK);
    });
    ASSERT_GE(filters.size(), 2u);
    for (const wxString& filter : filters)
        EXPECT_TRUE(filter.StartsWith("Text Files (*.txt;*.text)|"));
    // The euro sign shown in the box is stored as the single byte 80, its code in Windows-1252.
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_SCROLLTEXT_BODY"), "A\x80");
    EXPECT_TRUE(dynamic_cast<CVYXCtrlScrollingText*>(screen.FindControlByID(400))->m_bIsHTML);
}

// The filter follows the HTML choice at the time of each click: Browse and the first Import come
// after 1541 and offer HTML files, the second Import comes after 1540 and offers text files. That
// makes three calls of the chooser, in this order.
TEST_F(ScreenPropsSettingsPageTest, ScrollingTextBrowseAndImportFollowTheHtmlChoice)
{
    CVYXScreenBase& screen = AddKindScreen(kScreenScrollingText, "Readme");
    const std::string page1 = m_files.Write("page.htm", "<p>Hi</p>");
    std::vector<wxString> filters;
    Run(screen, [&](CScreenPropsPropertySheet& sheet, CScreenPropsSettingsPage& page) {
        page.SetFileChooser([&](wxWindow*, const wxString& filter) {
            filters.push_back(filter);
            return wxString::FromUTF8(page1);
        });
        Click(page, 1541);
        Click(page, 1543);
        Click(page, 1047);
        EXPECT_EQ(page.GetTextBox(1545)->GetValue(), wxString::FromUTF8(page1));
        Click(page, 1544);
        Click(page, 1009);
        EXPECT_EQ(Body(page), "<p>Hi</p>");
        Click(page, 1540);
        Click(page, 1009);
        return Press(sheet, wxID_OK);
    });
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_TRUE(filters[0].StartsWith("HTML Files"));
    EXPECT_TRUE(filters[1].StartsWith("HTML Files"));
    EXPECT_TRUE(filters[2].StartsWith("Text Files"));
    // The file name is kept although the page was switched from the file to the text after Browse.
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_SCROLLTEXT_FILE"), page1);
}

// The file name and the body text typed for one language are not seen in another.
TEST_F(ScreenPropsSettingsPageTest, FileNameAndBodyTextArePerLanguage)
{
    CVYXScreenBase& screen = License();
    Run(screen, [&](CScreenPropsPropertySheet& sheet, CScreenPropsSettingsPage& page) {
        // ChangeValue sends no text event, so the page gets the typing only by reading its boxes
        // when the language changes or OK is pressed. The test covers both: English is taken over
        // at the switch to German, German at the switch back.
        page.GetTextBox(1545)->ChangeValue("english.txt");
        page.GetTextBox(1084)->ChangeValue("English terms\nsecond line");
        Choose(page.GetLanguageCombo(), 1);
        EXPECT_NE(page.GetTextBox(1545)->GetValue(), "english.txt");
        EXPECT_NE(Body(page), "English terms\nsecond line");
        page.GetTextBox(1545)->ChangeValue("deutsch.txt");
        page.GetTextBox(1084)->ChangeValue("Deutsche Bedingungen");
        Choose(page.GetLanguageCombo(), 0);
        EXPECT_EQ(page.GetTextBox(1545)->GetValue(), "english.txt");
        EXPECT_EQ(Body(page), "English terms\nsecond line");
        return Press(sheet, wxID_OK);
    });
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_SCROLLTEXT_FILE"), "english.txt");
    // The line feed typed in the box is stored as CR LF.
    EXPECT_EQ(TextIn(screen, kEnglish, "IDS_CTRL_SCROLLTEXT_BODY"), "English terms\r\nsecond line");
    EXPECT_EQ(TextIn(screen, kGerman, "IDS_CTRL_SCROLLTEXT_FILE"), "deutsch.txt");
    EXPECT_EQ(TextIn(screen, kGerman, "IDS_CTRL_SCROLLTEXT_BODY"), "Deutsche Bedingungen");
}

TEST_F(ScreenPropsSettingsPageTest, ShortcutProfileBoxEnablesThePromptsAndF1ShowsTheTopic)
{
    CVYXScreenBase& screen = AddKindScreen(kScreenSelectShortcutFolder, "Shortcut");
    // With both controls hidden beforehand, the page opens with its profile box off and the four
    // prompt controls disabled. Ticking 1012 and pressing OK must make both visible and enabled
    // again.
    screen.FindControlByID(600)->SetVisible(false);
    screen.FindControlByID(601)->SetVisible(false);
    std::vector<std::string> topics;
    const CHelpTopicBinding::Handler help = [&](const std::string& key) {
        topics.push_back(key);
        return true;
    };
    const ScopedService<const CHelpTopicBinding::Handler> helpScope(help);
    Run(screen, [&](CScreenPropsPropertySheet& sheet, CScreenPropsSettingsPage& page) {
        for (int32_t id : {1665, 1006, 1666, 1007})
            EXPECT_FALSE(Enabled(page, id)) << id;
        Click(page, 1012);
        for (int32_t id : {1665, 1006, 1666, 1007})
            EXPECT_TRUE(Enabled(page, id)) << id;
        page.GetTextBox(1006)->SetFocus();
        // PressKey sends a real key, which goes to the window that has the focus, so F1 has to
        // wait until the focus has arrived.
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == page.GetTextBox(1006); }))
            << "the focus in page.GetTextBox(1006)";
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !topics.empty(); })) << "F1 showed a help topic";
        return Press(sheet, wxID_OK);
    });
    EXPECT_EQ(topics, (std::vector<std::string>{"SELECT_SHORTCUT_FOLDER_PROPERTIES"}));
    for (int32_t id : {600, 601}) {
        EXPECT_TRUE(screen.FindControlByID(id)->IsVisible());
        EXPECT_TRUE(screen.FindControlByID(id)->IsEnabled());
    }
}

TEST_F(ScreenPropsSettingsPageTest, CancelLeavesTheProjectByteIdentical)
{
    CVYXScreenBase& screen = License();
    AddKindScreen(kScreenProgressBars, "Progress");
    // Adding the screens may have marked the project as modified; the flag is cleared so that the
    // last check sees only what the cancelled sheets did.
    m_doc->SetModifiedFlag(false);
    const std::string import = m_files.Write("terms.txt", "Imported terms");
    const std::string before = Save("before.rv2");
    // The second entry is the progress screen added above, the last one in the list.
    for (CVYXScreenBase* edited : {&screen, ClientList().m_aScreens.back().get()}) {
        Run(*edited, [&](CScreenPropsPropertySheet& sheet, CScreenPropsSettingsPage& page) {
            page.SetFileChooser([&](wxWindow*, const wxString&) { return wxString::FromUTF8(import); });
            // One list serves both kinds of page. Ids that a page lacks are skipped, since Click
            // needs an existing control.
            for (int32_t id : {1544, 1541, 1729, 1732, 1755, 1012})
                if (page.GetControl(id))
                    Click(page, id);
            if (page.GetTextBox(1084))
                Click(page, 1009);
            Choose(page.GetLanguageCombo(), 1);
            page.GetTextBox(edited == &screen ? 1730 : 1000)->ChangeValue("Geändert");
            // Switching back makes the page take over the German text before Cancel, so Cancel has
            // to undo more than what is still in the boxes.
            Choose(page.GetLanguageCombo(), 0);
            return Press(sheet, wxID_CANCEL);
        });
    }
    EXPECT_EQ(Save("after.rv2"), before);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(ScreenPropsSettingsPageTest, ScreenshotOfTheLicenseAgreementPage)
{
    // No button is pressed here; Run hides the sheet, and an empty result from SaveScreenshot
    // fails the test.
    Run(License(), [&](CScreenPropsPropertySheet& sheet, CScreenPropsSettingsPage&) {
        EXPECT_FALSE(UiTest::SaveScreenshot(&sheet, "screen_properties_license_agreement").empty());
        return int(wxID_CANCEL);
    });
}
