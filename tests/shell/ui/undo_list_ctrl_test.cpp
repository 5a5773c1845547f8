/*
 * Exercises an undoable list control through keys, commands, direct drops and a real mouse drag.
 * Two lists share one frame: the first is filled with four rows that carry serialisable records,
 * the second starts empty and receives pasted rows. Rows turns a list into one string, so a single
 * comparison covers the order, the names and the attached records. Both models take a checkpoint
 * after filling, which makes the starting rows the state that undo returns to.
 */
#include "foundation/ui/wx_clipboard.h"
#include "shell/ui/undo_list_ctrl.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/archive.h"
#include "foundation/clipboard.h"
#include "foundation/serial_object.h"

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

// A record attached to a list row. It is serialisable, so the copy and paste tests can see whether
// row data travels along with the text.
class CUiRowRecord : public CSerialObject {
    RV_DECLARE_SERIAL(CUiRowRecord)
public:
    CUiRowRecord() = default;
    explicit CUiRowRecord(std::string host) : m_strHost(std::move(host)) {}
    void Serialize(CArchive& ar) override
    {
        // One function handles both directions, so a field added here must be written and read in
        // the same order.
        if (ar.IsStoring())
            ar << m_strHost;
        else
            ar >> m_strHost;
    }
    std::string m_strHost;
};
RV_IMPLEMENT_SERIAL(CUiRowRecord)

class UndoListCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Servers", wxPoint(40, 40), wxSize(560, 420));
        m_pList = MakeList();
        m_pOther = MakeList();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pList, 1, wxEXPAND | wxALL, 8);
        sizer->Add(m_pOther, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
        m_pFrame->SetSizer(sizer);
        // The name with an accent is given as the single byte E9, while the expected strings
        // further down hold the UTF-8 pair C3 A9, because Rows reads the text back as UTF-8.
        const char* rows[][3] = {{"Main", "updates.example.com", "443"},
                                 {"Mirror", "mirror.example.net", "80"},
                                 {"Caf\xE9 backup", "backup.example.org", "8080"},
                                 {"Staging", "staging.example.com", "8443"}};
        for (const auto& row : rows)
            m_pList->AddRow(m_pList->GetItemCount(), {row[0], row[1], row[2]}, -1,
                            std::make_unique<CUiRowRecord>(row[1]));
        // Taken after the rows are added, so undo cannot remove them: an extra Ctrl+Z in the cut
        // test changes nothing.
        m_pList->GetModel().SaveCheckpoint();
        m_pOther->GetModel().SaveCheckpoint();
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame)) << "the frame did not become the active window";
    }
    void TearDown() override
    {
        m_pFrame->Destroy();
    }
    CUndoListCtrl* MakeList()
    {
        auto* list = new CUndoListCtrl(m_pFrame);
        list->AddColumn("Name", 140);
        list->AddColumn("Host", 220);
        list->AddColumn("Port", 80);
        return list;
    }
    // Writes each row as its name, an equals sign and the first four letters of its record's host,
    // such as "Main=upda ". A dash stands for a row without a CUiRowRecord, so lost row data shows
    // up in the comparison.
    static std::string Rows(CUndoListCtrl* list)
    {
        std::string text;
        for (long i = 0; i < list->GetItemCount(); ++i) {
            auto* record = dynamic_cast<CUiRowRecord*>(list->GetRowData(static_cast<size_t>(i)));
            text += std::string(list->GetItemText(i).utf8_str()) + "=" + (record ? record->m_strHost.substr(0, 4) : "-") + " ";
        }
        return text;
    }
    static void Key(CUndoListCtrl* list, int code, bool control, bool alt = false)
    {
        // The event goes directly to the given list, so the test does not depend on which list has
        // the focus.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.m_controlDown = control;
        key.m_altDown = alt;
        list->ProcessWindowEvent(key);
    }

    CWxClipboard m_clipboard;
    ScopedService<IClipboard> m_clipboardScope{m_clipboard};
    wxFrame* m_pFrame = nullptr;
    CUndoListCtrl* m_pList = nullptr;
    CUndoListCtrl* m_pOther = nullptr;
};

} // namespace

TEST_F(UndoListCtrlTest, MovesByKeyAndDragAreUndoneAndRedone)
{
    const std::string start = Rows(m_pList);
    EXPECT_EQ(start, "Main=upda Mirror=mirr Caf\xC3\xA9 backup=back Staging=stag ");
    m_pList->SelectRows({1});
    // Alt+Down swaps row 1 with row 2, and the selection follows the moved row to index 2.
    Key(m_pList, WXK_DOWN, false, true);
    EXPECT_EQ(Rows(m_pList), "Main=upda Caf\xC3\xA9 backup=back Mirror=mirr Staging=stag ");
    EXPECT_EQ(m_pList->GetSelectedRows(), std::vector<size_t>{2});
    // Dropped on a later row it lands after it; below the last row, at the end.
    m_pList->DropRow(0, 2);
    EXPECT_EQ(Rows(m_pList), "Caf\xC3\xA9 backup=back Mirror=mirr Main=upda Staging=stag ");
    // A target of -1 means below the last row: Mirror goes from index 1 to the end.
    m_pList->DropRow(1, -1);
    EXPECT_EQ(Rows(m_pList), "Caf\xC3\xA9 backup=back Main=upda Staging=stag Mirror=mirr ");
    const std::string moved = Rows(m_pList);
    // One key move and two drops make three undo steps, so three presses must restore the start
    // and three redos the final order.
    for (int i = 0; i < 3; ++i)
        Key(m_pList, 'Z', true);
    EXPECT_EQ(Rows(m_pList), start);
    for (int i = 0; i < 3; ++i)
        Key(m_pList, 'Y', true);
    EXPECT_EQ(Rows(m_pList), moved);
    m_pList->SelectRows({1});
    // Selecting queues work in the control; it is finished first so that the picture shows the
    // settled state.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the selection's queued work handled";
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "undo_list").empty());
}

TEST_F(UndoListCtrlTest, RowsTravelBetweenListsUnderThePrivateFormat)
{
    m_pList->SelectRows({0, 2});
    m_pList->DoCommand(CUndoListModel::kCopy);
    EXPECT_TRUE(Clipboard().IsFormatAvailable("undo_list_ctrl_ob"));
    // Plain-text programs see nothing of it.
    EXPECT_EQ(Clipboard().GetText(), std::nullopt);

    Key(m_pOther, 'V', true);
    EXPECT_EQ(Rows(m_pOther), "Main=upda Caf\xC3\xA9 backup=back ");
    EXPECT_EQ(m_pOther->GetItemText(1, 2), "8080");
    // The pasted row has a record of its own rather than sharing the pointer, so each list can
    // delete its rows independently.
    EXPECT_NE(m_pOther->GetRowData(0), m_pList->GetRowData(0));
    // Pasted at the first selected row.
    m_pOther->SelectRows({1});
    m_pOther->DoCommand(CUndoListModel::kPaste);
    // Both rows go in at index 1, ahead of the Café row that was selected, and keep their copied
    // order.
    EXPECT_EQ(Rows(m_pOther), "Main=upda Main=upda Caf\xC3\xA9 backup=back Caf\xC3\xA9 backup=back ");

    m_pList->SelectRows({1, 3});
    // Cutting takes two separate rows but counts as one undo step: a single Ctrl+Z puts both back
    // at indexes 1 and 3 with their records.
    Key(m_pList, 'X', true);
    EXPECT_EQ(Rows(m_pList), "Main=upda Caf\xC3\xA9 backup=back ");
    Key(m_pList, 'Z', true);
    EXPECT_EQ(Rows(m_pList), "Main=upda Mirror=mirr Caf\xC3\xA9 backup=back Staging=stag ");
    // The cut was the only change to this list, since copying is not a step, so a second undo
    // finds nothing to do.
    Key(m_pList, 'Z', true);
    EXPECT_EQ(Rows(m_pList), "Main=upda Mirror=mirr Caf\xC3\xA9 backup=back Staging=stag ");
}

TEST_F(UndoListCtrlTest, OwnerCommandsGoToTheCallbackAndTheMenuShowsWhatIsEnabled)
{
    std::vector<std::pair<int, long>> calls;
    // The callback receives the command and the first selected row, and records both for one
    // comparison at the end.
    m_pList->SetOwnerCallback([&](int command, long first) { calls.emplace_back(command, first); });
    m_pList->EnableCommand(CUndoListModel::kRemove, false);
    m_pList->EnableCommand(CUndoListModel::kProperties, false);
    CContextMenuItem extra;
    extra.m_nId = 4100;
    extra.m_strText = "Test &Connection";
    m_pList->AddContextMenuItem(extra);
    extra.m_nId = 4101;
    extra.m_strText = "Default";
    extra.m_nFlags = CContextMenuItem::kChecked | CContextMenuItem::kGrayed;
    m_pList->AddContextMenuItem(extra);

    // Nothing is selected yet, so the Add command reports row -1; the later commands report row 2.
    Key(m_pList, WXK_INSERT, false);
    m_pList->SelectRows({2});
    // The shortcut works with the command left out of the menu.
    Key(m_pList, WXK_DELETE, false);
    Key(m_pList, 'P', true);
    m_pList->DoCommand(4100);
    EXPECT_EQ(calls, (std::vector<std::pair<int, long>>{{CUndoListModel::kAdd, -1},
                                                         {CUndoListModel::kRemove, 2},
                                                         {CUndoListModel::kProperties, 2},
                                                         {4100, 2}}));

    // Plain text is on the clipboard but no rows in the private format, so Paste must be grey.
    Clipboard().SetText("plain", true);
    std::unique_ptr<wxMenu> menu = m_pList->CreateContextMenu();
    std::string shown;
    // Builds a compact picture of the menu: a bar for a separator, plus for enabled, minus for
    // grey, and a star for a checked item. "Default-* " is therefore a grey item with a check
    // mark.
    for (wxMenuItem* item : menu->GetMenuItems())
        shown += item->IsSeparator() ? std::string("| ")
                                     : item->GetItemLabelText().ToStdString() +
                                           (item->IsEnabled() ? "+" : "-") + (item->IsCheckable() && item->IsChecked() ? "*" : "") + " ";
    // Undo and Redo are grey because the owner commands were only recorded and no row changed. Row
    // 2 of 0 to 3 has neighbours on both sides, so both moves are enabled.
    EXPECT_EQ(shown, "Undo- Redo- | Add...+ | Move Up+ Move Down+ | Cut+ Copy+ Paste- | "
                     "Test Connection+ Default-* ");
    EXPECT_EQ(menu->FindItem(CUndoListModel::kRemove), nullptr);
}

TEST_F(UndoListCtrlTest, DraggingARowOntoAnotherMovesItThere)
{
    wxRect first, third;
    ASSERT_TRUE(m_pList->GetItemRect(0, first));
    ASSERT_TRUE(m_pList->GetItemRect(2, third));
    // The press and the release aim at the middle of a row's height, 30 pixels in from its left
    // edge, converted to screen coordinates for the simulated pointer.
    const wxPoint from = m_pList->ClientToScreen(wxPoint(first.x + 30, first.y + first.height / 2));
    const wxPoint to = m_pList->ClientToScreen(wxPoint(third.x + 30, third.y + third.height / 2));
    ASSERT_TRUE(UiTest::PressAndDrag(from, to, 10)) << "the press on the first row or the pointer's way failed";
    // The last move reaches the program with the release, which the filter sees before the list.
    struct SCaptureAtRelease : wxEventFilter {
        // The filter registers itself here and unregisters in its destructor, so it covers just
        // the rest of this test.
        explicit SCaptureAtRelease(wxWindow* list) : m_pList(list) { wxEvtHandler::AddFilter(this); }
        ~SCaptureAtRelease() override { wxEvtHandler::RemoveFilter(this); }
        int FilterEvent(wxEvent& event) override
        {
            // The capture has to be read before the list handles the release, as a finished drag
            // gives the mouse up. Once seen it stays set, even if another release event follows.
            if (event.GetEventType() == wxEVT_LEFT_UP)
                m_bCaptured = m_bCaptured || m_pList->HasCapture();
            // Lets the event go on to the list; otherwise the filter would swallow the release and
            // the row would never drop.
            return Event_Skip;
        }
        wxWindow* m_pList;
        bool m_bCaptured = false;
    } release(m_pList);
    ASSERT_TRUE(UiTest::ReleaseButton()) << "the drop not seen";
    EXPECT_TRUE(release.m_bCaptured) << "the drag never began";
    // The drop is handled from the event queue, so the test waits until Main has reached index 2
    // before comparing the whole list.
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pList->GetItemText(2) == "Main"; }))
        << Rows(m_pList);
    // Dropped on the third row, Main lands after it, as with a direct DropRow(0, 2), and the
    // selection moves along.
    EXPECT_EQ(Rows(m_pList), "Mirror=mirr Caf\xC3\xA9 backup=back Main=upda Staging=stag ");
    EXPECT_EQ(m_pList->GetSelectedRows(), std::vector<size_t>{2});
}
