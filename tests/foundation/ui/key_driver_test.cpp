// The window tests' key presses while the X server holds the keyboard's input back, as it does
// while another client (the window manager on a busy machine) has not let it go: a press is in the
// program when the call returns, however late the server hands it on, and the keys come in their
// order.
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/keyboard_holder.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

TEST(KeyDriver, KeysTheServerHoldsBackAreInTheProgramWhenTheCallReturns)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Keys", wxPoint(40, 40), wxSize(300, 120));
    auto* box = new wxTextCtrl(frame, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 0, wxEXPAND | wxALL, 10);
    frame->SetSizer(sizer);
    frame->Show();
    ASSERT_TRUE(UiTest::FocusWithKeyboard(box));

    // One key, and keys in a row behind a held one.
    for (const char* text : {"k", "kjq"}) {
        SCOPED_TRACE(text);
        box->Clear();
        UiTest::CKeyboardHolder holder;
        ASSERT_TRUE(holder.Holding());
        // Well after the first key went to the server, while the call waits for it.
        holder.LetGoAfter(300);
        EXPECT_TRUE(UiTest::CKeyDriver::Type(text));
        EXPECT_EQ(box->GetValue().utf8_string(), text);
    }

    frame->Destroy();
    UiTest::WaitForQueuedEvents();
}
