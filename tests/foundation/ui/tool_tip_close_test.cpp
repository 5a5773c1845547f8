// A tooltip shown under the pointer closes as a modal dialog opens, though the dialog opens beside
// the pointer (a question after a build, a message box) and the pointer moves over nothing else.
#include "foundation/ui/tool_tip_close.h"
#include "tests/support/ui/modal_dialog_answer.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>

TEST(ToolTipClose, AModalDialogOpeningBesideThePointerClosesItsTooltip)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tips", wxPoint(100, 100), wxSize(360, 200));
    auto* button = new wxButton(frame, wxID_ANY, "Build");
    button->SetToolTip("Build the project");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(button, 0, wxALL, 20);
    frame->SetSizer(sizer);
    frame->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(frame));
    const wxRect area = button->GetScreenRect();
    const wxPoint pointer = area.GetPosition() + wxPoint(area.width / 2, area.height / 2);
    UiTest::MovePointer(area.GetPosition() + wxPoint(4, 4));
    UiTest::MovePointer(pointer);
    ASSERT_TRUE(UiTest::WaitFor(&UiTest::ToolTipShown, std::chrono::seconds(10))) << "the tooltip never showed";

    bool shownInDialog = true;
    CModalDialogAnswer<wxDialog> answer([&](wxDialog& dialog) {
        UiTest::WaitForQueuedEvents();
        shownInDialog = UiTest::ToolTipShown();
        dialog.EndModal(wxID_CANCEL);
    }, [](wxDialog& dialog) { return dialog.IsShownOnScreen(); });
    {
        wxDialog dialog(frame, wxID_ANY, "Question", wxDefaultPosition, wxSize(300, 150));
        // Below and right of the pointer, over where the tooltip shows.
        dialog.Move(pointer + wxPoint(6, 6));
        dialog.ShowModal();
    }
    EXPECT_TRUE(answer.WasAnswered());
    EXPECT_FALSE(shownInDialog) << "the tooltip stayed over the modal dialog";
    frame->Destroy();
    UiTest::WaitForQueuedEvents();
}
