#include "shell/ui/frame_tool_bar.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <vector>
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
    UiTest::PumpEvents();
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
    UiTest::PumpEvents();
}
