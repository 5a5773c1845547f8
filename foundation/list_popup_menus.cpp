/*
 * Holds the fixed entries of the two list menus and links them to the shortcut table both ways: a
 * command's first key goes into its caption, and a pressed key leads back to a command. That
 * command counts only if the named popup offers it.
 */
#include "foundation/list_popup_menus.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/shortcut_keys.h"

#include <algorithm>

namespace ListPopupMenus {

const std::vector<CListPopupEntry>& Entries(const std::string& popup)
{
    using namespace MainFrameCommand;
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // run.
    static const std::vector<CListPopupEntry> manager = {
        {kEditUndo, "&Undo"},      {kEditRedo, "&Redo"},          {0, ""},
        {kEditCut, "Cu&t"},        {kEditCopy, "&Copy"},          {kEditPaste, "&Paste"},
        {kEditDelete, "&Delete"},  {0, ""},                       {kEditSelectAll, "Select &All"},
        {0, ""},                   {kListAdd, "&Add..."},         {0, ""},
        {kListMoveUp, "&Move Up"}, {kListMoveDown, "Move Dow&n"}, {0, ""},
        {kListProperties, "Pr&operties"},
    };
    static const std::vector<CListPopupEntry> languages = {
        {kEditUndo, "&Undo"},       {kEditRedo, "&Redo"},     {0, ""},
        {kEditSelectAll, "Select &All"}, {0, ""},             {kListAdd, "&Add..."},
        {kEditDelete, "&Delete"},   {0, ""},                  {kSetDefault, "Se&t Default"},
    };
    static const std::vector<CListPopupEntry> none;
    if (popup == kManager)
        return manager;
    if (popup == kLanguages)
        return languages;
    return none;
}

std::string Caption(const CListPopupEntry& entry, const IShortcutKeys& shortcuts)
{
    const std::vector<std::string> keys = shortcuts.KeysOf(entry.m_nCommand);
    if (keys.empty())
        return entry.m_pszText;
    return std::string(entry.m_pszText) + "\t" + keys.front();
}

int CommandOfKey(const std::string& popup, const IShortcutKeys& shortcuts, const std::string& key)
{
    if (key.empty())
        return 0;
    const int command = shortcuts.CommandOf(key);
    const std::vector<CListPopupEntry>& entries = Entries(popup);
    // If Alt+Up is the key of kListMoveUp, it gives that command for "MGR_NEW" but 0 for
    // "LANG_MGR", which has no such entry. An unknown popup has no entries, so it gives 0 for
    // every key.
    const bool offered = command != 0 && std::any_of(entries.begin(), entries.end(), [command](const CListPopupEntry& e) {
                             return e.m_nCommand == command;
                         });
    return offered ? command : 0;
}

} // namespace ListPopupMenus
