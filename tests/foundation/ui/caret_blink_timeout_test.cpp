#include "foundation/ui/caret_blink_timeout.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

// A frame with a box that has the keyboard, and what the timeout told it.
class CaretBlinkTimeoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Caret", wxDefaultPosition, wxSize(300, 120));
        auto* panel = new wxPanel(m_pFrame);
        m_pBox = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(10, 10), wxSize(200, -1));
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame));
        m_pBox->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([this] { return UiTest::HasKeyboard(m_pBox); })) << "the box has the keyboard";
    }
    void TearDown() override
    {
        m_pTimeout.reset();
        m_pFrame->Destroy();
        EXPECT_TRUE(UiTest::WaitFor([this] { return !wxTopLevelWindows.Find(m_pFrame); }));
    }
    void Watch()
    {
        m_pTimeout = std::make_unique<CCaretBlinkTimeout>(*m_pBox, [this](bool bBlink) { m_told.push_back(bBlink); });
    }

    wxFrame* m_pFrame = nullptr;
    wxTextCtrl* m_pBox = nullptr;
    std::unique_ptr<CCaretBlinkTimeout> m_pTimeout;
    std::vector<bool> m_told;
};

} // namespace

// The caret blinks, stops after the desktop's timeout without input and stays shown; a key or a
// click starts it again, with the timeout anew.
TEST_F(CaretBlinkTimeoutTest, StopsAfterTheDesktopsTimeoutAndAKeyOrClickStartsItAgain)
{
    const UiTest::CDesktopCaretBlink desktop(true, 1);
    Watch();
    EXPECT_EQ(m_told, std::vector<bool>{true});
    ASSERT_TRUE(UiTest::WaitFor([this] { return m_told.size() == 2; }, std::chrono::seconds(10)))
        << "the caret still blinks";
    EXPECT_FALSE(m_told.back());
    ASSERT_TRUE(UiTest::CKeyDriver::Press('a'));
    EXPECT_EQ(m_told, (std::vector<bool>{true, false, true})) << "a key starts the blink again";
    ASSERT_TRUE(UiTest::WaitFor([this] { return m_told.size() == 4; }, std::chrono::seconds(10)));
    EXPECT_TRUE(UiTest::Click(m_pBox->GetScreenRect().GetPosition() + wxPoint(5, 5)));
    EXPECT_EQ(m_told, (std::vector<bool>{true, false, true, false, true})) << "a click starts it again";
}

// Where the desktop says carets do not blink, the caret is held shown from the start and input
// changes nothing.
TEST_F(CaretBlinkTimeoutTest, ADesktopWithoutBlinkingHoldsTheCaretShown)
{
    const UiTest::CDesktopCaretBlink desktop(false, 1);
    Watch();
    ASSERT_TRUE(UiTest::CKeyDriver::Press('a'));
    EXPECT_EQ(m_told, std::vector<bool>{false});
}
