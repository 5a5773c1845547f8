/*
 * Opens a two-page property sheet twice to check its placement. The first time it must fill the
 * display's work area; it is then moved, resized and destroyed, and the second sheet, opened under
 * the same key, must come back at the saved place.
 */
#include "shell/ui/qm_resize_prop_sheet.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

CQMResizePropSheet* OpenSheet()
{
    auto* sheet = new CQMResizePropSheet(nullptr, "Build Settings", 2000, 2000);
    // Both sheets share this key, which is how the second finds the first one's placement; it is
    // set before InitPlacement.
    sheet->m_strPlacementKey = "BuildSettingsSheet";
    sheet->CreateButtons(wxOK | wxCANCEL);
    for (const char* title : {"General", "Output"}) {
        auto* page = new wxPanel(sheet->GetBookCtrl());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(page, wxID_ANY, wxString("Settings of ") + title), 0, wxALL, 10);
        page->SetSizer(sizer);
        sheet->GetBookCtrl()->AddPage(page, title);
    }
    sheet->LayoutDialog();
    sheet->InitPlacement();
    sheet->Show();
    UiTest::PumpEvents(std::chrono::milliseconds(300));
    return sheet;
}

} // namespace

TEST(QMResizePropSheet, OpensAtTheWorkAreaThenAtItsSavedPlacement)
{
    CQMResizePropSheet* sheet = OpenSheet();
    const wxRect area = wxDisplay(sheet).GetClientArea();
    EXPECT_EQ(sheet->GetSize(), area.GetSize());
    sheet->SetSize(120, 90, 500, 380);
    UiTest::PumpEvents(std::chrono::milliseconds(300));
    UiTest::SaveScreenshot(sheet, "qm_resize_prop_sheet");
    // The first sheet must be really gone before the second opens, so the pending deletion is
    // pumped through.
    sheet->Destroy();
    UiTest::PumpEvents();

    sheet = OpenSheet();
    EXPECT_EQ(sheet->GetSize(), wxSize(500, 380));
    EXPECT_EQ(sheet->GetPosition(), wxPoint(120, 90));
    sheet->Destroy();
    UiTest::PumpEvents();
}
