#pragma once
// Drives a modal sheet or dialog from inside its own loop: the steps run once it shows, and end
// it by pressing one of its buttons as a click does (so its own handlers run).
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>

namespace SheetDriver {

// A click on the dialog's button (OK, Cancel, Help, ...).
inline void Press(wxDialog& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button ? button : &dialog);
    (button ? button : &dialog)->GetEventHandler()->ProcessEvent(click);
}

// Shows the dialog modally; once it shows, the steps run (they end the loop by pressing a button).
template <class Dialog>
int RunModal(Dialog& dialog, const std::function<void(Dialog&)>& steps)
{
    wxTheApp->CallAfter([&dialog, steps] {
        EXPECT_TRUE(UiTest::WaitUntilPlaced(&dialog)) << "the modal dialog placed";
        steps(dialog);
    });
    return dialog.ShowModal();
}

} // namespace SheetDriver
