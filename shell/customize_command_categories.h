#pragma once
// The categories of the Customize dialog's "Commands" page: each menu of the menu bar with every
// command under it, then "All Commands" (every command of the menus and toolbars once, in the
// order of their texts), "Built-in Menus" (the menu bar's menus, which go on a toolbar as
// drop-down buttons) and "New Menu" (an empty drop-down button, named and filled on the page).
#include "foundation/shortcut_table.h"

#include <string>
#include <vector>

class CMainFrameCommandTable;
class CToolbarLayout;

class CCustomizeCommandCategories {
public:
    static constexpr const char* kAllCommands = "All Commands";
    static constexpr const char* kBuiltInMenus = "Built-in Menus";
    static constexpr const char* kNewMenu = "New Menu";

    static std::vector<CShortcutCategory> Build(const CMainFrameCommandTable& commands);

    // What the page and a toolbar call an entry: a command's menu text, a menu's title or a made
    // menu's name, each without its mnemonic "&"; empty for an id that is none of them.
    static std::string TextOf(const CMainFrameCommandTable& commands, const CToolbarLayout& layout, int id);
};
