/*
 * Checks the button control against a fake host and a screen that keeps the script preambles it is
 * given. The fixture sets an ID and a rectangle, Create builds a window through the fake host, and
 * Window then shows what that window was given or told. Tests compare the window's spec and logged
 * calls with the control's fields, while the host's history shows windows being hidden and
 * deleted. Window dereferences the host's last window, so Create has to succeed before it is used.
 */
#include "screens/vyx_ctrl_button.h"

#include "input_control_fakes.h"
#include "screens/ctrl_kind_font.h"
#include "screens/mnemonic_match.h"

#include <gtest/gtest.h>

#include <string>

namespace {


class ButtonTest : public ::testing::Test {
protected:
    ButtonTest()
    {
        m_Button.SetID(121);
        m_Button.SetRect({10, 20, 100, 45}, {});
    }

    bool Create(CPoint origin = {}, CPoint offset = {})
    {
        return m_Button.Create(&m_Host, &m_Screen, origin, offset);
    }
    CFakeButtonWindow& Window() { return *m_Host.m_Buttons.pLast; }

    CFakeHost m_Host;
    CPreambleScreen m_Screen;
    CVYXCtrlButton m_Button;
};

} // namespace

TEST(Button, Construction)
{
    CVYXCtrlButton button;
    EXPECT_EQ(button.GetType(), kCtrlButton);
    EXPECT_FALSE(button.m_bFTButton);
    EXPECT_EQ(button.GetText(), "");
    EXPECT_EQ(button.GetRect(), CRect{});
    EXPECT_EQ(button.GetWindow(), nullptr);
}

TEST_F(ButtonTest, CreateMakesTheWindowAtTheOffsetRectangle)
{
    m_Button.SetText("&Save");
    ASSERT_TRUE(Create({5, 6}, {1, 2}));
    const CButtonWindowSpec& desc = Window().m_Spec;
    // Origin and offset are both added to the stored rectangle: left 10 + 5 + 1 = 16, top 20 + 6 +
    // 2 = 28, right 100 + 6 = 106, bottom 45 + 8 = 53.
    EXPECT_EQ(desc.rect, (CRect{16, 28, 106, 53}));
    EXPECT_EQ(desc.strCaption, "&Save");
    EXPECT_EQ(desc.nCtrlID, 121);
    EXPECT_EQ(desc.dwStyle, WS_CHILD | WS_TABSTOP);
    EXPECT_FALSE(desc.bFlatLook);
    EXPECT_TRUE(desc.bFocusOnFlat);
    EXPECT_FALSE(Window().m_bDefault);
    EXPECT_EQ(m_Button.GetScreen(), &m_Screen);
    EXPECT_EQ(m_Button.GetWindow(), &Window());
}

// The flag makes Create ignore origin and offset, so the same arguments that move an ordinary
// button to 16, 28 leave this one at 10, 20.
TEST_F(ButtonTest, FooterButtonKeepsItsStoredRectangle)
{
    m_Button.m_bFTButton = true;
    ASSERT_TRUE(Create({5, 6}, {1, 2}));
    EXPECT_EQ(Window().m_Spec.rect, (CRect{10, 20, 100, 45}));
}

TEST_F(ButtonTest, NextIsTheDefaultButton)
{
    // The ID alone makes the difference here: with the fixture's 121 the window is not marked as
    // default.
    m_Button.SetID(kCtrlIDNext);
    ASSERT_TRUE(Create());
    EXPECT_TRUE(Window().m_bDefault);
    EXPECT_TRUE(m_Button.IsDefault());
}

TEST_F(ButtonTest, ColoursAndFontFollowTheStyle)
{
    ASSERT_TRUE(Create());
    EXPECT_FALSE(Window().m_Spec.colors.has_value()) << "themed without custom colours";
    EXPECT_EQ(Window().m_Spec.font, DefaultGuiFontDescription());

    CStyleData& style = m_Screen.m_Style;
    style.m_bCustomColors = true;
    // A different value for each slot lets the checks below tell the roles apart; a face colour
    // taken from the shadow slot, for example, would show up.
    for (int i = 0; i < kStyleColorCount; ++i)
        style.m_aColors[i] = 0x100 + i;
    style.m_bCustomFonts = true;
    style.m_aFonts[kStyleControlFont].m_strFaceName = "Verdana";
    // The style is read while a window is being made, so the changed colours and font need a
    // second Create, and Window has to be asked again.
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Window().m_Spec.colors.has_value());
    const CButtonWindowColors& colors = *Window().m_Spec.colors;
    EXPECT_EQ(colors.crFace, 0x100u + kStyle3DFace);
    EXPECT_EQ(colors.crText, 0x100u + kStyleButtonText);
    EXPECT_EQ(colors.crHighlight, 0x100u + kStyle3DHighlight);
    EXPECT_EQ(colors.crShadow, 0x100u + kStyle3DShadow);
    EXPECT_EQ(colors.crDarkShadow, 0x100u + kStyle3DDarkShadow);
    EXPECT_EQ(colors.crLight, 0x100u + kStyle3DLight);
    EXPECT_EQ(Window().m_Spec.font.m_strFaceName, "Verdana") << "a new window, a new font";
}

TEST_F(ButtonTest, WindowFollowsTextAndState)
{
    // Disabled before there is a window, so Create has to pass the state on by calling Disable.
    m_Button.SetEnabled(false);
    ASSERT_TRUE(Create());
    EXPECT_TRUE(Window().Called("Disable"));
    m_Button.SetText("Later");
    EXPECT_EQ(Window().m_strText, "Later");

    // The fake object still exists, but its window counts as gone. GetWindow then gives null and
    // SetText changes the control's field without touching the fake, which keeps "Later".
    Window().m_bAlive = false;
    EXPECT_EQ(m_Button.GetWindow(), nullptr);
    m_Button.SetText("Only the field");
    EXPECT_EQ(m_Button.GetText(), "Only the field");
    EXPECT_EQ(Window().m_strText, "Later");
}

TEST_F(ButtonTest, DestroyWindowHidesAndDeletesIt)
{
    ASSERT_TRUE(Create());
    Window().m_aCalls.clear();
    m_Button.DestroyWindow();
    // Hiding comes before deleting, and the comparison of the whole history would also catch an
    // extra step.
    EXPECT_EQ(m_Host.m_Buttons.aHistory, (std::vector<std::string>{"Hide", "Deleted"}));
    EXPECT_EQ(m_Button.GetWindow(), nullptr);
    m_Button.DestroyWindow(); // nothing left to destroy
    EXPECT_EQ(m_Host.m_Buttons.aHistory.size(), 2u);

    ASSERT_TRUE(Create());
    Window().m_bAlive = false; // the window behind the object has gone: nothing to hide
    Window().m_aCalls.clear();
    m_Button.DestroyWindow();
    EXPECT_EQ(m_Host.m_Buttons.aHistory.back(), "Deleted");
    // Two "Deleted" entries in a row, one from the first window and one from the second, show that
    // no "Hide" was logged between them.
    EXPECT_EQ(m_Host.m_Buttons.aHistory[m_Host.m_Buttons.aHistory.size() - 2], "Deleted");
}

// The character is passed in upper case and must follow a single ampersand. A doubled ampersand
// marks nothing, so "&&Save" fails, yet it does not stop a real mark later in "Open && &Save".
// Empty text and a lone ampersand must give false and not read past the end. In the last case byte
// E9 has to be raised to C9, which plain ASCII upper-casing would not do.
TEST(Mnemonic, MatchesMnemonic)
{
    struct Case {
        const char* text;
        char character;
        bool expected;
    };
    const Case cases[] = {
        {"&Save", 'S', true},
        {"&save", 'S', true},          // compared in upper case
        {"Save &Settings", 'S', false}, // S at the start ends the search
        {"&&Save", 'S', false},
        {"Open &Save", 'S', true},
        {"Open && &Save", 'S', true},
        {"Open", 'S', false},
        {"&", 'S', false},
        {"", 'S', false},
        {"Caf\xe9 &\xe9t\xe9", '\xc9', true}, // Windows-1252 upper case
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMnemonic(c.text, c.character), c.expected) << c.text;
}

// A mnemonic is taken when the window exists, the letter matches, and the button is visible and
// enabled. The test breaks one condition at a time.
TEST_F(ButtonTest, HandleMnemonicClicksTheWindow)
{
    EXPECT_FALSE(m_Button.HandleMnemonic('S')) << "no window";
    m_Button.SetText("&Save");
    ASSERT_TRUE(Create());
    EXPECT_TRUE(m_Button.HandleMnemonic('S'));
    EXPECT_TRUE(Window().Called("PostClick"));
    // Clearing the log lets the last check cover the three refused attempts that follow, without
    // seeing the accepted click.
    Window().m_aCalls.clear();
    EXPECT_FALSE(m_Button.HandleMnemonic('A'));
    m_Button.SetVisible(false);
    EXPECT_FALSE(m_Button.HandleMnemonic('S'));
    m_Button.SetVisible(true);
    m_Button.SetEnabled(false);
    EXPECT_FALSE(m_Button.HandleMnemonic('S'));
    EXPECT_FALSE(Window().Called("PostClick"));
}

TEST_F(ButtonTest, ClickReachesTheScreensScript)
{
    ASSERT_TRUE(Create());
    // The click is reported on the control directly, so this covers the way from control to screen
    // and not the window's own notification. A button has nothing to add, so its details are nil.
    m_Button.ReportClick();
    ASSERT_EQ(m_Screen.m_aPreambles.size(), 1u);
    EXPECT_EQ(m_Screen.m_aPreambles[0],
              "local e_CtrlID=121; local e_MsgID=110;local e_Details=nil;");
}
