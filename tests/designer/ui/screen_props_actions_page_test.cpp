// The "Actions" page as the program gives it to the "Screen Properties" sheet: a tab per event of
// the screen, the edited scripts kept on OK, and the screen with its bookmarks as before on Cancel.
#include "app/screen_props_pages.h"
#include "designer/ui/screen_props_launcher.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "foundation/ui/no_frame_services.h"
#include "foundation/xml_document.h"
#include "project/action_template_list.h"
#include "project/design_doc.h"
#include "screens/qm_event.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "scripting/ui/script_editor_dlg.h"
#include "scripting/ui/script_multi_tabs_page.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/ui/recording_frame_services.h"
#include "tests/support/ui/ui_test_support.h"

#include <wx/bookctrl.h>
#include <wx/notebook.h>

namespace {

// Opens the real property sheet through the launcher, but with a runner in place of the modal
// loop. Run publishes that runner, which shows the sheet, looks up the script page, hands both to
// the test's action and gives the action's answer back as the sheet's. The launcher turns the
// answer into the result that Run returns, and the tests then check the screen, the saved project
// or the frame. The page registration is reached through static calls, so SetUp and TearDown both
// clear it.
class ScreenPropsActionsPageTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        CScreenPropsPageFactory::Clear();
        RegisterScreenPropsPages();
    }
    void TearDown() override
    {
        CScreenPropsPageFactory::Clear();
        ScreenPropsTest::TearDown();
        // Events still queued when the fixture is gone are handled here, so that none of them runs
        // in the middle of the next test.
        UiTest::WaitForQueuedEvents();
    }

    int Run(const std::function<int(CScreenPropsPropertySheet&, CScriptMultiTabsPage&)>& action)
    {
        const CScreenPropsLauncher::ModalRunner runner = [&action](CScreenPropsPropertySheet& sheet) {
            sheet.Show();
            EXPECT_TRUE(UiTest::WaitUntilActive(&sheet)) << "the sheet placed and active";
            CScriptMultiTabsPage* page = nullptr;
            // The search ends at the first script page, because the condition also tests that none
            // was found yet.
            for (size_t i = 0; i < sheet.GetBookCtrl()->GetPageCount() && !page; ++i)
                page = dynamic_cast<CScriptMultiTabsPage*>(sheet.GetBookCtrl()->GetPage(i));
            EXPECT_NE(page, nullptr);
            // EXPECT_NE does not end the lambda, so a missing page has to be answered as Cancel
            // rather than dereferenced.
            const int answer = page ? action(sheet, *page) : wxID_CANCEL;
            sheet.Hide();
            return answer;
        };
        const ScopedService<const CScreenPropsLauncher::ModalRunner> runnerScope(runner);
        CScreenPropsLauncher launcher(*m_doc, *m_pFrame, *m_pFrame);
        launcher.m_aScreenNames = ScreenNames();
        return launcher.Run(m_pScreen, nullptr);
    }

    // The frame the sheet is opened for: none, unless a test stands one in.
    CNoFrameServices m_NoFrame;
    // Run reads this when it builds the launcher, so a test that wants another frame must set it
    // before it calls Run.
    IFrameServices* m_pFrame = &m_NoFrame;
};

} // namespace

TEST_F(ScreenPropsActionsPageTest, OkKeepsTheEditedScriptAndTheTabOnTop)
{
    ASSERT_GE(m_pScreen->m_aEvents.size(), 2u);
    const int result = Run([&](CScreenPropsPropertySheet&, CScriptMultiTabsPage& page) {
        EXPECT_EQ(page.GetPanelCount(), static_cast<int>(m_pScreen->m_aEvents.size()));
        page.GetTabs()->SetSelection(1);
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the tab change handled";
        // Panel 1 belongs to m_aEvents[1], which is why the test first makes sure that there are
        // two events.
        page.GetPanel(1)->GetEditor()->SetText("-- edited on the page");
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the edit handled";
        return wxID_OK;
    });
    EXPECT_EQ(result, CScreenPropsLauncher::kResultOK);
    EXPECT_EQ(m_pScreen->m_aEvents[1]->m_strScript, "-- edited on the page");
    // The value kept with the screen is the index of the tab that was on top, here 1.
    EXPECT_EQ(m_pScreen->m_nPropertySheetValue, 1);
}

TEST_F(ScreenPropsActionsPageTest, CancelLeavesTheScreenWithItsBookmarksAsItWas)
{
    m_pScreen->m_aEvents.front()->m_strScript = "a = 1\r\nb = 2\r\nc = 3\r\n";
    m_pScreen->m_aEvents.front()->m_aBookmarks = {1, 2};
    const std::string before = Save("before.rv2");
    const int result = Run([](CScreenPropsPropertySheet&, CScriptMultiTabsPage& page) {
        // Shows that the bookmarks did reach the editor. Without this, an unchanged file after
        // Cancel would say little about them.
        EXPECT_EQ(page.GetPanel(0)->GetEditor()->GetBookmarks(), (std::vector<uint32_t>{1, 2}));
        return wxID_CANCEL;
    });
    EXPECT_EQ(result, CScreenPropsLauncher::kResultCancel);
    EXPECT_EQ(Save("after.rv2"), before);
}

// The panels' action help goes to the frame the sheet was opened for.
TEST_F(ScreenPropsActionsPageTest, ThePanelsAskTheFrameTheSheetWasOpenedFor)
{
    CRecordingFrameServices frame;
    m_pFrame = &frame;
    CXmlDocument xml;
    ASSERT_TRUE(xml.SetDocumentText("<ActionTemplates><Action><Name>File.DoesExist</Name>"
                                    "<ReturnValueType>boolean</ReturnValueType></Action></ActionTemplates>"));
    ASSERT_TRUE(m_doc->Environment().ActionTemplates().AppendFromXml(xml, kActionOriginFile, ""));
    m_pScreen->m_aEvents.front()->m_strScript = "if File.DoesExist(\"a.txt\") then end";
    Run([](CScreenPropsPropertySheet&, CScriptMultiTabsPage& page) {
        // Position 6 counts from 0 and lies before the "e" of "File", after "if " and "Fil", so
        // the caret is inside the action's name.
        page.GetPanel(0)->GetEditor()->GotoPos(6);
        page.GetPanel(0)->ShowHelpOfActionAtCaret();
        return wxID_CANCEL;
    });
    EXPECT_EQ(frame.m_aActionHelp, std::vector<std::string>{"File.DoesExist"});
}
