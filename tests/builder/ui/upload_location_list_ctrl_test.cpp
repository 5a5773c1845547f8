/*
 * Checks that the upload marks in the list stay with their records when rows move. Two records are
 * bound to the list's model, the second with uploading off. Moving it up must carry its unchecked
 * state along, and ReadChecks must then write the marks into the reordered vector.
 */
#include "builder/ui/upload_location_list_ctrl.h"
#include "project/upload_location.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/frame.h>

TEST(UploadLocationListCtrl, UploadChecksFollowTheirRecords)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Servers", wxDefaultPosition, wxSize(520, 260));
    // Destroys the frame even when an ASSERT leaves the test early.
    const struct SClose {
        wxFrame* m_pFrame;
        ~SClose()
        {
            m_pFrame->Destroy();
            UiTest::WaitForQueuedEvents();
        }
    } close{frame};
    std::vector<std::unique_ptr<CUploadLocation>> locations;
    for (const char* id : {"Live", "Test"}) {
        locations.push_back(std::make_unique<CUploadLocation>());
        locations.back()->m_strID = id;
    }
    locations[1]->m_bUpload = 0;
    auto* list = new CUploadLocationListCtrl(frame);
    list->m_strColumnNames = {"Name", "Location", "Type", "Last Upload"};
    list->GetModel().Bind(locations);
    ASSERT_TRUE(list->Setup());
    frame->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(frame)) << "the frame placed";
    EXPECT_TRUE(list->IsItemChecked(0));
    EXPECT_FALSE(list->IsItemChecked(1));
    EXPECT_EQ(list->GetItemText(1, 3), "Never");
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(list->MoveSelectedUp());
    EXPECT_FALSE(list->IsItemChecked(0));
    list->CheckItem(0, true);
    list->CheckItem(1, false);
    // Both marks were just flipped, Test to 1 and Live to 0, so one written to the wrong record
    // shows.
    list->ReadChecks();
    EXPECT_EQ(locations[0]->m_strID, "Test");
    EXPECT_EQ(locations[0]->m_bUpload, 1u);
    EXPECT_EQ(locations[1]->m_bUpload, 0u);
}
