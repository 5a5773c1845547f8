// A key of a frame command that no window answers reaches the window with the focus.
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/main_frame.h"
#include "tests/shell/ui/shown_main_frame.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <map>

using namespace MainFrameCommand;

using ListPageCommands = ShownMainFrame;

// Insert is the list pages' key; in the main frame, where nothing answers it, it still reaches
// the window with the focus.
TEST_F(ListPageCommands, AFrameKeyNoWindowAnswersReachesTheFocusedWindow)
{
    CMainFrame* frame = m_pFrame;
    // Keys sent before the window manager has made the frame the active window are lost.
    ASSERT_TRUE(UiTest::WaitUntilActive(frame)) << "the frame did not become the active window";
    wxWindow* output = frame->Panes().GetPaneWindow(MainFramePane::kOutput);
    ASSERT_NE(output, nullptr);
    int inserts = 0;
    output->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_INSERT)
            ++inserts;
        event.Skip();
    });
    output->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == output; }));
    ASSERT_FALSE(m_Commands.HasHandler(kListAdd));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_INSERT));
    EXPECT_TRUE(UiTest::WaitFor([&] { return inserts == 1; }));
}

// The frame's menu keys run their commands whatever pane has the focus: the Output pane's text
// view has a key of its own for F7 (caret browsing) that it leaves to the frame's Build.
TEST_F(ListPageCommands, TheFramesMenuKeysRunFromTheOutputPane)
{
    CMainFrame* frame = m_pFrame;
    ASSERT_TRUE(UiTest::WaitUntilActive(frame)) << "the frame did not become the active window";
    std::map<int, int> runs;
    const struct {
        const char* name;
        int command;
        int key;
        int modifiers;
    } cases[] = {
        {"F7 builds", kPublishBuild, WXK_F7, 0},
        {"Ctrl+O opens", kFileOpen, 'O', wxMOD_CONTROL},
    };
    for (const auto& c : cases)
        m_Commands.Install(c.command, [&runs, command = c.command] { ++runs[command]; });
    wxWindow* output = frame->Panes().GetPaneWindow(MainFramePane::kOutput);
    ASSERT_NE(output, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        output->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == output; }));
        ASSERT_TRUE(UiTest::CKeyDriver::PressKey(c.key, c.modifiers));
        EXPECT_TRUE(UiTest::WaitFor([&] { return runs[c.command] == 1; }));
    }
}
