/*
 * Checks the lists of the customize dialog's command page: the categories built from the frame's
 * command table, their order and contents, and the text shown for an entry. Build needs the
 * command table alone, while TextOf also takes the toolbar layout, since menus the user makes have
 * their names there. The later checks reach categories by position, so they rest on the order of
 * names checked first.
 */
#include "shell/customize_command_categories.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "shell/toolbar_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

using namespace MainFrameCommand;

TEST(CustomizeCommandCategories, TheMenusThenAllCommandsBuiltInMenusAndNewMenu)
{
    CMainFrameCommandTable commands;
    CToolbarLayout layout;
    const std::vector<CShortcutCategory> categories = CCustomizeCommandCategories::Build(commands);
    std::vector<std::string> names;
    for (const CShortcutCategory& category : categories)
        names.push_back(category.m_strName);
    EXPECT_EQ(names, (std::vector<std::string>{"File", "Edit", "Project", "Script", "Publish", "View", "Tools",
                                               "Help", "All Commands", "Built-in Menus", "New Menu"}));

    // Every command of the menus and the toolbars once, by its text ignoring case.
    const std::vector<int>& all = categories[8].m_aCommands;
    std::vector<std::string> texts;
    for (int id : all)
        texts.push_back(CCustomizeCommandCategories::TextOf(commands, layout, id));
    // The characters pass through unsigned char because tolower is undefined for negative values
    // other than EOF.
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(),
                               [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); }));
    // A set drops repeats, so equal sizes mean no command is listed twice, even one found both in
    // a menu and on a toolbar.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
    for (const CMainFrameCommand& command : commands.GetCommands()) {
        // Entries with id 0 or without a menu are not required in the list.
        if (command.m_nID != 0 && !command.m_strMenu.empty()) {
            EXPECT_NE(std::find(all.begin(), all.end(), command.m_nID), all.end()) << command.m_strText;
        }
    }
    for (int id : {kQuickScriptsButton, kViewHelpFile})
        EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << id;
    // The screens panes' and list pages' own commands are theirs, not the frame's.
    EXPECT_EQ(std::find(all.begin(), all.end(), kListAdd), all.end());
    EXPECT_EQ(texts.front(), "About Ravolin...");

    // One entry for each of the eight menus, in the same order as the categories, so entry 4 is
    // "Publish".
    ASSERT_EQ(categories[9].m_aCommands.size(), 8u);
    EXPECT_EQ(CCustomizeCommandCategories::TextOf(commands, layout, categories[9].m_aCommands[4]), "Publish");
    EXPECT_EQ(categories[10].m_aCommands, std::vector<int>{CToolbarLayout::kNewMenuEntry});
    EXPECT_EQ(CCustomizeCommandCategories::TextOf(commands, layout, CToolbarLayout::kNewMenuEntry), "New Menu");
    // The id comes from the layout at run time, so its text can't be found in the command table.
    const int made = layout.AddNewMenu(1, 0, "Mine");
    EXPECT_EQ(CCustomizeCommandCategories::TextOf(commands, layout, made), "Mine");
    EXPECT_EQ(CCustomizeCommandCategories::TextOf(commands, layout, kFileOpen), "Open...");
}
