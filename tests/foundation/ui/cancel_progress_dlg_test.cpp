/*
 * Checks the dialog that runs a job on a thread of its own while the window shows its status and
 * offers Cancel. Run blocks the test until the job has ended, so steps against the open window are
 * queued with CallAfter first and carried out by the event loop inside Run. Questions go to a
 * notifier installed for the test, which answers without a user. Flags shared by both threads are
 * atomic, and the job polls them with short sleeps.
 */
#include "foundation/ui/cancel_progress_dlg.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "tests/support/recording_notifier.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <stdexcept>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>

namespace {

class CancelProgressDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Progress", wxPoint(50, 50), wxSize(500, 300));
        m_pFrame->Show();
    }
    void TearDown() override
    {
        m_pFrame->Destroy();
    }
    // Sends the click straight to the button's handlers instead of through the display. The call
    // returns after the click has been handled, the question included, so the flags can be checked
    // right after it.
    static void PressCancel(CCancelProgressDlg& dialog)
    {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(dialog.GetCancelButton());
        dialog.GetCancelButton()->ProcessWindowEvent(click);
    }

    // Declared before the scope that registers it, so it is destroyed after the scope has let go
    // of it.
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    wxFrame* m_pFrame = nullptr;
};

} // namespace

TEST_F(CancelProgressDlgTest, AJobOnItsOwnThreadRunsUntilACancelIsConfirmed)
{
    CancelFlag callerFlag{0};
    CCancelProgressDlg dialog(m_pFrame, &callerFlag);
    std::atomic<bool> running{false};
    std::atomic<bool> onUiThread{true};
    const std::thread::id uiThread = std::this_thread::get_id();
    // Used in order: the first press of Cancel is refused, the second confirmed.
    m_notifier.m_answers = {NotifyAnswer::No, NotifyAnswer::Yes};

    // A failed assertion in the queued function leaves just that function, so this flag shows that
    // its steps ran to the end.
    bool checked = false;
    wxTheApp->CallAfter([&] {
        ASSERT_TRUE(UiTest::WaitFor([&] { return dialog.GetStatus()->GetLabel().StartsWith("Copying"); }));
        EXPECT_EQ(AppContext().GetProgressStatus(), &dialog);
        EXPECT_TRUE(dialog.GetCancelButton()->IsShown());
        EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "cancel_progress_dialog").empty());
        // No: both flags stay 0 and the job goes on.
        PressCancel(dialog);
        EXPECT_EQ(callerFlag.load(), 0);
        EXPECT_FALSE(dialog.IsCancelled());
        // Negative check: whatever the answer queued has run, and the job still runs.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the answer's queued events handled";
        EXPECT_TRUE(running.load());
        // Yes: both flags set; the window stays until the job has ended.
        PressCancel(dialog);
        EXPECT_EQ(callerFlag.load(), 1);
        EXPECT_TRUE(dialog.IsCancelled());
        checked = true;
    });
    // The result is false when the user cancelled and true when the job ended by itself, as the
    // next test shows.
    const bool finished = dialog.Run([&](const CancelFlag& cancel, IProgressStatus& status) {
        onUiThread = std::this_thread::get_id() == uiThread;
        running = true;
        status.SetStatusText("Copying \"r\xC3\xA9sum\xC3\xA9 2024.txt\" to the upload folder");
        while (!IsCancelled(&cancel))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Run may return only after the job function has, which the check on this flag confirms.
        running = false;
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(onUiThread.load());
    EXPECT_FALSE(running.load());
    EXPECT_FALSE(dialog.IsShown());
    // The dialog is the application's progress status while the job runs, and must be unregistered
    // before it goes out of scope.
    EXPECT_EQ(AppContext().GetProgressStatus(), nullptr);
    EXPECT_EQ(m_notifier.m_asked,
              std::vector<std::string>(2, "Confirm: Are you sure that you want to stop this operation?"));
    EXPECT_EQ(dialog.GetStatus()->GetLabel(),
              wxString::FromUTF8("Copying \"r\xC3\xA9sum\xC3\xA9 2024.txt\" to the upload folder"));
}

TEST_F(CancelProgressDlgTest, WithoutCancellingThereIsNoCancelAndClosingAsksNothing)
{
    CCancelProgressDlg dialog(m_pFrame, nullptr, false);
    std::atomic<bool> release{false};
    wxTheApp->CallAfter([&] {
        EXPECT_FALSE(dialog.GetCancelButton()->IsShown());
        // Close returns false when the window refuses to close, so the job is not abandoned
        // halfway.
        EXPECT_FALSE(dialog.Close());
        PressCancel(dialog); // Escape sends this
        EXPECT_TRUE(dialog.IsShown());
        release = true;
    });
    const bool finished = dialog.Run([&](const CancelFlag& cancel, IProgressStatus&) {
        // The job would also end on a cancel, so a press wrongly accepted shows up as a false
        // result instead of a test that hangs.
        while (!release && !IsCancelled(&cancel))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(m_notifier.m_asked.empty());
}

TEST_F(CancelProgressDlgTest, AJobThatEndsWhileTheQuestionIsOpenClosesTheWindowAfterTheAnswer)
{
    CCancelProgressDlg dialog(m_pFrame);
    std::atomic<bool> release{false};
    // The question stays open until the job's end has reached the window.
    class CSlowNotifier : public CRecordingNotifier {
    public:
        CSlowNotifier(std::atomic<bool>& release, const CCancelProgressDlg& dialog)
            : m_release(release), m_dialog(dialog) {}
        NotifyAnswer Ask(const std::string&, const std::string&, NotifyAnswer) override
        {
            m_release = true;
            EXPECT_TRUE(UiTest::WaitFor([this] { return m_dialog.IsJobDone(); }, std::chrono::seconds(30)))
                << "the job's end reached the window while the question was open";
            return NotifyAnswer::No;
        }
        std::atomic<bool>& m_release;
        const CCancelProgressDlg& m_dialog;
    } slow(release, dialog);
    // Takes the place of the fixture's notifier until the end of this test.
    const ScopedService<INotifier> slowScope(slow);
    wxTheApp->CallAfter([&] { PressCancel(dialog); });
    const bool finished = dialog.Run([&](const CancelFlag&, IProgressStatus&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    // The answer was No and the job ran to its end, so this counts as finished and not as
    // cancelled.
    EXPECT_TRUE(finished);
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(CancelProgressDlgTest, AJobThatThrowsEndsTheWindowAndTheCallerGetsTheError)
{
    CCancelProgressDlg dialog(m_pFrame);
    // The exception starts on the job's thread, where leaving the thread function would end the
    // program. Run has to carry it over and throw it again in the caller, with its type kept.
    EXPECT_THROW(dialog.Run([](const CancelFlag&, IProgressStatus&) { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
    EXPECT_FALSE(dialog.IsShown());
    // The failing path has to unregister the dialog too, or the application would keep a pointer
    // to a dead window.
    EXPECT_EQ(AppContext().GetProgressStatus(), nullptr);
}
