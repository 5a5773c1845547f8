/*
 * Drives the preferences dialog, the file properties sheet and the Build Settings sheet as real
 * windows, and checks what ends up in the preferences record, its file and the main frame. The
 * shared fixture opens a scratch copy of a sample project in a main frame, and the tests read
 * results back from that document and frame. Since a modal dialog blocks its caller, a timer
 * started beforehand finds the dialog and runs the test's steps inside the modal loop; those steps
 * have to end the dialog before the call returns. Two further groups work without the fixture: the
 * colour arithmetic of the caption bar, and a screenshot of each preferences page.
 */
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_language_map.h"
#include "foundation/preferences.h"
#include "foundation/ui/add_language_dlg.h"
#include "shell/ui/language_list_ctrl.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/preferences_dlg.h"
#include "shell/ui/preferences_pages.h"
#include "shell/ui/prefs_caption_bar.h"
#include "shell/ui/prefs_document_page.h"
#include "shell/ui/prefs_languages_page.h"
#include "shell/ui/prefs_spell_checker_page.h"
#include "foundation/atomic_file.h"
#include "shell/ui/project_file_properties_dlg.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "shell/ui/settings_sheet_runner.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include <wx/textctrl.h>
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/editlbox.h>
#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

namespace fs = std::filesystem;

namespace {

// Runs the action once a shown top-level window of type T appears (inside its modal loop).
template <class T> class CWhenShown {
public:
    // Starts polling at construction, so create it just before the call that opens the modal
    // window. The timer handler captures this, so the object must stay in place until that call
    // returns.
    explicit CWhenShown(std::function<void(T&)> action) : m_action(std::move(action))
    {
        // The modal loop delivers the timer events, which is how this code gets to run while the
        // caller is blocked. A tick that finds no shown window of type T does nothing and leaves
        // the next tick to try again.
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* found = dynamic_cast<T*>(window);
                if (!found || !found->IsShown())
                    continue;
                // Stop before running the action: the action processes events itself, and a
                // further tick would find the same window and start the action a second time.
                m_timer.Stop();
                m_bRan = true;
                m_action(*found);
                return;
            }
        });
        m_timer.Start(100);
    }
    // False means that no matching window was seen. The flag is set before the action starts, so
    // true says the action was entered, not that its checks passed.
    bool Ran() const { return m_bRan; }

private:
    std::function<void(T&)> m_action;
    wxTimer m_timer;
    bool m_bRan = false;
};

// Fixture with a scratch project, its document and a shown main frame. The document outlives the
// frame, which is built on a reference to it.
class PreferencesDlgTest : public testing::Test {
protected:
    // The order matters: the install folder is set and the sample copied before the document
    // opens, and the document is open before the frame is built on it.
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        // Work on a copy, so that nothing a test saves reaches the sample in the source tree.
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp, fs::copy_options::recursive);
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument((m_Temp / "Sample Product.rv2").string()));
        // Start from one known language, English, which is also the default. The Languages page
        // test relies on this when it expects one row at first.
        m_pDoc->Environment().Preferences().m_defaultLanguages = {"English"};
        m_pDoc->Environment().Preferences().m_strDefaultLang = "English";
        m_pDoc->Environment().Preferences().Save();
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the frame was not placed";
        // Let the work queued by showing the frame run now, so that it does not land in the middle
        // of a test's own steps.
        ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the frame's queued calls handled";
    }

    // Clears the modified flag so that closing meets no unsaved change, then waits for the windows
    // to go before releasing the document.
    void TearDown() override
    {
        m_pDoc->SetModifiedFlag(false);
        m_pFrame->Close();
        // Close does not delete the frame at once; wxWidgets destroys top-level windows later from
        // the event loop. The document has to stay alive until the list is empty, because the
        // frame refers to it.
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
        m_pDoc.reset();
    }

    // Opens Edit > Preferences and runs the action inside it.
    bool RunPreferences(const std::function<void(CPreferencesDlg&)>& action)
    {
        // The watcher must exist before ShowPreferences, which does not return until the dialog
        // has ended. The action therefore has to press OK or Cancel itself.
        CWhenShown<CPreferencesDlg> when([&](CPreferencesDlg& dialog) {
            // No early return here: the action ends the dialog's modal loop.
            EXPECT_TRUE(UiTest::WaitUntilActive(&dialog)) << "the preferences did not become the active window";
            action(dialog);
        });
        m_pFrame->ShowPreferences();
        // Guards against a test that passes because the dialog never appeared and none of its
        // checks ran; callers expect true.
        return when.Ran();
    }

    // Selects a page through the tree, as a user would, where ShowPage goes to it directly. The
    // index counts parents and children together in tree order, so a child directly follows its
    // parent: 2 is Document and 5 is Folders.
    static void ChooseInTree(CPreferencesDlg& dialog, int index)
    {
        wxTreeCtrl* tree = dialog.GetTree();
        wxTreeItemIdValue cookie;
        std::vector<wxTreeItemId> items;
        // Collects two levels, each parent followed by its children. The name suggests recursion,
        // but the function does not call itself, so a third level would be left out.
        std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId parent) {
            for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
                 item = tree->GetNextChild(parent, cookie)) {
                items.push_back(item);
                // The inner loop needs its own cookie: sharing the outer one would overwrite the
                // position among the parents and upset the outer GetNextChild.
                wxTreeItemIdValue inner;
                for (wxTreeItemId child = tree->GetFirstChild(item, inner); child.IsOk();
                     child = tree->GetNextChild(item, inner))
                    items.push_back(child);
            }
        };
        walk(tree->GetRootItem());
        // Items in tree order: Build, Code Signing, Document, Languages, Environment, Folders, ...
        ASSERT_EQ(items.size(), 10u);
        tree->SelectItem(items[static_cast<size_t>(index)]);
        ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the tree selection's queued work handled";
    }

    // Declared before m_Temp, which is initialised from its path; members are built in declaration
    // order.
    const CScratchFolder m_Scratch{"prefs \xC3\xA9"}; // a space and a letter beyond ASCII
    const fs::path m_Temp = m_Scratch.Path() / "project";
    CRecordingNotifier m_Notifier;
    // Built on m_Notifier, so it is declared after it and destroyed before it. The same holds for
    // m_HostScope and m_Host.
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    // Not an owning pointer: wxWidgets deletes the frame after Close in TearDown.
    CMainFrame* m_pFrame = nullptr;
};

} // namespace

// Follows the remembered page through three openings: it starts at 0 and OK on 5 stores 5, Cancel
// on 2 leaves 5, and the third opening starts on 5 again.
TEST_F(PreferencesDlgTest, ReopensOnTheRememberedPageAndEscapeLeavesItOpen)
{
    EXPECT_TRUE(RunPreferences([&](CPreferencesDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrentPage(), 0);
        EXPECT_EQ(dialog.GetCaptionBar()->GetCaption(), "Build");
        ChooseInTree(dialog, 5);
        EXPECT_EQ(dialog.GetCurrentPage(), 5);
        EXPECT_EQ(dialog.GetCaptionBar()->GetCaption(), "Folders");
        // A simulated key goes to whichever window has the keyboard, so the dialog is raised and
        // the tree's focus confirmed before Escape is pressed.
        dialog.Raise();
        dialog.GetTree()->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == dialog.GetTree(); }))
            << "the tree never had the focus";
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
        // Negative check: the key has been handled and what it queued has run; the dialog stays.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the Escape key's queued work handled";
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_TRUE(dialog.IsModal());
        dialog.PressOK();
    }));
    EXPECT_EQ(m_pFrame->GetLastPreferencesPage(), 5);

    // Cancel keeps the page remembered before.
    EXPECT_TRUE(RunPreferences([&](CPreferencesDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrentPage(), 5);
        ChooseInTree(dialog, 2);
        EXPECT_EQ(dialog.GetCurrentPage(), 2);
        dialog.PressCancel();
    }));
    EXPECT_EQ(m_pFrame->GetLastPreferencesPage(), 5);
    EXPECT_TRUE(RunPreferences([&](CPreferencesDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrentPage(), 5);
        dialog.PressCancel();
    }));
}

// A character typed into a box of a page that the program cannot store keeps the dialog at OK, and
// the keyboard goes into that box with its text selected, not to the page list.
TEST_F(PreferencesDlgTest, OkRefusingACharacterPutsTheFocusIntoItsBoxWithItsTextSelected)
{
    const std::string before = m_pDoc->Environment().Preferences().m_strExcludeFonts;
    EXPECT_TRUE(RunPreferences([&](CPreferencesDlg& dialog) {
        ChooseInTree(dialog, 0); // Build
        auto* box = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("Exclude fonts from build", &dialog));
        ASSERT_NE(box, nullptr);
        box->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; }));
        // Move the caret to the end, so that the typed character is added after the existing text
        // instead of replacing a selection.
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
        // The bytes CE A9 are the UTF-8 form of one character, the Greek capital omega: 0xCE gives
        // the bits 01110 and 0xA9 gives 101001, together 0x3A9. The message is searched for U+03A9
        // below.
        EXPECT_TRUE(UiTest::CKeyDriver::Type(wxString::FromUTF8("\xCE\xA9")));
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        // Clicks the middle of the button: its top left corner on the screen plus half its size. A
        // real click moves the focus to OK, so the later focus check shows that it was brought
        // back to the box.
        EXPECT_TRUE(UiTest::Click(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_TRUE(dialog.IsModal()) << "OK ended the dialog";
        ASSERT_FALSE(m_Notifier.m_shown.empty());
        EXPECT_NE(m_Notifier.m_shown.back().find("U+03A9"), std::string::npos) << m_Notifier.m_shown.back();
        EXPECT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; })) << "the focus is elsewhere";
        long from = 0, to = 0;
        box->GetSelection(&from, &to);
        // A selection from 0 to the last position covers the whole text, so the next key typed
        // replaces it.
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, box->GetLastPosition());
        // Cancel only a dialog that is still modal; if OK did end it, the check above has already
        // reported that.
        if (dialog.IsModal())
            dialog.PressCancel();
    }));
    EXPECT_EQ(m_pDoc->Environment().Preferences().m_strExcludeFonts, before);
}

// Starts with autosave on at 10, turns it off on the page and sets 25. The record keeps 25 for
// later use while the frame's running interval drops to 0.
TEST_F(PreferencesDlgTest, DocumentPageFollowsAutosaveAndOkStoresTheValues)
{
    m_pDoc->Environment().Preferences().m_bAutoSaveEnabled = 1;
    m_pDoc->Environment().Preferences().m_nAutoSaveInterval = 10;
    m_pDoc->Environment().Preferences().m_bShowProjWizard = 1;
    m_pDoc->Environment().Preferences().Save();
    // Give the frame a running interval of 10, so that the 0 expected at the end is a change made
    // by OK and not the starting state.
    m_pFrame->DocumentLife().SetAutosaveTimer(10);
    EXPECT_TRUE(RunPreferences([&](CPreferencesDlg& dialog) {
        ASSERT_TRUE(dialog.ShowPage(2));
        auto* page = dynamic_cast<CPrefsDocumentPage*>(dialog.GetPage(2));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->GetIntervalSpin()->IsEnabled());
        page->GetIntervalSpin()->SetValue(25);
        page->GetEnabledCheck()->SetValue(false);
        // SetValue changes the box without sending an event, so the click event is built and sent
        // by hand. Without it the page would not hear of the change and the interval box would
        // stay enabled.
        wxCommandEvent click(wxEVT_CHECKBOX, page->GetEnabledCheck()->GetId());
        click.SetEventObject(page->GetEnabledCheck());
        page->GetEnabledCheck()->ProcessWindowEvent(click);
        EXPECT_FALSE(page->GetIntervalSpin()->IsEnabled());
        EXPECT_EQ(page->GetIntervalSpin()->GetValue(), 25);
        dialog.PressOK();
    }));
    EXPECT_EQ(m_pDoc->Environment().Preferences().m_bAutoSaveEnabled, 0);
    EXPECT_EQ(m_pDoc->Environment().Preferences().m_nAutoSaveInterval, 25);
    EXPECT_EQ(m_pDoc->Environment().Preferences().m_bShowProjWizard, 1);
    EXPECT_EQ(m_pFrame->DocumentLife().GetAutosaveInterval(), 0);
}

// OK with the Languages page never shown still drops the languages that are not installed and
// puts the rest in the installed order; without a language left to be the default, the default
// name stays. Every other field comes back as it was.
TEST_F(PreferencesDlgTest, OkWithoutTheLanguagesPageKeepsOnlyInstalledLanguages)
{
    struct Case {
        std::vector<std::string> names;
        std::string defaultName;
        std::vector<std::string> kept;
    };
    // In the first case Klingon is dropped and the other two change places, giving English,
    // German, with German still the default. In the second the default itself is dropped: English
    // is left in the list, yet the default name remains Klingon.
    for (const Case& c : {Case{{"German", "Klingon", "English"}, "German", {"English", "German"}},
                          Case{{"Klingon", "English"}, "Klingon", {"English"}}}) {
        // A reference to the live record, not a copy, so the checks after the dialog see what OK
        // stored.
        CPreferences& prefs = m_pDoc->Environment().Preferences();
        prefs.m_defaultLanguages = c.names;
        prefs.m_strDefaultLang = c.defaultName;
        prefs.m_nCodeSignTool = 1;
        prefs.m_bShowProjWizard = 0;
        prefs.Save();
        EXPECT_TRUE(RunPreferences([](CPreferencesDlg& dialog) { dialog.PressOK(); }));
        EXPECT_EQ(prefs.m_defaultLanguages, c.kept) << c.defaultName;
        EXPECT_EQ(prefs.m_strDefaultLang, c.defaultName);
        EXPECT_EQ(prefs.m_nCodeSignTool, 1);
        EXPECT_EQ(prefs.m_bShowProjWizard, 0);
    }
}

// The main dictionaries are written back only from a shown Spell Checker page, without empty rows;
// Cancel leaves the record and its file as they were.
TEST_F(PreferencesDlgTest, DictionariesComeBackFromTheShownPageOnlyAndCancelChangesNothing)
{
    const std::string dictionary = (m_Temp / "de_DE.dic").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the dialog opens.
    std::ofstream(dictionary) << "1\nWort\n";
    CPreferences& prefs = m_pDoc->Environment().Preferences();
    prefs.m_dictionaries = {CPreferences::kDefaultMainDictionary};
    prefs.Save();
    const std::vector<std::string> before = prefs.m_dictionaries;
    const int interval = prefs.m_nAutoSaveInterval;
    // Shows page 7 first, because the list is written back only from a page that was shown, then
    // replaces all its rows with the given paths.
    auto showWith = [](CPreferencesDlg& dialog, const wxArrayString& paths) {
        ASSERT_TRUE(dialog.ShowPage(7));
        auto* page = dynamic_cast<CPrefsSpellCheckerPage*>(dialog.GetPage(7));
        ASSERT_NE(page, nullptr);
        page->GetDictionaryList()->SetStrings(paths);
    };
    wxArrayString paths;
    // An empty row ahead of the real path: after OK the record must hold the path alone.
    paths.Add("");
    paths.Add(wxString::FromUTF8(dictionary));
    const std::string file = prefs.GetFilePath();
    std::string savedBefore;
    // Take the file's bytes before the cancelled run; comparing them afterwards also catches a
    // rewrite that changed a field this test does not look at.
    ASSERT_TRUE(ReadFileBytes(file, savedBefore));
    EXPECT_TRUE(RunPreferences([&](CPreferencesDlg& dialog) {
        ASSERT_TRUE(dialog.ShowPage(2));
        auto* document = dynamic_cast<CPrefsDocumentPage*>(dialog.GetPage(2));
        ASSERT_NE(document, nullptr);
        // Change a second page too, so that Cancel is shown to discard edits from more than one
        // page.
        document->GetIntervalSpin()->SetValue(interval + 1);
        showWith(dialog, paths);
        dialog.PressCancel();
    }));
    EXPECT_EQ(prefs.m_dictionaries, before);
    EXPECT_EQ(prefs.m_nAutoSaveInterval, interval);
    std::string savedAfter;
    ASSERT_TRUE(ReadFileBytes(file, savedAfter));
    EXPECT_EQ(savedAfter, savedBefore);
    EXPECT_TRUE(RunPreferences([&](CPreferencesDlg& dialog) {
        showWith(dialog, paths);
        dialog.PressOK();
    }));
    EXPECT_EQ(prefs.m_dictionaries, std::vector<std::string>{dictionary});
}

// Adds German through the add dialog, tries to remove each row in turn and steps through undo and
// redo. The row count goes 1, 2, 2, 1, 2, 1, and the document stays unmodified because these
// languages belong to the preferences.
TEST_F(PreferencesDlgTest, LanguagesPageAddsAndRemovesWithoutTouchingTheProject)
{
    m_pDoc->SetModifiedFlag(false);
    EXPECT_TRUE(RunPreferences([&](CPreferencesDlg& dialog) {
        ASSERT_TRUE(dialog.ShowPage(3));
        auto* page = dynamic_cast<CPrefsLanguagesPage*>(dialog.GetPage(3));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetList()->GetItemCount(), 1);
        const size_t installed = m_pDoc->Environment().LanguageMaps().GetLanguages().size();
        // Takes the place of the modal run of the add dialog: it operates the dialog directly and
        // returns wxID_OK, as if the user had confirmed. The count is captured by value, so the
        // function does not depend on the local variable.
        page->m_runDialog = [installed](wxDialog& shown) {
            auto& add = dynamic_cast<CAddLanguageDlg&>(shown);
            // Every installed language is offered, English too.
            EXPECT_EQ(add.GetList()->GetCount(), installed);
            shown.Show();
            EXPECT_TRUE(UiTest::WaitUntilPlaced(&shown)) << "the add-language dialog was not placed";
            EXPECT_FALSE(UiTest::SaveScreenshot(&shown, "add_new_language").empty());
            // With no selection Accept must refuse, so the dialog cannot confirm an empty choice.
            add.GetList()->SetSelection(wxNOT_FOUND);
            EXPECT_FALSE(add.Accept()); // nothing selected
            add.GetList()->SetSelection(add.GetList()->FindString("German *"));
            EXPECT_TRUE(add.Accept());
            shown.Hide();
            return int(wxID_OK);
        };
        page->RunCommand(CPrefsLanguagesPage::kAdd);
        EXPECT_EQ(page->GetList()->GetItemCount(), 2);
        EXPECT_TRUE(page->GetSetDefaultButton()->IsEnabled());
        EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "preferences_languages_added").empty());

        // The default one cannot go.
        page->GetList()->DeselectAll();
        page->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        page->RunCommand(CPrefsLanguagesPage::kRemove);
        EXPECT_EQ(page->GetList()->GetItemCount(), 2);
        ASSERT_FALSE(m_Notifier.m_shownMessages.empty());
        EXPECT_EQ(m_Notifier.m_shownMessages.back().caption, "Cannot Remove Item");

        page->GetList()->DeselectAll();
        page->GetList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        page->RunCommand(CPrefsLanguagesPage::kRemove);
        EXPECT_EQ(page->GetList()->GetItemCount(), 1);
        EXPECT_FALSE(m_pDoc->IsModified());
        page->RunCommand(CPrefsLanguagesPage::kUndo);
        EXPECT_EQ(page->GetList()->GetItemCount(), 2);
        page->RunCommand(CPrefsLanguagesPage::kRedo);
        EXPECT_EQ(page->GetList()->GetItemCount(), 1);
        dialog.PressOK();
    }));
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->Environment().Preferences().m_defaultLanguages,
              std::vector<std::string>{"English"});
}

// Checks that the help topic follows the page, then moves and resizes the sheet, closes it and
// expects a second sheet to open at the same size.
TEST_F(PreferencesDlgTest, FilePropertiesSheetKeepsItsPlacementAndShowsHelpPerPage)
{
    wxRect placed;
    {
        CProjectFilePropertiesDlg dialog(m_pFrame, CProjectFileProperties::FromDocument(*m_pDoc));
        EXPECT_EQ(dialog.m_strPlacementKey, "ProjFileProps");
        dialog.Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(&dialog)) << "the properties sheet was not placed";
        ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the sheet's queued calls handled";
        EXPECT_EQ(dialog.GetCurrentHelpTopic(), "PROJECT_PROP_GENERAL");
        EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "file_properties_general").empty());
        dialog.GetBookCtrl()->SetSelection(1);
        ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the page change's queued work handled";
        EXPECT_EQ(dialog.GetCurrentHelpTopic(), "PROJECT_PROP_STATISTICS");
        EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "file_properties_statistics").empty());
        // The arguments are x, y, width and height: the sheet moves by 20 and 10 and becomes 560
        // by 500. The rectangle is read back afterwards, because the window system may adjust what
        // was asked for.
        dialog.SetSize(dialog.GetPosition().x + 20, dialog.GetPosition().y + 10, 560, 500);
        ASSERT_TRUE(UiTest::WaitUntilPlaced(&dialog)) << "the moved sheet was not placed";
        placed = dialog.GetRect();
        dialog.Hide();
    }
    // Read after the block has destroyed the first sheet, so the placement has to come from the
    // stored profile and not from a window still open.
    EXPECT_NE(AppContext().GetProfileString("ProjFileProps", "WindowPlacement", ""), "");
    CProjectFilePropertiesDlg again(m_pFrame, CProjectFileProperties::FromDocument(*m_pDoc));
    EXPECT_EQ(again.GetSize(), placed.GetSize());
}

// The colour lost grows with the square of the distance from the right end. With width 128,
// position 127 has distance 0 and keeps the face colour.
TEST(PrefsCaptionBar, FadesQuadraticallyFromTheFaceColourToBlack)
{
    const wxColour face(200, 100, 40);
    EXPECT_EQ(CPrefsCaptionBar::FadeColour(face, 127, 128), face);
    // At the left end the distance is 127: 200 * 16129 / 16384 is 196 in whole numbers, so red is
    // 4, nearly but not quite black.
    EXPECT_EQ(CPrefsCaptionBar::FadeColour(face, 0, 128).Red(), 200 - 200 * 127 * 127 / (128 * 128));
    // Position 63 has distance 64, half the width, so a quarter is lost: red goes from 200 to 150
    // and blue from 40 to 30.
    const wxColour middle = CPrefsCaptionBar::FadeColour(face, 63, 128);
    EXPECT_EQ(middle.Red(), 200 - 200 * 64 * 64 / (128 * 128));
    EXPECT_EQ(middle.Blue(), 40 - 40 * 64 * 64 / (128 * 128));
}

// What each page looks like, filled from a new user's preferences.
class PreferencesPageLooks : public testing::TestWithParam<int> {};

TEST_P(PreferencesPageLooks, Screenshot)
{
    // Indexed by page number, so the order must match the order in which the pages are added. A
    // new page needs a name here and a larger upper bound in the test range below.
    static const char* const names[] = {"build", "code_signing", "document", "languages", "environment",
                                        "folders", "script_editor", "spell_checker", "startup", "updates"};
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    CTestDesignDoc doc;
    doc.Environment().Preferences().m_defaultLanguages = {"English", "German"};
    doc.Environment().Preferences().m_strDefaultLang = "English";
    // The pages edit this copy, declared before them and the dialog so that it outlives both.
    CPreferences edited = doc.Environment().Preferences();
    auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(40, 40), wxSize(800, 600));
    owner->Show();
    {
        // The dialog lives on the stack with owner as its parent. The block destroys it before the
        // owner goes; otherwise the owner would try to delete a child it did not allocate.
        CPreferencesDlg dialog(owner);
        CPreferencesPages pages(edited, doc.GetLanguageMapList());
        pages.AddTo(dialog);
        // The pages are added before the start page is chosen and the tree built, since both refer
        // to pages that must already be there.
        dialog.SetStartPage(GetParam());
        dialog.BuildTree();
        dialog.Show();
        EXPECT_TRUE(UiTest::WaitFor([&] { return dialog.IsShownOnScreen(); }));
        EXPECT_TRUE(UiTest::WaitUntilPlaced(&dialog)) << "the preferences were not placed";
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the preferences' queued calls handled";
        EXPECT_EQ(dialog.GetCurrentPage(), GetParam());
        const std::string shot = UiTest::SaveScreenshot(&dialog, std::string("preferences_") + names[GetParam()]);
        EXPECT_EQ(UiTest::PictureFault(shot, dialog.GetSize()), "");
        dialog.PressCancel();
    }
    owner->Destroy();
    // Destroy on a frame is carried out later from the event loop. Find compares pointers without
    // following them, so the address may still be used after the frame is gone.
    EXPECT_TRUE(UiTest::WaitFor([owner] { return !wxTopLevelWindows.Find(owner); })) << "the owner was never destroyed";
}

// The upper bound is exclusive, so this runs pages 0 to 9, matching the ten names.
INSTANTIATE_TEST_SUITE_P(EveryPage, PreferencesPageLooks, testing::Range(0, 10));

namespace {

// A frame whose Build Settings sheet has two plain pages, at the first and the last place.
class SettingsCommandsTest : public PreferencesDlgTest {
protected:
    void SetUp() override
    {
        // The orders 0 and 5 are registered places, not positions in the book: with two pages,
        // order 5 sits at book position 1. Registration comes before the base SetUp, so the frame
        // is built with the pages already there.
        for (int order : {0, 5})
            CSettingsSheetPageFactory::Register(ESettingsSheet::kBuildSettings, order, "Page " + std::to_string(order),
                                                [order](wxWindow* book, CDesignDoc&, IFrameCommands&) {
                                                    auto* page = new wxPanel(book);
                                                    return CSettingsSheetPageFactory::SPage{
                                                        page, "TOPIC_" + std::to_string(order), nullptr};
                                                });
        PreferencesDlgTest::SetUp();
    }
    void TearDown() override
    {
        // The factory's registrations are static and outlive the fixture, so remove them here or
        // they would show up in later tests.
        CSettingsSheetPageFactory::Clear();
        PreferencesDlgTest::TearDown();
    }
    // Asks the command table with the frame's state at this moment, so the answer reflects the
    // pages registered so far.
    bool Enabled(int command) { return m_Commands.IsEnabled(command, m_pFrame->GetCommandState()); }
};

} // namespace

TEST_F(SettingsCommandsTest, SheetCommandsNeedPagesAndPublishSettingsReopensOnThePageOfTheLastOk)
{
    using namespace MainFrameCommand;
    EXPECT_TRUE(Enabled(kEditPreferences));
    EXPECT_TRUE(Enabled(kPublishSettings));
    for (int command : {kProjectServers, kProjectTheme, kProjectPlugins, kProjectLanguages})
        EXPECT_FALSE(Enabled(command)) << command;

    int shownAt = -1;
    int answer = wxID_OK;
    // Stands in for the modal run: it records the page the sheet opened on, moves to the second
    // page and returns answer. That variable is captured by reference, so setting it to Cancel
    // later changes what this same runner returns.
    const CSettingsSheetRunner::ModalRunner runner = [&](CQMResizePropSheet& sheet) {
        shownAt = sheet.GetBookCtrl()->GetSelection();
        EXPECT_EQ(sheet.GetTitle(), "Build Settings");
        EXPECT_EQ(sheet.GetParent(), m_pFrame);
        sheet.GetBookCtrl()->ChangeSelection(1);
        EXPECT_EQ(sheet.GetCurrentHelpTopic(), "TOPIC_5");
        return answer;
    };
    const ScopedService<const CSettingsSheetRunner::ModalRunner> runnerScope(runner);
    m_pDoc->SetModifiedFlag(false);
    EXPECT_TRUE(m_Commands.Run(kPublishSettings, m_pFrame->GetCommandState()));
    EXPECT_EQ(shownAt, 0);
    // The frame remembers the registered order, 5, and not the book position 1 at which the runner
    // left the sheet.
    EXPECT_EQ(m_pFrame->GetLastBuildSettingsPage(), 5);
    EXPECT_TRUE(m_pDoc->IsModified());

    // Cancel keeps the page of the last OK.
    answer = wxID_CANCEL;
    m_pFrame->ShowBuildSettings(0);
    EXPECT_EQ(m_pFrame->GetLastBuildSettingsPage(), 5);
    EXPECT_TRUE(m_Commands.Run(kPublishSettings, m_pFrame->GetCommandState()));
    // The remembered order 5 is turned back into book position 1 when the sheet opens again.
    EXPECT_EQ(shownAt, 1);
}

// Registers order 5 and a sheet setup a second time. The sheet must then show two pages and not
// three, with the newer title at order 5, and call just the newer setup, once.
TEST_F(SettingsCommandsTest, APageOrSetupRegisteredAgainReplacesTheOneBefore)
{
    // As a second session in the same process does.
    CSettingsSheetPageFactory::Register(ESettingsSheet::kBuildSettings, 5, "Page 5 again", [](wxWindow* book, CDesignDoc&, IFrameCommands&) {
        return CSettingsSheetPageFactory::SPage{new wxPanel(book), "TOPIC_5", nullptr};
    });
    int firstSetup = 0;
    int secondSetup = 0;
    CSettingsSheetPageFactory::RegisterSheetSetup(ESettingsSheet::kBuildSettings, [&](CQMResizePropSheet&) { ++firstSetup; });
    CSettingsSheetPageFactory::RegisterSheetSetup(ESettingsSheet::kBuildSettings, [&](CQMResizePropSheet&) { ++secondSetup; });
    std::vector<wxString> titles;
    // Collects the tab titles in book order and cancels, so the sheet is inspected without
    // applying anything.
    const CSettingsSheetRunner::ModalRunner runner = [&](CQMResizePropSheet& sheet) {
        for (size_t i = 0; i < sheet.GetBookCtrl()->GetPageCount(); ++i)
            titles.push_back(sheet.GetBookCtrl()->GetPageText(i));
        return wxID_CANCEL;
    };
    const ScopedService<const CSettingsSheetRunner::ModalRunner> runnerScope(runner);
    m_pFrame->ShowBuildSettings(0);
    EXPECT_EQ(titles, (std::vector<wxString>{"Page 0", "Page 5 again"}));
    EXPECT_EQ(firstSetup, 0);
    EXPECT_EQ(secondSetup, 1);
}
