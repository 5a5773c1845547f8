// The "Screen Properties" sheet over a project: its pages by kind, Cancel restoring the screen
// exactly, the page and Actions tab kept per screen, Preview showing what is typed, and the
// Attributes page's refusals, banner and language switch.
#include "foundation/ui/no_frame_services.h"
#include "designer/ui/language_combo.h"
#include "designer/ui/screen_props_attributes_page.h"
#include "designer/ui/screen_props_launcher.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "foundation/ui/ansi_wx_text.h"
#include "screens/screen_props_page.h"
#include "screens/vyx_ctrl_base.h"
#include "foundation/ui/help_topic_binding.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {

using Factory = CScreenPropsPageFactory;

// Each test works inside Run, which drives the launcher with a runner that shows the sheet without
// a modal loop and hands it to the test's action. Page registrations are shared statics, so they
// are emptied before and after each test; what a test registers itself is all the sheet has beside
// the Attributes page.
class ScreenPropsSheetTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        Factory::Clear();
    }
    void TearDown() override
    {
        // The makers may hold references to locals of the test body, such as mayLeave or tab,
        // which are gone by now. They are dropped before the base fixture takes the project down,
        // so that nothing can call them afterwards.
        Factory::Clear();
        ScreenPropsTest::TearDown();
        UiTest::WaitForQueuedEvents();
    }

    // A plain page standing in for the pages other parts of the program register.
    static Factory::Maker StandIn(const std::string& title, int* tabIndex = nullptr)
    {
        // The title is copied into the maker, but tabIndex stays a pointer: the int it points to
        // has to outlive each Run that builds this page.
        return [title, tabIndex](wxWindow* book, const Factory::SContext&) {
            Factory::SPage page;
            page.m_pWindow = new wxPanel(book);
            page.m_strTitle = title;
            // The number is read when the sheet asks, not when the page is made, so a test can
            // change it between two runs. Without a pointer the getter stays unset.
            if (tabIndex)
                page.m_GetTabIndex = [tabIndex] { return *tabIndex; };
            return page;
        };
    }

    // Runs the launcher; the action gets the sheet shown and gives the answer.
    int Run(CVYXScreenBase& screen, const std::function<int(CScreenPropsPropertySheet&)>& action)
    {
        // Takes the place of the modal loop. What the action returns is what the launcher receives
        // as the sheet's result, whichever buttons were pressed meanwhile; a test that presses OK
        // must therefore return wxID_OK as well.
        const CScreenPropsLauncher::ModalRunner runner = [&action](CScreenPropsPropertySheet& sheet) {
            sheet.Show();
            // Simulated keys go to the active window and focus checks need one, so the action
            // starts only after this wait. A failure is recorded, but the action still runs.
            EXPECT_TRUE(UiTest::WaitUntilActive(&sheet)) << "the sheet placed and active";
            const int answer = action(sheet);
            sheet.Hide();
            return answer;
        };
        // Declared after the runner and so released before it: the service never points at a
        // destroyed runner. It is in force only for this one Run.
        const ScopedService<const CScreenPropsLauncher::ModalRunner> runnerScope(runner);
        CNoFrameServices noFrame;
        CScreenPropsLauncher launcher(*m_doc, noFrame, noFrame);
        launcher.m_aScreenNames = ScreenNames();
        return launcher.Run(&screen, nullptr);
    }

    // Looks for the page by type, because its index depends on the registrations: 0 without a
    // settings page, 1 behind one. Null when the book holds no such page.
    static CScreenPropsAttributesPage* Attributes(CScreenPropsPropertySheet& sheet)
    {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CScreenPropsAttributesPage*>(book->GetPage(i)))
                return page;
        return nullptr;
    }
    static std::vector<wxString> Titles(CScreenPropsPropertySheet& sheet)
    {
        std::vector<wxString> titles;
        for (size_t i = 0; i < sheet.GetBookCtrl()->GetPageCount(); ++i)
            titles.push_back(sheet.GetBookCtrl()->GetPageText(i));
        return titles;
    }
    // Presses a button of the sheet; true when the sheet closed (its result is then set).
    static bool Press(CScreenPropsPropertySheet& sheet, int id)
    {
        // The click is sent straight to the button's handler as a command event, which also
        // travels up to its parents. No mouse, focus or key is involved, so the outcome depends
        // only on the handlers. The id has to belong to a child of the sheet.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(sheet.FindWindow(id));
        sheet.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
        // Handlers may leave work in the queue, so the queue is run down before the sheet is asked
        // whether it is still shown. A refused OK or Cancel leaves it shown and gives false.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the event's queued work handled";
        return !sheet.IsShown();
    }
    // Ctrl+Page Down in the page, as a person turns to the next tab (choosing a page from the
    // program would not ask the page on top).
    static void NextTabByKeyboard(CScreenPropsPropertySheet& sheet)
    {
        // Starting from the title box also matters to the refusal test: when the focus is later
        // found in the Screen ID box, the refusal must have moved it there.
        wxWindow* box = Attributes(sheet)->GetWindowTitleBox();
        box->SetFocus();
        // ASSERT leaves only this helper, not the calling test, which goes on with its own checks
        // after the failure is recorded.
        ASSERT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; })) << "the focus in the title box";
        ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL));
        // The page is turned, or its refusal shown, by what the key queued.
        ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "Ctrl+Page Down's queued events handled";
    }
    static void Click(wxRadioButton* radio)
    {
        // SetValue moves the mark but sends no event, so the event a user's click would cause is
        // built and sent by hand; without it the page would not react.
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(event);
    }
    static void Choose(CLanguageCombo* combo, int index)
    {
        // As with the radio buttons, selecting from the program sends no event. The event carries
        // the index too, for handlers that read it instead of the control. In these tests index 0
        // is English and 1 German.
        combo->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(index);
        combo->GetEventHandler()->ProcessEvent(event);
    }
};

} // namespace

TEST_F(ScreenPropsSheetTest, PagesFollowTheKindAndTheAttributesPageShowsTheScreen)
{
    Factory::Register(EScreenPropsPage::kSettings, Factory::kEveryKind, StandIn("Settings"));
    Factory::Register(EScreenPropsPage::kStyle, Factory::kEveryKind, StandIn("Style"));
    Factory::Register(EScreenPropsPage::kActions, Factory::kEveryKind, StandIn("Actions"));
    // A second registration for the same slot, for one kind only. A progress bars screen must get
    // this page in place of the general "Settings", not in addition to it, as the last block
    // checks.
    Factory::Register(EScreenPropsPage::kSettings, kScreenProgressBars, StandIn("Progress Settings"));
    m_pScreen->m_nBannerStyle = kBannerSide;
    // Control 101 belongs to the second button row, index 1. Only its enabled flag is cleared, so
    // that row must show "enabled" off and "visible" still on.
    m_pScreen->FindControlByID(101)->SetEnabled(false);
    // The sheet opens on the page index stored in the screen. With a settings page in front, index
    // 1 is Attributes, which is why its help topic is expected below.
    m_pScreen->m_nLastPropertyPage = 1;
    std::string title = TextIn(*m_pScreen, kEnglish, "IDS_WINDOW_TITLE");
    Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Screen Properties");
        EXPECT_EQ(Titles(sheet), (std::vector<wxString>{"Settings", "Attributes", "Style", "Actions"}));
        EXPECT_EQ(sheet.GetActivePage(), 1);
        EXPECT_EQ(sheet.GetCurrentHelpTopic(), "STATIC_TEXT_ATTRIBUTES");
        EXPECT_EQ(sheet.GetPreviewButton()->GetLabel(), "Preview");
        EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
        CScreenPropsAttributesPage* page = Attributes(sheet);
        EXPECT_EQ(page->GetScreenIDBox()->GetValue(), "Welcome");
        EXPECT_EQ(page->GetWindowTitleBox()->GetValue(), title);
        EXPECT_TRUE(page->GetBannerRadio(1)->GetValue());
        // With the side banner the headings are not used, so their boxes are disabled from the
        // moment the page loads, not only after a radio button is clicked.
        EXPECT_FALSE(page->GetHeadingBox()->IsEnabled());
        EXPECT_EQ(page->GetButtonRows().size(), 4u);
        EXPECT_FALSE(page->GetButtonRows()[1].m_pEnabled->GetValue());
        EXPECT_TRUE(page->GetButtonRows()[1].m_pVisible->GetValue());
        EXPECT_EQ(page->GetLanguageCombo()->GetStringSelection(), "English");
        return int(wxID_CANCEL);
    });

    // No kind makes Select Packages screens; one read with that code gets no settings page.
    CVYXScreenBase& packages = AddKindScreen(kScreenStaticText, "Packages");
    // The screen is made as static text and then given the other code. The "Settings" page
    // registered for every kind must still stay away, while Style and Actions, registered the same
    // way, appear.
    packages.m_nType = kScreenSelectPackages;
    Run(packages, [&](CScreenPropsPropertySheet& sheet) {
        EXPECT_EQ(Titles(sheet), (std::vector<wxString>{"Attributes", "Style", "Actions"}));
        return int(wxID_CANCEL);
    });
    CVYXScreenBase& progress = AddKindScreen(kScreenProgressBars, "Downloading");
    progress.m_nLastPropertyPage = 1;
    Run(progress, [&](CScreenPropsPropertySheet& sheet) {
        EXPECT_EQ(Titles(sheet), (std::vector<wxString>{"Progress Settings", "Attributes", "Style", "Actions"}));
        // The topic's first part follows the screen's kind: the same Attributes page answered
        // STATIC_TEXT_ATTRIBUTES for the first screen.
        EXPECT_EQ(sheet.GetCurrentHelpTopic(), "PROGRESS_BARS_ATTRIBUTES");
        EXPECT_EQ(Attributes(sheet)->GetButtonRows().size(), 1u);
        return int(wxID_CANCEL);
    });
}

TEST_F(ScreenPropsSheetTest, CancelAfterEditsLeavesTheProjectByteIdenticalAndOkKeepsThem)
{
    // Comparing whole saved projects catches a leftover change in any saved field, not only in
    // those the test edits.
    const std::string before = Save("before.rv2");
    EXPECT_EQ(Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        CScreenPropsAttributesPage* page = Attributes(sheet);
        // ChangeValue sends no text event, so the new texts stay in the boxes until something
        // makes the page store them. Here that is the banner click three lines on.
        page->GetScreenIDBox()->ChangeValue("Renamed");
        page->GetWindowTitleBox()->ChangeValue("Changed title");
        page->GetButtonRows()[0].m_pVisible->SetValue(false);
        Click(page->GetBannerRadio(2)); // stores the page
        Choose(page->GetLanguageCombo(), 1);
        page->GetWindowTitleBox()->ChangeValue("Neuer Titel");
        // Switching back to English stores the title box under German, the language being left.
        // The check below finds "Neuer Titel" there.
        Choose(page->GetLanguageCombo(), 0);
        // The edits are already in the screen while the sheet is open, so Cancel has to put the
        // old state back; it is not enough to drop the boxes' contents.
        EXPECT_EQ(m_pScreen->m_strName, "Renamed");
        EXPECT_EQ(TextIn(*m_pScreen, kGerman, "IDS_WINDOW_TITLE"), "Neuer Titel");
        EXPECT_TRUE(Press(sheet, wxID_CANCEL));
        return int(wxID_CANCEL);
    }), CScreenPropsLauncher::kResultCancel);
    EXPECT_EQ(Save("after.rv2"), before);
    EXPECT_EQ(m_pScreen->m_strName, "Welcome");
    EXPECT_FALSE(m_doc->IsModified());

    // OK applies the project's theme to every screen anew.
    CVYXScreenBase& other = *ClientList().m_aScreens[1];
    const int32_t themed = other.m_Style.m_nHeaderTextX;
    // Puts another screen's style 7 away from its themed value. Only applying the theme to that
    // screen again can bring the value back, so the last check proves OK reached more than the
    // edited screen.
    other.m_Style.m_nHeaderTextX = themed + 7;
    EXPECT_EQ(Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        Attributes(sheet)->GetScreenIDBox()->ChangeValue("Renamed");
        // Row 3 belongs to control 103, whose enabled flag is checked after OK.
        Attributes(sheet)->GetButtonRows()[3].m_pEnabled->SetValue(false);
        EXPECT_TRUE(Press(sheet, wxID_OK));
        return int(wxID_OK);
    }), CScreenPropsLauncher::kResultOK);
    EXPECT_EQ(m_pScreen->m_strName, "Renamed");
    EXPECT_FALSE(m_pScreen->FindControlByID(103)->IsEnabled());
    EXPECT_EQ(other.m_Style.m_nHeaderTextX, themed);
}

TEST_F(ScreenPropsSheetTest, RegisteredPagesAreAskedBeforeTheyAreLeftAndBeforeCancel)
{
    // Both flags start as refusals and are read at each call, since the page's hooks capture them
    // by reference. The test can then let Cancel through while the sheet is open.
    bool mayLeave = false;
    bool mayCancel = false;
    int activated = 0;
    Factory::Register(EScreenPropsPage::kStyle, Factory::kEveryKind, [&](wxWindow* book, const Factory::SContext&) {
        Factory::SPage page;
        page.m_pWindow = new wxPanel(book);
        page.m_strTitle = "Style";
        page.m_strHelpTopic = "STATIC_TEXT_STYLE";
        page.m_OnSetActive = [&] { ++activated; };
        page.m_OnKillActive = [&] { return mayLeave; };
        page.m_OnQueryCancel = [&] { return mayCancel; };
        return page;
    });
    std::vector<std::string> topics;
    const CHelpTopicBinding::Handler help = [&](const std::string& key) {
        topics.push_back(key);
        return true;
    };
    const ScopedService<const CHelpTopicBinding::Handler> helpScope(help);
    // No settings page is registered, so index 0 is Attributes and 1 is this Style page. The sheet
    // must open on it and call its activation hook once.
    m_pScreen->m_nLastPropertyPage = 1;
    Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        EXPECT_EQ(activated, 1);
        Press(sheet, wxID_HELP);
        // OK asks the page on top whether it may be left; mayLeave is false, so the sheet stays
        // open.
        EXPECT_FALSE(Press(sheet, wxID_OK));
        EXPECT_FALSE(Press(sheet, wxID_CANCEL));
        mayCancel = true;
        // mayLeave is still false here: Cancel depends on the cancel hook alone and closes the
        // sheet although the page would refuse to be left.
        EXPECT_TRUE(Press(sheet, wxID_CANCEL));
        return int(wxID_CANCEL);
    });
    // The Help button passes on the topic of the page on top, and exactly once; OK and Cancel ask
    // for no help.
    EXPECT_EQ(topics, (std::vector<std::string>{"STATIC_TEXT_STYLE"}));
}

TEST_F(ScreenPropsSheetTest, EmptyOrTakenScreenIDKeepsThePageWithTheBoxFocusedAndSelected)
{
    // Gives the book a second tab, without which Ctrl+Page Down would have nowhere to go and a
    // refusal could not be told from standing still.
    Factory::Register(EScreenPropsPage::kStyle, Factory::kEveryKind, StandIn("Style"));
    Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        wxTextCtrl* box = Attributes(sheet)->GetScreenIDBox();
        const struct {
            const char* typed;
            const char* caption;
            const char* text;
        } refused[] = {
            {"", "Notice", "Please enter a Screen ID."},
            {"Finish", "Duplicate Screen ID", "That Screen ID is already in use."},
        };
        for (const auto& r : refused) {
            // Emptied for each refused text, so the count of two below belongs to this row alone.
            m_notifier.m_shownMessages.clear();
            box->ChangeValue(r.typed);
            NextTabByKeyboard(sheet);
            EXPECT_EQ(sheet.GetActivePage(), 0) << r.typed;
            EXPECT_FALSE(Press(sheet, wxID_OK)) << r.typed;
            // Once for the change of page, once for OK.
            EXPECT_EQ(m_notifier.m_shownMessages.size(), 2u) << r.typed;
            for (const auto& shown : m_notifier.m_shownMessages) {
                EXPECT_EQ(shown.caption, r.caption);
                EXPECT_EQ(shown.text, r.text);
            }
            EXPECT_EQ(wxWindow::FindFocus(), box) << r.typed;
            long from = -1, to = -1;
            box->GetSelection(&from, &to);
            // The selection must span the whole text: 6 characters for "Finish", and 0 for the
            // empty box, where both ends coincide.
            EXPECT_EQ(to - from, long(box->GetValue().length()));
        }
        // Other capitals make another name.
        box->ChangeValue("FINISH");
        // The comparison of names minds capitals, so "FINISH" passes beside "Finish" and the page
        // turns.
        NextTabByKeyboard(sheet);
        EXPECT_EQ(sheet.GetActivePage(), 1);
        return int(wxID_CANCEL);
    });
    EXPECT_EQ(m_pScreen->m_strName, "Welcome");
}

TEST_F(ScreenPropsSheetTest, LastPageAndActionsTabAreKeptPerScreen)
{
    int tab = 2;
    // Registered for static text only, yet both screens used here have four pages: Settings 0,
    // Attributes 1, Style 2, Actions 3.
    Factory::Register(EScreenPropsPage::kSettings, kScreenStaticText, StandIn("Settings"));
    Factory::Register(EScreenPropsPage::kStyle, Factory::kEveryKind, StandIn("Style"));
    Factory::Register(EScreenPropsPage::kActions, Factory::kEveryKind, StandIn("Actions", &tab));
    CVYXScreenBase& other = *ClientList().m_aScreens[1];
    Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetActivePage(), 0);
        sheet.GetBookCtrl()->SetSelection(2);
        return int(wxID_CANCEL);
    });
    // The page index is kept although the sheet was cancelled; restoring the screen must not take
    // it back.
    EXPECT_EQ(m_pScreen->m_nLastPropertyPage, 2);
    // The Actions tab is asked for when the sheet closes, even with Style on top.
    EXPECT_EQ(m_pScreen->m_nPropertySheetValue, 2);
    // A new value between the runs shows which screen gets it: the second screen must end with 1
    // while the first still holds its 2.
    tab = 1;
    Run(other, [&](CScreenPropsPropertySheet& sheet) {
        // The second screen opens on its own first page, not on index 2 where the first screen's
        // sheet was left.
        EXPECT_EQ(sheet.GetActivePage(), 0);
        sheet.GetBookCtrl()->SetSelection(3);
        return int(wxID_OK);
    });
    EXPECT_EQ(other.m_nLastPropertyPage, 3);
    EXPECT_EQ(other.m_nPropertySheetValue, 1);
    Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        EXPECT_EQ(Titles(sheet)[size_t(sheet.GetActivePage())], "Style");
        return int(wxID_CANCEL);
    });
    // The third run read the tab again at closing, so the first screen's 2 has now become 1.
    EXPECT_EQ(m_pScreen->m_nPropertySheetValue, 1);
}

TEST_F(ScreenPropsSheetTest, PreviewShowsTheValuesTypedOnThePageOnTop)
{
    Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        CScreenPropsAttributesPage* page = Attributes(sheet);
        page->GetScreenIDBox()->ChangeValue("Typed");
        page->GetWindowTitleBox()->ChangeValue("Typed title");
        // Neither box sent an event after ChangeValue, so Preview itself has to store the page
        // before the screen is shown. The sheet stays open afterwards.
        Press(sheet, CScreenPropsPropertySheet::kPreviewButtonId);
        EXPECT_TRUE(sheet.IsShown());
        return int(wxID_CANCEL);
    });
    EXPECT_EQ(m_designer.m_nPreviews, 1);
    // The recorded name is the typed one, while the screen has its old name back after Cancel: the
    // preview works on values that are not yet final.
    EXPECT_EQ(m_designer.m_aPreviewedNames, (std::vector<std::string>{"Typed"}));
    EXPECT_EQ(m_pScreen->m_strName, "Welcome");
}

TEST_F(ScreenPropsSheetTest, BannerRadiosSwitchTheHeadingsAndKeepTheirTexts)
{
    Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        CScreenPropsAttributesPage* page = Attributes(sheet);
        page->GetHeadingBox()->ChangeValue("Heading");
        // Radio 1 is the side banner and 2 is none. The loop ends on 2, hence kBannerNone below; a
        // disabled box has to keep its text in both cases.
        for (int radio : {1, 2}) {
            Click(page->GetBannerRadio(radio));
            EXPECT_FALSE(page->GetHeadingBox()->IsEnabled());
            EXPECT_FALSE(page->GetSubheadingBox()->IsEnabled());
            EXPECT_EQ(page->GetHeadingBox()->GetValue(), "Heading");
        }
        EXPECT_EQ(m_pScreen->m_nBannerStyle, kBannerNone);
        Click(page->GetBannerRadio(0));
        EXPECT_TRUE(page->GetHeadingBox()->IsEnabled());
        EXPECT_EQ(m_pScreen->m_nBannerStyle, kBannerTop);
        // The heading typed before the switches reaches the English text table, so passing through
        // the styles without headings did not erase it.
        EXPECT_EQ(TextIn(*m_pScreen, kEnglish, "IDS_HEADER_TEXT"), "Heading");
        return int(wxID_CANCEL);
    });
}

// The language list taken with the keyboard: Down and Enter on the open list choose German; the
// English texts are stored first and German ones shown.
TEST_F(ScreenPropsSheetTest, TheLanguageChosenByKeyboardStoresTheOldTextsFirst)
{
    // Read before the sheet opens, as the text the title box has to show once German is chosen.
    const std::string german = TextIn(*m_pScreen, kGerman, "IDS_WINDOW_TITLE");
    Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        CScreenPropsAttributesPage* page = Attributes(sheet);
        page->GetWindowTitleBox()->ChangeValue("English title");
        page->GetLanguageCombo()->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == page->GetLanguageCombo(); }))
            << "the focus in page->GetLanguageCombo()";
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
        // A real key instead of Choose, so the combo itself has to send the event that makes the
        // page change language.
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN));
        EXPECT_TRUE(UiTest::WaitFor([&] { return page->GetLanguageCombo()->GetSelection() == 1; }))
            << "Down chose the second language";
        EXPECT_EQ(TextIn(*m_pScreen, kEnglish, "IDS_WINDOW_TITLE"), "English title");
        EXPECT_EQ(page->GetWindowTitleBox()->GetValue(), AnsiToWx(german));
        // The choice changes the project's current design language as well, not just the texts on
        // this page.
        EXPECT_EQ(m_doc->Languages().CurrentDesign().m_nPrimary, kGerman);
        return int(wxID_CANCEL);
    });
}

TEST_F(ScreenPropsSheetTest, ScreenshotOfTheSheetOnAttributes)
{
    Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        // An empty return value would mean that no picture was saved. The picture's content is not
        // compared.
        EXPECT_FALSE(UiTest::SaveScreenshot(&sheet, "screen_properties_attributes").empty());
        return int(wxID_CANCEL);
    });
}

// Pasted by Ctrl+V, a text of several lines gives the window title its first line, and a text
// longer than a Screen ID may be gives the box what fits (the box selected whole was emptied);
// OK stores both.
TEST_F(ScreenPropsSheetTest, PastedLinesAndLongTextsKeepWhatTheBoxesCanHold)
{
    Factory::Register(EScreenPropsPage::kStyle, Factory::kEveryKind, StandIn("Style"));
    // 300 characters, 200 S and then 100 x, more than the box accepts. Because the text is not
    // uniform, the final check can tell that its beginning was kept.
    const wxString longId = wxString(wxUniChar('S'), 200) + wxString(wxUniChar('x'), 100);
    const size_t limit = CScreenAttributesExchange::kMaxScreenIDLength;
    EXPECT_EQ(Run(*m_pScreen, [&](CScreenPropsPropertySheet& sheet) {
        CScreenPropsAttributesPage* page = Attributes(sheet);
        const struct {
            wxTextCtrl* box;
            wxString pasted;
        } pastes[] = {
            {page->GetWindowTitleBox(), "Line1\nLine2\nLine3"},
            {page->GetScreenIDBox(), longId},
        };
        for (const auto& p : pastes) {
            {
                // The locker opens the clipboard and closes it at the end of this inner block. It
                // has to be closed before Ctrl+V, so that the text box can open it in its turn.
                const wxClipboardLocker lock;
                EXPECT_TRUE(!!lock);
                // The clipboard takes ownership of the data object, so it is not deleted here.
                wxTheClipboard->SetData(new wxTextDataObject(p.pasted));
            }
            p.box->SetFocus();
            EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == p.box; }));
            p.box->SelectAll();
            EXPECT_TRUE(UiTest::CKeyDriver::Press('v', wxMOD_CONTROL));
            // Met once the box holds a non-empty beginning of the pasted text. The value it had
            // before is no such beginning, so the wait cannot end before the paste: "Line1"
            // satisfies it for the title.
            EXPECT_TRUE(UiTest::WaitFor([&] { return p.pasted.StartsWith(p.box->GetValue()) && !p.box->IsEmpty(); }))
                << p.box->GetValue();
        }
        EXPECT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_TRUE(Press(sheet, wxID_OK));
        return int(wxID_OK);
    }), CScreenPropsLauncher::kResultOK);
    EXPECT_EQ(TextIn(*m_pScreen, kEnglish, "IDS_WINDOW_TITLE"), "Line1");
    // The expected name is cut with the page's own length constant, so the check follows that
    // constant if it changes.
    EXPECT_EQ(m_pScreen->m_strName, longId.Left(limit).ToStdString());
}
