#include "shell/ui/frame_tool_bar.h"
#include "foundation/ui/ui_change_count.h"
#include "tests/support/ui/ui_test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>
#include <wx/artprov.h>
#include <wx/app.h>
#include <wx/frame.h>

// The frame's bars share one answer for their default look: it is the one the toolkit gives a
// plain bar, for every bar, before and after a change of the system's colours.
TEST(FrameToolBar, SharesTheToolkitsDefaultLook)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bars");
    auto* plain = new wxAuiToolBar(frame, wxID_ANY);
    const wxVisualAttributes expected = plain->GetDefaultAttributes();
    std::vector<CFrameToolBar*> bars = {new CFrameToolBar(frame, 0), new CFrameToolBar(frame, wxAUI_TB_GRIPPER)};
    frame->Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(frame)) << "the frame was not placed";
    for (int pass = 0; pass < 2; ++pass) {
        for (CFrameToolBar* bar : bars) {
            SCOPED_TRACE(pass);
            const wxVisualAttributes shared = bar->GetDefaultAttributes();
            EXPECT_EQ(shared.colFg, expected.colFg);
            EXPECT_EQ(shared.colBg, expected.colBg);
            EXPECT_EQ(shared.font, expected.font);
            EXPECT_EQ(bar->GetForegroundColour(), plain->GetForegroundColour());
            EXPECT_EQ(bar->GetBackgroundColour(), plain->GetBackgroundColour());
        }
        wxSysColourChangedEvent changed;
        bars.front()->GetEventHandler()->ProcessEvent(changed);
    }
    frame->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
}

// A hidden bar asks nothing of its tools' commands each time the frame falls idle; shown again,
// its tools follow their commands' state as a shown bar's do.
TEST(FrameToolBar, AHiddenBarsToolsFollowTheirCommandsOnceItShows)
{
    constexpr int kTool = wxID_HIGHEST + 1;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bars");
    CFrameToolBar* bars[] = {new CFrameToolBar(frame, 0), new CFrameToolBar(frame, 0)};
    for (CFrameToolBar* bar : bars) {
        bar->AddTool(kTool, "Tool", wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR));
        bar->Realize();
    }
    bool enabled = false;
    std::map<wxObject*, int> asked;
    frame->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) {
        ++asked[event.GetEventObject()];
        event.Enable(enabled);
    }, kTool);
    bars[1]->Hide();
    frame->Show();
    ASSERT_TRUE(UiTest::WaitFor([&] { return !bars[0]->GetToolEnabled(kTool); }));
    // Negative check: the idle rounds queued so far have run, and the hidden bar was asked nothing.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "an idle round handled";
    EXPECT_EQ(asked[bars[1]], 0);
    EXPECT_TRUE(bars[1]->GetToolEnabled(kTool));

    bars[1]->Show();
    EXPECT_TRUE(UiTest::WaitFor([&] { return !bars[1]->GetToolEnabled(kTool); }));
    enabled = true;
    EXPECT_TRUE(UiTest::WaitFor([&] { return bars[0]->GetToolEnabled(kTool) && bars[1]->GetToolEnabled(kTool); }));
    frame->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
}

// Under the frame's change count, a bar asks its tools' commands when the frame falls idle after
// a change only: repaints alone (the caret's blink) ask nothing; an event, or a change the
// toolkit has no event for, does, and the tools follow.
TEST(FrameToolBar, AsksItsCommandsAfterAChangeOnly)
{
    constexpr int kTool = wxID_HIGHEST + 1;
    const CUiChangeCount changes;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bars");
    auto* bar = new CFrameToolBar(frame, 0);
    bar->AddTool(kTool, "Tool", wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR));
    bar->Realize();
    bool enabled = false;
    int asked = 0;
    frame->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) {
        ++asked;
        event.Enable(enabled);
    }, kTool);
    frame->Show();
    ASSERT_TRUE(UiTest::WaitFor([&] { return !bar->GetToolEnabled(kTool); }));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    const int before = asked;
    for (int i = 0; i < 3; ++i) {
        bar->Refresh();
        bar->Update();
        wxTheApp->ProcessIdle();
    }
    EXPECT_EQ(asked, before);

    enabled = true;
    const std::function<void()> changesOfState[] = {
        [&] { frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_ANY)); },
        [] { CUiChangeCount::Note(); },
    };
    for (const auto& change : changesOfState) {
        const int seen = asked;
        change();
        EXPECT_TRUE(UiTest::WaitFor([&] { return asked > seen; }));
    }
    EXPECT_TRUE(bar->GetToolEnabled(kTool));
    frame->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
}
