// The Upload page of the build settings and the location editors, in sheets of their own.
#include "builder/ui/build_settings_upload_page.h"
#include "builder/ui/upload_settings_file_copy.h"
#include "builder/ui/upload_settings_ftp.h"
#include "builder/ui/upload_test_dlg.h"
#include "foundation/ui/wx_clipboard.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/no_frame_services.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/log_edit.h"
#include "builder/ui/upload_location_list_ctrl.h"
#include "tests/builder/support/loopback_servers.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/modal_dialog_answer.h"
#include "tests/support/ui/ui_test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

// Gives each test three locations (FTP and checked, SFTP and unchecked, file copy without a
// password), a notifier that records messages and a help handler that collects topic keys.
// OpenPage builds the sheet around the page and TearDown destroys it, so a test that destroys the
// sheet itself has to set m_pSheet back to null.
class UploadPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name ends in 1 so that tests can check that the next proposed or pasted name is
        // Upload Location 2.
        AddLocation("Upload Location 1", CUploadLocation::MethodFTP, "ftp.example.com/product/", "s3cret-ftp");
        AddLocation("Mirror", CUploadLocation::MethodSFTP, "sftp://files.example.org/updates/", "s3cret-sftp");
        AddLocation("Share", CUploadLocation::MethodCopy, "/srv/updates", "");
        // Only Mirror starts unchecked, which lets the tests see whether the mark travels with its
        // record through paste, delete and undo.
        m_locations[1]->m_bUpload = 0;
        m_Help = [this](const std::string& key) {
            m_topics.push_back(key);
            return true;
        };
        // Held in an optional so that the registration can start here, once m_Help is set, and end
        // in TearDown.
        m_HelpScope.emplace(m_Help);
    }
    void TearDown() override
    {
        // Null until OpenPage runs, and again after a test has destroyed the sheet itself.
        if (m_pSheet)
            m_pSheet->Destroy();
        m_HelpScope.reset();
        // wx only queues the deletion of a top-level window. Handling the pending events here lets
        // it happen while the locations and frame services of the fixture still exist.
        UiTest::WaitForQueuedEvents();
    }
    // The passwords given in SetUp share the start s3cret, so one search through a text finds a
    // leak of either.
    void AddLocation(const std::string& id, int32_t method, const std::string& where, const std::string& password)
    {
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = id;
        location->m_nUploadMethod = method;
        location->m_strLocation = where;
        location->m_strPassword = password;
        location->m_strUsername = "publisher";
        m_locations.push_back(std::move(location));
    }
    // Builds the sheet in the order that the editor tests repeat: buttons, page, layout, show. The
    // page's changes appear in m_locations itself, so tests read the results from that vector. The
    // frame is handed over at construction, so a test that wants another one sets m_pFrame before
    // this call.
    CBuildSettingsUploadPage* OpenPage()
    {
        m_pSheet = new CQMResizePropSheet(nullptr, "Build Settings");
        m_pSheet->CreateSheetButtons();
        CBuildSettingsPage::AttachToSheet(*m_pSheet);
        auto* page = new CBuildSettingsUploadPage(m_pSheet->GetBookCtrl(), m_locations, nullptr, *m_pFrame);
        page->AddTo(*m_pSheet, "Upload");
        m_pSheet->LayoutDialog();
        m_pSheet->Show();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pSheet)) << "the sheet placed";
        return page;
    }

    // Keeps each message in m_shown as its title, a colon and its text, so that a refusal can be
    // checked by its wording.
    CRecordingNotifier m_notifier;
    // Has to stay below m_notifier: members are destroyed in reverse order, so the registration
    // ends before the notifier it refers to.
    ScopedService<INotifier> m_notifierScope{m_notifier};
    std::vector<std::unique_ptr<CUploadLocation>> m_locations;
    std::vector<std::string> m_topics;
    CQMResizePropSheet* m_pSheet = nullptr;
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
    // The frame the page is shown for: none, unless a test stands one in.
    CNoFrameServices m_NoFrame;
    IFrameServices* m_pFrame = &m_NoFrame;
};

TEST_F(UploadPageTest, ListsEveryKindWithItsCheckBoxAndHelp)
{
    CBuildSettingsUploadPage* page = OpenPage();
    CUploadLocationListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1, 0), "Mirror");
    EXPECT_EQ(list->GetItemText(1, 2), "SFTP");
    EXPECT_EQ(list->GetItemText(2, 2), "Copy");
    EXPECT_EQ(list->GetItemText(0, 3), "Never");
    EXPECT_TRUE(list->IsItemChecked(0));
    EXPECT_FALSE(list->IsItemChecked(1));
    // No row is selected yet, so there is nothing to edit or remove.
    EXPECT_FALSE(page->GetEditButton()->IsEnabled());
    EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());
    UiTest::SaveScreenshot(m_pSheet, "build_settings_upload_page");

    // Sent straight to the Help button's handler instead of clicking. As a command event it can
    // travel up from the button to its parents.
    wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
    m_pSheet->FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(help);
    EXPECT_EQ(m_topics, std::vector<std::string>{"UPLOAD"});
}

// Other programs can read the clipboard text, so it has to carry the locations without their
// passwords, while a paste inside the program still restores them. Both halves are checked on the
// same copy.
TEST_F(UploadPageTest, CopyLeavesThePasswordOffTheSystemClipboardAndPasteGetsItBack)
{
    // The page copies to the system clipboard, which is read back below through wxTheClipboard, so
    // the check sees the text that another program would get.
    CWxClipboard clipboard;
    ScopedService<IClipboard> clipboardScope(clipboard);
    CBuildSettingsUploadPage* page = OpenPage();
    page->GetList()->SelectAll();
    page->RunCommand(CBuildSettingsUploadPage::kCopy);
    wxString text;
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    text = data.GetText();
    EXPECT_TRUE(text.Contains("RV_20_UPLOAD_LOCATION_DATA"));
    EXPECT_FALSE(text.Contains("s3cret"));
    // Not even the field's name may appear, which an empty password entry would still show.
    EXPECT_FALSE(text.Contains("Password"));

    // All three rows were copied, so the paste appends three records: indexes 3, 4 and 5 are the
    // copies of 0, 1 and 2.
    page->RunCommand(CBuildSettingsUploadPage::kPaste);
    ASSERT_EQ(m_locations.size(), 6u);
    EXPECT_EQ(page->GetList()->GetItemCount(), 6);
    // Upload Location 1 is taken by the original, so its copy gets the next number.
    EXPECT_EQ(m_locations[3]->m_strID, "Upload Location 2");
    // The paste in the program gets the passwords back.
    EXPECT_EQ(m_locations[3]->m_strPassword, "s3cret-ftp");
    EXPECT_EQ(m_locations[4]->m_strPassword, "s3cret-sftp");
    // Share has no password, so its copy must not pick up one that belongs to another record.
    EXPECT_TRUE(m_locations[5]->m_strPassword.empty());
    // Index 4 is the copy of Mirror and keeps its unchecked state.
    EXPECT_FALSE(page->GetList()->IsItemChecked(4));
}

TEST_F(UploadPageTest, AddProposesTheNextNameAndUndoFollowsTheSecondChange)
{
    CBuildSettingsUploadPage* page = OpenPage();
    std::string proposed;
    // m_runSheet takes the place of running the location's sheet, so the test can fill in the
    // editor and pick the returned button id without a modal loop.
    page->m_runSheet = [&](wxDialog& sheet) {
        auto* editor = dynamic_cast<CUploadSettingsFTP*>(
            static_cast<wxPropertySheetDialog&>(sheet).GetBookCtrl()->GetPage(0));
        proposed = editor->GetNameBox()->GetValue().ToStdString();
        EXPECT_EQ(static_cast<wxPropertySheetDialog&>(sheet).GetBookCtrl()->GetPageImage(0), 0)
            << "a new location's tab shows the upload picture";
        // 22 is the standard SFTP port, proposed here because the location is added with
        // MethodSFTP.
        EXPECT_EQ(editor->GetPortBox()->GetValue(), "22");
        editor->GetAddressBox()->ChangeValue("127.0.0.1/new/");
        sheet.Show();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(&sheet)) << "the location's sheet placed";
        UiTest::SaveScreenshot(&sheet, "upload_location_sftp_editor");
        // OnKillActive returns false for values it refuses, so a refused entry ends as Cancel.
        return editor->OnKillActive() ? wxID_OK : wxID_CANCEL;
    };
    ASSERT_TRUE(page->AddLocation(CUploadLocation::MethodSFTP));
    EXPECT_EQ(proposed, "Upload Location 2");
    ASSERT_EQ(m_locations.size(), 4u);
    EXPECT_EQ(m_locations[3]->m_nUploadMethod, CUploadLocation::MethodSFTP);
    EXPECT_TRUE(page->GetList()->IsItemChecked(3));
    // One change alone does not enable Undo here; the delete below is the second change and does.
    EXPECT_FALSE(page->IsCommandEnabled(CBuildSettingsUploadPage::kUndo));

    // Clears whatever the add left selected, so that the delete takes row 1 alone and the count
    // goes from 4 to 3.
    page->GetList()->DeselectAll();
    page->GetList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    page->RunCommand(CBuildSettingsUploadPage::kDelete);
    EXPECT_EQ(m_locations.size(), 3u);
    ASSERT_TRUE(page->IsCommandEnabled(CBuildSettingsUploadPage::kUndo));
    page->RunCommand(CBuildSettingsUploadPage::kUndo);
    ASSERT_EQ(m_locations.size(), 4u);
    // The undo has to bring Mirror back at its old index and with its old unchecked state, not as
    // a new row at the end.
    EXPECT_EQ(m_locations[1]->m_strID, "Mirror");
    EXPECT_FALSE(page->GetList()->IsItemChecked(1));
    EXPECT_TRUE(page->IsCommandEnabled(CBuildSettingsUploadPage::kRedo));
}

TEST_F(UploadPageTest, AnEditedLocationsSheetShowsNoTabPicture)
{
    CBuildSettingsUploadPage* page = OpenPage();
    // Starts at 0, the picture index of a new location's tab, so the final check also fails if the
    // sheet is never run.
    int image = 0;
    page->m_runSheet = [&](wxDialog& sheet) {
        image = static_cast<wxPropertySheetDialog&>(sheet).GetBookCtrl()->GetPageImage(0);
        // Cancelling is what makes EditSelected return false below.
        return wxID_CANCEL;
    };
    page->GetList()->DeselectAll();
    page->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_FALSE(page->EditSelected());
    EXPECT_EQ(image, wxNOT_FOUND);
}

TEST_F(UploadPageTest, KeysFollowTheFrameShortcuts)
{
    using Page = CBuildSettingsUploadPage;
    CBuildSettingsUploadPage* page = OpenPage();
    EXPECT_EQ(page->CommandOfKey('Z', wxMOD_CONTROL), Page::kUndo);
    EXPECT_EQ(page->CommandOfKey('Y', wxMOD_CONTROL), Page::kRedo);
    EXPECT_EQ(page->CommandOfKey('C', wxMOD_CONTROL), Page::kCopy);
    EXPECT_EQ(page->CommandOfKey('A', wxMOD_CONTROL), Page::kSelectAll);
    EXPECT_EQ(page->CommandOfKey(WXK_DELETE, wxMOD_NONE), Page::kDelete);
    EXPECT_EQ(page->CommandOfKey(WXK_INSERT, wxMOD_NONE), Page::kAdd);
    EXPECT_EQ(page->CommandOfKey(WXK_RETURN, wxMOD_NONE), Page::kProperties);
    // 0 means that the key has no command.
    EXPECT_EQ(page->CommandOfKey('Q', wxMOD_NONE), 0);

    page->GetList()->SetFocus();
    // The calls above only look keys up. From here on, key events are sent to the list itself to
    // check that it acts on the commands found.
    wxKeyEvent selectAll(wxEVT_KEY_DOWN);
    selectAll.m_keyCode = 'A';
    // An event made by hand carries no keyboard state, so the Ctrl modifier has to be set
    // explicitly.
    selectAll.m_controlDown = true;
    page->GetList()->GetEventHandler()->ProcessEvent(selectAll);
    EXPECT_EQ(page->GetList()->GetSelectedRows().size(), 3u);
    EXPECT_TRUE(page->GetRemoveButton()->IsEnabled());
    wxKeyEvent remove(wxEVT_KEY_DOWN);
    remove.m_keyCode = WXK_DELETE;
    // All three rows are still selected from Ctrl+A, so a single Delete empties the vector.
    page->GetList()->GetEventHandler()->ProcessEvent(remove);
    EXPECT_TRUE(m_locations.empty());
}

// The frame the page was handed has moved Delete to Ctrl+I: the list's keys follow it.
TEST_F(UploadPageTest, KeysFollowTheShortcutsOfTheFrameThePageWasHanded)
{
    class CMovedDeleteKey : public CNoFrameServices {
    public:
        wxWindow* GetFrameWindow() override { return &m_Frame; }
        int CommandOfShortcut(const std::string& key) override
        {
            return key == "Ctrl+I" ? MainFrameCommand::kEditDelete : 0;
        }
        // Default-constructed, so no native window is created; it only gives GetFrameWindow a
        // non-null pointer to return.
        wxWindow m_Frame;
    } frame;
    // Has to come before OpenPage, which passes the pointer on to the page's constructor.
    m_pFrame = &frame;
    using Page = CBuildSettingsUploadPage;
    CBuildSettingsUploadPage* page = OpenPage();
    EXPECT_EQ(page->CommandOfKey('I', wxMOD_CONTROL), Page::kDelete);
    EXPECT_EQ(page->CommandOfKey(WXK_DELETE, wxMOD_NONE), 0);
    m_pSheet->Destroy();
    // Keeps TearDown from calling Destroy on the same sheet a second time.
    m_pSheet = nullptr;
}

// Puts the file copy editor and then the FTP editor in a sheet of its own and validates each
// through OnKillActive. The page's list editor is what lets them find out which names are taken.
TEST_F(UploadPageTest, EditorsRefuseMissingAndTakenNames)
{
    CUploadLocationListEditor* list = nullptr;
    CBuildSettingsUploadPage* page = OpenPage();
    list = &page->GetEditor();
    auto* sheet = new CQMResizePropSheet(m_pSheet, "Upload Location (File Copy)");
    sheet->CreateSheetButtons();
    auto* copy = new CUploadSettingsFileCopy(sheet->GetBookCtrl(), list);
    copy->AddTo(*sheet, "Settings");
    // Index 2 is Share, which makes Mirror the name of another location in the checks below.
    copy->SetLocation(*m_locations[2]);
    sheet->LayoutDialog();
    sheet->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(sheet)) << "the file copy sheet placed";
    UiTest::SaveScreenshot(sheet, "upload_location_file_copy_editor");

    copy->GetNameBox()->ChangeValue("Mirror");
    EXPECT_FALSE(copy->OnKillActive());
    // Differs from the location's own name only in case, so it does not count as taken: the next
    // refusal is about the empty folder, and with a folder filled in the same name is accepted.
    copy->GetNameBox()->ChangeValue("SHARE");
    copy->GetFolderBox()->ChangeValue("");
    EXPECT_FALSE(copy->OnKillActive());
    copy->GetFolderBox()->ChangeValue("/srv/other");
    EXPECT_TRUE(copy->OnKillActive());
    // Two refusals give exactly two messages, in order; the accepted values add none.
    EXPECT_EQ(m_notifier.m_shown, (std::vector<std::string>{
        "Name Already In Use: An upload location with that name already exists. Please choose a unique name.",
        "Notice: You must specify a folder path."}));

    // F1 has to lead to the topic of the editor in this sheet, not to the UPLOAD topic of the
    // settings page behind it.
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    sheet->GetEventHandler()->ProcessEvent(f1);
    EXPECT_EQ(m_topics, std::vector<std::string>{"UPLOAD_LOCATION_FILE_COPY"});
    sheet->Destroy();

    auto* ftpSheet = new CQMResizePropSheet(m_pSheet, "Upload Location (FTP)");
    ftpSheet->CreateSheetButtons();
    // The same class also edits SFTP locations, as the test that adds one shows.
    auto* ftp = new CUploadSettingsFTP(ftpSheet->GetBookCtrl(), false, list, nullptr);
    ftp->AddTo(*ftpSheet, "Settings");
    ftp->SetLocation(*m_locations[0]);
    ftpSheet->LayoutDialog();
    ftpSheet->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(ftpSheet)) << "the FTP sheet placed";
    UiTest::SaveScreenshot(ftpSheet, "upload_location_ftp_editor");
    EXPECT_TRUE(ftp->GetPasswordBox()->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(ftp->GetPasswordBox()->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    ftp->GetNameBox()->ChangeValue("");
    EXPECT_FALSE(ftp->OnKillActive());
    EXPECT_EQ(m_notifier.m_shown.back(), "Notice: Please provide a name for this upload location.");
    // An address of another scheme than the editor's method is refused, naming the methods offered.
    ftp->GetNameBox()->ChangeValue("Upload Location 1");
    // An address passes with the editor's own scheme, in capitals too, or with no scheme at all.
    // The ftps case makes sure that the whole scheme is compared, as it begins with the same three
    // letters as ftp.
    const struct {
        const char* address;
        bool accepted;
    } addresses[] = {{"ftps://ftp.example.com/product/", false},
                     {"sftp://ftp.example.com/product/", false},
                     {"http://ftp.example.com/product/", false},
                     {"FTP://ftp.example.com/product/", true},
                     {"ftp.example.com/product/", true}};
    for (const auto& a : addresses) {
        SCOPED_TRACE(a.address);
        // Emptied for each address, so that the count of one below belongs to this address alone.
        m_notifier.m_shown.clear();
        ftp->GetAddressBox()->ChangeValue(a.address);
        EXPECT_EQ(ftp->OnKillActive(), a.accepted);
        if (!a.accepted) {
            // An ASSERT, because the next check reads element 0, which an empty list does not
            // have.
            ASSERT_EQ(m_notifier.m_shown.size(), 1u);
            EXPECT_NE(m_notifier.m_shown[0].find("which is not the location's method, FTP. This program sends files "
                                                 "by FTP (ftp://), SFTP (sftp://) or file copy"),
                      std::string::npos) << m_notifier.m_shown[0];
        }
    }
    ftpSheet->Destroy();
}

// A location opened with Edit (a click on its row, Alt+E) shows its editor with the passive mode
// check box at its full height at the first show (the password box's font is applied only then);
// Alt+M turns passive mode over and Enter confirms it into the list.
TEST_F(UploadPageTest, EditorOpenedFromTheListShowsPassiveModeWholeAndTakesItsKey)
{
    CBuildSettingsUploadPage* page = OpenPage();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pSheet));
    CUploadLocationListCtrl* list = page->GetList();
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(0, row));
    // Uses the real pointer at the centre of row 0, converted to screen coordinates, so that the
    // selection comes from the list's own mouse handling.
    UiTest::MovePointer(list->ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2)));
    UiTest::ClickButton(wxMOUSE_BTN_LEFT);
    // The enabled Edit button shows that the click has selected the row. Alt+E pressed any earlier
    // could meet a disabled button.
    ASSERT_TRUE(UiTest::WaitFor([page] { return page->GetEditButton()->IsEnabled(); }));
    const int passiveBefore = m_locations[0]->m_bUsePassiveMode;
    // Each height the check box is given below its own, from the sheet's first show on.
    int layouts = 0;
    std::vector<int> shortHeights;
    wxCheckBox* passive = nullptr;
    page->m_runSheet = [&](wxDialog& sheet) {
        // Looked up before the sheet is shown, so that the size handler is in place for the first
        // layout. The label is matched with its & marker, and a null result is reported by the
        // ASSERT in the answer below.
        passive = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByLabel("Use passive &mode", &sheet));
        if (passive)
            passive->Bind(wxEVT_SIZE, [&](wxSizeEvent& event) {
                ++layouts;
                if (event.GetSize().y < passive->GetBestSize().y)
                    shortHeights.push_back(event.GetSize().y);
                // Lets the check box's normal size handling run as well.
                event.Skip();
            });
        // Runs the real modal loop, unlike the tests that return a button id, because Return has
        // to end it here.
        return sheet.ShowModal();
    };
    // Set up before Alt+E is pressed, as that key leads into a modal sheet. The second function
    // holds the answer back until the sheet is on screen and active, since keys go to the active
    // window.
    CModalDialogAnswer<CQMResizePropSheet> answer([&](CQMResizePropSheet& sheet) {
        ASSERT_NE(passive, nullptr);
        EXPECT_TRUE(UiTest::CKeyDriver::Press('m', wxMOD_ALT));
        EXPECT_TRUE(UiTest::WaitFor([&] { return passive->GetValue() == (passiveBefore == 0); }));
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
        if (!UiTest::WaitFor([&] { return !sheet.IsModal(); })) {
            ADD_FAILURE() << "Return did not close the sheet";
            // Ends the modal loop by hand; a Return that had no effect would otherwise leave it
            // running.
            sheet.EndModal(wxID_CANCEL);
        }
    }, [](CQMResizePropSheet& sheet) { return sheet.IsShownOnScreen() && sheet.IsActive(); });
    ASSERT_TRUE(UiTest::CKeyDriver::Press('e', wxMOD_ALT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return answer.WasAnswered(); }, std::chrono::seconds(10)));
    ASSERT_NE(passive, nullptr);
    // Without a single size event the empty list checked next would prove nothing.
    EXPECT_GT(layouts, 0);
    EXPECT_EQ(shortHeights, std::vector<int>{}) << "the check box was laid out below its height";
    // Compared as truth values: passive mode that was off has to be on now, and the other way
    // round.
    EXPECT_EQ(m_locations[0]->m_bUsePassiveMode != 0, passiveBefore == 0);
}

// Each label's Alt letter in the location editors takes the keyboard to the box it names, also
// where the label is made after its box (rows, the port beside the timeout).
TEST_F(UploadPageTest, EditorsLabelsTakeTheKeyboardToTheBoxesTheyName)
{
    CUploadLocationListEditor* list = &OpenPage()->GetEditor();
    CUploadSettingsFTP* ftp = nullptr;
    CUploadSettingsFileCopy* copy = nullptr;
    // Each maker stores its editor in the typed pointer that the cases use and returns it as a
    // plain window, so that one loop can set up both kinds.
    const std::function<wxWindow*(wxWindow*)> makers[] = {
        [&](wxWindow* book) { return ftp = new CUploadSettingsFTP(book, false, list, nullptr); },
        [&](wxWindow* book) { return copy = new CUploadSettingsFileCopy(book, list); },
    };
    const struct {
        // Index into makers: 0 is the FTP editor, 1 the file copy editor.
        size_t editor;
        char letter;
        // A function rather than a pointer, because this table is built while ftp and copy are
        // still null. It is called only after the loop has made the editor.
        std::function<wxWindow*()> named;
    } cases[] = {
        {0, 'n', [&] { return ftp->GetNameBox(); }},
        {0, 'f', [&] { return ftp->GetAddressBox(); }},
        {0, 'p', [&] { return ftp->GetPortBox(); }},
        {0, 'w', [&] { return ftp->GetPasswordBox(); }},
        {1, 'n', [&] { return copy->GetNameBox(); }},
        {1, 'f', [&] { return copy->GetFolderBox(); }},
    };
    for (size_t editor = 0; editor < std::size(makers); ++editor) {
        auto* sheet = new CQMResizePropSheet(m_pSheet, "Upload Location");
        sheet->CreateSheetButtons();
        auto* page = dynamic_cast<CBuildSettingsPage*>(makers[editor](sheet->GetBookCtrl()));
        ASSERT_NE(page, nullptr);
        page->AddTo(*sheet, "Settings");
        sheet->LayoutDialog();
        sheet->Show();
        // The Alt letters reach the sheet only once it is the active window.
        ASSERT_TRUE(UiTest::WaitUntilActive(sheet));
        wxWindow* cancel = sheet->FindWindow(wxID_CANCEL);
        for (const auto& c : cases) {
            if (c.editor != editor)
                continue;
            SCOPED_TRACE(std::string(editor == 0 ? "FTP, Alt+" : "file copy, Alt+") + c.letter);
            // The focus returns to Cancel before each letter, so a box that still has it from the
            // case before cannot pass without the key working.
            cancel->SetFocus();
            ASSERT_TRUE(UiTest::WaitFor([cancel] { return wxWindow::FindFocus() == cancel; }));
            EXPECT_TRUE(UiTest::CKeyDriver::Press(c.letter, wxMOD_ALT));
            wxWindow* named = c.named();
            EXPECT_TRUE(UiTest::WaitFor([named] { return wxWindow::FindFocus() == named; }));
        }
        sheet->Destroy();
        // Handles the pending deletion before the next editor's sheet is made and has to become
        // active.
        UiTest::WaitForQueuedEvents();
    }
}

// Runs the trial upload from an open editor, reads its log and then drops the sheet. The log has
// to show the typed values, while the stored location has to stay as it was.
TEST_F(UploadPageTest, TestRunsOnTheEditorsValuesWithoutAnIdAndCancelKeepsTheLocation)
{
    OpenPage();
    auto* sheet = new CQMResizePropSheet(m_pSheet, "Upload Location (FTP)");
    sheet->CreateSheetButtons();
    // No list editor is passed, so the trial has to work without one.
    auto* ftp = new CUploadSettingsFTP(sheet->GetBookCtrl(), false, nullptr, nullptr);
    ftp->AddTo(*sheet, "Settings");
    ftp->SetLocation(*m_locations[0]);
    sheet->LayoutDialog();
    sheet->Show();
    // Differs from the stored ftp.example.com address, so the log tells whether the trial used the
    // box or the record.
    ftp->GetAddressBox()->ChangeValue("127.0.0.1/typed/");
    // A free loopback port has no server listening, so the trial is expected to end in a failure
    // without leaving the machine.
    ftp->GetPortBox()->ChangeValue(wxString::Format("%u", FreeLoopbackPort()));

    // The test window is modal: it is watched from a timer, which runs inside its event loop.
    std::string log;
    bool finished = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* test = dynamic_cast<CUploadTestDlg*>(window);
            // Both conditions are needed: the log is complete only after the trial has ended, and
            // EndModal may only be called on a dialog that is running modally.
            if (test && test->IsModal() && test->HasTestEnded()) {
                log = test->GetLog()->GetValue().ToStdString();
                test->EndModal(wxID_OK);
            }
        }
    });
    watch.Start(50);
    // RunTest does not return until its modal window is closed. Queued this way it runs from
    // within the WaitFor below, which goes on once finished is set.
    sheet->CallAfter([&] {
        ftp->RunTest();
        finished = true;
    });
    ASSERT_TRUE(UiTest::WaitFor([&] { return finished; }));
    watch.Stop();
    EXPECT_NE(log.find("Uploading test file to: 127.0.0.1/typed/"), std::string::npos) << log;
    EXPECT_NE(log.find("Upload test failed: "), std::string::npos) << log;
    // The location's password is s3cret-ftp, and the log must not repeat it.
    EXPECT_EQ(log.find("s3cret"), std::string::npos) << log;
    sheet->Destroy(); // the editor is cancelled
    // The typed address went into the trial only; OnKillActive was not called here and the sheet
    // was dropped, so the record keeps its first address.
    EXPECT_EQ(m_locations[0]->m_strLocation, "ftp.example.com/product/");
}

} // namespace
