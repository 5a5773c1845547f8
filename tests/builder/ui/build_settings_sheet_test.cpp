// The "Build Settings" sheet as the program assembles it: its pages in order over the open
// project, Cancel restoring the project exactly, OK writing the copies back with one checkpoint.
#include "foundation/ui/no_frame_services.h"
#include "app/settings_sheet_pages.h"
#include "builder/ui/build_settings_update_files.h"
#include "project/bc_var.h"
#include "project/upload_location.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "shell/ui/settings_sheet_runner.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/support/ui/ui_test_support.h"

#include <fstream>
#include <iterator>
#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

// Fixture that runs the real sheet over the document of the base fixture. It registers the
// program's own pages and gives the project one upload location, one constant and an output
// folder, so that the lists and fields the pages edit are not empty. Run replaces the modal loop
// by an action of the test.
class BuildSettingsSheetTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        // The registered pages are shared by the whole process, so they are cleared before and
        // after each test. Pages left over from another test would otherwise show up as extra
        // tabs.
        CSettingsSheetPageFactory::Clear();
        RegisterSettingsSheetPages();
        CRVBuildData& data = m_doc->ProjectData().m_BuildData;
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = "Site";
        location->m_strLocation = "ftp.example.com/updates";
        data.m_aUploadLocations.push_back(std::move(location));
        data.m_aVars.push_back(std::make_unique<CBCVar>("#VERSION#", "1.0"));
        data.m_strCliFolder = "Output";
        // The preparations above are not to count as changes, so that a modified flag seen later
        // comes from the sheet.
        m_doc->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        CSettingsSheetPageFactory::Clear();
        DesignDocTest::TearDown();
        UiTest::WaitForQueuedEvents();
    }

    // Saves the project and returns the file's raw bytes. Comparing two such results covers the
    // whole project at once, including parts a test does not think of.
    std::string Save(const std::string& name)
    {
        const std::string path = P(name);
        EXPECT_TRUE(m_doc->SaveProject(path, false));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the sheet; the action gets it shown and filled and gives the answer.
    bool Run(int startPage, int* lastPage, const std::function<int(CQMResizePropSheet&)>& action)
    {
        // Takes the place of the modal loop. It must fill the controls itself, since InitDialog is
        // otherwise part of showing a dialog modally, and the action's answer is passed on as the
        // result of the dialog.
        const CSettingsSheetRunner::ModalRunner runner = [&action](CQMResizePropSheet& sheet) {
            sheet.InitDialog();
            sheet.Show();
            EXPECT_TRUE(UiTest::WaitUntilActive(&sheet)) << "the sheet placed and active";
            const int answer = action(sheet);
            sheet.Hide();
            return answer;
        };
        // The runner is in force for this one call; it refers to the caller's action, which lives
        // until Run returns.
        const ScopedService<const CSettingsSheetRunner::ModalRunner> runnerScope(runner);
        return CSettingsSheetRunner::Run(nullptr, *m_doc, *m_pFrame, ESettingsSheet::kBuildSettings, startPage,
                                         lastPage);
    }

    // The frame the sheet is run for: none, unless a test stands one in.
    CNoFrameServices m_NoFrame;
    IFrameServices* m_pFrame = &m_NoFrame;
};

} // namespace

TEST_F(BuildSettingsSheetTest, CancelLeavesTheProjectByteIdenticalAndOkReopensOnItsPage)
{
    const std::string before = Save("before.rv2");
    CRVBuildData& data = m_doc->ProjectData().m_BuildData;
    int lastPage = 0;
    EXPECT_FALSE(Run(0, &lastPage, [&](CQMResizePropSheet& sheet) {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        std::vector<wxString> titles;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            titles.push_back(book->GetPageText(i));
        EXPECT_EQ(titles, (std::vector<wxString>{"Output", "Upload", "Constants", "Code Signing", "Resources", "Pre/Post Build"}));
        EXPECT_EQ(sheet.GetCurrentHelpTopic(), "OUTPUT");
        // Each tab shows its picture.
        EXPECT_EQ(book->GetImageCount(), 6);
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            EXPECT_EQ(book->GetPageImage(i), static_cast<int>(i));
        EXPECT_FALSE(UiTest::SaveScreenshot(&sheet, "build_settings_sheet").empty());
        dynamic_cast<CBuildSettingsUpdateFiles*>(book->GetPage(0))->GetFolderBox()->SetValue("Elsewhere");
        book->SetSelection(1);
        // The pages edit these lists in place.
        data.m_aUploadLocations.front()->m_nLastUploadDate = 99;
        // Together with the date above, these cover a changed entry, an added one and a removed
        // one. They are made on the project itself, so Cancel has to put the old contents back;
        // dropping the pages' copies would not be enough.
        data.m_aUploadLocations.push_back(std::make_unique<CUploadLocation>());
        data.m_aVars.clear();
        return int(wxID_CANCEL);
    }));
    EXPECT_EQ(Save("after.rv2"), before);
    EXPECT_FALSE(m_doc->IsModified());
    // The sheet was on page 1 when it was cancelled, yet the remembered page is still 0.
    EXPECT_EQ(lastPage, 0);

    // Counted before the sheet opens, so that the check afterwards proves exactly one undo step
    // for the whole sheet, not one for each page.
    const size_t undo = m_doc->GetUndoCount();
    EXPECT_TRUE(Run(0, &lastPage, [&](CQMResizePropSheet& sheet) {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        dynamic_cast<CBuildSettingsUpdateFiles*>(book->GetPage(0))->GetFolderBox()->SetValue("Elsewhere");
        book->SetSelection(2);
        return int(wxID_OK);
    }));
    EXPECT_EQ(data.m_strCliFolder, "Elsewhere");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetUndoCount(), undo + 1);
    // OK hands back the page that was open, and the next run starts there with it. That run passes
    // no place to store a page, which is allowed.
    EXPECT_EQ(lastPage, 2);
    EXPECT_FALSE(Run(lastPage, nullptr, [&](CQMResizePropSheet& sheet) {
        EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), 2);
        return int(wxID_CANCEL);
    }));
}

// The sheet opening at its own size shows every page whole (Code Signing, the bottom edge of its
// group box included), although the toolkit underestimates the height of the tab row.
TEST_F(BuildSettingsSheetTest, OpensLargeEnoughForEveryPage)
{
    EXPECT_FALSE(Run(3, nullptr, [&](CQMResizePropSheet& sheet) {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        EXPECT_EQ(sheet.GetCurrentHelpTopic(), "CODE_SIGNING");
        wxWindow* shown = book->GetCurrentPage();
        // The final size arrives with later layout events, so the test waits for it and does not
        // measure at once.
        EXPECT_TRUE(UiTest::WaitFor([&] { return shown->GetSize().y >= shown->GetBestSize().y; }));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the page's queued layout handled";
        EXPECT_FALSE(UiTest::SaveScreenshot(&sheet, "build_settings_sheet_code_signing").empty());
        // The pages share the same area of the book, so the size of the page on show is held
        // against the best size of each of them. The hidden pages may not have been laid out yet,
        // and their own sizes would prove nothing.
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            const wxSize best = book->GetPage(i)->GetBestSize();
            EXPECT_GE(shown->GetSize().y, best.y) << book->GetPageText(i);
            EXPECT_GE(shown->GetSize().x, best.x) << book->GetPageText(i);
        }
        return int(wxID_CANCEL);
    }));
}

// Each page is made with the commands of the frame the sheet runs for.
TEST_F(BuildSettingsSheetTest, PagesAreHandedTheCommandsOfTheFrameTheSheetRunsFor)
{
    // A frame of its own, different from the fixture's, so that the addresses collected below can
    // only match if the sheet passes on the very frame it was run with.
    CNoFrameServices frame;
    m_pFrame = &frame;
    CSettingsSheetPageFactory::Clear();
    std::vector<IFrameCommands*> handed;
    // Two bare panels replace the real pages. Each one notes the commands it is made with, so two
    // entries are expected, both this frame.
    for (int order : {1, 4}) {
        CSettingsSheetPageFactory::Register(ESettingsSheet::kBuildSettings, order, "Page",
                                            [&handed](wxWindow* book, CDesignDoc&, IFrameCommands& commands) {
                                                handed.push_back(&commands);
                                                return CSettingsSheetPageFactory::SPage{new wxPanel(book), "", nullptr};
                                            });
    }
    EXPECT_FALSE(Run(0, nullptr, [](CQMResizePropSheet&) { return int(wxID_CANCEL); }));
    EXPECT_EQ(handed, (std::vector<IFrameCommands*>{&frame, &frame}));
}

// While a sheet lacks some of its pages, each tab still shows the picture of its page's place.
TEST_F(BuildSettingsSheetTest, TabPicturesFollowThePagesPlaces)
{
    CSettingsSheetPageFactory::Clear();
    // Just places 1 and 4 are filled. The tabs close up to positions 0 and 1 but keep pictures 1
    // and 4, so the picture follows the order number given at registration and not the position of
    // the tab.
    for (const auto& [order, title] : {std::pair{1, "Upload"}, std::pair{4, "Resources"}}) {
        CSettingsSheetPageFactory::Register(ESettingsSheet::kBuildSettings, order, title,
                                            [](wxWindow* book, CDesignDoc&, IFrameCommands&) {
                                                return CSettingsSheetPageFactory::SPage{new wxPanel(book), "", nullptr};
                                            });
    }
    EXPECT_FALSE(Run(0, nullptr, [&](CQMResizePropSheet& sheet) {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        EXPECT_EQ(book->GetPageCount(), 2u);
        EXPECT_EQ(book->GetPageImage(0), 1);
        EXPECT_EQ(book->GetPageImage(1), 4);
        return int(wxID_CANCEL);
    }));
}
