#include "foundation/ui/window_job.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include <wx/frame.h>

namespace {

// What a window received from its job, in order, and on which thread.
struct SJobDeliveries {
    std::vector<std::string> m_aItems;
    bool m_bAllOnUiThread = true;
};

// A window that shows what its job sends; the job is its last member, as in the program's windows.
class CJobWindow : public wxFrame {
public:
    explicit CJobWindow(SJobDeliveries& deliveries)
        : wxFrame(nullptr, wxID_ANY, "Job", wxPoint(50, 50), wxSize(300, 200)), m_deliveries(deliveries)
    {
    }

    // Runs a job that logs the lines and ends with result, and waits for its thread: what it sent
    // is queued for the UI thread but not yet delivered.
    void RunToTheEnd(const std::vector<std::string>& lines, int result)
    {
        const std::thread::id ui = std::this_thread::get_id();
        auto note = [this, ui](const std::string& item) {
            m_deliveries.m_bAllOnUiThread &= std::this_thread::get_id() == ui;
            m_deliveries.m_aItems.push_back(item);
        };
        m_job.Start(
            [lines, result](const CancelFlag&, const CBackgroundJob::LogSink& log) {
                for (const std::string& line : lines)
                    log(line);
                return result;
            },
            note, [note](int end) { note("end " + std::to_string(end)); });
        m_job.Wait();
    }

private:
    SJobDeliveries& m_deliveries;
    CWindowJob m_job;
};

} // namespace

TEST(WindowJob, LinesAndTheEndReachTheWindowInOrderOnTheUiThread)
{
    SJobDeliveries deliveries;
    auto* window = new CJobWindow(deliveries);
    window->RunToTheEnd({"one", "two"}, 3);
    EXPECT_TRUE(deliveries.m_aItems.empty()) << "nothing is delivered on the job's thread";
    ASSERT_TRUE(UiTest::WaitFor([&] { return deliveries.m_aItems.size() == 3; }));
    EXPECT_EQ(deliveries.m_aItems, (std::vector<std::string>{"one", "two", "end 3"}));
    EXPECT_TRUE(deliveries.m_bAllOnUiThread);
    delete window;
}

TEST(WindowJob, WhatArrivesAfterTheWindowIsGoneIsDropped)
{
    SJobDeliveries deliveries;
    auto* window = new CJobWindow(deliveries);
    window->RunToTheEnd({"late line"}, 1);
    delete window;
    // Negative check: the job was waited for, so its posts were queued before this call; once it
    // has run, they have had their turn.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the job's posts handled";
    EXPECT_TRUE(deliveries.m_aItems.empty());
}

TEST(WindowJob, WhatAnEarlierRunSentIsDroppedOnceTheJobStartsAgain)
{
    SJobDeliveries deliveries;
    auto* window = new CJobWindow(deliveries);
    window->RunToTheEnd({"first run"}, 1);
    window->RunToTheEnd({"second run"}, 2);
    ASSERT_TRUE(UiTest::WaitFor([&] { return deliveries.m_aItems.size() >= 2; }));
    // Negative check: every post of both runs was queued before this call; nothing more arrives.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the job's posts handled";
    EXPECT_EQ(deliveries.m_aItems, (std::vector<std::string>{"second run", "end 2"}));
    delete window;
}
