/*
 * Checks a themed button's state number, hover, default flag and check mode through direct calls
 * and synthetic enter and leave events. The fixture makes a new frame and button for each test and
 * links the button to the global theme colours. Events are processed at once, so the state can be
 * read straight after them without waiting.
 */
#include "screens/ui/themed_button.h"
#include "screens/ui/ux_theme_colors.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

class OwnerDrawButtonTest : public ::testing::Test {
protected:
    OwnerDrawButtonTest()
        : m_pFrame(new wxFrame(nullptr, wxID_ANY, "button")),
          m_pButton(new CThemedButton(m_pFrame, wxID_ANY, wxRect(10, 10, 100, 26), "&OK"))
    {
        m_pButton->SetThemeLibrary(&g_uxThemeColors);
        m_pFrame->Show();
    }
    // The button is a child of the frame and is deleted with it, so it needs no cleanup of its
    // own.
    ~OwnerDrawButtonTest() override { m_pFrame->Destroy(); }

    void Enter(bool bLeftDown)
    {
        wxMouseEvent event(wxEVT_ENTER_WINDOW);
        event.m_leftDown = bLeftDown;
        event.SetEventObject(m_pButton);
        m_pButton->GetEventHandler()->ProcessEvent(event);
    }
    void Leave()
    {
        wxMouseEvent event(wxEVT_LEAVE_WINDOW);
        event.SetEventObject(m_pButton);
        m_pButton->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* m_pFrame;
    CThemedButton* m_pButton;
};

} // namespace

TEST_F(OwnerDrawButtonTest, DefaultFlagAndStatesOfTheVisualStyle)
{
    EXPECT_EQ(m_pButton->ThemeState(), 1);
    m_pButton->SetDefault(true);
    EXPECT_EQ(m_pButton->ThemeState(), 5);
    // Entering with the left button held does not hover; entering without it does.
    Enter(true);
    EXPECT_FALSE(m_pButton->IsHovered());
    Enter(false);
    EXPECT_TRUE(m_pButton->IsHovered());
    // Hovering outranks the default flag: the button is still the default one, yet the state goes
    // from 5 to 2.
    EXPECT_EQ(m_pButton->ThemeState(), 2);
    Leave();
    EXPECT_FALSE(m_pButton->IsHovered());
    // Disabling takes the default flag away.
    m_pButton->Enable(false);
    EXPECT_FALSE(m_pButton->IsDefault());
    EXPECT_EQ(m_pButton->ThemeState(), 4);
}

TEST_F(OwnerDrawButtonTest, StateColoursAndCheckMode)
{
    EXPECT_EQ(m_pButton->SetStateColor(6, *wxRED), 3);
    EXPECT_EQ(m_pButton->SetStateColor(2, *wxRED), 0);
    // Outside check mode the check state never changes.
    m_pButton->SetCheckState(true);
    EXPECT_EQ(m_pButton->GetCheckState(), 0);
    m_pButton->SetCheckMode(true);
    m_pButton->SetCheckState(true);
    EXPECT_EQ(m_pButton->GetCheckState(), 1);
    EXPECT_TRUE(m_pButton->IsPressed());
    // In check mode a click flips the state, here from 1 back to 0.
    m_pButton->Click();
    EXPECT_EQ(m_pButton->GetCheckState(), 0);
}
