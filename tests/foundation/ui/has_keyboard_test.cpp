// The window tests' answer to "where does a key pressed now go": the window the X server gives the
// keys to and the toolkit has seen become active. Two windows each made active in turn: only the
// active one has the keyboard, and a key pressed then lands in it.
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// A frame holding one text box, at the place given.
wxTextCtrl* FrameWithBox(const wxString& title, const wxPoint& place)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title, place, wxSize(300, 120));
    auto* box = new wxTextCtrl(frame, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 0, wxEXPAND | wxALL, 10);
    frame->SetSizer(sizer);
    return box;
}

} // namespace

TEST(HasKeyboard, OnlyTheActiveWindowHasItAndTheKeysGoThere)
{
    wxTextCtrl* first = FrameWithBox("First", wxPoint(40, 40));
    wxTextCtrl* second = FrameWithBox("Second", wxPoint(420, 40));
    EXPECT_FALSE(UiTest::HasKeyboard(first)) << "a window not shown";
    // Each shown once the one before has the keyboard: the window manager gives a new window the
    // keyboard when it maps it, which could otherwise come after a step below made another active.
    for (wxTextCtrl* box : {first, second}) {
        box->GetParent()->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(box));
    }

    struct SStep {
        wxTextCtrl* active;
        wxTextCtrl* other;
        wxUniChar key;
        const char* firstText;
        const char* secondText;
    };
    const SStep steps[] = {
        {first, second, 'k', "k", ""},
        {second, first, 'j', "k", "j"},
        {first, second, 'q', "kq", "j"},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.key.GetValue());
        ASSERT_TRUE(UiTest::WaitUntilActive(step.active));
        EXPECT_TRUE(UiTest::HasKeyboard(step.active));
        EXPECT_FALSE(UiTest::HasKeyboard(step.other));
        ASSERT_TRUE(UiTest::CKeyDriver::Press(step.key));
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(first->GetValue(), step.firstText);
        EXPECT_EQ(second->GetValue(), step.secondText);
    }

    first->GetParent()->Destroy();
    second->GetParent()->Destroy();
    UiTest::WaitForQueuedEvents();
}

// A key pressed right after the program moved its focus to another window goes to that window,
// not to the one the X server still gave the keyboard to: the window manager makes the window
// active only when it gets to the request, and the key waits for it.
TEST(HasKeyboard, AKeyPressedRightAfterTheFocusMovedToAnotherWindowGoesThere)
{
    wxTextCtrl* first = FrameWithBox("First", wxPoint(40, 40));
    wxTextCtrl* second = FrameWithBox("Second", wxPoint(420, 40));
    for (wxTextCtrl* box : {first, second}) {
        box->GetParent()->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(box));
    }

    first->GetParent()->Raise();
    first->SetFocus();
    ASSERT_TRUE(UiTest::CKeyDriver::Press('k'));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(first->GetValue(), "k");
    EXPECT_EQ(second->GetValue(), "");

    first->GetParent()->Destroy();
    second->GetParent()->Destroy();
    UiTest::WaitForQueuedEvents();
}
