// A paste into a single-line box keeps the pasted text's first line and what fits in the box's
// limit, saying so when the limit cut it; a box of several lines takes the text whole.
#include "foundation/ui/frame_services.h"
#include "foundation/ui/qm_edit.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/recording_frame_services.h"
#include "tests/support/ui/text_arrival.h"
#include "tests/support/ui/ui_test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// Replaces the clipboard's text. The locker holds the clipboard open until the function returns,
// and SetData takes ownership of the data object, so it is not deleted here. A failed assertion
// leaves only this helper; the calling test runs on.
void PutOnClipboard(const wxString& text)
{
    const wxClipboardLocker lock;
    ASSERT_TRUE(!!lock);
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

// Four boxes in one dialog, so that a test can send the same paste to different kinds: one limited
// to 10 characters, one without a limit of its own, one of several lines and an editable combo
// box. Messages to the user end up in the recording frame services, where the tests count them.
class SingleLineBoxPasteTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pDialog = new wxDialog(nullptr, wxID_ANY, "Boxes", wxPoint(100, 100), wxSize(420, 300));
        m_pLimited = new wxTextCtrl(m_pDialog, wxID_ANY, "");
        m_pLimited->SetMaxLength(10);
        m_pPlain = new wxTextCtrl(m_pDialog, wxID_ANY, "");
        m_pLines = new wxTextCtrl(m_pDialog, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 80), wxTE_MULTILINE);
        m_pCombo = new wxComboBox(m_pDialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (wxWindow* box : std::initializer_list<wxWindow*>{m_pLimited, m_pPlain, m_pLines, m_pCombo})
            sizer->Add(box, 0, wxEXPAND | wxALL, 6);
        m_pDialog->SetSizer(sizer);
        m_pDialog->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(m_pDialog)) << "the dialog placed and active";
    }

    void TearDown() override
    {
        m_pDialog->Destroy();
        UiTest::WaitForQueuedEvents();
    }

    // Focus into the box, its text as given and all of it selected, as Tab leaves a box.
    void Prepare(wxWindow* window, wxTextEntry* box, const wxString& value)
    {
        // ChangeValue, unlike SetValue, sends no text event, so setting up a case does not look
        // like typing.
        box->ChangeValue(value);
        window->SetFocus();
        // The focus may land on a child of the window, as a combo box can hold its text field
        // inside, so a descendant counts too.
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == window || window->IsDescendant(wxWindow::FindFocus()); }));
        box->SelectAll();
    }

    CRecordingFrameServices m_Frame;
    // Declared after the recorder it installs: members are destroyed in reverse order, so the
    // scope ends while the recorder still exists.
    ScopedService<IFrameHelp> m_FrameScope{m_Frame};
    wxDialog* m_pDialog = nullptr;
    wxTextCtrl* m_pLimited = nullptr;
    wxTextCtrl* m_pPlain = nullptr;
    wxTextCtrl* m_pLines = nullptr;
    wxComboBox* m_pCombo = nullptr;
};

TEST_F(SingleLineBoxPasteTest, CtrlVKeepsTheFirstLineAndWhatFits)
{
    const wxString longText(wxUniChar('x'), 300);
    // The told flag is set only where the limit cuts the text; dropping further lines is silent.
    // The line cut comes first: "short" plus a line break and 300 characters leaves 5 characters,
    // which fit in 10, so nothing is said. With "abcdef" kept, 10 - 6 = 4 characters of the paste
    // fit, giving "abcdef0123".
    const struct {
        const char* name;
        wxWindow* window;
        wxTextEntry* box;
        wxString before;
        // Selected from here to the end before the paste; -1 selects all.
        long selectFrom;
        wxString pasted;
        wxString after;
        bool told;
    } cases[] = {
        {"lines into a box of one line", m_pPlain, m_pPlain, "old", -1, "Line1\nLine2\nLine3", "Line1", false},
        {"Windows line ends", m_pPlain, m_pPlain, "", -1, "Line1\r\nLine2", "Line1", false},
        {"lines into an editable combo box", m_pCombo, m_pCombo, "", -1, "First\nSecond", "First", false},
        {"a box of several lines takes them all", m_pLines, m_pLines, "", -1, "Line1\nLine2", "Line1\nLine2", false},
        {"too long for the limit, all selected", m_pLimited, m_pLimited, "Screen1", -1, longText,
         wxString(wxUniChar('x'), 10), true},
        {"too long, after text kept", m_pLimited, m_pLimited, "abcdef", 6, "0123456789", "abcdef0123", true},
        {"first line that fits", m_pLimited, m_pLimited, "", -1, "short\n" + longText, "short", false},
        {"a paste that fits goes as ever", m_pLimited, m_pLimited, "ab", 2, "cde", "abcde", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives through the whole loop, so each case has to start with an empty list
        // for its count to hold.
        m_Frame.m_aStatusTexts.clear();
        PutOnClipboard(c.pasted);
        Prepare(c.window, c.box, c.before);
        // Undoes the select-all of Prepare. For "abcdef" the range is 6 to 6, an empty selection
        // at the end, so the paste adds to the text instead of replacing it.
        if (c.selectFrom >= 0)
            c.box->SetSelection(c.selectFrom, c.box->GetLastPosition());
        ASSERT_TRUE(UiTest::CKeyDriver::Press('v', wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::WaitFor([&] { return c.box->GetValue() == c.after; }))
            << c.box->GetValue();
        // The value is checked again once the queue is empty, so a late event that changes the box
        // after it first matched is caught, and a late message is counted.
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(c.box->GetValue(), c.after);
        if (c.told) {
            ASSERT_EQ(m_Frame.m_aStatusTexts.size(), 1u);
            EXPECT_NE(m_Frame.m_aStatusTexts[0].find("room for"), std::string::npos) << m_Frame.m_aStatusTexts[0];
        } else {
            EXPECT_TRUE(m_Frame.m_aStatusTexts.empty());
        }
    }
}

// A middle-click paste of the primary selection and a drop follow the rule of Ctrl+V, and so does
// the toolkit's own ceiling in a box without a limit.
TEST_F(SingleLineBoxPasteTest, EveryWayInKeepsTheFirstLineAndWhatFits)
{
    using EPath = UiTest::CTextArrival::EPath;
    const wxString longText(wxUniChar('x'), 300);
    // Longer than the 65534 characters expected to stay in the box without a limit of its own, so
    // 4466 are cut and the user must be told.
    const wxString hugeText(wxUniChar('y'), 70000);
    const struct {
        const char* name;
        wxWindow* window;
        wxTextEntry* box;
        wxString pasted;
        wxString after;
        bool told;
    } cases[] = {
        {"lines into a box of one line", m_pPlain, m_pPlain, "Line1\nLine2\nLine3", "Line1", false},
        {"Windows line ends", m_pPlain, m_pPlain, "Line1\r\nLine2", "Line1", false},
        {"lines into an editable combo box", m_pCombo, m_pCombo, "First\nSecond", "First", false},
        {"a box of several lines takes them all", m_pLines, m_pLines, "Line1\nLine2", "Line1\nLine2", false},
        {"too long for the limit", m_pLimited, m_pLimited, longText, wxString(wxUniChar('x'), 10), true},
        {"first line that fits", m_pLimited, m_pLimited, "short\n" + longText, "short", false},
        {"past the toolkit's ceiling", m_pPlain, m_pPlain, hugeText, wxString(wxUniChar('y'), 65534), true},
    };
    UiTest::CTextArrival arrival;
    // Three ways in times seven cases make 21 rounds, all through the one arrival object; the
    // trace names both the way and the case when a check fails.
    for (const EPath path : {EPath::kCtrlV, EPath::kPrimarySelection, EPath::kDrop}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(UiTest::CTextArrival::NameOf(path)) + ": " + c.name);
            // Starting from an empty box lets the wait below take any text as the sign of arrival.
            // That works because no case expects an empty result.
            Prepare(c.window, c.box, "");
            m_Frame.m_aStatusTexts.clear();
            ASSERT_TRUE(arrival.Put(path, c.pasted, c.window));
            EXPECT_TRUE(UiTest::WaitFor([&] { return !c.box->GetValue().empty(); }, std::chrono::seconds(10)));
            ASSERT_TRUE(UiTest::WaitForQueuedEvents());
            // Length first, then a plain comparison that prints at most 40 characters: a mismatch
            // in the longest case would otherwise dump tens of thousands of them into the log.
            EXPECT_EQ(c.box->GetValue().length(), c.after.length());
            EXPECT_TRUE(c.box->GetValue() == c.after) << c.box->GetValue().Left(40);
            if (c.told) {
                ASSERT_EQ(m_Frame.m_aStatusTexts.size(), 1u);
                EXPECT_NE(m_Frame.m_aStatusTexts[0].find("room for"), std::string::npos) << m_Frame.m_aStatusTexts[0];
            } else {
                EXPECT_TRUE(m_Frame.m_aStatusTexts.empty());
            }
        }
    }
}

// A key typed into a full box is said once, not at each key.
TEST_F(SingleLineBoxPasteTest, TypingIntoAFullBoxIsSaidOnce)
{
    Prepare(m_pLimited, m_pLimited, "123456789");
    // Prepare leaves everything selected, and the first key would replace all nine characters.
    // With the caret at the end, "a" fills the tenth place and "b" and "c" are both refused, yet
    // one message is expected.
    m_pLimited->SetInsertionPointEnd();
    m_Frame.m_aStatusTexts.clear();
    ASSERT_TRUE(UiTest::CKeyDriver::Type("abc"));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(m_pLimited->GetValue(), "123456789a");
    ASSERT_EQ(m_Frame.m_aStatusTexts.size(), 1u);
    EXPECT_NE(m_Frame.m_aStatusTexts[0].find("at most 10 characters"), std::string::npos) << m_Frame.m_aStatusTexts[0];
}

// The edit box's own Paste (its context menu) follows the same rule.
TEST_F(SingleLineBoxPasteTest, TheEditBoxMenuPasteKeepsTheFirstLine)
{
    CQMEdit edit;
    ASSERT_TRUE(edit.Attach(m_pPlain));
    PutOnClipboard("Title\nmore");
    Prepare(m_pPlain, m_pPlain, "");
    // Called directly on the box, with no key press, so this covers a paste that does not come
    // through Ctrl+V.
    m_pPlain->Paste();
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(m_pPlain->GetValue(), "Title");
}

} // namespace
