#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/qm_sheet_page.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

CQMResizePropSheet* OpenSheet(wxWindow* owner)
{
    auto* sheet = new CQMResizePropSheet(owner, "Build Settings", 2000, 2000);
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
    UiTest::WaitUntilPlaced(sheet);
    return sheet;
}

} // namespace

TEST(QMResizePropSheet, OpensAtTheWorkAreaThenAtItsSavedPlacement)
{
    // The program opens its sheets over its shown main frame; the toolkit sizes a new window by the
    // frame of the last one it saw framed, so a sheet is never the first window of the process.
    auto* owner = new wxFrame(nullptr, wxID_ANY, "Ravolin");
    owner->Show();
    UiTest::WaitUntilPlaced(owner);
    CQMResizePropSheet* sheet = OpenSheet(owner);
    const wxRect area = wxDisplay(sheet).GetClientArea();
    // A busy window manager may place the window before it gives it the asked size.
    EXPECT_TRUE(UiTest::WaitFor([&] { return sheet->GetSize() == area.GetSize(); }))
        << "the sheet given the screen's work area";
    EXPECT_EQ(sheet->GetSize(), area.GetSize());
    sheet->SetSize(120, 90, 500, 380);
    // The asked place shows at once; the window manager's answer to an earlier request may still
    // move it back for a moment, so the place counts once the window manager has settled on it.
    EXPECT_TRUE(UiTest::WaitFor([&] {
        return UiTest::WaitUntilPlaced(sheet) && sheet->GetRect() == wxRect(120, 90, 500, 380);
    }, std::chrono::seconds(10)));
    UiTest::SaveScreenshot(sheet, "qm_resize_prop_sheet");
    // Deleted at once, as a modal sheet ends: it keeps its place while it shows. Left to the next
    // idle time (Destroy), it may first hear the window manager take its frame away.
    delete sheet;

    sheet = OpenSheet(owner);
    EXPECT_TRUE(UiTest::WaitFor([&] { return sheet->GetRect() == wxRect(120, 90, 500, 380); }))
        << "the sheet at the place it was given";
    EXPECT_EQ(sheet->GetSize(), wxSize(500, 380));
    EXPECT_EQ(sheet->GetPosition(), wxPoint(120, 90));
    sheet->Destroy();
    owner->Destroy();
    UiTest::WaitForQueuedEvents();
}

namespace {

class CRefusingPage : public wxPanel, public CQMSheetPage {
public:
    using wxPanel::wxPanel;
    bool OnKillActive() override
    {
        ++m_nAsked;
        return m_bMayLeave;
    }
    bool m_bMayLeave = false;
    int m_nAsked = 0;
};

} // namespace

TEST(QMResizePropSheet, APageRefusesToBeLeftByAnotherTabOrOk)
{
    auto* sheet = new CQMResizePropSheet(nullptr, "Resources");
    sheet->CreateSheetButtons();
    auto* checked = new CRefusingPage(sheet->GetBookCtrl());
    sheet->GetBookCtrl()->AddPage(checked, "Checked");
    sheet->GetBookCtrl()->AddPage(new wxPanel(sheet->GetBookCtrl()), "Plain");
    sheet->LayoutDialog();
    sheet->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(sheet)) << "the sheet placed";
    const auto pressOk = [sheet] {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(sheet->FindWindow(wxID_OK));
        sheet->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    };

    // What a click on another tab sends.
    const auto changeTab = [sheet] {
        wxBookCtrlBase* book = sheet->GetBookCtrl();
        wxBookCtrlEvent changing(wxEVT_BOOKCTRL_PAGE_CHANGING, book->GetId(), 1, 0);
        changing.SetEventObject(book);
        book->GetEventHandler()->ProcessEvent(changing);
        return changing.IsAllowed();
    };

    EXPECT_FALSE(changeTab());
    pressOk();
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_EQ(checked->m_nAsked, 2);

    checked->m_bMayLeave = true;
    EXPECT_TRUE(changeTab());
    sheet->GetBookCtrl()->ChangeSelection(1);
    // A page that does not say may always be left.
    pressOk();
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_EQ(checked->m_nAsked, 3);
    sheet->Destroy();
    UiTest::WaitForQueuedEvents();
}

// A sheet at its own size is laid out on the toolkit's guess of the tab row's height; where the
// real row is taller (a larger font), the shown pages come out short, and the sheet grows by
// what they miss once it is shown. Here the page asks for more after the layout.
TEST(QMResizePropSheet, GrowsOnceShownUntilItsPagesFit)
{
    auto* sheet = new CQMResizePropSheet(nullptr, "Resources");
    sheet->CreateSheetButtons();
    auto* page = new wxPanel(sheet->GetBookCtrl());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(page, wxID_ANY, "Include scripts"), 0, wxALL, 10);
    page->SetSizer(sizer);
    sheet->GetBookCtrl()->AddPage(page, "Includes");
    sheet->LayoutDialog();
    sizer->Add(60, 60);
    EXPECT_FALSE(sheet->InitPlacement());
    const wxSize placed = sheet->GetSize();
    sheet->Show();
    EXPECT_TRUE(UiTest::WaitFor([&] { return page->GetSize().y >= page->GetBestSize().y; }))
        << page->GetSize().y << " < " << page->GetBestSize().y;
    EXPECT_GE(page->GetSize().x, page->GetBestSize().x);
    EXPECT_GT(sheet->GetSize().y, placed.y);
    sheet->Destroy();
    UiTest::WaitForQueuedEvents();
}

// A sheet at its own size shows every tab's name whole, down to the smallest size it takes: before
// the window manager has framed it, the toolkit may show a window at its minimum size.
TEST(QMResizePropSheet, ShowsEveryTabWholeDownToItsSmallestSize)
{
    auto* sheet = new CQMResizePropSheet(nullptr, "Project Settings");
    sheet->CreateSheetButtons();
    for (const char* title : {"Ravolin Servers", "Session Variables", "Theme", "Options", "Advanced", "Languages"}) {
        auto* page = new wxPanel(sheet->GetBookCtrl());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(page, wxID_ANY, title), 0, wxALL, 10);
        page->SetSizer(sizer);
        sheet->GetBookCtrl()->AddPage(page, title);
    }
    sheet->LayoutDialog();
    EXPECT_FALSE(sheet->InitPlacement());
    sheet->Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(sheet));
    EXPECT_EQ(UiTest::TabsNotShownWhole(sheet->GetBookCtrl()), std::vector<std::string>{});
    sheet->SetSize(sheet->GetMinSize());
    EXPECT_TRUE(UiTest::WaitFor([&] { return sheet->GetSize() == sheet->GetMinSize(); }, std::chrono::seconds(10)));
    UiTest::WaitUntilPlaced(sheet);
    EXPECT_EQ(UiTest::TabsNotShownWhole(sheet->GetBookCtrl()), std::vector<std::string>{});
    UiTest::SaveScreenshot(sheet, "qm_resize_prop_sheet_smallest");
    sheet->Destroy();
    UiTest::WaitForQueuedEvents();
}
