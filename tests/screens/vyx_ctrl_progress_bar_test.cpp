/*
 * Exercises a progress bar control against a fake host, which keeps the window description handed
 * to it so that tests can read it back. The fixture ties a screen to a document and gives the bar
 * an ID and a rectangle. Tests then set fields on the bar, the screen style or the host, call
 * Create and inspect the recorded spec, calling Create again after a change of colours. Text and
 * drawing are also checked with a dead window or none.
 */
#include "screens/vyx_ctrl_progress_bar.h"

#include "fake_document.h"
#include "list_progress_radio_fakes.h"

#include "platform/sys_color.h"
#include "screens/control_factory.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest()
    {
        m_Screen.SetDocument(&m_Document);
        m_Bar.SetID(901);
        m_Bar.SetRect({0, 0, 175, 16}, {0, 0});
    }

    // Each slot gets its own small number, so a colour read from the wrong slot shows up as a
    // wrong value: a bar colour of 3 can only have come from kStyleProgress.
    void SetCustomColors()
    {
        CStyleData& style = m_Screen.m_Style;
        style.m_bCustomColors = true;
        style.m_aColors[kStyleControlBg] = 0x000001;
        style.m_aColors[kStyleControlText] = 0x000002;
        style.m_aColors[kStyleProgress] = 0x000003;
        style.m_aColors[kStyle3DShadow] = 0x000004;
    }

    CFakeDocument m_Document;
    CFakeCtrlHost m_Host;
    CVYXScreenBase m_Screen;
    CVYXCtrlProgressBar m_Bar;
};

} // namespace

TEST(ProgressBarForms, DefaultsAfterConstruction)
{
    CVYXCtrlProgressBar bar;
    EXPECT_EQ(bar.GetType(), kCtrlProgressBar);
    EXPECT_EQ(bar.m_nStyle, 0);
    EXPECT_EQ(bar.m_nMin, 0);
    EXPECT_EQ(bar.m_nMax, 100);
    EXPECT_FALSE(bar.m_bXPStyleBars);
    EXPECT_EQ(bar.GetText(), "");
}

TEST_F(ProgressBarTest, CreateDescribesTheWindow)
{
    struct Case {
        int32_t nStyle;
        int32_t nMin;
        int32_t nMax;
        bool bSmooth;
        int32_t nLower;
        int32_t nUpper;
    };
    // Only style 1 gives a smooth bar; style 2 does not, so the field is no plain nonzero flag.
    // The last range shows that a negative minimum and a maximum above 16 bits pass through
    // unclamped.
    const Case cases[] = {
        {0, 0, 100, false, 0, 100},
        {1, 10, 20, true, 10, 20},
        {2, -1, 70000, false, -1, 70000},
    };
    m_Bar.SetText("Working");
    m_Bar.SetEnabled(false);
    m_Bar.m_bXPStyleBars = true;
    for (const Case& c : cases) {
        m_Bar.m_nStyle = c.nStyle;
        m_Bar.m_nMin = c.nMin;
        m_Bar.m_nMax = c.nMax;
        ASSERT_TRUE(m_Bar.Create(&m_Host, &m_Screen, {3, 4}, {10, 10}));
        const CProgressWindowSpec& desc = m_Host.m_ProgressSpec;
        EXPECT_EQ(desc.bSmooth, c.bSmooth);
        EXPECT_EQ(desc.nLower, c.nLower);
        EXPECT_EQ(desc.nUpper, c.nUpper);
        // The control's rectangle is moved by both offsets: left 0 + 3 + 10 = 13, top 0 + 4 + 10 =
        // 14, right 175 + 13 = 188, bottom 16 + 14 = 30.
        EXPECT_EQ(desc.rect, (CRect{13, 14, 188, 30}));
        EXPECT_EQ(desc.nID, 901);
        EXPECT_EQ(desc.text, "Working");
        EXPECT_TRUE(desc.bXPStyleBars);
        EXPECT_FALSE(desc.bEnabled);
    }
}

TEST_F(ProgressBarTest, WindowColours)
{
    // Custom colours never ask the theme.
    SetCustomColors();
    m_Host.m_bThemed = true;
    ASSERT_TRUE(m_Bar.Create(&m_Host, &m_Screen, {}, {}));
    // This is a copy of the spec's colours, so it has to be assigned again after each later
    // Create.
    CProgressColors colors = m_Host.m_ProgressSpec.colors;
    EXPECT_EQ(colors.nBackground, 1u);
    EXPECT_EQ(colors.nText, 2u);
    EXPECT_EQ(colors.nBar, 3u);
    EXPECT_EQ(colors.nBorder, 4u);
    EXPECT_FALSE(m_Host.m_ProgressSpec.bVisualStyleColors);
    EXPECT_EQ(m_Host.m_nThemeColorReads, 0);

    // The host is still themed here, so with custom colours off the theme's values are expected.
    m_Screen.m_Style.m_bCustomColors = false;
    ASSERT_TRUE(m_Bar.Create(&m_Host, &m_Screen, {}, {}));
    colors = m_Host.m_ProgressSpec.colors;
    EXPECT_EQ(colors.nBackground, 0xE0E0E0u);
    EXPECT_EQ(colors.nBar, 0x00C000u);
    EXPECT_EQ(colors.nBorder, 0x359971u);
    EXPECT_TRUE(m_Host.m_ProgressSpec.bVisualStyleColors);

    m_Host.m_bThemed = false;
    ASSERT_TRUE(m_Bar.Create(&m_Host, &m_Screen, {}, {}));
    colors = m_Host.m_ProgressSpec.colors;
    EXPECT_EQ(colors.nBackground, 0xFFFFFFu);
    EXPECT_EQ(colors.nBar, 0x2BD228u);
    EXPECT_EQ(colors.nText, 0u);
}

TEST_F(ProgressBarTest, TextReachesTheWindowAtOnce)
{
    ASSERT_TRUE(m_Bar.Create(&m_Host, &m_Screen, {}, {}));
    CFakeProgressWindow& window = *m_Host.m_pProgressWindow;
    m_Bar.SetText("50 %");
    EXPECT_EQ(window.m_strCaption, "50 %");
    EXPECT_EQ(window.m_nRedraws, 1);
    // A dead window keeps its last caption, while the control still stores the new text and
    // returns it from GetText.
    window.m_bAlive = false;
    m_Bar.SetText("gone");
    EXPECT_EQ(window.m_strCaption, "50 %");
    EXPECT_EQ(m_Bar.GetText(), "gone");
}

TEST_F(ProgressBarTest, DrawingIntoADeviceContext)
{
    EXPECT_FALSE(m_Bar.Draw(&m_Host, {}).has_value()); // no screen yet

    // A screen alone is enough for drawing; without Create the result only reports that there is
    // no window.
    m_Bar.SetScreen(&m_Screen);
    std::optional<CProgressBarDrawing> drawing = m_Bar.Draw(&m_Host, {5, 5});
    ASSERT_TRUE(drawing.has_value());
    EXPECT_FALSE(drawing->bHasWindow);
    EXPECT_EQ(drawing->rect, (CRect{5, 5, 180, 21}));
    EXPECT_EQ(drawing->nTextColor, GetSysColor(COLOR_WINDOWTEXT));

    m_Host.m_bThemed = true;
    m_Bar.m_bXPStyleBars = true;
    ASSERT_TRUE(m_Bar.Create(&m_Host, &m_Screen, {}, {}));
    drawing = m_Bar.Draw(&m_Host, {});
    ASSERT_TRUE(drawing.has_value());
    EXPECT_FALSE(m_Host.m_pProgressWindow->m_bShown);
    EXPECT_TRUE(drawing->bHasWindow);
    EXPECT_TRUE(drawing->bTryThemedFrame);
    EXPECT_TRUE(drawing->bRoundedFrame);
    EXPECT_EQ(drawing->nBackgroundColor, 0xE0E0E0u);
    EXPECT_EQ(drawing->nFrameColor, 0x359971u);

    // The host stays themed and m_bXPStyleBars stays on, yet custom colours switch the themed
    // frame off.
    SetCustomColors();
    ASSERT_TRUE(m_Bar.Create(&m_Host, &m_Screen, {}, {}));
    drawing = m_Bar.Draw(&m_Host, {});
    EXPECT_FALSE(drawing->bTryThemedFrame);
    EXPECT_EQ(drawing->nTextColor, 2u);
    EXPECT_EQ(drawing->nFrameColor, 4u);

    // Hiding the bar suppresses the drawing even though its screen and window are still there.
    m_Bar.SetVisible(false);
    EXPECT_FALSE(m_Bar.Draw(&m_Host, {}).has_value());
}
