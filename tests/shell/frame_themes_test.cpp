/*
 * Checks that theme numbers are brought into range before use and that a theme gives the expected
 * look. A number outside its list becomes 0, the first entry, so a bad stored value still gives a
 * usable look.
 */
#include "shell/frame_themes.h"

#include <gtest/gtest.h>

TEST(FrameThemes, IndexesOutsideTheListsMeanTheFirstEntry)
{
    EXPECT_EQ(CFrameThemes::GuiThemeLabels().size(), 5u);
    EXPECT_EQ(CFrameThemes::PaneThemeLabels().size(), 9u);
    EXPECT_EQ(CFrameThemes::GuiThemeLabels()[0], "Default");
    EXPECT_EQ(CFrameThemes::PaneThemeLabels()[3], "Grippered");
    // The five GUI themes are 0 to 4, so 5 is the first number past the end.
    for (int index : {-1, 5, 7, 1000})
        EXPECT_EQ(CFrameThemes::NormalGuiTheme(index), 0) << index;
    for (int index : {-1, 9, 1000})
        EXPECT_EQ(CFrameThemes::NormalPaneTheme(index), 0) << index;
    // With nine pane themes, 8 is the last valid number and has to come back unchanged.
    EXPECT_EQ(CFrameThemes::NormalPaneTheme(8), 8);
    // A GUI theme of 7 looks like "Default".
    const CToolbarLook seven = CFrameThemes::ToolbarLookOf(7);
    const CToolbarLook first = CFrameThemes::ToolbarLookOf(0);
    EXPECT_EQ(seven.m_bPlainBackground, first.m_bPlainBackground);
    EXPECT_EQ(seven.m_bGripper, first.m_bGripper);
    EXPECT_TRUE(CFrameThemes::PaneLookOf(3).m_bGripper);
    EXPECT_FALSE(CFrameThemes::PaneLookOf(0).m_bGripper);
}
