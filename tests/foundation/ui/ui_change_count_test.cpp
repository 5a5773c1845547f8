#include "foundation/ui/ui_change_count.h"
#include "tests/support/ui/ui_test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

// A frame whose button's state follows its command; counts the requests for that state.
class CCommandFrame {
public:
    CCommandFrame() : m_pFrame(new wxFrame(nullptr, wxID_ANY, "Commands", wxDefaultPosition, wxSize(300, 200)))
    {
        auto* panel = new wxPanel(m_pFrame);
        m_pButton = new wxButton(panel, wxID_ANY, "Run", wxPoint(10, 10));
        m_pFrame->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
            ++m_nAsked;
            event.Enable(m_bEnabled);
        }, m_pButton->GetId());
        m_pFrame->Show();
    }
    ~CCommandFrame()
    {
        m_pFrame->Destroy();
        EXPECT_TRUE(UiTest::WaitFor([this] { return !wxTopLevelWindows.Find(m_pFrame); }))
            << "the frame was never destroyed";
    }
    CCommandFrame(const CCommandFrame&) = delete;
    CCommandFrame& operator=(const CCommandFrame&) = delete;

    // Repaints and idle rounds with nothing else happening.
    void RepaintAndFallIdle(int rounds)
    {
        for (int i = 0; i < rounds; ++i) {
            m_pButton->Refresh();
            m_pButton->Update();
            wxTheApp->ProcessIdle();
        }
    }

    wxFrame* m_pFrame;
    wxButton* m_pButton = nullptr;
    bool m_bEnabled = false;
    int m_nAsked = 0;
};

} // namespace

// Under a change count, a window asks its command's state when the loop falls idle after a change
// only: repaints alone (the caret's blink) ask nothing; an event, or a change the toolkit has no
// event for, does, and the window follows. Without a count, and once it is gone, every idle round
// asks as the toolkit's own windows do.
TEST(UiChangeCount, WindowsAskTheirCommandsAfterAChangeOnly)
{
    CCommandFrame window;
    ASSERT_TRUE(UiTest::WaitUntilPlaced(window.m_pFrame));
    {
        const CUiChangeCount changes;
        ASSERT_TRUE(UiTest::WaitFor([&] { return !window.m_pButton->IsEnabled(); }));
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        const int before = window.m_nAsked;
        window.RepaintAndFallIdle(3);
        EXPECT_EQ(window.m_nAsked, before) << "asked after repaints alone";

        const std::function<void()> changesOfState[] = {
            [&] { window.m_pFrame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_ANY)); },
            [] { CUiChangeCount::Note(); },
        };
        for (const auto& change : changesOfState) {
            window.m_bEnabled = !window.m_bEnabled;
            change();
            EXPECT_TRUE(UiTest::WaitFor([&] { return window.m_pButton->IsEnabled() == window.m_bEnabled; }));
        }
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        const int settled = window.m_nAsked;
        window.RepaintAndFallIdle(3);
        EXPECT_EQ(window.m_nAsked, settled) << "asked after repaints alone";
    }
    const int before = window.m_nAsked;
    window.RepaintAndFallIdle(3);
    EXPECT_GE(window.m_nAsked, before + 3) << "without a change count, every idle round asks";
}
