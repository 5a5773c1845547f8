// The "Upload Test" dialog against real servers on 127.0.0.1 and local folders: the test runs on
// a worker while the window keeps answering, and only its log tells the outcome.
#include "builder/ui/upload_test_dlg.h"
#include "builder/upload_tester.h"
#include "foundation/ui/log_edit.h"
#include "foundation/ui/wx_notifier.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "tests/builder/support/loopback_server_pair.h"
#include "tests/project/session_var_test_helpers.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

namespace fs = std::filesystem;

namespace {

// Boxes as the program shows them from a worker, with a question box of our own over a frame of
// its own: while the host-key question is open, the box's event loop closes the Upload Test
// dialog for good, as a closing main frame does, and then the person presses Return (Yes).
class CClosingDuringQuestionNotifier : public CWxNotifier {
public:
    explicit CClosingDuringQuestionNotifier(wxWindow* owner) : m_pOwner(owner) {}

    wxWeakRef<wxDialog> m_pDialog;
    int m_nQuestions = 0;
    bool m_bClosedWhileOpen = false;
    int m_nBoxAnswer = 0;

protected:
    NotifyAnswer ShowBox(const std::string&, const std::string&, bool question, NotifyAnswer) override
    {
        if (!question)
            return NotifyAnswer::Ok;
        ++m_nQuestions;
        wxDialog box(m_pOwner, wxID_ANY, "Confirm");
        auto* buttons = box.CreateStdDialogButtonSizer(wxYES | wxNO);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(buttons, 0, wxALL, 10);
        box.SetSizerAndFit(sizer);
        box.SetAffirmativeId(wxID_YES);
        box.SetEscapeId(wxID_NO);
        if (wxWindow* yes = box.FindWindow(wxID_YES))
            yes->SetFocus();
        box.Bind(wxEVT_INIT_DIALOG, [&](wxInitDialogEvent& event) {
            event.Skip();
            box.CallAfter([&] {
                delete m_pDialog.get(); // joins the test's worker on this thread
                m_bClosedWhileOpen = box.IsModal();
                UiTest::WaitUntilPlaced(&box);
                EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
                // A key that went elsewhere fails the test rather than leaving the box open.
                if (!UiTest::WaitFor([&] { return !box.IsModal(); }))
                    box.EndModal(wxID_CANCEL);
            });
        });
        m_nBoxAnswer = box.ShowModal();
        return m_nBoxAnswer == wxID_YES ? NotifyAnswer::Yes : NotifyAnswer::No;
    }

private:
    wxWindow* m_pOwner;
};

class UploadTestDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_servers = std::make_unique<CLoopbackServerPair>(); }
    static void TearDownTestSuite() { s_servers.reset(); }

    // Shows the dialog (its test starts), waits for the end and returns the log; the dialog is
    // destroyed.
    std::string RunTest(const CUploadLocation& location, const std::string& screenshot = "",
                        bool cancel = false, const CDesignDoc* doc = nullptr)
    {
        auto* dialog = new CUploadTestDlg(nullptr, doc, location);
        dialog->Show();
        EXPECT_TRUE(UiTest::WaitFor([&] { return dialog->IsTestRunning() || dialog->HasTestEnded(); }));
        if (cancel) {
            EXPECT_FALSE(dialog->GetOkButton()->IsEnabled());
            dialog->Close(); // the close box only asks the test to stop
            EXPECT_TRUE(dialog->IsShown());
        }
        EXPECT_TRUE(UiTest::WaitFor([&] { return dialog->HasTestEnded(); })) << "the location's test ended";
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the test's end handled";
        EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
        EXPECT_EQ(dialog->GetDefaultItem(), dialog->GetOkButton()) << "Enter ends the dialog";
        EXPECT_FALSE(dialog->GetCancelButton()->IsEnabled());
        if (!screenshot.empty())
            UiTest::SaveScreenshot(dialog, screenshot);
        const std::string log = dialog->GetLog()->GetValue().ToStdString();
        dialog->Destroy();
        UiTest::WaitForQueuedEvents();
        return log;
    }
    static CUploadLocation FtpLocation(unsigned port)
    {
        CUploadLocation location;
        location.m_nUploadMethod = CUploadLocation::MethodFTP;
        location.m_strLocation = "127.0.0.1/tests/";
        location.m_nPort = int32_t(port);
        location.m_nTimeout = 10;
        location.m_strUsername = s_servers->m_ftp.GetOptions().user;
        location.m_strPassword = s_servers->m_ftp.GetOptions().password;
        return location;
    }

    static CUploadLocation SftpLocation()
    {
        CUploadLocation location;
        location.m_nUploadMethod = CUploadLocation::MethodSFTP;
        location.m_strLocation = "127.0.0.1" + s_servers->m_ssh.GetHome().string() + "/tests";
        location.m_nPort = int32_t(s_servers->m_ssh.GetPort());
        location.m_nTimeout = 10;
        location.m_strUsername = s_servers->m_ssh.GetUser();
        location.m_strPassword = s_servers->m_ssh.GetPassword();
        return location;
    }

    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    static inline std::unique_ptr<CLoopbackServerPair> s_servers;
};

TEST_F(UploadTestDlgTest, FtpTestSucceedsWithItsProgressLineAndNoPassword)
{
    ASSERT_EQ(s_servers->m_ftpStarted, EServerStart::Started) << s_servers->m_strFtpReason;
    const std::string log = RunTest(FtpLocation(s_servers->m_ftp.GetPort()), "upload_test_dlg_ftp");
    EXPECT_NE(log.find("Beginning the test."), std::string::npos) << log;
    EXPECT_NE(log.find(CUploadTester::FormatProgressLine(100)), std::string::npos) << log;
    EXPECT_EQ(log.find("Upload test failed"), std::string::npos) << log;
    EXPECT_NE(log.find("Total time: "), std::string::npos) << log;
    EXPECT_EQ(log.find(s_servers->m_ftp.GetOptions().password), std::string::npos);
}

TEST_F(UploadTestDlgTest, CancelledFtpUploadReportsItsFailure)
{
    CSilentListener silent;
    const std::string log = RunTest(FtpLocation(silent.GetPort()), "", true);
    EXPECT_NE(log.find("Upload test failed: "), std::string::npos) << log;
    EXPECT_NE(log.find("End of test."), std::string::npos) << log;
}

TEST_F(UploadTestDlgTest, CopyIntoAMissingFolderFailsWithTheReason)
{
    CScratchFolder folder;
    CUploadLocation location;
    location.m_nUploadMethod = CUploadLocation::MethodCopy;
    location.m_strLocation = (folder.Path() / "missing" / "deeper").string();
    const std::string log = RunTest(location, "upload_test_dlg_copy_failed");
    EXPECT_NE(log.find("Upload test failed: Destination directory does not exist."), std::string::npos) << log;
}

// The location is expanded with the build constants of the project the dialog was given.
TEST_F(UploadTestDlgTest, CopyTakesTheGivenProjectsConstants)
{
    CScratchFolder folder;
    CTestDesignDoc doc;
    AddConstant(doc.ProjectData().m_BuildData, "#UPLOADDIR#", folder.Path().string());
    CUploadLocation location;
    location.m_nUploadMethod = CUploadLocation::MethodCopy;
    location.m_strLocation = "#UPLOADDIR#";
    const std::string log = RunTest(location, "", false, &doc);
    EXPECT_NE(log.find("Uploading test file to: " + folder.Path().string()), std::string::npos) << log;
    EXPECT_NE(log.find("Upload test succeeded."), std::string::npos) << log;
}

TEST_F(UploadTestDlgTest, NewSftpKeyIsAskedForOnceAndNoFailsTheTest)
{
    if (s_servers->m_sshStarted == EServerStart::Unavailable)
        RV_MISSING_TOOL() << s_servers->m_strSshReason;
    ASSERT_EQ(s_servers->m_sshStarted, EServerStart::Started) << s_servers->m_strSshReason;
    CUploadLocation location = SftpLocation();

    m_notifier.m_answers.push_back(NotifyAnswer::No);
    std::string log = RunTest(location);
    ASSERT_EQ(m_notifier.m_asked.size(), 1u);
    EXPECT_NE(log.find("Error connecting to SFTP host"), std::string::npos) << log;

    m_notifier.m_answers.push_back(NotifyAnswer::Yes);
    log = RunTest(location);
    ASSERT_EQ(m_notifier.m_asked.size(), 2u);
    const std::string& question = m_notifier.m_asked.back();
    EXPECT_NE(question.find(SshKeygenSha256(s_servers->m_ssh.GetKnownHostsLine())), std::string::npos) << question;
    EXPECT_NE(question.find("MD5:"), std::string::npos) << question;
    EXPECT_EQ(question.find(s_servers->m_ssh.GetPassword()), std::string::npos);
    EXPECT_NE(log.find("Upload test succeeded."), std::string::npos) << log;

    location.m_strLocation = "sftp://" + location.m_strLocation; // the editor's hint for SFTP
    log = RunTest(location, "upload_test_dlg_sftp");
    EXPECT_EQ(m_notifier.m_asked.size(), 2u);
    EXPECT_NE(log.find("Upload test succeeded."), std::string::npos) << log;
}

// The dialog goes while its host-key question is open: its job is joined on the UI thread, the
// question is withdrawn (No), the test ends, and the join returns; the person's later Yes no
// longer counts, so the next test asks again.
TEST_F(UploadTestDlgTest, ClosedWhileTheHostKeyQuestionIsOpenEndsAndKeepsNoKey)
{
    if (s_servers->m_sshStarted == EServerStart::Unavailable)
        RV_MISSING_TOOL() << s_servers->m_strSshReason;
    ASSERT_EQ(s_servers->m_sshStarted, EServerStart::Started) << s_servers->m_strSshReason;
    const CUploadLocation location = SftpLocation();
    auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner");
    owner->Show();
    {
        CClosingDuringQuestionNotifier notifier(owner);
        ScopedService<INotifier> scope(notifier);
        auto* dialog = new CUploadTestDlg(nullptr, nullptr, location);
        notifier.m_pDialog = dialog;
        dialog->Show();
        EXPECT_TRUE(UiTest::WaitFor([&] { return notifier.m_nBoxAnswer != 0; }));
        EXPECT_EQ(notifier.m_nQuestions, 1);
        EXPECT_TRUE(notifier.m_bClosedWhileOpen);
        EXPECT_EQ(notifier.m_pDialog.get(), nullptr);
        EXPECT_EQ(notifier.m_nBoxAnswer, wxID_YES);
    }
    owner->Destroy();
    UiTest::WaitForQueuedEvents();

    m_notifier.m_answers.push_back(NotifyAnswer::No);
    const std::string log = RunTest(location);
    EXPECT_EQ(m_notifier.m_asked.size(), 1u);
    EXPECT_NE(log.find("Error connecting to SFTP host"), std::string::npos) << log;
}

} // namespace
