/*
 * Checks that a log box can rewrite its last line in place, as a progress percentage needs, and
 * that a line appended afterwards goes below it with the insertion point at the very end.
 */
#include "foundation/ui/log_edit.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(LogEdit, ReplaceLastLineRewritesTheProgressLine)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Log");
    auto* log = new CLogEdit(frame);
    frame->Show();
    log->AppendLine("Building");
    log->AppendLine("40%");
    log->ReplaceLastLine("50%");
    EXPECT_EQ(log->GetValue(), "Building\n50%\n");
    log->AppendLine("Done");
    EXPECT_EQ(log->GetValue(), "Building\n50%\nDone\n");
    EXPECT_EQ(log->GetInsertionPoint(), log->GetLastPosition());
    frame->Destroy();
    UiTest::WaitForQueuedEvents();
}
