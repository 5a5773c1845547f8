// Results posted from a worker reach the UI thread while their window lives, and are dropped once
// it is gone.
#include "foundation/ui/ui_thread_poster.h"
#include "tests/support/ui/ui_test_support.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/thread.h>

TEST(UiThreadPoster, WorkFromAWorkerRunsOnTheUiThreadWhileTheWindowLives)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Poster");
    std::atomic<int> runs = 0;
    std::atomic<bool> onUiThread = false;
    {
        const CUiThreadPoster poster(frame);
        std::thread worker([&] {
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(poster.Post([&] {
                    onUiThread = wxThread::IsMain();
                    ++runs;
                }));
        });
        worker.join();
        EXPECT_EQ(runs, 0); // nothing runs until the UI thread handles its events
        EXPECT_TRUE(UiTest::WaitFor([&] { return runs == 3; }));
        EXPECT_TRUE(onUiThread);
    }
    frame->Destroy();
    UiTest::WaitForQueuedEvents();
}

TEST(UiThreadPoster, WorkForADestroyedWindowIsDropped)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Poster");
    auto* pane = new wxPanel(frame);
    bool ran = false;
    {
        const CUiThreadPoster poster(pane);
        EXPECT_TRUE(poster.Post([&] { ran = true; }));
        delete pane;
    }
    // The work was queued before this call: once the call has run, the work has had its turn.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_FALSE(ran);
    frame->Destroy();
    UiTest::WaitForQueuedEvents();
}

// The application's poster has no window to outlive: work posted from a worker runs; on the UI
// thread RunOrPost runs at once, from a worker it posts.
TEST(UiThreadPoster, TheApplicationsPosterRunsWorkFromAnyThread)
{
    const CUiThreadPoster poster;
    std::atomic<int> runs = 0;
    std::atomic<bool> onUiThread = true;
    std::thread worker([&] {
        EXPECT_TRUE(poster.Post([&] { ++runs; }));
        poster.RunOrPost([&] {
            onUiThread = onUiThread && wxThread::IsMain();
            ++runs;
        });
    });
    worker.join();
    EXPECT_EQ(runs, 0);
    poster.RunOrPost([&] { ++runs; });
    EXPECT_EQ(runs, 1); // at once
    EXPECT_TRUE(UiTest::WaitFor([&] { return runs == 3; }));
    EXPECT_TRUE(onUiThread);
}
