#include "foundation/ui/wx_notifier.h"
#include "tests/support/ui/ui_test_support.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <wx/thread.h>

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
        return question ? NotifyAnswer::No : NotifyAnswer::Ok;
    }
};

} // namespace

TEST(WxNotifier, WorkerWaitsForTheBoxShownOnTheUiThread)
{
    CRecordingWxNotifier notifier;
    std::atomic<bool> done = false;
    NotifyAnswer answer = NotifyAnswer::Yes;
    std::thread worker([&] {
        answer = notifier.Ask("Confirm", "Stop?", NotifyAnswer::Yes);
        done = true;
    });
    // Nothing shows until the UI thread runs its events: the worker is waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
