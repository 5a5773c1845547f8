// Escape and Return pressed as a person does (real keys on the test display) in each kind of inner
// editor a sheet hosts: the key ends or commits that editor and the sheet stays; only a key that
// nothing inside wants reaches the sheet's Cancel or default button.
#include "foundation/ui/inner_editor_keys.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/vyx_xtp_property_grid_item.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/ui/window_sweep.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/combo.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

namespace {

using UiTest::CKeyDriver;

constexpr auto kWait = std::chrono::seconds(10);

class InnerEditorKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pSheet = new CQMResizePropSheet(nullptr, "Keys", 640, 520);
        m_pSheet->CreateButtons(wxOK | wxCANCEL);
        auto* page = new wxPanel(m_pSheet->GetBookCtrl());
        m_pGrid = new wxPropertyGrid(page, wxID_ANY, wxDefaultPosition, wxSize(-1, 120));
        m_pRow = m_pGrid->Append(new CVYXXTPPropertyGridItem("Name", "alpha"));
        m_pNextRow = m_pGrid->Append(new wxStringProperty("Other", wxPG_LABEL, "beta"));
        auto* listRow = new CVYXXTPPropertyGridItem("Type", "MB_OK");
        listRow->SetDropDown({"MB_OK", "MB_OKCANCEL", "MB_YESNO"});
        m_pListRow = m_pGrid->Append(listRow);
        m_pEditor = new wxStyledTextCtrl(page, wxID_ANY, wxDefaultPosition, wxSize(-1, 80));
        m_pList = new wxListCtrl(page, wxID_ANY, wxDefaultPosition, wxSize(-1, 80),
                                 wxLC_REPORT | wxLC_EDIT_LABELS | wxLC_SINGLE_SEL);
        m_pList->AppendColumn("Item", wxLIST_FORMAT_LEFT, 200);
        m_pList->InsertItem(0, "one");
        m_pBox = new wxTextCtrl(page, wxID_ANY, "plain");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (wxWindow* control : std::initializer_list<wxWindow*>{m_pGrid, m_pEditor, m_pList, m_pBox})
            sizer->Add(control, 0, wxEXPAND | wxALL, 4);
        page->SetSizer(sizer);
        m_pSheet->GetBookCtrl()->AddPage(page, "Page");
        m_pSheet->GetBookCtrl()->AddPage(new wxPanel(m_pSheet->GetBookCtrl()), "Second");
        m_pSheet->LayoutDialog();
        m_pSheet->InitPlacement();
        // Shown modeless, the sheet hides on Cancel or OK without a return code: the pressed
        // button tells which.
        m_pSheet->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            m_nPressed = event.GetId();
            event.Skip();
        });
        m_pSheet->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(m_pSheet));
    }
    void TearDown() override
    {
        m_pSheet->Destroy();
        UiTest::WaitForQueuedEvents();
    }

    bool Focus(wxWindow* window)
    {
        window->SetFocus();
        return UiTest::WaitFor([window] { return wxWindow::FindFocus() == window; }, kWait);
    }
    // Presses the key and waits until the program has handled it.
    static testing::AssertionResult Press(int key)
    {
        if (!CKeyDriver::PressKey(key))
            return testing::AssertionFailure() << "the display cannot send the key";
        if (!UiTest::WaitForQueuedEvents())
            return testing::AssertionFailure() << "the program stopped answering";
        return testing::AssertionSuccess();
    }
    // The focus is in the row's editor, not on the grid itself.
    bool EditingRow(wxPGProperty* row)
    {
        return UiTest::WaitFor([this, row] {
            wxWindow* focus = wxWindow::FindFocus();
            return m_pGrid->GetSelection() == row && focus && focus != m_pGrid && focus->GetParent() == m_pGrid;
        }, kWait);
    }
    bool OpenRowEditor(wxPGProperty* row)
    {
        m_pGrid->SelectProperty(row, true);
        return EditingRow(row);
    }
    // The row's drop-down list opened by its key, as a person opens it; the list's own window
    // then has the keyboard focus.
    bool OpenRowList(wxPGProperty* row)
    {
        if (!OpenRowEditor(row) || !CKeyDriver::PressKey(WXK_DOWN, wxMOD_ALT))
            return false;
        auto* combo = dynamic_cast<wxComboCtrl*>(m_pGrid->GetEditorControl());
        return combo && UiTest::WaitFor([combo] {
            wxWindow* focus = wxWindow::FindFocus();
            return combo->IsPopupShown() && focus && wxGetTopLevelParent(focus) == combo->GetPopupWindow();
        }, kWait);
    }
    bool RowListShown() const
    {
        auto* combo = dynamic_cast<wxComboCtrl*>(m_pGrid->GetEditorControl());
        return combo && combo->IsPopupShown();
    }
    bool OpenCompletion()
    {
        if (!Focus(m_pEditor))
            return false;
        m_pEditor->SetText("al");
        m_pEditor->DocumentEnd();
        m_pEditor->AutoCompShow(2, "alpha alps");
        return UiTest::WaitFor([this] { return m_pEditor->AutoCompActive(); }, kWait);
    }

    CQMResizePropSheet* m_pSheet = nullptr;
    wxPropertyGrid* m_pGrid = nullptr;
    wxPGProperty* m_pRow = nullptr;
    wxPGProperty* m_pNextRow = nullptr;
    wxPGProperty* m_pListRow = nullptr;
    wxStyledTextCtrl* m_pEditor = nullptr;
    wxListCtrl* m_pList = nullptr;
    wxTextCtrl* m_pBox = nullptr;
    int m_nPressed = 0;
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
};

} // namespace

TEST_F(InnerEditorKeysTest, EscapeEndsTheInnerEditorAndLeavesTheSheetOpen)
{
    const struct {
        const char* name;
        std::function<bool()> open;
        std::function<bool()> ended;
    } cases[] = {
        {"a grid cell editor after typing",
         [&] { return OpenRowEditor(m_pRow) && CKeyDriver::Type("xyz"); },
         [&] { return m_pRow->GetValueAsString() == "alpha"; }},
        {"a plain grid row's editor", [&] { return OpenRowEditor(m_pNextRow); },
         [&] { return m_pNextRow->GetValueAsString() == "beta"; }},
        {"a row's drop-down list holding the focus", [&] { return OpenRowList(m_pListRow); },
         [&] { return !RowListShown() && m_pListRow->GetValueAsString() == "MB_OK"; }},
        {"the completion list", [&] { return OpenCompletion(); }, [&] { return !m_pEditor->AutoCompActive(); }},
        {"a call tip",
         [&] {
             m_pEditor->CallTipShow(0, "Mid(Text, Start, Count)");
             return Focus(m_pEditor) && UiTest::WaitFor([&] { return m_pEditor->CallTipActive(); }, kWait);
         },
         [&] { return !m_pEditor->CallTipActive(); }},
        {"a list's label editor",
         [&] {
             m_pList->EditLabel(0);
             return m_pList->GetEditControl() && Focus(m_pList->GetEditControl()) && CKeyDriver::Type("xyz");
         },
         [&] { return !m_pList->GetEditControl() && m_pList->GetItemText(0) == "one"; }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_TRUE(each.open());
        ASSERT_TRUE(Press(WXK_ESCAPE));
        EXPECT_TRUE(UiTest::WaitFor(each.ended, kWait));
        ASSERT_TRUE(m_pSheet->IsShown()) << "Escape reached the sheet's Cancel";
        EXPECT_EQ(m_nPressed, 0);
    }
    // With nothing open, Escape is the sheet's Cancel.
    ASSERT_TRUE(Focus(m_pBox));
    ASSERT_TRUE(Press(WXK_ESCAPE));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_pSheet->IsShown(); }, kWait));
    EXPECT_EQ(m_nPressed, wxID_CANCEL);
}

// A grid row without its editor open has no use for Escape: it is the sheet's Cancel.
TEST_F(InnerEditorKeysTest, EscapeOnAGridRowIsTheSheetsCancel)
{
    m_pGrid->SelectProperty(m_pRow, false);
    ASSERT_TRUE(Focus(m_pGrid));
    ASSERT_TRUE(Press(WXK_ESCAPE));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_pSheet->IsShown(); }, kWait));
    EXPECT_EQ(m_nPressed, wxID_CANCEL);
}

TEST_F(InnerEditorKeysTest, ReturnCommitsTheInnerEditorAndPressesOkOnlyFromAControlWithNoUseForIt)
{
    // On a row, Return opens the row's editor; in it, Return commits and moves on to the next row.
    m_pGrid->SelectProperty(m_pRow, false);
    ASSERT_TRUE(Focus(m_pGrid));
    ASSERT_TRUE(Press(WXK_RETURN));
    ASSERT_TRUE(m_pSheet->IsShown()) << "Return on a grid row pressed OK";
    ASSERT_TRUE(EditingRow(m_pRow));
    ASSERT_TRUE(Press(WXK_END));
    ASSERT_TRUE(CKeyDriver::Type("X"));
    ASSERT_TRUE(Press(WXK_RETURN));
    ASSERT_TRUE(m_pSheet->IsShown()) << "Return in a grid cell pressed OK";
    EXPECT_EQ(m_pRow->GetValueAsString(), "alphaX");
    EXPECT_EQ(m_pGrid->GetSelection(), m_pNextRow);

    // Return chooses from the completion list.
    ASSERT_TRUE(OpenCompletion());
    ASSERT_TRUE(Press(WXK_RETURN));
    ASSERT_TRUE(m_pSheet->IsShown()) << "Return in the completion list pressed OK";
    EXPECT_EQ(m_pEditor->GetText(), "alpha");

    // Return ends a list's label editor with the typed label.
    m_pList->EditLabel(0);
    ASSERT_NE(m_pList->GetEditControl(), nullptr);
    ASSERT_TRUE(Focus(m_pList->GetEditControl()));
    ASSERT_TRUE(Press(WXK_END));
    ASSERT_TRUE(CKeyDriver::Type("two"));
    ASSERT_TRUE(Press(WXK_RETURN));
    ASSERT_TRUE(m_pSheet->IsShown()) << "Return in a list's label editor pressed OK";
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_pList->GetItemText(0) == "onetwo"; }, kWait))
        << m_pList->GetItemText(0);

    // A one-line box has no use for Return: it presses OK.
    ASSERT_TRUE(Focus(m_pBox));
    ASSERT_TRUE(Press(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_pSheet->IsShown(); }, kWait));
    EXPECT_EQ(m_nPressed, wxID_OK);
}

// Every way out of the page (a click on another tab, OK) commits the open cell editor first: a
// refused text keeps the page, the editor and the typed text; a text taken is the row's value.
TEST_F(InnerEditorKeysTest, EveryWayOutOfThePageCommitsTheOpenCellEditorFirst)
{
    wxBookCtrlBase* book = m_pSheet->GetBookCtrl();
    const std::vector<wxPoint> tabs = UiTest::TabPoints(book);
    ASSERT_EQ(tabs.size(), 2u);
    wxWindow* ok = m_pSheet->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    const auto editorText = [this] {
        auto* box = dynamic_cast<wxTextCtrl*>(m_pGrid->GetEditorControl());
        return box ? box->GetValue() : wxString("<no editor>");
    };
    const struct {
        const char* name;
        wxPoint at;
        std::function<bool()> left;
    } ways[] = {
        {"another tab", tabs[1], [book] { return book->GetSelection() == 1; }},
        {"OK", ok->GetScreenRect().GetPosition() + ok->GetSize() / 2, [this] { return !m_pSheet->IsShown(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        m_pRow->SetValueFromString("alpha");
        m_notifier.m_shown.clear();
        ASSERT_TRUE(OpenRowEditor(m_pRow));
        ASSERT_TRUE(Press(WXK_END));
        ASSERT_TRUE(CKeyDriver::Type(wxString::FromUTF8("555\xCE\xA9")));
        ASSERT_TRUE(UiTest::Click(way.at));
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_FALSE(way.left()) << "the page was left with a refused text in a cell";
        EXPECT_EQ(book->GetSelection(), 0);
        EXPECT_EQ(m_pRow->GetValueAsString(), "alpha");
        EXPECT_EQ(editorText(), wxString::FromUTF8("alpha555\xCE\xA9"));
        ASSERT_FALSE(m_notifier.m_shown.empty());
        EXPECT_NE(m_notifier.m_shown.back().find("U+03A9"), std::string::npos) << m_notifier.m_shown.back();

        // The character taken out again, the same way leaves the page with the cell's text taken.
        ASSERT_TRUE(EditingRow(m_pRow)) << "the focus is not in the refused cell";
        ASSERT_TRUE(Press(WXK_END));
        ASSERT_TRUE(Press(WXK_BACK));
        ASSERT_TRUE(UiTest::Click(way.at));
        EXPECT_TRUE(UiTest::WaitFor(way.left, kWait));
        EXPECT_EQ(m_pRow->GetValueAsString(), "alpha555");
        book->ChangeSelection(0);
    }
}

// A click on OK while a cell's editor is open commits the editor first, as Return would: a text
// the row refuses keeps the sheet and the editor open, the text kept and the focus in it, the
// character named; a text it takes is the row's value before the sheet ends.
TEST_F(InnerEditorKeysTest, OkCommitsTheOpenCellEditorFirstAndARefusalKeepsTheSheetAndTheEditor)
{
    wxWindow* ok = m_pSheet->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    const auto clickOk = [ok] { return UiTest::Click(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2); };
    const auto editorText = [this] {
        auto* box = dynamic_cast<wxTextCtrl*>(m_pGrid->GetEditorControl());
        return box ? box->GetValue() : wxString("<no editor>");
    };

    ASSERT_TRUE(OpenRowEditor(m_pRow));
    ASSERT_TRUE(Press(WXK_END));
    ASSERT_TRUE(CKeyDriver::Type(wxString::FromUTF8("555\xCE\xA9")));
    ASSERT_TRUE(clickOk());
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    ASSERT_TRUE(m_pSheet->IsShown()) << "the sheet ended with a refused text in a cell";
    EXPECT_EQ(m_pRow->GetValueAsString(), "alpha");
    EXPECT_EQ(m_pGrid->GetSelection(), m_pRow);
    EXPECT_EQ(editorText(), wxString::FromUTF8("alpha555\xCE\xA9"));
    EXPECT_TRUE(UiTest::WaitFor([this] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && focus == m_pGrid->GetEditorControl();
    }, kWait)) << "the focus is not in the refused cell";
    ASSERT_FALSE(m_notifier.m_shown.empty());
    EXPECT_NE(m_notifier.m_shown.back().find("U+03A9"), std::string::npos) << m_notifier.m_shown.back();

    // The character taken out again, OK takes the cell's text and ends the sheet.
    ASSERT_TRUE(Press(WXK_END));
    ASSERT_TRUE(Press(WXK_BACK));
    ASSERT_TRUE(clickOk());
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_pSheet->IsShown(); }, kWait));
    EXPECT_EQ(m_pRow->GetValueAsString(), "alpha555");
}
