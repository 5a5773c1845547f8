// Where the keyboard starts and how Tab goes on in a dialog: reading order of a row whose buttons
// were made in another order, the first box rather than its Browse button, and Enter in that box
// pressing the default button; a label made after its control still giving its key to it.
#include "foundation/ui/first_field_focus.h"
#include "foundation/ui/tab_order.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/fontpicker.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

std::vector<wxString> Labels(const std::vector<wxWindow*>& windows)
{
    std::vector<wxString> labels;
    for (const wxWindow* window : windows)
        labels.push_back(window->GetName());
    return labels;
}

wxButton* NamedButton(wxWindow* parent, int id, const wxString& name)
{
    auto* button = new wxButton(parent, id, name);
    button->SetName(name);
    return button;
}

} // namespace

TEST(KeyboardStart, TabFollowsTheRowsAndTheFirstBoxTakesTheKeyboard)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Keys");
    // Made bottom row first, right to left; the Browse button before its box.
    wxButton* ok = NamedButton(dialog, wxID_OK, "OK");
    wxButton* cancel = NamedButton(dialog, wxID_CANCEL, "Cancel");
    wxButton* help = NamedButton(dialog, wxID_HELP, "Help");
    wxButton* browse = NamedButton(dialog, wxID_ANY, "Browse");
    auto* box = new wxTextCtrl(dialog, wxID_ANY);
    box->SetName("Folder");
    auto* field = new wxBoxSizer(wxHORIZONTAL);
    field->Add(box, 1, wxALL, 5);
    field->Add(browse, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(help, 0, wxALL, 5);
    buttons->AddStretchSpacer();
    buttons->Add(cancel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    buttons->Add(ok, 0, wxALL | wxALIGN_BOTTOM, 8);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(field, 0, wxEXPAND);
    top->Add(buttons, 0, wxEXPAND);
    dialog->SetSizerAndFit(top);

    EXPECT_EQ(CFirstFieldFocus::Find(dialog), static_cast<wxWindow*>(box));
    EXPECT_EQ(Labels(CTabOrder::ReadingOrder(dialog)),
              (std::vector<wxString>{"Folder", "Browse", "Help", "Cancel", "OK"}));
    CTabOrder::FollowLayout(dialog);
    std::vector<wxWindow*> children(dialog->GetChildren().begin(), dialog->GetChildren().end());
    EXPECT_EQ(Labels(children), (std::vector<wxString>{"Folder", "Browse", "Help", "Cancel", "OK"}));
    // Without a field, the first control that takes the keyboard.
    box->Disable();
    EXPECT_EQ(CFirstFieldFocus::Find(dialog), static_cast<wxWindow*>(browse));
    box->Enable();

    int okPresses = 0;
    ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++okPresses; });
    CFirstFieldFocus::SetDefault(ok);
    EXPECT_EQ(dialog->GetDefaultItem(), ok);
    dialog->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(dialog));
    ASSERT_TRUE(CFirstFieldFocus::Give(dialog));
    ASSERT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; }));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return okPresses == 1; }));
    dialog->Destroy();
    UiTest::WaitForQueuedEvents();
}

// The control is made before the default button and its label after both, as a dialog that lays
// out the control first does: Alt with the label's key takes the keyboard to the control (not to
// its scrolled frame or a picker's panel, nor on to the default button), and Shift+Tab from OK
// comes back to it.
TEST(KeyboardStart, ALabelMadeAfterItsControlGivesItsKeyToIt)
{
    const std::pair<const char*, std::function<wxWindow*(wxWindow*)>> kinds[] = {
        {"list box", [](wxWindow* parent) { return new wxListBox(parent, wxID_ANY); }},
        {"multi-line box", [](wxWindow* parent) { return new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition,
                                                                          wxDefaultSize, wxTE_MULTILINE); }},
        {"box", [](wxWindow* parent) { return new wxTextCtrl(parent, wxID_ANY); }},
        {"font picker", [](wxWindow* parent) { return new wxFontPickerCtrl(parent, wxID_ANY); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Keys");
        wxWindow* made = make(dialog);
        // A picker takes the keyboard on its button.
        auto* picker = wxDynamicCast(made, wxPickerBase);
        wxWindow* control = picker ? picker->GetPickerCtrl() : made;
        wxButton* ok = NamedButton(dialog, wxID_OK, "OK");
        wxButton* cancel = NamedButton(dialog, wxID_CANCEL, "Cancel");
        CFirstFieldFocus::SetDefault(ok);
        wxStaticText* label = CTabOrder::LabelFor(made, "&Items:");
        EXPECT_EQ(label->GetParent(), dialog);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(label, 0, wxALL, 5);
        sizer->Add(made, 1, wxEXPAND | wxALL, 5);
        sizer->Add(ok, 0, wxALL, 5);
        sizer->Add(cancel, 0, wxALL, 5);
        dialog->SetSizerAndFit(sizer);
        int okPresses = 0;
        ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++okPresses; });
        dialog->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(dialog));
        cancel->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([cancel] { return wxWindow::FindFocus() == cancel; }));
        EXPECT_TRUE(UiTest::CKeyDriver::Press('i', wxMOD_ALT));
        EXPECT_TRUE(UiTest::WaitFor([control] { return wxWindow::FindFocus() == control; }));
        ok->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([ok] { return wxWindow::FindFocus() == ok; }));
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_TAB, wxMOD_SHIFT));
        EXPECT_TRUE(UiTest::WaitFor([control] { return wxWindow::FindFocus() == control; }));
        EXPECT_EQ(okPresses, 0);
        dialog->Destroy();
        UiTest::WaitForQueuedEvents();
    }
}

// A group box whose caption has the Alt letter, placed on a panel as a sheet's page is: the letter
// takes the keyboard to the group's first control, whatever kind it is, and not to the default
// button or nowhere (a toolkit warning, which fails the test).
TEST(KeyboardStart, AGroupsCaptionGivesItsKeyToItsFirstControl)
{
    const std::pair<const char*, std::function<wxWindow*(wxWindow*)>> kinds[] = {
        {"list box", [](wxWindow* parent) { return new wxListBox(parent, wxID_ANY); }},
        {"multi-line box", [](wxWindow* parent) { return new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition,
                                                                          wxDefaultSize, wxTE_MULTILINE); }},
        {"box", [](wxWindow* parent) { return new wxTextCtrl(parent, wxID_ANY); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Keys");
        auto* page = new wxPanel(dialog);
        auto* group = new wxStaticBoxSizer(wxVERTICAL, page, "Edit &Fields");
        wxWindow* first = make(group->GetStaticBox());
        auto* second = new wxTextCtrl(group->GetStaticBox(), wxID_ANY);
        group->Add(first, 1, wxEXPAND | wxALL, 5);
        group->Add(second, 0, wxEXPAND | wxALL, 5);
        CTabOrder::GroupLeadsTo(group->GetStaticBox(), first);
        page->SetSizer(group);
        wxButton* ok = NamedButton(dialog, wxID_OK, "OK");
        CFirstFieldFocus::SetDefault(ok);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND | wxALL, 5);
        sizer->Add(ok, 0, wxALL, 5);
        dialog->SetSizerAndFit(sizer);
        int okPresses = 0;
        ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++okPresses; });
        dialog->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(dialog));
        second->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([second] { return wxWindow::FindFocus() == second; }));
        EXPECT_TRUE(UiTest::CKeyDriver::Press('f', wxMOD_ALT));
        EXPECT_TRUE(UiTest::WaitFor([first] { return wxWindow::FindFocus() == first; }));
        EXPECT_EQ(okPresses, 0);
        dialog->Destroy();
        UiTest::WaitForQueuedEvents();
    }
}

// A control destroyed while its label stays (a page that replaces one of its boxes): the label's
// Alt letter then reaches nothing, and the keyboard stays where it was.
TEST(KeyboardStart, ALabelWhoseControlIsGoneLeavesTheKeyboardWhereItIs)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Keys");
    auto* gone = new wxTextCtrl(dialog, wxID_ANY);
    auto* other = new wxTextCtrl(dialog, wxID_ANY);
    wxStaticText* label = CTabOrder::LabelFor(gone, "&Items:");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(label, 0, wxALL, 5);
    sizer->Add(gone, 0, wxALL, 5);
    sizer->Add(other, 0, wxALL, 5);
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(dialog));
    gone->Destroy();
    other->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([other] { return wxWindow::FindFocus() == other; }));
    EXPECT_TRUE(UiTest::CKeyDriver::Press('i', wxMOD_ALT));
    // The key has been dispatched; once what it queued has run, the keyboard must not have moved.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(wxWindow::FindFocus(), other);
    dialog->Destroy();
    UiTest::WaitForQueuedEvents();
}
