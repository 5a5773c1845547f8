/*
 * Checks the table that maps shortcut keys to main frame commands: its defaults, changes to it,
 * saving and loading through the profile, and the categories in which commands are listed. Each
 * test builds its CShortcutTable from the fixture's command table, which supplies the default
 * keys. Saved sets travel through the fixture's application context into a scratch settings
 * folder, so a second table on the same context plays the part of the next start. Throughout, a
 * key belongs to one command at most, and a saved set is taken whole or not at all.
 */
#include "foundation/app_context.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace MainFrameCommand;

namespace {

// The order of the members matters: m_Folder is built from m_scratch, and m_ContextScope refers to
// m_Context. Destruction runs the other way, so the scope ends before the context, and the scratch
// folder goes last.
class ShortcutTableTest : public testing::Test {
protected:
    void SetUp() override { m_Context.SetSettingsFolder(m_Folder.string()); }

    // The space and the UTF-8 letter outside ASCII make every save and load here pass through a
    // path that is not plain ASCII.
    CScratchFolder m_scratch{"keys \xC3\xA9"};
    // Made by the settings' first save.
    const std::filesystem::path m_Folder = m_scratch.Path() / "settings";
    CAppContext m_Context;
    ScopedService<CAppContext> m_ContextScope{m_Context};
    CMainFrameCommandTable m_Commands;
};

} // namespace

TEST_F(ShortcutTableTest, DefaultsAreTheTablesKeysAndUndoHasTwo)
{
    CShortcutTable table(m_Commands);
    EXPECT_EQ(table.KeysOf(kEditUndo), (std::vector<std::string>{"Ctrl+Z", "Alt+Back"}));
    EXPECT_EQ(table.KeysOf(kHelpContents), (std::vector<std::string>{"F1"}));
    // Lookup ignores case. A key that no command has gives 0, so 0 cannot serve as a command id.
    EXPECT_EQ(table.CommandOf("ctrl+o"), kFileOpen);
    EXPECT_EQ(table.CommandOf("Ctrl+Shift+K"), 0);
    EXPECT_TRUE(table.KeysOf(kEditPreferences).empty());
}

TEST_F(ShortcutTableTest, AssigningAKeyTakesItFromItsOldCommand)
{
    CShortcutTable table(m_Commands);
    // Ctrl+O is a default key of kFileOpen. Assigning it elsewhere moves it, which leaves
    // kFileOpen with no key at all.
    ASSERT_TRUE(table.Assign(kEditPreferences, "Ctrl+O"));
    EXPECT_EQ(table.CommandOf("Ctrl+O"), kEditPreferences);
    EXPECT_TRUE(table.KeysOf(kFileOpen).empty());
    EXPECT_FALSE(table.Assign(kEditPreferences, ""));
    EXPECT_TRUE(table.Remove(kEditUndo, "alt+back"));
    // False because the line before already took the key away; Remove reports whether there was
    // something to remove.
    EXPECT_FALSE(table.Remove(kEditUndo, "Alt+Back"));
    EXPECT_EQ(table.KeysOf(kEditUndo), (std::vector<std::string>{"Ctrl+Z"}));
    table.ResetToDefaults();
    EXPECT_EQ(table.CommandOf("Ctrl+O"), kFileOpen);
    EXPECT_EQ(table.KeysOf(kEditUndo).size(), 2u);
}

TEST_F(ShortcutTableTest, SavedSetReplacesTheDefaultsAtTheNextStart)
{
    CShortcutTable table(m_Commands);
    EXPECT_FALSE(table.LoadFromProfile()); // nothing saved yet
    table.Assign(kEditPreferences, "Ctrl+Shift+K");
    table.Assign(kAbout, "Ctrl+=");   // the key's text holds the profile's separator
    table.Remove(kFileOpen, "Ctrl+O"); // a removed default stays removed
    ASSERT_TRUE(table.SaveToProfile());

    CShortcutTable next(m_Commands);
    ASSERT_TRUE(next.LoadFromProfile());
    // Equal sizes show that loading replaces the defaults. Merging the saved set into them would
    // bring back the removed Ctrl+O and give one shortcut more.
    EXPECT_EQ(next.GetShortcuts().size(), table.GetShortcuts().size());
    EXPECT_EQ(next.CommandOf("Ctrl+Shift+K"), kEditPreferences);
    EXPECT_EQ(next.CommandOf("Ctrl+="), kAbout);
    EXPECT_TRUE(next.KeysOf(kFileOpen).empty());
    // The defaults still come from the command table after a load, not from the saved set.
    next.ResetToDefaults();
    EXPECT_EQ(next.CommandOf("Ctrl+O"), kFileOpen);
}

TEST_F(ShortcutTableTest, ADamagedSavedSetIsIgnoredWhole)
{
    // A sound set has a Count and entries numbered from Accel0, each holding a command id, a comma
    // and a key. Each row breaks one of these rules.
    const std::vector<std::vector<std::pair<std::string, std::string>>> damaged = {
        {{"Count", "x"}},
        {{"Count", "-1"}},
        {{"Count", "5000"}},
        {{"Count", "2"}, {"Accel0", "57601,Ctrl+O"}},           // an entry missing
        {{"Count", "1"}, {"Accel0", "Ctrl+O"}},                 // no command
        {{"Count", "1"}, {"Accel0", "57601,"}},                 // no key
        {{"Count", "1"}, {"Accel0", "0,Ctrl+O"}},               // no such command id
        {{"Count", "1"}, {"Accel0", "5x,Ctrl+O"}},
    };
    for (const auto& values : damaged) {
        // Clears what the row before wrote, so its entries cannot fill a gap in this one. The
        // write below makes the folder again.
        std::filesystem::remove_all(m_Folder);
        ASSERT_TRUE(m_Context.WriteProfileStrings(CShortcutTable::kSection, values));
        CShortcutTable table(m_Commands);
        EXPECT_FALSE(table.LoadFromProfile()) << values.front().second;
        EXPECT_EQ(table.CommandOf("Ctrl+O"), kFileOpen);
    }
}

TEST_F(ShortcutTableTest, CanonicalSpellingMergesKeysThatBecomeEqual)
{
    CShortcutTable table(m_Commands);
    table.Assign(kEditPreferences, "Control+Q");
    table.Assign(kAbout, "Ctrl+Q");
    // rfind with position 0 tests for a prefix. "Control+" has 8 characters, so "Control+Q"
    // becomes "Ctrl+" and "Q"; other keys come back unchanged.
    table.Canonicalize([](const std::string& key) {
        return key.rfind("Control+", 0) == 0 ? "Ctrl+" + key.substr(8) : key;
    });
    // Both are Ctrl+Q now: the first in the table keeps it.
    EXPECT_EQ(table.CommandOf("Ctrl+Q"), kEditPreferences);
    EXPECT_TRUE(table.KeysOf(kAbout).empty());
}

TEST_F(ShortcutTableTest, CategoriesAreTheMenusThenTheEditSubmenusScreensAndObjectManagers)
{
    const std::vector<CShortcutCategory> categories = CShortcutTable::Categories(m_Commands);
    std::vector<std::string> names;
    for (const CShortcutCategory& category : categories)
        names.push_back(category.m_strName);
    EXPECT_EQ(names, (std::vector<std::string>{"File", "Edit", "Project", "Script", "Publish", "View",
                                               "Tools", "Help", "Bookmarks", "Macros", "Advanced",
                                               "Screens", "Object Managers"}));
    // The index follows the list of names above: 0 is File, 1 Edit, 8 Bookmarks, 9 Macros, 10
    // Advanced, 11 Screens and 12 Object Managers.
    auto has = [&](size_t index, int id) {
        const auto& list = categories[index].m_aCommands;
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    EXPECT_TRUE(has(0, kFileOpen));
    EXPECT_TRUE(has(1, kBookmarkNext)); // Edit holds its submenus' commands too
    EXPECT_TRUE(has(8, kBookmarkNext));
    EXPECT_FALSE(has(8, kMacroRecord));
    EXPECT_TRUE(has(9, kMacroRecord));
    EXPECT_TRUE(has(10, kSyntaxCheck));
    // The screens panes' commands and the Edit commands they take.
    for (int id : {kScreensRename, kScreensAdd, kScreensRemove, kScreensProperties, kScreensAddToGallery,
                   kScreensDeselectAll, kListMoveUp, kListMoveDown, kScreensImportLanguage,
                   kEditUndo, kEditRedo, kEditCut, kEditCopy, kEditPaste, kEditDelete, kEditSelectAll})
        EXPECT_TRUE(has(11, id)) << id;
    // Nine pane commands and seven Edit commands make 16, so together with the loop this rules out
    // further entries.
    EXPECT_EQ(categories[11].m_aCommands.size(), 16u);
    EXPECT_EQ(categories[12].m_aCommands,
              (std::vector<int>{kListAdd, kListMoveUp, kListMoveDown, kListProperties}));
}
