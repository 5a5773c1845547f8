/*
 * Checks the popup menus of the lists: their captions, and which command a pressed key runs. Both
 * answers are worked out from the shortcut table at the time of the call, so a key reassigned
 * there changes the caption and the key handling together. The fixture builds a new command table
 * and shortcut table for each test, so reassignments made in one test do not reach another.
 */
#include "foundation/list_popup_menus.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/shortcut_table.h"

#include <gtest/gtest.h>

using namespace MainFrameCommand;

namespace {

class ListPopupMenusTest : public testing::Test {
protected:
    // Must stay declared before the shortcut table, which is constructed from it; members are
    // initialised in the order of declaration.
    CMainFrameCommandTable m_Commands;
    CShortcutTable m_Shortcuts{m_Commands};
};

// Flattens a popup into comparable strings. An entry with command 0 is a separator and becomes
// "-", so the positions in the result match those of the entries.
std::vector<std::string> CaptionsOf(const std::string& popup, const CShortcutTable& shortcuts)
{
    std::vector<std::string> captions;
    for (const CListPopupEntry& entry : ListPopupMenus::Entries(popup))
        captions.push_back(entry.m_nCommand ? ListPopupMenus::Caption(entry, shortcuts) : "-");
    return captions;
}

} // namespace

TEST_F(ListPopupMenusTest, ListCommandsSitOnNoMenuWithTheirDefaultKeys)
{
    // An empty menu name is what keeps these commands off the frame's menus. The command is still
    // found by id and still carries a default key where it has one.
    const struct {
        int m_nId;
        const char* m_pszText;
        const char* m_pszKey;
    } cases[] = {
        {kListAdd, "&Add...", "Insert"},
        {kListMoveUp, "&Move Up", "Alt+Up"},
        {kListMoveDown, "Move Dow&n", "Alt+Down"},
        {kListProperties, "Pr&operties", ""}, // Ctrl+P stays Print's
    };
    for (const auto& c : cases) {
        const CMainFrameCommand* command = m_Commands.Find(c.m_nId);
        ASSERT_NE(command, nullptr) << c.m_nId;
        EXPECT_EQ(command->m_strMenu, "") << c.m_nId;
        EXPECT_EQ(command->m_strText, c.m_pszText);
        EXPECT_EQ(command->m_strShortcut, c.m_pszKey);
    }
    EXPECT_EQ(m_Shortcuts.CommandOf("Ctrl+P"), kFilePrint);
}

TEST_F(ListPopupMenusTest, CaptionsCarryTheFirstKeyAfterATab)
{
    // Only the first key is shown: Undo also answers to Alt+Back, but its caption says Ctrl+Z. A
    // command without a key, such as Properties, gets no tab at all.
    EXPECT_EQ(CaptionsOf(ListPopupMenus::kManager, m_Shortcuts),
              (std::vector<std::string>{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                                        "&Paste\tCtrl+V", "&Delete\tDelete", "-", "Select &All\tCtrl+A", "-",
                                        "&Add...\tInsert", "-", "&Move Up\tAlt+Up", "Move Dow&n\tAlt+Down", "-",
                                        "Pr&operties"}));
    EXPECT_EQ(CaptionsOf(ListPopupMenus::kLanguages, m_Shortcuts),
              (std::vector<std::string>{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Select &All\tCtrl+A", "-",
                                        "&Add...\tInsert", "&Delete\tDelete", "-", "Se&t Default"}));
    EXPECT_TRUE(ListPopupMenus::Entries("NO_SUCH_MENU").empty());

    // A key given on the Keyboard page shows at once; a removed one leaves the bare text.
    ASSERT_TRUE(m_Shortcuts.Assign(kListProperties, "Ctrl+Shift+P"));
    ASSERT_TRUE(m_Shortcuts.Remove(kListAdd, "Insert"));
    // The captions are asked for again because the earlier strings are plain copies. Index 10 is
    // Add: four edit groups with their separators fill 0 to 9.
    const std::vector<std::string> changed = CaptionsOf(ListPopupMenus::kManager, m_Shortcuts);
    EXPECT_EQ(changed.back(), "Pr&operties\tCtrl+Shift+P");
    EXPECT_EQ(changed[10], "&Add...");
}

TEST_F(ListPopupMenusTest, AKeyRunsOnlyACommandOfThePopup)
{
    // A result of 0 means the popup does not take the key. That holds for a key without a command,
    // and also for a key whose command exists but is not an entry of this popup, as with Alt+Up in
    // the languages list. Key names match regardless of case, so "alt+up" works.
    const struct {
        const char* m_pszPopup;
        const char* m_pszKey;
        int m_nCommand;
    } cases[] = {
        {ListPopupMenus::kManager, "Insert", kListAdd},
        {ListPopupMenus::kManager, "alt+up", kListMoveUp},
        {ListPopupMenus::kManager, "Alt+Down", kListMoveDown},
        {ListPopupMenus::kManager, "Delete", kEditDelete},
        {ListPopupMenus::kManager, "Ctrl+V", kEditPaste},
        {ListPopupMenus::kManager, "Alt+Back", kEditUndo}, // Undo's second key
        {ListPopupMenus::kManager, "Ctrl+S", 0},            // a frame command the list lacks
        {ListPopupMenus::kManager, "Down", 0},              // no command's key
        {ListPopupMenus::kManager, "", 0},
        {ListPopupMenus::kLanguages, "Insert", kListAdd},
        {ListPopupMenus::kLanguages, "Alt+Up", 0},
        {ListPopupMenus::kLanguages, "Ctrl+X", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListPopupMenus::CommandOfKey(c.m_pszPopup, m_Shortcuts, c.m_pszKey), c.m_nCommand)
            << c.m_pszPopup << " " << c.m_pszKey;

    // A key moved to another command follows it.
    ASSERT_TRUE(m_Shortcuts.Assign(kListProperties, "Insert"));
    // Assigning Insert to Properties takes it away from Add. The languages popup has Add but no
    // Properties, so there the same key now runs nothing.
    EXPECT_EQ(ListPopupMenus::CommandOfKey(ListPopupMenus::kManager, m_Shortcuts, "Insert"), kListProperties);
    EXPECT_EQ(ListPopupMenus::CommandOfKey(ListPopupMenus::kLanguages, m_Shortcuts, "Insert"), 0);
}
