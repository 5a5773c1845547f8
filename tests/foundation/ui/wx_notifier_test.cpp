#include "foundation/background_job.h"
#include "foundation/ui/wx_notifier.h"
#include "foundation/worker_question.h"
#include "tests/support/ui/message_box_taker.h"
#include "tests/support/ui/ui_test_support.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/msgdlg.h>
// After msgdlg.h, which it builds on.
#include <wx/generic/msgdlgg.h>
#include <wx/thread.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace {

// Records where the box would have been shown and answers for the person.
class CRecordingWxNotifier : public CWxNotifier {
public:
    std::atomic<bool> m_bShownOnUiThread = false;
    std::atomic<int> m_nBoxes = 0;
    std::string m_strCaption;

protected:
    NotifyAnswer ShowBox(const std::string& caption, const std::string&, bool question,
                         NotifyAnswer) override
    {
        m_bShownOnUiThread = wxThread::IsMain();
        m_strCaption = caption;
        ++m_nBoxes;
        if (m_WhileShown)
            m_WhileShown();
        return question ? m_eAnswer : NotifyAnswer::Ok;
    }

public:
    // What happens on the UI thread while the box is open, and the person's answer.
    std::function<void()> m_WhileShown;
    NotifyAnswer m_eAnswer = NotifyAnswer::No;
};

} // namespace

TEST(WxNotifier, WorkerWaitsForTheBoxShownOnTheUiThread)
{
    CRecordingWxNotifier notifier;
    std::atomic<bool> done = false;
    NotifyAnswer answer = NotifyAnswer::Yes;
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    std::thread worker([&] {
        answer = notifier.Ask("Confirm", "Stop?", NotifyAnswer::Yes);
        done = true;
    });
    // Nothing shows until the UI thread runs its events: once the worker has queued its box, it
    // is still waiting for it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!wxTheApp->HasPendingEvents() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(wxTheApp->HasPendingEvents()) << "the worker never queued its box";
    EXPECT_FALSE(done);
    EXPECT_TRUE(UiTest::WaitFor([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(notifier.m_bShownOnUiThread);
    EXPECT_EQ(answer, NotifyAnswer::No);
    EXPECT_EQ(notifier.m_strCaption, "Confirm");
}

TEST(WxNotifier, OnTheUiThreadTheBoxShowsAtOnce)
{
    CRecordingWxNotifier notifier;
    notifier.Show("Error", "Bad file");
    EXPECT_EQ(notifier.m_nBoxes, 1);
    EXPECT_TRUE(notifier.m_bShownOnUiThread);
}

// A window's destructor joins its job on the UI thread without running the events that would show
// the job's question: the join withdraws it, the worker takes No and goes on (a later message
// does not wait either), and no box ever shows.
TEST(WxNotifier, AJobJoinedBeforeItsQuestionShowsWithdrawsIt)
{
    CRecordingWxNotifier notifier;
    std::atomic<bool> asking = false;
    NotifyAnswer answer = NotifyAnswer::Yes;
    bool ended = false;
    CBackgroundJob job;
    job.Start([&](const CancelFlag&, const CBackgroundJob::LogSink&) {
        asking = true;
        answer = notifier.Ask("Confirm", "Trust this server?", NotifyAnswer::Yes);
        notifier.Show("Error", "Not connected.");
        ended = true;
        return 0;
    });
    while (!asking)
        std::this_thread::yield();
    job.Wait();
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, NotifyAnswer::No);
    // The withdrawn box was queued before the join; a call queued now runs after it.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(notifier.m_nBoxes, 0);
}

// The job is joined while its box is open (a forced close run by the box's own event loop): the
// worker takes No at once, and the person's later Yes no longer counts.
TEST(WxNotifier, AJobJoinedWhileItsBoxIsOpenTakesNo)
{
    CRecordingWxNotifier notifier;
    notifier.m_eAnswer = NotifyAnswer::Yes;
    std::atomic<bool> ended = false;
    NotifyAnswer answer = NotifyAnswer::Yes;
    CBackgroundJob job;
    notifier.m_WhileShown = [&] {
        job.Wait();
        EXPECT_TRUE(ended);
    };
    job.Start([&](const CancelFlag&, const CBackgroundJob::LogSink&) {
        answer = notifier.Ask("Confirm", "Trust this server?", NotifyAnswer::Yes);
        ended = true;
        return 0;
    });
    EXPECT_TRUE(UiTest::WaitFor([&] { return notifier.m_nBoxes == 1; }));
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, NotifyAnswer::No);
}

// Joining a job whose question was answered changes nothing: the person's answer stands.
TEST(WxNotifier, AJobJoinedAfterTheAnswerKeepsIt)
{
    CRecordingWxNotifier notifier;
    notifier.m_eAnswer = NotifyAnswer::Yes;
    std::atomic<bool> ended = false;
    NotifyAnswer answer = NotifyAnswer::No;
    CBackgroundJob job;
    job.Start([&](const CancelFlag&, const CBackgroundJob::LogSink&) {
        answer = notifier.Ask("Confirm", "Trust this server?", NotifyAnswer::No);
        ended = true;
        return 0;
    });
    EXPECT_TRUE(UiTest::WaitFor([&] { return ended.load(); }));
    job.Wait();
    EXPECT_EQ(answer, NotifyAnswer::Yes);
    EXPECT_EQ(notifier.m_nBoxes, 1);
}

// Withdrawn from another thread while its box is open, a question closes its box by itself and
// counts as No.
TEST(WxNotifier, AWithdrawnQuestionClosesItsBoxAndCountsAsNo)
{
    CWxNotifier notifier;
    CWorkerQuestion question(NotifyAnswer::No);
    std::thread withdrawer;
    bool shown = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* box = wxDynamicCast(window, wxGenericMessageDialog);
            if (!box || !box->IsModal())
                continue;
            shown = true;
            watch.Stop();
            withdrawer = std::thread([&] { question.Withdraw(); });
            return;
        }
    });
    watch.Start(30);
    EXPECT_EQ(notifier.AskWithdrawable("Confirm", "Stop?", NotifyAnswer::No, question), NotifyAnswer::No);
    watch.Stop();
    if (withdrawer.joinable())
        withdrawer.join();
    EXPECT_TRUE(shown);
}

// A message naming a file by its native path (UTF-8) shows the name as the title bar does, in
// each kind of box; a Windows-1252 text shows as ever.
TEST(WxNotifier, AFileNameInAMessageShowsAsTheTitleBarShowsIt)
{
    CWxNotifier notifier;
    UiTest::CMessageBoxTaker taker(wxID_NO);
    const std::string utf8Path = "Cannot open /tmp/caf\xC3\xA9_project.rv2.";
    const std::string ansiText = "Caf\xE9 is not a folder.";
    notifier.Show("Error", utf8Path);
    notifier.Ask("Question", utf8Path, NotifyAnswer::No);
    CWorkerQuestion question(NotifyAnswer::No);
    notifier.AskWithdrawable("Question", utf8Path, NotifyAnswer::No, question);
    notifier.Show("Error", ansiText);
    ASSERT_EQ(taker.m_aTexts.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(taker.m_aTexts[i], wxString::FromUTF8("Cannot open /tmp/caf\xC3\xA9_project.rv2.")) << i;
    EXPECT_EQ(taker.m_aTexts[3], wxString::FromUTF8("Caf\xC3\xA9 is not a folder."));
}
