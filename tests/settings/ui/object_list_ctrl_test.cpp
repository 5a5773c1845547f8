/*
 * Checks a list control that shows records owned by the test. The fixture fills a vector of five
 * servers, and the list's model is bound to that vector, so removals, moves and undo are checked
 * both in the rows and in the records. The list reports selection and double-clicks to its parent
 * frame, where the fixture counts them. Column widths are read from the profile at setup and
 * written back when the list goes away.
 */
#include "foundation/app_context.h"
#include "project/server_file_location.h"
#include "foundation/ui/object_list_ctrl.h"
#include "settings/ui/update_server_list_ctrl.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

class ObjectListCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Servers", wxDefaultPosition, wxSize(520, 260));
        // The title with a line break inside checks that a row shows it on one line: it is
        // expected back as "Mirror EU".
        for (const char* title : {"Main", "Backup", "Mirror\r\nEU", "Spare", "Last"}) {
            auto server = std::make_unique<CServerFileLocation>();
            server->m_strTitle = title;
            server->m_strLocation = std::string("https://example.com/") + title[0];
            m_servers.push_back(std::move(server));
        }
        m_pFrame->Bind(EVT_OBJECT_LIST_SELECTION, [this](wxCommandEvent&) { ++m_nSelectionNotices; });
        m_pFrame->Bind(EVT_OBJECT_LIST_DOUBLE_CLICK, [this](wxCommandEvent& event) {
            m_nDoubleClickRow = event.GetInt();
        });
    }

    void TearDown() override
    {
        // Null when a test has already destroyed the frame itself, so it is not destroyed twice.
        if (m_pFrame)
            m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
    }

    // The column names, the profile section and the records are all set before Setup, which builds
    // the columns from them. The frame owns the list, so the pointer is valid only as long as the
    // frame.
    CUpdateServerListCtrl* MakeServerList()
    {
        auto* list = new CUpdateServerListCtrl(m_pFrame);
        list->m_strColumnNames = {"Name", "Location", "Type"};
        list->m_strProfileSection = "ServerFileList";
        list->GetModel().Bind(m_servers);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND);
        m_pFrame->SetSizer(sizer);
        EXPECT_TRUE(list->Setup());
        m_pFrame->Show();
        m_pFrame->Layout();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the list's frame placed";
        return list;
    }

    std::vector<std::unique_ptr<CServerFileLocation>> m_servers;
    wxFrame* m_pFrame = nullptr;
    int m_nSelectionNotices = 0;
    int m_nDoubleClickRow = -1;
};

TEST_F(ObjectListCtrlTest, RowsShowTheBoundRecordsAndFollowEveryEdit)
{
    // Stored before the list exists, because widths are read at setup. Location takes 250, while
    // Name keeps the default of 100.
    AppContext().WriteProfileString("ServerFileList", "Location", "250");
    CUpdateServerListCtrl* list = MakeServerList();
    EXPECT_EQ(list->GetColumnWidth(1), 250);
    EXPECT_EQ(list->GetColumnWidth(0), 100);
    ASSERT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(list->GetItemText(2, 0), "Mirror EU");
    EXPECT_EQ(list->GetItemText(0, 2), "HTTP");
    UiTest::SaveScreenshot(m_pFrame, "object_list_ctrl");

    // Checkpoints before and after the removal make it one step that Undo can take back.
    list->GetModel().SaveCheckpoint();
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(list->RemoveSelectedItems(), 2);
    list->GetModel().SaveCheckpoint();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(m_servers.size(), 3u);
    EXPECT_EQ(list->GetItemText(1, 0), "Spare");
    // With rows 1 and 2 gone, Spare slides from row 3 to row 1 and takes over the selection.
    EXPECT_EQ(list->GetSelectedRows(), std::vector<size_t>{1});
    EXPECT_EQ(list->GetInsertIndex(), 1);

    EXPECT_TRUE(list->MoveSelectedUp());
    EXPECT_EQ(list->GetItemText(0, 0), "Spare");
    EXPECT_EQ(list->GetSelectedRows(), std::vector<size_t>{0});
    // The selected row is already at the top, so the move is refused.
    EXPECT_FALSE(list->MoveSelectedUp());
    EXPECT_EQ(list->GetSelectedObject(), m_servers[0].get());

    list->DeselectAll();
    // Without a selection, new records go to the end: three rows give index 3.
    EXPECT_EQ(list->GetInsertIndex(), 3);
    EXPECT_EQ(list->GetSelectedObject(), nullptr);

    ASSERT_TRUE(list->GetModel().Undo());
    // Undo changes the records; the rows are brought in line here before they are read.
    list->RefreshItems();
    ASSERT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(list->GetItemText(1, 0), "Backup");

    list->SetColumnWidth(0, 140);
    m_pFrame->Destroy();
    // Cleared so that TearDown leaves the destroyed frame alone. The wait that follows lets the
    // deletion run, which is when the new width of 140 is stored.
    m_pFrame = nullptr;
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the frame's destruction handled";
    EXPECT_EQ(AppContext().GetProfileString("ServerFileList", "Name", ""), "140");
}

TEST_F(ObjectListCtrlTest, DoubleClickOnOneRowTellsTheParent)
{
    CUpdateServerListCtrl* list = MakeServerList();
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(3, row));
    // The point lies 20 pixels into the row and halfway down it, turned into screen coordinates
    // for a real mouse click.
    EXPECT_TRUE(UiTest::DoubleClick(list->ClientToScreen(row.GetPosition() + wxPoint(20, row.height / 2))));
    EXPECT_TRUE(UiTest::WaitFor([this] { return m_nDoubleClickRow == 3; }));
    EXPECT_GT(m_nSelectionNotices, 0);

    // With two rows selected a double-click only gives the selection notice.
    m_nDoubleClickRow = -1;
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // The event is made by hand, because the first press of a real double-click would reduce the
    // selection to one row.
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(row.GetPosition() + wxPoint(20, row.height / 2));
    const int before = m_nSelectionNotices;
    // Sent to the list's last child window, the one that shows the rows, rather than to the list
    // itself.
    list->GetChildren().back()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the event's queued work handled";
    EXPECT_EQ(m_nDoubleClickRow, -1);
    EXPECT_GT(m_nSelectionNotices, before);
}

} // namespace
