/*
 * Checks how the command bar options word a screen tip and how they come back from the saved
 * settings. Save and Load take no context as a parameter, so a scoped application context with a
 * scratch settings folder has to be in place before the first of them runs.
 */
#include "shell/command_bar_options.h"

#include "foundation/app_context.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

TEST(CommandBarOptions, ScreenTipFollowsTheTwoTipOptions)
{
    struct Case {
        bool bTips, bKeys;
        const char* key;
        const char* tip;
    };
    // Turning tips off wins over showing keys, and a command without a key gets no empty brackets.
    const Case cases[] = {
        {true, false, "Ctrl+S", "Save"},
        {true, true, "Ctrl+S", "Save (Ctrl+S)"},
        {true, true, "", "Save"},
        {false, true, "Ctrl+S", ""},
    };
    for (const Case& c : cases) {
        CCommandBarOptions options;
        options.m_bShowScreenTips = c.bTips;
        options.m_bShowShortcutsInTips = c.bKeys;
        EXPECT_EQ(options.ScreenTip("Save", c.key), c.tip) << c.bTips << c.bKeys << c.key;
    }
}

TEST(CommandBarOptions, SavedOptionsReadBackAndDamagedOnesAreTheDefaults)
{
    CScratchFolder scratch("options \xC3\xA9");
    CAppContext context;
    context.SetSettingsFolder(scratch.PathOf("settings"));
    // Declared after context, so it is destroyed first and never refers to a dead context.
    ScopedService<CAppContext> scope{context};
    EXPECT_EQ(CCommandBarOptions::Load(), CCommandBarOptions());
    CCommandBarOptions changed;
    changed.m_bAlwaysShowFullMenus = false;
    changed.m_bShowFullMenusAfterDelay = false;
    changed.m_bLargeIcons = true;
    changed.m_bShowScreenTips = false;
    changed.m_bShowShortcutsInTips = true;
    changed.m_nMenuAnimation = 4;
    ASSERT_TRUE(changed.Save());
    EXPECT_EQ(CCommandBarOptions::Load(), changed);

    // Just two keys are overwritten. "yes" is not taken as a flag and 5 is not taken as an
    // animation, though 4 was above, so these two fall back to false and 0 while the saved screen
    // tip setting still reads back.
    ASSERT_TRUE(AppContext().WriteProfileStrings(CCommandBarOptions::kSection,
                                                 {{"LargeIcons", "yes"}, {"MenuAnimation", "5"}}));
    const CCommandBarOptions damaged = CCommandBarOptions::Load();
    EXPECT_FALSE(damaged.m_bLargeIcons);
    EXPECT_EQ(damaged.m_nMenuAnimation, 0);
    EXPECT_FALSE(damaged.m_bShowScreenTips);
}
