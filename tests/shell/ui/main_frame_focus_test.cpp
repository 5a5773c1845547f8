// The main frame's Tab order: every stop takes the focus from the keyboard and shows it, by a
// focus ring or by its pane's caption drawn as the active one; toolbars are no stops.
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_focus_marks.h"
#include "tests/shell/ui/shown_main_frame.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <vector>
#include <wx/aui/auibar.h>

namespace {

// A stop as "name (class)"; a tab row has no name of its own and goes by its pane's.
std::string StopName(wxWindow* window)
{
    wxString name = window->GetName();
    if (window->IsKindOf(wxCLASSINFO(wxAuiTabCtrl)))
        name = window->GetParent()->GetName() + " tabs";
    return name.utf8_string();
}
} // namespace

using MainFrameFocus = ShownMainFrame;

TEST_F(MainFrameFocus, EveryTabStopShowsTheFocus)
{
    CMainFrame* frame = m_pFrame;
    frame->Panes().ShowPane(MainFramePane::kHelp, true);
    ASSERT_TRUE(UiTest::WaitUntilActive(frame)) << "the frame did not become the active window";
    ASSERT_TRUE(UiTest::WaitFor([] { return wxWindow::FindFocus() != nullptr; })) << "nothing took the focus";

    std::set<std::string> stops;
    std::vector<std::string> visited;
    wxWindow* previous = nullptr;
    for (int n = 0; n < 8; ++n) {
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        // The focus change's queued work (the pane's caption drawn as the active one) has run.
        ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change's queued work handled";
        const std::string name = StopName(focus);
        SCOPED_TRACE(name);
        stops.insert(name);
        visited.push_back(name);
        EXPECT_TRUE(focus->CanAcceptFocusFromKeyboard());
        EXPECT_FALSE(focus->IsKindOf(wxCLASSINFO(wxAuiToolBar)));
        EXPECT_TRUE(CMainFrameFocusMarks::ShowsFocus(frame->GetAuiManager(), focus));
        if (name == "Screens tabs")
            UiTest::SaveScreenshot(frame, "main_frame_focus_screen_tabs");
        previous = focus;
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_TAB));
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() != previous; }));
    }
    EXPECT_EQ(stops, (std::set<std::string>{"Client Screens", "Help page", "Output",
                                            "Screen Preview", "Screens tabs", "Scripts"}));
    // Tab goes through the panes in the frame's order, whenever a pane's window was built.
    const std::vector<std::string> order = {"Client Screens", "Screens tabs", "Screen Preview",
                                            "Output", "Help page", "Scripts"};
    for (size_t i = 1; i < visited.size(); ++i) {
        const auto at = std::find(order.begin(), order.end(), visited[i - 1]);
        ASSERT_NE(at, order.end());
        EXPECT_EQ(visited[i], order[(at - order.begin() + 1) % order.size()]) << "after " << visited[i - 1];
    }
}
