// The live preview of screens: its window (client area 497 x 362, not resizable, the screen's
// window title), Enter on the default button, Esc that runs "On Cancel" and closes the window, the
// close box and end requests that end the session, and the results of bad calls.
#include "preview_ui_fixture.h"

#include "designer/ui/screen_preview_host_wnd.h"
#include "designer/ui/screen_preview_pane_hooks.h"
#include "designer/ui/screen_preview_session.h"
#include "screens/vyx_ctrl_base.h"
#include "tests/support/last_message_notifier.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <wx/display.h>
#include <wx/frame.h>

namespace {

class ScreenPreviewSessionTest : public PreviewUiFixture {
protected:
    void SetUp() override
    {
        PreviewUiFixture::SetUp();
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Designer", wxDefaultPosition, wxSize(400, 300));
        m_pFrame->Show();
        std::unique_ptr<CRecordingStaticText> welcome = RecordingWelcome();
        ASSERT_NE(welcome, nullptr);
        m_pWelcome = welcome.get();
        m_aScreens.push_back(std::move(welcome));
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the frame placed";
    }
    void TearDown() override
    {
        m_Session.Close();
        m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
        PreviewUiFixture::TearDown();
    }

    bool Has(const std::string& title) const
    {
        const auto& titles = m_pWelcome->m_aTitles;
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    }

    static CScreenPreviewHostWnd* OpenPreview()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* host = dynamic_cast<CScreenPreviewHostWnd*>(window); host && host->IsModal())
                return host;
        }
        return nullptr;
    }

    wxFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CVYXScreenBase>> m_aScreens;
    CRecordingStaticText* m_pWelcome = nullptr;
    CScreenPreviewSession m_Session;
};

} // namespace

TEST_F(ScreenPreviewSessionTest, EnterClicksTheDefaultButtonAndEscClosesAsCancelDoes)
{
    ASSERT_EQ(m_Session.Run(&m_aScreens, m_pFrame, "", true), 0);
    CScreenPreviewHostWnd* host = m_Session.GetHostWnd();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetScreen(), m_pWelcome);
    EXPECT_EQ(host->GetClientSize(), wxSize(497, 362));
    EXPECT_FALSE(host->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(host->GetTitle(), wxString("Quill Writer Setup"));
    ASSERT_TRUE(UiTest::WaitFor([&] { return host->IsShownOnScreen() && host->IsActive(); }));
    EXPECT_TRUE(UiTest::WaitUntilPlaced(host)) << "the preview window placed";
    // Centred on the screen.
    const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(host)).GetGeometry();
    const wxRect shown = host->GetScreenRect();
    EXPECT_NEAR(shown.GetLeft() - screen.GetLeft(), screen.GetRight() - shown.GetRight(), 12);
    UiTest::SaveScreenshot(host, "screen_preview_session");

    // Next is the default button: Enter clicks it, and the screen then closes its window.
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return Has("Welcome > On Next"); }));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !host->IsShown(); }));
    EXPECT_FALSE(Has("Welcome > On Cancel"));

    // Esc runs "On Cancel" and closes the window, as the close box does.
    ASSERT_EQ(m_Session.Run(&m_aScreens, m_pFrame, "", true), 0);
    host = m_Session.GetHostWnd();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return host->IsShownOnScreen() && host->IsActive(); }));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
    EXPECT_TRUE(UiTest::WaitFor([&] { return Has("Welcome > On Cancel"); }));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !host->IsShown(); }));
}

TEST_F(ScreenPreviewSessionTest, TheCloseBoxAndEndRequestsEndTheModalSession)
{
    // An end request's result comes back from the hook's session.
    m_pFrame->CallAfter([] {
        if (CScreenPreviewHostWnd* host = OpenPreview())
            host->PostEndPreview(7);
    });
    CScreenPreviewSession session;
    EXPECT_EQ(session.Run(&m_aScreens, m_pFrame, "Welcome", false), 7);
    EXPECT_EQ(session.GetHostWnd(), nullptr);
    EXPECT_EQ(m_pWelcome->GetFocusWindow(), nullptr);

    // The close box runs "On Cancel" and ends with 0; the screen is left without windows.
    m_pWelcome->m_aTitles.clear();
    bool bOpened = false;
    m_pFrame->CallAfter([&bOpened] {
        if (CScreenPreviewHostWnd* host = OpenPreview()) {
            bOpened = true;
            host->Close();
        }
    });
    RunScreenPreviewSession(m_aScreens, m_pFrame, "");
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(m_pWelcome->m_aTitles,
              (std::vector<std::string>{"Welcome > On Preload", "Welcome > On Cancel"}));
    EXPECT_EQ(m_pWelcome->FindControlByID(kCtrlIDNext)->GetWindow(), nullptr);
}

TEST_F(ScreenPreviewSessionTest, BadCallsShowNothing)
{
    EXPECT_EQ(m_Session.Run(nullptr, m_pFrame, "", true),
              CScreenPreviewSession::kNoScreensOrParent);
    EXPECT_EQ(m_Session.Run(&m_aScreens, nullptr, "", true),
              CScreenPreviewSession::kNoScreensOrParent);
    std::vector<std::unique_ptr<CVYXScreenBase>> none;
    EXPECT_EQ(m_Session.Run(&none, m_pFrame, "", true), 0);
    EXPECT_EQ(m_Session.GetHostWnd(), nullptr);

    CLastMessageNotifier notifier;
    const ScopedService<INotifier> notifierScope(notifier);
    const ScopedService<const SScreenPreviewServices> noServices(nullptr);
    EXPECT_EQ(m_Session.Run(&m_aScreens, m_pFrame, "", true), CScreenPreviewSession::kNoWindow);
    EXPECT_EQ(notifier.m_strLast, "Error: Failed to create canvas");
    EXPECT_EQ(m_Session.GetHostWnd(), nullptr);
}
