#include "designer/screen_pane_reload_gate.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The UI thread is the test's own; posted calls wait in a queue until the test runs them, as an
// event loop would; the document job's end runs what waited for it.
class ReloadGateTest : public testing::Test {
protected:
    CScreenPaneReloadGate MakeGate()
    {
        CScreenPaneReloadGate::SHooks hooks;
        hooks.m_IsUiThread = [this] { return std::this_thread::get_id() == m_uiThread; };
        hooks.m_PostToUiThread = [this](std::function<void()> call) {
            std::lock_guard lock(m_mutex);
            m_posted.push_back(std::move(call));
        };
        hooks.m_IsDocumentJobRunning = [this] { return m_bJobRunning; };
        hooks.m_CallAfterDocumentJob = [this](std::function<void()> call) { m_afterJob.push_back(std::move(call)); };
        hooks.m_DetachPanes = [this] { m_events.push_back("detach"); };
        hooks.m_ReloadPanes = [this](bool selectFirst) {
            EXPECT_EQ(std::this_thread::get_id(), m_uiThread);
            m_events.push_back(selectFirst ? "reload, first screen" : "reload");
        };
        return CScreenPaneReloadGate(std::move(hooks));
    }

    void RunPosted()
    {
        std::deque<std::function<void()>> posted;
        {
            std::lock_guard lock(m_mutex);
            posted.swap(m_posted);
        }
        for (auto& call : posted)
            call();
    }

    void EndJob()
    {
        m_bJobRunning = false;
        for (auto& call : std::exchange(m_afterJob, {}))
            call();
    }

    const std::thread::id m_uiThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_posted;
    std::vector<std::function<void()>> m_afterJob;
    bool m_bJobRunning = false;
    std::vector<std::string> m_events;
};

TEST_F(ReloadGateTest, OnTheUiThreadWithoutAJobThePanesReloadAtOnce)
{
    CScreenPaneReloadGate gate = MakeGate();
    gate.Request(true);
    gate.Request(false);
    EXPECT_EQ(m_events, (std::vector<std::string>{"reload, first screen", "reload"}));
}

TEST_F(ReloadGateTest, AReloadAskedByAWorkerDuringADocumentJobRunsOnceAfterIt)
{
    CScreenPaneReloadGate gate = MakeGate();
    m_bJobRunning = true;
    std::thread worker([&gate] {
        gate.Request(false);
        gate.Request(true);
        gate.Request(false);
    });
    worker.join();
    // The worker touched nothing.
    EXPECT_TRUE(m_events.empty());
    RunPosted();
    // The panes let go of their screens at once, and wait.
    EXPECT_EQ(m_events, std::vector<std::string>{"detach"});
    gate.Request(false); // one more, from the UI thread, during the job
    EXPECT_EQ(m_events, (std::vector<std::string>{"detach", "detach"}));
    EndJob();
    EXPECT_EQ(m_events, (std::vector<std::string>{"detach", "detach", "reload, first screen"}));
    RunPosted();
    EXPECT_EQ(m_events.size(), 3u);
}

TEST_F(ReloadGateTest, APostedReloadArrivingAfterTheJobRunsAtOnce)
{
    CScreenPaneReloadGate gate = MakeGate();
    std::thread worker([&gate] { gate.Request(false); });
    worker.join();
    RunPosted();
    EXPECT_EQ(m_events, std::vector<std::string>{"reload"});
    // A later request posts anew.
    std::thread again([&gate] { gate.Request(true); });
    again.join();
    RunPosted();
    EXPECT_EQ(m_events, (std::vector<std::string>{"reload", "reload, first screen"}));
}

} // namespace
