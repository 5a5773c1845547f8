/*
 * Builds the lists of entries that can be put on a toolbar and finds the text for an entry.
 * Commands, built-in menus and the new-menu entry are all plain int IDs in the same lists. Build
 * obtains the special IDs from CToolbarLayout, and TextOf uses the same class to recognise them
 * before it looks in the command table.
 */
#include "shell/customize_command_categories.h"

#include "foundation/main_frame_command_table.h"
#include "shell/toolbar_layout.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

std::string PlainMenuText(std::string text)
{
    std::erase(text, '&');
    return text;
}

// The unsigned char parameters matter: tolower is undefined for negative values, which a plain
// char above 127 can give.
bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

// The commands of the menus and of the default toolbars, each once.
std::vector<int> AllCommands(const CMainFrameCommandTable& commands)
{
    // Collected first so that a command without a menu still qualifies when a default toolbar
    // carries it.
    std::set<int> onToolbars;
    for (const CMainFrameToolbar& toolbar : CMainFrameCommandTable::GetToolbars())
        onToolbars.insert(toolbar.m_aCommands.begin(), toolbar.m_aCommands.end());
    std::vector<int> all;
    std::set<int> seen;
    for (const CMainFrameCommand& command : commands.GetCommands()) {
        if (command.m_nID == 0 || command.m_strText.empty())
            continue;
        // The insert comes last in the condition, so an ID is marked as seen only when it
        // qualifies; a repeated ID fails the insert and is skipped.
        if ((!command.m_strMenu.empty() || onToolbars.count(command.m_nID)) && seen.insert(command.m_nID).second)
            all.push_back(command.m_nID);
    }
    // The IDs come from this same table, which is why the results of Find are used without a null
    // check. Commands with equal texts keep their table order.
    std::stable_sort(all.begin(), all.end(), [&](int a, int b) {
        return LessIgnoringCase(PlainMenuText(commands.Find(a)->m_strText), PlainMenuText(commands.Find(b)->m_strText));
    });
    return all;
}

} // namespace

std::vector<CShortcutCategory> CCustomizeCommandCategories::Build(const CMainFrameCommandTable& commands)
{
    std::vector<CShortcutCategory> categories = CShortcutTable::Categories(commands);
    // Leaves one category per menu title, in front of the three added below; surplus categories
    // from the shortcut table are cut off.
    categories.resize(CMainFrameCommandTable::GetMenuTitles().size());
    categories.push_back({kAllCommands, AllCommands(commands)});
    CShortcutCategory menus{kBuiltInMenus, {}};
    for (size_t i = 0; i < CMainFrameCommandTable::GetMenuTitles().size(); ++i)
        menus.m_aCommands.push_back(CToolbarLayout::BuiltInMenuButton(i));
    categories.push_back(std::move(menus));
    categories.push_back({kNewMenu, {CToolbarLayout::kNewMenuEntry}});
    return categories;
}

std::string CCustomizeCommandCategories::TextOf(const CMainFrameCommandTable& commands, const CToolbarLayout& layout,
                                                int id)
{
    // Special IDs are resolved before the command lookup, which knows just the table's commands.
    if (id == CToolbarLayout::kNewMenuEntry)
        return CToolbarLayout::kNewMenuName;
    if (CToolbarLayout::IsBuiltInMenu(id))
        return PlainMenuText(CMainFrameCommandTable::GetMenuTitles()[CToolbarLayout::BuiltInMenuOf(id)]);
    if (const CToolbarMenu* menu = layout.FindMenu(id))
        return menu->m_strName;
    const CMainFrameCommand* command = commands.Find(id);
    return command ? PlainMenuText(command->m_strText) : std::string();
}
