// The Options, Advanced, Languages, Plug-ins and Includes pages in the sheets the program
// assembles over a project: values shown, OK writing back, Cancel leaving the project file
// byte-identical, the pages' messages and help topics.
#include "foundation/ui/no_frame_services.h"
#include "app/settings_sheet_pages.h"
#include "builder/ui/new_encryption_key_dlg.h"
#include "foundation/clipboard.h"
#include "platform/shell_open.h"
#include "project/action_plugin.h"
#include "settings/ui/gen_design_application_pg.h"
#include "settings/ui/gen_design_script_files_pg.h"
#include "settings/ui/if_source_folder_writable_page.h"
#include "settings/ui/language_manager.h"
#include "settings/ui/plugin_about_dlg.h"
#include "settings/ui/plugins_page.h"
#include "settings/ui/project_language_list_ctrl.h"
#include "settings/ui/script_file_props_dlg.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/add_language_dlg.h"
#include "foundation/ui/help_topic_binding.h"
#include "settings/ui/include_files_list_ctrl.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "shell/ui/settings_sheet_runner.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Answers each modal dialog that opens: the action runs inside its loop and gives its result.
class CModalAnswer : public wxModalDialogHook {
public:
    // The hook is registered only while the object lives, so declare one just before the call that
    // opens the dialog and let the scope end it. An instance still in scope answers later dialogs
    // too, with the same action.
    explicit CModalAnswer(std::function<int(wxDialog*)> act) : m_act(std::move(act)) { Register(); }
    ~CModalAnswer() override { Unregister(); }
    int m_nOpened = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // wxWidgets calls Enter before the dialog's modal loop starts. Returning wxID_NONE lets
        // ShowModal go on as usual, where another value would become its result without the dialog
        // being shown. The action is queued with CallAfter, so it runs once the loop handles
        // events, and EndModal then has a loop to end. The lambda holds this object, which must
        // therefore outlive the dialog's loop.
        ++m_nOpened;
        dialog->CallAfter([this, dialog] { dialog->EndModal(m_act(dialog)); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> m_act;
};

// Shared ground for the page tests. Run opens a real sheet over m_doc without blocking in a modal
// loop, hands it to the test's action and reports whether the sheet was accepted. Messages are
// read from m_notifier and help topics from m_topics, while Save gives the bytes that show whether
// a run changed the project.
class ProjectOptionsPagesTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        // Emptied before registering, so that pages left by an earlier test do not stand beside
        // the ones registered here.
        CSettingsSheetPageFactory::Clear();
        RegisterSettingsSheetPages();
        m_Help = [this](const std::string& key) {
            m_topics.push_back(key);
            return true;
        };
        m_HelpScope.emplace(m_Help);
        m_host.m_pView = &m_view;
        // Set up as unmodified, so that a later IsModified speaks only of what the test itself
        // did.
        m_doc->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        // The page factory and the help handler outlast a single test, so both are undone here.
        // The view pointer is cleared because m_view belongs to this class and is destroyed before
        // the members of the base class, which would leave m_host pointing at a dead object.
        CSettingsSheetPageFactory::Clear();
        m_HelpScope.reset();
        m_host.m_pView = nullptr;
        DesignDocTest::TearDown();
        UiTest::WaitForQueuedEvents();
    }

    // Writes the project to the named file and returns its bytes, read in binary mode so that
    // nothing is translated. Tests save once before and once after a cancelled run and compare the
    // two strings, which also catches changes that the modified flag does not show.
    std::string Save(const std::string& name)
    {
        const std::string path = P(name);
        EXPECT_TRUE(m_doc->SaveProject(path, false));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the sheet; the action gets it shown and gives the answer.
    bool Run(ESettingsSheet sheet, int startPage, const std::function<int(CQMResizePropSheet&)>& action)
    {
        // Takes the place of the modal loop. InitDialog fills the controls as ShowModal would, and
        // the plain Show returns at once so that the action can drive the sheet from straight-line
        // code. The action's answer is passed back as the sheet's modal result: in these tests
        // wxID_OK makes Run return true and wxID_CANCEL makes it return false.
        const CSettingsSheetRunner::ModalRunner runner = [&action](CQMResizePropSheet& shown) {
            shown.InitDialog();
            shown.Show();
            EXPECT_TRUE(UiTest::WaitUntilActive(&shown)) << "the sheet placed and active";
            const int answer = action(shown);
            shown.Hide();
            return answer;
        };
        // Installed for this one call. The runner holds the action by reference, which is sound
        // because the sheet is finished before Run returns.
        const ScopedService<const CSettingsSheetRunner::ModalRunner> runnerScope(runner);
        CNoFrameServices noFrame;
        return CSettingsSheetRunner::Run(nullptr, *m_doc, noFrame, sheet, startPage);
    }

    template <class TPage> static TPage* PageOf(CQMResizePropSheet& sheet)
    {
        // Finds the page by its type and not by its index, so a test need not know the order of
        // the tabs. The result is null when the sheet has no such page.
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (auto* page = dynamic_cast<TPage*>(book->GetPage(i)))
                return page;
        return nullptr;
    }

    // OK as its button does: true when the sheet let it end.
    static bool PressOk(CQMResizePropSheet& sheet) { return sheet.CurrentPageMayBeLeft(); }

    // Asks for help in two ways, through the Help button and through the F1 key, so a page with
    // one topic adds it to m_topics twice. That is why the callers expect pairs such as "OPTIONS",
    // "OPTIONS".
    void PressHelpAndF1(CQMResizePropSheet& sheet)
    {
        wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
        sheet.FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(help);
        wxWindow* page = sheet.GetBookCtrl()->GetCurrentPage();
        page->SetFocus();
        // A panel given the focus may pass it on to one of its children, so the check walks up
        // from the focused window until it meets the page. F1 pressed before the focus has arrived
        // would go to some other window.
        EXPECT_TRUE(UiTest::WaitFor([page] {
            for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent()) {
                if (focus == page)
                    return true;
            }
            return false;
        })) << "the focus in the page";
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "F1's events handled";
    }

    // Gives an empty message when nothing was shown, so a missing message fails the comparison in
    // the test instead of calling back() on an empty vector.
    CRecordingNotifier::Message LastShown() const
    {
        return m_notifier.m_shownMessages.empty() ? CRecordingNotifier::Message{} : m_notifier.m_shownMessages.back();
    }

    // Grows over the whole test, across several runs of the sheet. A test that needs a fresh count
    // clears it.
    std::vector<std::string> m_topics;
    CFakeDesignView m_view;
    // Kept as a member, and declared before m_HelpScope, so that it is still alive when the scope
    // over it is destroyed.
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

// ---- Options and Advanced ----

TEST_F(ProjectOptionsPagesTest, OptionsShowTheProjectRefuseEmptyFieldsAndCancelDropsANewKey)
{
    CClientData& client = m_doc->ClientData();
    client.m_WindowSettings.m_strTaskbarTitle = "Acme Update";
    client.m_WindowSettings.m_nTaskbarVisibility = 1;
    // Logging is off while a path is set. The page must then disable the path box and its Browse
    // button but keep the text, which the second run finds again as "update.log".
    client.m_bCreateLogFile = 0;
    client.m_strLogFilePath = "update.log";
    m_doc->ProjectData().m_BuildData.m_strEncKey = "OLD-KEY";
    m_doc->SetModifiedFlag(false);
    const std::string before = Save("before.rv2");

    EXPECT_FALSE(Run(ESettingsSheet::kProjectSettings, 3, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CGenDesignApplicationPg>(sheet);
        EXPECT_EQ(sheet.GetBookCtrl()->GetCurrentPage(), page);
        EXPECT_EQ(page->GetTaskbarTitleBox()->GetValue(), "Acme Update");
        EXPECT_TRUE(page->GetVisibilityButton(1)->GetValue());
        EXPECT_EQ(page->GetKeyBox()->GetValue(), "OLD-KEY");
        EXPECT_FALSE(page->GetLogFileBox()->IsEnabled());
        EXPECT_FALSE(page->GetBrowseButton()->IsEnabled());
        EXPECT_FALSE(UiTest::SaveScreenshot(&sheet, "project_settings_options").empty());
        PressHelpAndF1(sheet);

        // The key: No keeps it; Yes runs the key dialog.
        m_notifier.m_standingAnswer = NotifyAnswer::No;
        int keyDialogs = 0;
        // Replaces the key dialog by a function that counts its calls and supplies a key. The
        // count stays 0 after the No answer and becomes 1 after Yes, while the question itself is
        // asked both times, hence the two asked messages.
        page->m_RunKeyDialog = [&keyDialogs](wxWindow*, std::string& key) {
            ++keyDialogs;
            key = "NEW-KEY";
            return true;
        };
        page->OnChangeKey();
        EXPECT_EQ(keyDialogs, 0);
        m_notifier.m_standingAnswer = NotifyAnswer::Yes;
        page->OnChangeKey();
        EXPECT_EQ(keyDialogs, 1);
        EXPECT_EQ(page->GetKeyBox()->GetValue(), "NEW-KEY");
        EXPECT_EQ(m_notifier.m_askedMessages.size(), 2u);
        EXPECT_EQ(m_notifier.m_askedMessages.back(),
                  (CRecordingNotifier::Message{"Warning", CApplicationOptions::kChangeKeyQuestion}));

        // Each empty field in turn keeps the page, the title first.
        page->GetTaskbarTitleBox()->SetValue("");
        page->GetUseIconCheck()->SetValue(true);
        // Setting a check box from code sends no event, so the handler is called by hand, as a
        // click would have done. The same holds for the log file check below.
        page->OnUseCustomIcon();
        page->GetCreateLogCheck()->SetValue(true);
        page->OnCreateLogFile();
        page->GetLogFileBox()->SetValue("");
        const char* expected[] = {"Please enter a \"Taskbar title.\"", "Please enter a custom icon path.",
                                  "Please enter a log filename."};
        wxTextCtrl* boxes[] = {page->GetTaskbarTitleBox(), page->GetIconBox(), page->GetLogFileBox()};
        // In the first round all three boxes are empty and the title's message comes. The space
        // then put into the title moves the check on to the icon path, and the next one moves it
        // on to the log filename. A single space counts as filled in, so the fourth try after the
        // loop is accepted.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(PressOk(sheet));
            EXPECT_EQ(LastShown().caption, "Notice");
            EXPECT_EQ(LastShown().text, expected[i]);
            boxes[i]->SetValue(" ");
        }
        EXPECT_TRUE(PressOk(sheet));
        // The fields now pass, yet the answer is Cancel. The comparison of the saved files after
        // the run shows that the new key and the three spaces lived only in the controls.
        return int(wxID_CANCEL);
    }));
    EXPECT_EQ((std::vector<std::string>(m_topics.begin(), m_topics.begin() + 2)),
              (std::vector<std::string>{"OPTIONS", "OPTIONS"}));
    EXPECT_EQ(Save("after.rv2"), before);
    EXPECT_FALSE(m_doc->IsModified());

    // Remembered so that the accepted run can be shown to add exactly one undo step, although it
    // changes the title, the visibility, the log setting and the key together.
    const size_t undo = m_doc->GetUndoCount();
    EXPECT_TRUE(Run(ESettingsSheet::kProjectSettings, 3, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CGenDesignApplicationPg>(sheet);
        page->GetTaskbarTitleBox()->SetValue("New Title");
        page->GetVisibilityButton(2)->SetValue(true);
        page->GetCreateLogCheck()->SetValue(true);
        // The program's key dialog, starting from the key shown.
        CModalAnswer answer([](wxDialog* dialog) {
            auto* keyDialog = dynamic_cast<CNewEncryptionKeyDlg*>(dialog);
            EXPECT_EQ(keyDialog->GetKeyBox()->GetValue(), "OLD-KEY");
            keyDialog->GetKeyBox()->SetValue("NEW-KEY");
            return keyDialog->TransferDataFromWindow() ? int(wxID_OK) : int(wxID_CANCEL);
        });
        // The standing answer is still Yes from the first run, so the question is passed and the
        // real key dialog opens. This is a new page, without the replacement function set on the
        // earlier one, and the hook declared above fills in and ends the dialog.
        page->OnChangeKey();
        EXPECT_EQ(answer.m_nOpened, 1);
        EXPECT_TRUE(PressOk(sheet));
        return int(wxID_OK);
    }));
    EXPECT_EQ(client.m_WindowSettings.m_strTaskbarTitle, "New Title");
    EXPECT_EQ(client.m_WindowSettings.m_nTaskbarVisibility, 2);
    EXPECT_EQ(client.m_bCreateLogFile, 1u);
    EXPECT_EQ(client.m_strLogFilePath, "update.log");
    EXPECT_EQ(m_doc->ProjectData().m_BuildData.m_strEncKey, "NEW-KEY");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetUndoCount(), undo + 1);
}

// A character typed into a box that the project cannot store keeps the sheet at OK, and the
// keyboard goes into that box with its text selected, so that the next keys replace it.
TEST_F(ProjectOptionsPagesTest, OkRefusingACharacterPutsTheFocusIntoItsBoxWithItsTextSelected)
{
    m_doc->ClientData().m_WindowSettings.m_strTaskbarTitle = "Acme";
    EXPECT_FALSE(Run(ESettingsSheet::kProjectSettings, 3, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CGenDesignApplicationPg>(sheet);
        wxTextCtrl* box = page->GetTaskbarTitleBox();
        box->SetFocus();
        // The focus may arrive some time after SetFocus, so the test waits before it sends keys.
        // They would otherwise go to whichever window has the focus.
        EXPECT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; }));
        // End puts the caret behind "Acme" and drops any selection, so the character is appended
        // and the text is five characters long. The selection from 0 to 5 checked below must then
        // come from the refusal, not from the typing.
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
        // The two bytes are the UTF-8 form of U+03A9, the code point that the message is expected
        // to name.
        EXPECT_TRUE(UiTest::CKeyDriver::Type(wxString::FromUTF8("\xCE\xA9")));
        wxWindow* ok = sheet.FindWindow(wxID_OK);
        // Clicks the middle of the real OK button instead of using PressOk, because the click
        // itself moves the focus to the button. Only then does the check below prove that the
        // refusal brought the focus back.
        EXPECT_TRUE(UiTest::Click(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_TRUE(sheet.IsShown());
        EXPECT_NE(LastShown().text.find("U+03A9"), std::string::npos) << LastShown().text;
        EXPECT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; })) << "the focus is elsewhere";
        long from = 0, to = 0;
        box->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, box->GetLastPosition());
        return wxID_CANCEL;
    }));
    EXPECT_EQ(m_doc->ClientData().m_WindowSettings.m_strTaskbarTitle, "Acme");
}

TEST_F(ProjectOptionsPagesTest, AdvancedAsksOnEveryPrivilegeClickAndWritesTheThreeGroups)
{
    m_doc->ProjectData().m_BuildData.m_nUserPrivilegeLevel = 7; // outside the range: shown as 2
    m_doc->SetModifiedFlag(false);
    // Saved with the level still 7. The page shows 2 in its place, and the equal bytes after
    // Cancel prove that merely showing the corrected value does not write it.
    const std::string before = Save("before.rv2");
    EXPECT_FALSE(Run(ESettingsSheet::kProjectSettings, 4, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CIfSourceFolderWritablePage>(sheet);
        EXPECT_EQ(sheet.GetBookCtrl()->GetCurrentPage(), page);
        EXPECT_TRUE(page->GetClientButton(0)->GetValue());
        EXPECT_TRUE(page->GetDataButton(2)->GetValue());
        EXPECT_TRUE(page->GetPrivilegeButton(2)->GetValue());
        EXPECT_FALSE(UiTest::SaveScreenshot(&sheet, "project_settings_advanced").empty());
        PressHelpAndF1(sheet);
        EXPECT_EQ(m_topics, (std::vector<std::string>{"ADVANCED", "ADVANCED"}));
        // Emptied so that the topics seen from here on come from the privilege question alone.
        m_topics.clear();

        // Clicks on "As invoker": the first checks it, the second finds it checked; both ask.
        m_notifier.m_standingAnswer = NotifyAnswer::No;
        // Real mouse clicks, because setting the value from code would not exercise the click on a
        // button that is already checked. The point lies 8 pixels in from the left edge, at half
        // the height.
        wxRadioButton* invoker = page->GetPrivilegeButton(0);
        for (int click = 0; click < 2; ++click)
            EXPECT_TRUE(UiTest::Click(invoker->GetScreenRect().GetLeftTop() + wxPoint(8, invoker->GetSize().y / 2)));
        // Counted by text, because the notifier's list holds every question asked during the test.
        const auto asked = std::count_if(m_notifier.m_askedMessages.begin(), m_notifier.m_askedMessages.end(),
                                         [](const auto& m) { return m.text == CAdvancedSettings::kPrivilegeQuestion; });
        EXPECT_EQ(asked, 2);
        EXPECT_TRUE(invoker->GetValue());
        EXPECT_TRUE(m_topics.empty());
        m_notifier.m_standingAnswer = NotifyAnswer::Yes;
        // With Yes as the answer, level 1 opens the help topic and level 2 adds none, so the count
        // stays at 1. The No answers above opened nothing.
        page->OnPrivilegeClicked(1);
        EXPECT_EQ(m_topics, std::vector<std::string>{"WINDOWS_VISTA"});
        page->OnPrivilegeClicked(2);
        EXPECT_EQ(m_topics.size(), 1u);
        // Changes in the other two groups, there to be dropped by the Cancel that follows.
        page->GetClientButton(1)->SetValue(true);
        page->GetDataButton(0)->SetValue(true);
        return int(wxID_CANCEL);
    }));
    EXPECT_EQ(Save("after.rv2"), before);

    EXPECT_TRUE(Run(ESettingsSheet::kProjectSettings, 4, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CIfSourceFolderWritablePage>(sheet);
        page->GetPrivilegeButton(1)->SetValue(true);
        page->GetClientButton(2)->SetValue(true);
        page->GetDataButton(1)->SetValue(true);
        EXPECT_TRUE(PressOk(sheet));
        return int(wxID_OK);
    }));
    EXPECT_EQ(m_doc->ProjectData().m_BuildData.m_nUserPrivilegeLevel, 1);
    EXPECT_EQ(m_doc->ServerData().m_nClientFailRule, 2);
    EXPECT_EQ(m_doc->ServerData().m_nDatFailRule, 1);
    // A page never shown writes its values back unchanged.
    m_doc->ProjectData().m_BuildData.m_nUserPrivilegeLevel = 9;
    EXPECT_TRUE(Run(ESettingsSheet::kProjectSettings, 3, [](CQMResizePropSheet&) { return int(wxID_OK); }));
    // The Advanced page takes the stored 9 as 2, just as it did the 7 above. OK writes the page's
    // value although the sheet was opened on Options and Advanced was never visited, so an
    // out-of-range level is corrected by any accepted run.
    EXPECT_EQ(m_doc->ProjectData().m_BuildData.m_nUserPrivilegeLevel, 2);
}

// ---- Languages ----

TEST_F(ProjectOptionsPagesTest, LanguagesKeepTheDefaultAddMissingModulesAndRefreshTheScreensOnOk)
{
    CVYXScreenBase& screen = AddScreen(ClientList(), "Welcome");
    m_doc->Languages().RefreshScreenLanguageTexts();
    // One language and one language entry on the screen are the starting point. The 2 and 2 at the
    // end then show that OK carried the added language into the existing screen as well.
    ASSERT_EQ(m_doc->Languages().List().size(), 1u);
    ASSERT_EQ(screen.GetLanguageFiles().size(), 1u);
    m_doc->SetModifiedFlag(false);
    const std::string before = Save("before.rv2");

    EXPECT_FALSE(Run(ESettingsSheet::kLanguages, 0, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CLanguageManager>(sheet);
        CProjectLanguageListCtrl* list = page->GetList();
        EXPECT_EQ(sheet.GetBookCtrl()->GetPageText(0), "Settings");
        EXPECT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 1), "TRUE");
        EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());

        // Add: only the modules the project lacks are offered.
        wxArrayString offered;
        // Has to be in place before OnAdd, which does not return until its dialog has ended. The
        // strings are copied out because the list goes away with the dialog.
        CModalAnswer answer([&offered](wxDialog* dialog) {
            auto* add = dynamic_cast<CAddLanguageDlg*>(dialog);
            offered = add->GetList()->GetStrings();
            add->GetList()->SetSelection(add->GetList()->FindString("German *"));
            return add->Accept() ? int(wxID_OK) : int(wxID_CANCEL);
        });
        page->OnAdd();
        // One fewer than the environment knows, since the project already has English.
        EXPECT_EQ(offered.size(), m_doc->Environment().LanguageMaps().GetLanguages().size() - 1);
        EXPECT_NE(offered.Index("German *"), wxNOT_FOUND);
        EXPECT_EQ(offered.Index("English *"), wxNOT_FOUND);
        // EXPECT macros do not stop the action, and ASSERT macros cannot be used in a function
        // that returns a value. Leaving by hand keeps the code below from reaching for a second
        // language that is not there.
        if (list->GetItemCount() != 2)
            return int(wxID_CANCEL);
        EXPECT_EQ(list->GetSelectedRows(), std::vector<size_t>{1});
        page->UpdateButtons();
        EXPECT_TRUE(page->GetSetDefaultButton()->IsEnabled());
        EXPECT_FALSE(UiTest::SaveScreenshot(&sheet, "languages_sheet").empty());
        PressHelpAndF1(sheet);

        // The default cannot go, also through the Delete key of the list.
        list->SelectAll();
        list->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == list; }))
            << "the focus in list";
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DELETE));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(LastShown().caption, "Cannot Remove Item");
        EXPECT_EQ(list->GetItemCount(), 2);
        // The added language is already in the document's own list, which the sheet edits
        // directly, but adding it does not mark the project as modified. Removing does, further
        // down.
        EXPECT_FALSE(m_doc->IsModified());

        // Two defaults refuse leaving until Set Default picks one.
        m_doc->Languages().List()[1]->m_bDefault = 1;
        EXPECT_FALSE(PressOk(sheet));
        EXPECT_EQ(LastShown().caption, "Data Validation Error");
        EXPECT_EQ(LastShown().text, "You must set one language as the default language.");
        m_doc->Languages().List()[1]->m_bDefault = 0;

        // A language without a message file cannot become the default.
        m_doc->Languages().List()[1]->m_strMsgFile.clear();
        list->RefreshItems();
        EXPECT_EQ(list->GetItemText(1, 2), "[Same as Default Language]");
        // Both rows are still selected from the Delete key step, so the selection is first cleared
        // and then set to the added language alone.
        DeselectAllListItems(list);
        list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        page->OnSetDefault();
        EXPECT_EQ(LastShown().text, CProjectLanguageEditor::kNoMessageFileMessage);
        EXPECT_FALSE(m_doc->Languages().List()[1]->m_bDefault);

        // Removing marks the project at once.
        page->OnRemove();
        EXPECT_EQ(list->GetItemCount(), 1);
        EXPECT_TRUE(m_doc->IsModified());
        // Undo brings the row back but not the modified flag. After Cancel the saved bytes
        // therefore match while IsModified stays true.
        page->OnUndo();
        EXPECT_EQ(list->GetItemCount(), 2);
        return int(wxID_CANCEL);
    }));
    EXPECT_EQ(m_topics, (std::vector<std::string>{"LANGUAGES", "LANGUAGES"}));
    EXPECT_EQ(Save("after.rv2"), before);
    EXPECT_TRUE(m_doc->IsModified()); // the Remove mark stays

    EXPECT_TRUE(Run(ESettingsSheet::kLanguages, 0, [&](CQMResizePropSheet& sheet) {
        CModalAnswer answer([](wxDialog* dialog) {
            auto* add = dynamic_cast<CAddLanguageDlg*>(dialog);
            // Takes whichever module is offered first, since only the number of languages matters
            // in this run.
            add->GetList()->SetSelection(0);
            return add->Accept() ? int(wxID_OK) : int(wxID_CANCEL);
        });
        PageOf<CLanguageManager>(sheet)->OnAdd();
        EXPECT_TRUE(PressOk(sheet));
        return int(wxID_OK);
    }));
    EXPECT_EQ(m_doc->Languages().List().size(), 2u);
    EXPECT_EQ(screen.GetLanguageFiles().size(), 2u);
}

TEST_F(ProjectOptionsPagesTest, MoreLanguagesSaysWhenTheWebPageCannotOpen)
{
    EXPECT_FALSE(Run(ESettingsSheet::kLanguages, 0, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CLanguageManager>(sheet);
        std::vector<std::string> command;
        // Stands in for starting a process: it records the command line and returns 5 as the exit
        // code, the number that must turn up in the message.
        page->GetWebPageOpener().m_RunCommand = [&command](const std::vector<std::string>& argv) {
            command = argv;
            return 5;
        };
        page->OnMoreLanguages();
        // Waited for, because the message need not have been shown by the time OnMoreLanguages
        // returns.
        EXPECT_TRUE(UiTest::WaitFor([this] { return ShownWithCaption("Error Opening Web Page"); }));
        EXPECT_EQ(command, (std::vector<std::string>{"xdg-open", CLanguageManager::kMoreLanguagesAddress}));
        EXPECT_EQ(LastShown().text,
                  "Failed to open the Ravolin Languages download\npage on the Web.  Error # 5");
        return int(wxID_CANCEL);
    }));
}

// A desktop slow to give up on the page: the sheet goes on meanwhile, and the opener's own
// failure comes back when it ends, however long it took.
TEST_F(ProjectOptionsPagesTest, MoreLanguagesHearsASlowOpenerGiveUp)
{
    const std::filesystem::path bin = P("opener");
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nn=0; while [ ! -e \"$(dirname \"$0\")/release\" ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\nexit 3\n";
    }
    // Without the execute permission the search through PATH would not run the script.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // The script's folder comes first so that it is found before an installed xdg-open. The old
    // PATH stays behind it because the script itself needs dirname and sleep.
    CScopedEnv path("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str());
    EXPECT_FALSE(Run(ESettingsSheet::kLanguages, 0, [&](CQMResizePropSheet& sheet) {
        PageOf<CLanguageManager>(sheet)->OnMoreLanguages();
        // No message yet, while the script still waits: the page did not block until the opener
        // ended.
        EXPECT_FALSE(ShownWithCaption("Error Opening Web Page"));
        // The temporary stream is closed at the end of this statement, so the file exists before
        // the wait begins. The 20 seconds allowed are shorter than the script's own limit of about
        // 30.
        std::ofstream(bin / "release").put('\n');
        EXPECT_TRUE(UiTest::WaitFor([this] { return ShownWithCaption("Error Opening Web Page"); }, std::chrono::seconds(20)));
        EXPECT_EQ(LastShown().text, "Failed to open the Ravolin Languages download\npage on the Web.  Error # " +
                                        std::to_string(kShellOpenNoAssociation));
        return int(wxID_CANCEL);
    }));
}

// ---- Resources: plug-ins and includes ----

class ResourcesSheetTest : public ProjectOptionsPagesTest {
protected:
    // Three plug-ins are copied into a folder of the test's own and scanned from there. The
    // project names one that is not in that folder and one that is, with the missing one first, so
    // that a rewritten list can be told from an untouched one by its order.
    void SetUp() override
    {
        ProjectOptionsPagesTest::SetUp();
        const std::filesystem::path folder = P("plugins");
        std::filesystem::create_directories(folder);
        for (const char* name : {"twin_a.lmd", "twin_b.lmd", "archive.lmd"})
            std::filesystem::copy_file(TestBuildPath("settings_plugins") + "/" + name, folder / name);
        m_doc->Environment().Plugins().Scan(folder.string());
        m_doc->ClientData().m_aPluginNames = {"missing.lmd", "twin_b.lmd"};
        m_doc->SetModifiedFlag(false);
    }
};

TEST_F(ResourcesSheetTest, PluginsTickedInListOrderKeepMissingOnesAndReloadOnlyOnChange)
{
    const std::string before = Save("before.rv2");
    EXPECT_FALSE(Run(ESettingsSheet::kResources, 0, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CPluginsPage>(sheet);
        EXPECT_EQ(sheet.GetBookCtrl()->GetCurrentPage(), page);
        wxCheckListBox* list = page->GetList();
        if (list->GetCount() != 3u)
            return int(wxID_CANCEL);
        EXPECT_EQ(list->GetString(0), "Archive Tools");
        EXPECT_EQ(list->GetString(1), "Twin Plugin");
        EXPECT_EQ(list->GetString(2), "Twin Plugin");
        EXPECT_EQ(page->GetInfoBox()->GetValue(), "Written by a tester.");
        // The twins carry the same label, so the ticked row is identified by its file name. Which
        // of the two comes first is left open.
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(list->IsChecked(i), page->GetEntries()[i].m_pPlugin->m_strName == "twin_b.lmd");
        EXPECT_FALSE(UiTest::SaveScreenshot(&sheet, "resources_plugins").empty());
        PressHelpAndF1(sheet);
        list->Check(0);
        // Turns to the next page with the new tick pending, so that Cancel is tested after the
        // Plug-ins page has been left as well.
        sheet.GetBookCtrl()->SetSelection(1);
        return int(wxID_CANCEL);
    }));
    EXPECT_EQ(m_topics, (std::vector<std::string>{"ACTION_PLUGINS", "ACTION_PLUGINS"}));
    EXPECT_EQ(Save("after.rv2"), before);

    // Only a new order: nothing reloads.
    EXPECT_TRUE(Run(ESettingsSheet::kResources, 0, [&](CQMResizePropSheet& sheet) {
        EXPECT_TRUE(PressOk(sheet));
        return int(wxID_OK);
    }));
    // Ticked plug-ins are written first and missing ones behind them, so "missing.lmd",
    // "twin_b.lmd" comes back the other way round. The set of names is the same, and the view is
    // not told to reload its actions.
    EXPECT_EQ(m_doc->ClientData().m_aPluginNames,
              (std::vector<std::string>{"twin_b.lmd", "missing.lmd"}));
    EXPECT_EQ(m_view.m_nActionReloads, 0);

    // Turns every tick around: archive and twin_a on, twin_b off. With the missing name kept at
    // the end that makes three names, and now that the set differs there is exactly one reload.
    EXPECT_TRUE(Run(ESettingsSheet::kResources, 0, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CPluginsPage>(sheet);
        for (unsigned i = 0; i < 3; ++i)
            page->GetList()->Check(i, page->GetEntries()[i].m_pPlugin->m_strName != "twin_b.lmd");
        EXPECT_TRUE(PressOk(sheet));
        return int(wxID_OK);
    }));
    const std::vector<std::string>& names = m_doc->ClientData().m_aPluginNames;
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.front(), "archive.lmd");
    EXPECT_EQ(names.back(), "missing.lmd");
    EXPECT_EQ(m_view.m_nActionReloads, 1);
}

TEST_F(ResourcesSheetTest, AboutPluginShowsWhatThePluginSaysAndKeepsItsPlace)
{
    EXPECT_FALSE(Run(ESettingsSheet::kResources, 0, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CPluginsPage>(sheet);
        page->GetList()->SetSelection(0);
        // Selecting a row from code sends no event, so the handler is called by hand before About
        // reads the selection.
        page->OnSelectionChanged();
        CModalAnswer answer([this](wxDialog* dialog) {
            auto* about = dynamic_cast<CPluginAboutDlg*>(dialog);
            EXPECT_EQ(about->GetHeader()->GetLabel(), "Plugin Name: Archive Tools\r\nFile: archive.lmd\r\nVersion: 1.2.3");
            EXPECT_EQ(about->GetInfoBox()->GetValue(), "Written by a tester.");
            EXPECT_TRUE(UiTest::WaitUntilPlaced(about)) << "the about box placed";
            EXPECT_FALSE(UiTest::SaveScreenshot(about, "about_plugin").empty());
            about->OnPluginHelp();
            // Keeps the position and changes only the size, which the second box at the end of the
            // test must take over.
            about->SetSize(about->GetPosition().x, about->GetPosition().y, 700, 520);
            return int(wxID_OK);
        });
        page->OnAbout();
        EXPECT_EQ(answer.m_nOpened, 1);
        return int(wxID_CANCEL);
    }));
    // The file was made by OnPluginHelp, called inside the about box, which shows that the request
    // reached the plug-in.
    EXPECT_TRUE(std::filesystem::exists(P("plugins/help.txt")));
    // Built after the first box is gone and the sheet was cancelled. It still opens at 700 by 520,
    // so the place is kept apart from the sheet's own changes.
    CPluginAboutDlg again(nullptr, nullptr, "", "");
    EXPECT_EQ(again.GetSize(), wxSize(700, 520));
}

TEST_F(ResourcesSheetTest, IncludesAskBeforeTheRequiredScriptGoesAndCancelRestoresTheList)
{
    ASSERT_EQ(m_doc->IncludeList().GetFiles().size(), 1u);
    const std::string required = m_doc->IncludeList().GetFiles().front()->m_strFilename;
    const std::string before = Save("before.rv2");
    CMemoryClipboard clipboard;
    // Copy and paste below use this clipboard and leave the desktop's alone. The scope is declared
    // after the clipboard and so ends before it.
    ScopedService<IClipboard> clipboardScope{clipboard};
    EXPECT_FALSE(Run(ESettingsSheet::kResources, 1, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CGenDesignScriptFilesPg>(sheet);
        EXPECT_EQ(sheet.GetBookCtrl()->GetCurrentPage(), page);
        CIncludeFilesListCtrl* list = page->GetList();
        EXPECT_EQ(list->GetColumnWidth(0), 400);
        std::string startFolder;
        // Replaces the file chooser for this page. It serves OnAdd here and the Insert key further
        // down, and notes the folder it was asked to start in.
        page->m_ChooseFile = [&startFolder](const std::string& folder) {
            startFolder = folder;
            return std::string("/home/me/extra.lua");
        };
        page->OnAdd();
        EXPECT_EQ(startFolder, m_doc->GetProgramFolder() + "\\Includes\\Scripts");
        EXPECT_EQ(list->GetItemCount(), 2);
        EXPECT_TRUE(list->GetSelectedRows().empty());

        // No keeps every selected row.
        list->SelectAll();
        m_notifier.m_standingAnswer = NotifyAnswer::No;
        page->OnRemove();
        EXPECT_EQ(m_notifier.m_askedMessages.size(), 1u);
        EXPECT_EQ(m_notifier.m_askedMessages.back(),
                  (CRecordingNotifier::Message{"Confirm", CIncludeListEditor::RemoveRequiredQuestion(required)}));
        EXPECT_EQ(list->GetItemCount(), 2);

        // Edit through Script File Properties.
        DeselectAllListItems(list);
        list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        page->UpdateButtons();
        EXPECT_TRUE(page->GetButton(3)->IsEnabled());
        EXPECT_FALSE(page->GetButton(4)->IsEnabled());
        CModalAnswer answer([](wxDialog* dialog) {
            auto* props = dynamic_cast<CScriptFilePropsDlg*>(dialog);
            EXPECT_EQ(props->GetPathBox()->GetValue(), "/home/me/extra.lua");
            props->GetPathBox()->SetValue("/home/me/renamed.lua");
            EXPECT_TRUE(UiTest::WaitUntilPlaced(props)) << "the properties dialog placed";
            EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the new path's queued events handled";
            EXPECT_FALSE(UiTest::SaveScreenshot(props, "script_file_properties").empty());
            return props->TransferDataFromWindow() ? int(wxID_OK) : int(wxID_CANCEL);
        });
        page->OnEdit();
        EXPECT_EQ(list->GetItemText(1), "/home/me/renamed.lua");

        // A copy of the required row, pasted: one of the two goes without a question.
        DeselectAllListItems(list);
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        page->OnCopy();
        page->OnPaste();
        EXPECT_EQ(list->GetItemCount(), 3);
        page->OnRemove();
        EXPECT_EQ(m_notifier.m_askedMessages.size(), 1u);
        EXPECT_EQ(list->GetItemCount(), 2);
        // The keys of the shared list commands: Alt+Down moves the selected row, Insert adds.
        DeselectAllListItems(list);
        list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        // Row 0 has nothing above it, so Move Up is off, while the second row leaves room for Move
        // Down.
        EXPECT_FALSE(page->IsCommandEnabled(MainFrameCommand::kListMoveUp));
        EXPECT_TRUE(page->IsCommandEnabled(MainFrameCommand::kListMoveDown));
        // Read from the document before the key is pressed, so that the move from index 0 to index
        // 1 can be followed by name.
        const std::string first = m_doc->IncludeList().GetFiles()[0]->m_strFilename;
        list->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == list; }))
            << "the focus in list";
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN, wxMOD_ALT));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(m_doc->IncludeList().GetFiles()[1]->m_strFilename, first);
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_INSERT));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(list->GetItemCount(), 3);
        // Takes back the row added by Insert. The edited path and the new order are still in the
        // list and are left for Cancel to drop.
        page->OnUndo();
        EXPECT_EQ(list->GetItemCount(), 2);
        EXPECT_FALSE(UiTest::SaveScreenshot(&sheet, "resources_includes").empty());
        PressHelpAndF1(sheet);
        return int(wxID_CANCEL);
    }));
    EXPECT_EQ(m_topics, (std::vector<std::string>{"INCLUDES", "INCLUDES"}));
    EXPECT_EQ(Save("after.rv2"), before);
    EXPECT_EQ(m_doc->IncludeList().GetFiles().front()->m_strFilename, required);
    // Still in the order given in SetUp. An accepted run would have put "twin_b.lmd" first, so
    // this also shows that Cancel on the Includes page keeps the Plug-ins page from writing.
    EXPECT_EQ(m_doc->ClientData().m_aPluginNames,
              (std::vector<std::string>{"missing.lmd", "twin_b.lmd"}));
}

} // namespace
