// The update-server editors: each kind's sheet shows the record, OK writes it back only when the
// checks pass (with their messages), Cancel and an unknown type change nothing, Help shows the
// kind's topic.
#include "project/server_file_location.h"
#include "settings/ui/update_server_editor.h"
#include "settings/ui/update_server_settings_ftp.h"
#include "settings/ui/update_server_settings_http.h"
#include "settings/ui/update_server_settings_local.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/shell_folder_dialog.h"
#include "tests/settings/ui/modal_sheet_driver.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace {

// Runs the real update-server property sheet against three records held in memory. Each test hands
// Edit a page type and its steps; Edit swaps the editor's sheet runner for the modal driver, and
// the steps then read and set the page's controls and press its buttons, ending with a press that
// closes the sheet. Messages and help keys go to recorders installed as scoped services, so a test
// compares them as whole lists once the sheet has closed. The editor works on the record it is
// given, so the outcome is read back from that same record.
class UpdateServerEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Servers", wxDefaultPosition, wxSize(400, 300));
        m_pFrame->Show();
        // Keys are kept in order and with repeats, so a topic shown twice would fail a test's
        // exact comparison.
        m_Help = [this](const std::string& key) {
            m_topics.push_back(key);
            return true;
        };
        // The handler is assigned before it goes into service, which is why the scope is an
        // optional filled here and not a plain member initialised with the fixture.
        m_HelpScope.emplace(m_Help);
        // The tests pick records by index: 0 is HTTP, 1 is FTP and 2 is LAN. Changing this order
        // breaks them.
        AddServer("Main", CServerFileLocation::TypeHTTP, "www.example.com/main/");
        AddServer("Backup", CServerFileLocation::TypeFTP, "ftp.example.com/backup/");
        AddServer("Share", CServerFileLocation::TypeLAN, "\\\\server\\updates");
        m_servers[0]->m_strUserName = "alice";
        m_servers[0]->m_strPassword = "pw main";
        m_servers[0]->m_nPort = 8080;
    }
    void TearDown() override
    {
        m_HelpScope.reset();
        // Destroying a top-level window only queues its deletion, so the queued events are run
        // afterwards; a frame left over would still be in wxTopLevelWindows, which one test here
        // counts.
        m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
    }

    void AddServer(const std::string& title, int32_t type, const std::string& location)
    {
        auto server = std::make_unique<CServerFileLocation>();
        server->m_strTitle = title;
        server->m_nLocationType = type;
        server->m_strLocation = location;
        m_servers.push_back(std::move(server));
    }

    // Edits the server; the steps see the sheet and its page and end it.
    template <class Page>
    int Edit(CServerFileLocation& server, const std::function<void(CQMResizePropSheet&, Page&)>& steps)
    {
        // The editor gets the whole list and not just the edited record, because a new name is
        // checked against the other servers.
        CUpdateServerEditor editor(m_servers);
        int sheets = 0;
        // The code the sheet ends with passes back through this runner to the editor, so OK and
        // Cancel take the editor's own path from there.
        editor.m_runSheet = [&](CQMResizePropSheet& sheet) {
            ++sheets;
            return SheetDriver::RunModal<CQMResizePropSheet>(sheet, [&](CQMResizePropSheet& shown) {
                // A page of another class gives null: the failure is recorded, the steps are
                // skipped and the sheet is cancelled, so the modal loop still ends.
                auto* page = dynamic_cast<Page*>(shown.GetBookCtrl()->GetPage(0));
                EXPECT_NE(page, nullptr);
                if (page)
                    steps(shown, *page);
                else
                    SheetDriver::Press(shown, wxID_CANCEL);
            });
        };
        const int result = editor.Edit(&server, m_pFrame);
        // Exactly one sheet must have run. Zero would mean that the steps, and every expectation
        // in them, were skipped unnoticed.
        EXPECT_EQ(sheets, 1);
        return result;
    }

    std::vector<std::string> Messages() const { return m_notifier.m_shown; }

    wxFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CServerFileLocation>> m_servers;
    std::vector<std::string> m_topics;
    CRecordingNotifier m_notifier;
    // Declared after the notifier it refers to, so it is destroyed first and the service never
    // points to a dead object.
    ScopedService<INotifier> m_notifierScope{m_notifier};
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

} // namespace

// One sheet goes through four refused presses of OK and a fifth that is accepted. A refusal leaves
// the sheet open with its values, so each step corrects the last fault and brings in the next.
TEST_F(UpdateServerEditorTest, HttpShowsTheRecordChecksItAndWritesOnOkOnly)
{
    CServerFileLocation& main = *m_servers[0];
    const int result = Edit<CUpdateServerSettingsHTTP>(main, [&](CQMResizePropSheet& sheet, CUpdateServerSettingsHTTP& page) {
        EXPECT_EQ(sheet.GetTitle(), "Ravolin Server (HTTP)");
        EXPECT_EQ(sheet.GetBookCtrl()->GetPageText(0), "Settings");
        EXPECT_EQ(page.GetNameBox()->GetValue(), "Main");
        EXPECT_EQ(page.GetLocationBox()->GetValue(), "www.example.com/main/");
        EXPECT_EQ(page.GetPortBox()->GetValue(), "8080");
        EXPECT_EQ(page.GetUserNameBox()->GetValue(), "alice");
        // The record has a user name, but nothing in SetUp turns authentication on, so the name is
        // shown in a disabled box.
        EXPECT_FALSE(page.GetAuthenticationBox()->GetValue());
        EXPECT_FALSE(page.GetUserNameBox()->IsEnabled());
        EXPECT_FALSE(page.GetPasswordBox()->IsEnabled());
        page.GetAuthenticationBox()->SetValue(true);
        // Setting a wxCheckBox from code sends no event, so the update that a click would cause is
        // called directly.
        page.UpdateAuthControls();
        EXPECT_TRUE(page.GetPasswordBox()->IsEnabled());
        UiTest::SaveScreenshot(&sheet, "update_server_http");

        SheetDriver::Press(sheet, wxID_HELP);
        page.GetNameBox()->SetValue("");
        SheetDriver::Press(sheet, wxID_OK); // refused: still open
        // Differs from the second record's "Backup" only in case and is still refused: names are
        // compared without regard to case.
        page.GetNameBox()->SetValue("backup");
        SheetDriver::Press(sheet, wxID_OK);
        // Matches only the edited record's own "Main", which does not count as a duplicate, so
        // this press gets as far as the port.
        page.GetNameBox()->SetValue("MAIN");
        page.GetPortBox()->SetValue("eighty");
        SheetDriver::Press(sheet, wxID_OK);
        // The refusal also moves the focus to the box at fault.
        EXPECT_EQ(wxWindow::FindFocus(), page.GetPortBox());
        page.GetPortBox()->SetValue("81");
        page.GetLocationBox()->SetValue("");
        SheetDriver::Press(sheet, wxID_OK);
        EXPECT_EQ(main.m_strTitle, "Main"); // nothing written while the sheet is open
        page.GetLocationBox()->SetValue("www.example.com/new/");
        page.GetPasswordBox()->SetValue("changed");
        SheetDriver::Press(sheet, wxID_OK);
    });
    EXPECT_EQ(result, CUpdateServerEditor::IDOK);
    // One message for each refused press, in order. The accepted press adds none.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Notice: Please enter a server name.",
                                                    "Notice: The server name \"backup\" already exists.",
                                                    "Notice: Please enter an integer.",
                                                    "Notice: Please enter a \"Folder URL.\""}));
    EXPECT_EQ(m_topics, (std::vector<std::string>{"RAVOLIN_SERVER_HTTP"}));
    EXPECT_EQ(main.m_strTitle, "MAIN");
    EXPECT_EQ(main.m_strLocation, "www.example.com/new/");
    EXPECT_EQ(main.m_nPort, 81);
    EXPECT_EQ(main.m_bUseHTTPAuthentication, 1u);
    EXPECT_EQ(main.m_strUserName, "alice");
    EXPECT_EQ(main.m_strPassword, "changed");
    // The sheet has no say in the kind of server, so the type must come through the edit as it
    // was.
    EXPECT_EQ(main.m_nLocationType, CServerFileLocation::TypeHTTP);
}

// HTTPS uses the same page class as HTTP; the record's type alone changes the sheet's title and
// help topic.
TEST_F(UpdateServerEditorTest, CancelAndUnknownTypesLeaveTheRecord)
{
    CServerFileLocation& main = *m_servers[0];
    main.m_nLocationType = CServerFileLocation::TypeHTTPS;
    // A copy is needed because the editor is given the record itself, so a reference would change
    // along with it.
    const CServerFileLocation before = main;
    EXPECT_EQ(Edit<CUpdateServerSettingsHTTP>(main, [&](CQMResizePropSheet& sheet, CUpdateServerSettingsHTTP& page) {
                  EXPECT_EQ(sheet.GetTitle(), "Ravolin Server (HTTPS)");
                  EXPECT_EQ(sheet.GetCurrentHelpTopic(), "RAVOLIN_SERVER_HTTPS");
                  page.GetNameBox()->SetValue("Other");
                  SheetDriver::Press(sheet, wxID_CANCEL);
              }),
              CUpdateServerEditor::IDCANCEL);
    EXPECT_EQ(main.m_strTitle, before.m_strTitle);
    EXPECT_EQ(main.m_strPassword, before.m_strPassword);

    // A type this version does not know gets no sheet.
    CServerFileLocation unknown;
    unknown.m_nLocationType = 7;
    CUpdateServerEditor editor(m_servers);
    int sheets = 0;
    // Would count the sheet and answer OK, so a sheet wrongly shown for these records gives both a
    // wrong count and a wrong result.
    editor.m_runSheet = [&](CQMResizePropSheet&) { return ++sheets, int(wxID_OK); };
    // Comparing the number of top-level windows also catches a sheet that was created but never
    // run.
    const size_t windows = wxTopLevelWindows.size();
    EXPECT_EQ(editor.Edit(&unknown, m_pFrame), CUpdateServerEditor::IDCANCEL);
    EXPECT_EQ(editor.Edit(nullptr, m_pFrame), CUpdateServerEditor::IDCANCEL);
    EXPECT_EQ(sheets, 0);
    EXPECT_EQ(wxTopLevelWindows.size(), windows);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(UpdateServerEditorTest, FtpKeepsItsNameInAnyCaseAndWritesEveryField)
{
    CServerFileLocation& backup = *m_servers[1];
    backup.m_strUserName = "anonymous";
    backup.m_nPort = 21;
    const int result = Edit<CUpdateServerSettingsFTP>(backup, [&](CQMResizePropSheet& sheet, CUpdateServerSettingsFTP& page) {
        EXPECT_EQ(sheet.GetTitle(), "Ravolin Server (FTP)");
        // AddServer leaves the passive flag alone, so the ticked box shows the default of a new
        // record.
        EXPECT_TRUE(page.GetPassiveBox()->GetValue());
        EXPECT_EQ(page.GetPortBox()->GetValue(), "21");
        UiTest::SaveScreenshot(&sheet, "update_server_ftp");
        SheetDriver::Press(sheet, wxID_HELP);
        page.GetLocationBox()->SetValue("");
        SheetDriver::Press(sheet, wxID_OK);
        page.GetLocationBox()->SetValue("ftp.example.com/b/");
        page.GetNameBox()->SetValue("BACKUP");
        page.GetPassiveBox()->SetValue(false);
        // Spaces around the number are accepted: " 2121 " is stored as 2121.
        page.GetPortBox()->SetValue(" 2121 ");
        SheetDriver::Press(sheet, wxID_OK);
    });
    EXPECT_EQ(result, CUpdateServerEditor::IDOK);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Notice: Please enter a \"Folder address.\""}));
    EXPECT_EQ(m_topics, (std::vector<std::string>{"RAVOLIN_SERVER_FTP"}));
    EXPECT_EQ(backup.m_strTitle, "BACKUP");
    EXPECT_EQ(backup.m_strLocation, "ftp.example.com/b/");
    EXPECT_EQ(backup.m_bUsePassiveMode, 0u);
    EXPECT_EQ(backup.m_nPort, 2121);
}

TEST_F(UpdateServerEditorTest, LanBrowsesForItsFolder)
{
    CServerFileLocation& share = *m_servers[2];
    const int result = Edit<CUpdateServerSettingsLocal>(share, [&](CQMResizePropSheet& sheet, CUpdateServerSettingsLocal& page) {
        EXPECT_EQ(sheet.GetTitle(), "Ravolin Server (LAN/Local)");
        EXPECT_EQ(page.GetLocationBox()->GetValue(), "\\\\server\\updates");
        UiTest::SaveScreenshot(&sheet, "update_server_lan");
        std::string title;
        // Takes the place of the folder dialog's modal run: it notes the dialog's message and
        // answers as if the user had cancelled.
        page.m_runFolderDialog = [&](CShellFolderDialog& dialog, wxString&) {
            title = dialog.GetDialog().GetMessage().utf8_string();
            return int(CShellFolderDialog::kCancelled);
        };
        page.OnBrowse();
        EXPECT_EQ(title, "Select Folder");
        // A cancelled browse must leave the typed path alone.
        EXPECT_EQ(page.GetLocationBox()->GetValue(), "\\\\server\\updates");
        // This time a folder is chosen; the path goes back through the reference and OnBrowse puts
        // it in the location box.
        page.m_runFolderDialog = [](CShellFolderDialog&, wxString& path) {
            path = "/srv/updates";
            return int(CShellFolderDialog::kChosen);
        };
        page.OnBrowse();
        EXPECT_EQ(page.GetLocationBox()->GetValue(), "/srv/updates");
        // The check reads the box as it stands when OK is pressed, so clearing it after a
        // successful browse is still refused.
        page.GetLocationBox()->SetValue("");
        SheetDriver::Press(sheet, wxID_OK);
        page.GetLocationBox()->SetValue("/srv/updates");
        SheetDriver::Press(sheet, wxID_HELP);
        SheetDriver::Press(sheet, wxID_OK);
    });
    EXPECT_EQ(result, CUpdateServerEditor::IDOK);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Notice: Please enter a \"Folder path.\""}));
    EXPECT_EQ(m_topics, (std::vector<std::string>{"RAVOLIN_SERVER_LAN_LOCAL"}));
    EXPECT_EQ(share.m_strLocation, "/srv/updates");
}
