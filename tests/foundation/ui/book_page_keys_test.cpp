// Ctrl+Page Down and Ctrl+Page Up pressed on the test display turn a sheet's tabs from any control
// of its page, lists and text areas included, and turn the nearest book around the focus.
#include "foundation/ui/book_page_keys.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// Gives the controls enough rows for Page Down to have a meaning of its own there, so the test
// shows that the Ctrl form goes to the tabs instead.
wxArrayString Rows(const wxString& prefix)
{
    wxArrayString rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(wxString::Format("%s %d", prefix, i));
    return rows;
}

// The focus may arrive some time after SetFocus, so this polls until the window really has it. The
// result must be checked before a key is sent, or the key could land in another control.
bool Focus(wxWindow* window)
{
    window->SetFocus();
    return UiTest::WaitFor([window] { return wxWindow::FindFocus() == window; });
}

void PressWithCtrl(int key)
{
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(key, wxMOD_CONTROL));
}

} // namespace

TEST(BookPageKeys, TurnTheTabsAroundTheFocusFromListsAndTextAreas)
{
    auto* sheet = new CQMResizePropSheet(nullptr, "Settings", 520, 420);
    sheet->CreateSheetButtons();
    wxBookCtrlBase* book = sheet->GetBookCtrl();
    auto* list = new wxListCtrl(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("Name");
    for (const wxString& row : Rows("Server"))
        list->InsertItem(list->GetItemCount(), row);
    list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    auto* listBox = new wxListBox(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, Rows("Variable"));
    listBox->SetSelection(0);
    auto* text = new wxTextCtrl(book, wxID_ANY, wxJoin(Rows("Line"), '\n'), wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE);
    // A page that holds a notebook of its own, so two books surround the focus there.
    auto* nested = new wxPanel(book);
    auto* inner = new wxNotebook(nested, wxID_ANY);
    auto* innerFirst = new wxListBox(inner, wxID_ANY, wxDefaultPosition, wxDefaultSize, Rows("First"));
    auto* innerSecond = new wxListBox(inner, wxID_ANY, wxDefaultPosition, wxDefaultSize, Rows("Second"));
    inner->AddPage(innerFirst, "First");
    inner->AddPage(innerSecond, "Second");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND);
    nested->SetSizer(sizer);
    book->AddPage(list, "List");
    book->AddPage(listBox, "List Box");
    book->AddPage(text, "Text");
    book->AddPage(nested, "Tabs");
    sheet->LayoutDialog();
    sheet->InitPlacement();
    sheet->Show();
    // Keys go to the window through the display, so it has to be shown and in place before the
    // first one is pressed.
    ASSERT_TRUE(UiTest::WaitUntilPlaced(sheet));

    struct SStep {
        // Page the sheet is put on before the key is pressed.
        int m_nShown; // the sheet's page before the key
        wxWindow* m_pFocus;
        int m_nKey;
        // The book expected to turn; m_nExpected is a page of this book, not always of the sheet.
        wxBookCtrlBase* m_pTurned;
        int m_nExpected;
    };
    // The order matters for the last two steps. The loop resets the sheet's page but not that of
    // the inner notebook, so innerSecond is on show for the last step because the step before
    // turned to it. With two inner pages, Page Down from page 1 goes round to 0.
    const SStep steps[] = {
        {0, list, WXK_PAGEDOWN, book, 1},
        {1, listBox, WXK_PAGEUP, book, 0},
        {0, list, WXK_PAGEUP, book, 3},        // round from the first tab to the last
        {2, text, WXK_PAGEDOWN, book, 3},
        {3, innerFirst, WXK_PAGEDOWN, inner, 1}, // the book nearest around the focus turns
        {3, innerSecond, WXK_PAGEDOWN, inner, 0},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "from page " << step.m_nShown << " of " << step.m_pTurned->GetName());
        // ChangeSelection sends no page-changing events, unlike SetSelection. The page must be
        // showing before its control can take the focus.
        book->ChangeSelection(static_cast<size_t>(step.m_nShown));
        ASSERT_TRUE(Focus(step.m_pFocus));
        PressWithCtrl(step.m_nKey);
        EXPECT_TRUE(UiTest::WaitFor([&] { return step.m_pTurned->GetSelection() == step.m_nExpected; }))
            << "shows page " << step.m_pTurned->GetSelection();
        // The key must be used up by the inner book: had it reached the sheet as well, page 3
        // would have gone round to 0.
        if (step.m_pTurned == inner) {
            EXPECT_EQ(book->GetSelection(), 3);
        }
    }
    sheet->Destroy();
    // Destroy only schedules the deletion of a top-level window, so the queue is emptied here to
    // keep the sheet from lingering into the next test.
    UiTest::WaitForQueuedEvents();
}

// A box that records key strokes gets these keys as any other; the tab stays.
TEST(BookPageKeys, ABoxThatRecordsKeysKeepsThem)
{
    auto* sheet = new CQMResizePropSheet(nullptr, "Keyboard", 420, 300);
    sheet->CreateSheetButtons();
    wxBookCtrlBase* book = sheet->GetBookCtrl();
    auto* box = new wxTextCtrl(book, wxID_ANY);
    book->AddPage(box, "Keys");
    // A second page gives the key somewhere to turn to; with a single tab the selection would stay
    // 0 in any case.
    book->AddPage(new wxPanel(book), "Other");
    std::vector<int> recorded;
    // Ctrl arrives as a key stroke of its own and is left out. The handler keeps a reference to
    // the local vector, which therefore has to outlive the box; the wait at the end of the test
    // sees to that.
    box->Bind(wxEVT_KEY_DOWN, [&recorded](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_CONTROL)
            recorded.push_back(event.GetKeyCode());
    });
    CBookPageKeys::LeaveToWindow(box);
    sheet->LayoutDialog();
    sheet->InitPlacement();
    sheet->Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(sheet));
    ASSERT_TRUE(Focus(box));
    PressWithCtrl(WXK_PAGEDOWN);
    // Waits for the key to arrive before looking at the tab, since the selection is 0 beforehand
    // and would pass too early.
    EXPECT_TRUE(UiTest::WaitFor([&] { return !recorded.empty(); }));
    EXPECT_EQ(recorded, std::vector<int>{WXK_PAGEDOWN});
    EXPECT_EQ(book->GetSelection(), 0);
    sheet->Destroy();
    UiTest::WaitForQueuedEvents();
}
