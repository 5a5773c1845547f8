#pragma once
// The context menus of the list pages: "MGR_NEW" (the record lists: servers, upload locations,
// include scripts) and "LANG_MGR" (the languages list). Entries carry the main frame's command ids,
// so a key that the frame's shortcut table gives a command reaches the same step as the entry;
// each caption shows the command's first key after a tab, spelled as the Keyboard page spells it.
#include <string>
#include <vector>

class IShortcutKeys;

struct CListPopupEntry {
    int m_nCommand = 0; // 0: a separator
    const char* m_pszText = "";
};

namespace ListPopupMenus {

constexpr const char* kManager = "MGR_NEW";
constexpr const char* kLanguages = "LANG_MGR";
// Set Default is the languages list's own: no frame command, so no key.
constexpr int kSetDefault = 33065;

// The popup's entries in order, separators included; none for an unknown name.
const std::vector<CListPopupEntry>& Entries(const std::string& popup);
// The entry's text, then a tab and the command's first key when it has one.
std::string Caption(const CListPopupEntry& entry, const IShortcutKeys& shortcuts);
// The command of the popup that the key runs, or 0 (a key of another command, or of none).
int CommandOfKey(const std::string& popup, const IShortcutKeys& shortcuts, const std::string& key);

} // namespace ListPopupMenus
