/*
 * Keeps two lists of command and key pairs, the defaults built from the command table and the set
 * in use, and answers lookups by walking the set in use from the front. List order carries
 * meaning: the first entry of a command is its first key. A key occurs at most once in a list,
 * ignoring case, because building, respelling and loading end in DropEmptyAndDuplicateKeys and
 * Assign removes a key before adding it. The set goes to the profile as a count and numbered
 * entries, and loading replaces it only when they all parse.
 */
#include "foundation/shortcut_table.h"

#include "foundation/app_context.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

constexpr const char* kCountKey = "Count";
// A saved set larger than this is taken as damaged.
constexpr int kMaxSaved = 1000;

bool SameKey(const std::string& a, const std::string& b)
{
    // The four-iterator form also compares the lengths, so "F1" does not match "F10". Taking the
    // characters as unsigned keeps tolower defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::string EntryKey(int index)
{
    return "Accel" + std::to_string(index);
}

// "<command>,<key>": the key comes last, so it may hold any character.
bool ParseEntry(const std::string& value, CShortcut& shortcut)
{
    // Splitting at the first comma lets the key itself be a comma: "57,Ctrl+," gives command 57
    // and key "Ctrl+,". An entry that ends right after its first comma has no key and is refused.
    const size_t comma = value.find(',');
    if (comma == std::string::npos || comma + 1 >= value.size())
        return false;
    const char* first = value.data();
    const auto [end, error] = std::from_chars(first, first + comma, shortcut.m_nCommand);
    // The number must fill everything before the comma, so "12x,F5" fails although from_chars
    // reads 12 from it. Zero is refused because CommandOf answers 0 for a key without a command.
    if (error != std::errc() || end != first + comma || shortcut.m_nCommand <= 0)
        return false;
    shortcut.m_strKey = value.substr(comma + 1);
    return true;
}

// The screens panes' own commands and the Edit commands they take.
std::vector<int> ScreensPaneCommands()
{
    using namespace MainFrameCommand;
    return {kScreensAdd,      kScreensRemove,   kScreensProperties,   kScreensRename,
            kListMoveUp,      kListMoveDown,    kScreensAddToGallery, kScreensImportLanguage,
            kScreensDeselectAll, kEditUndo,     kEditRedo,            kEditCut,
            kEditCopy,        kEditPaste,       kEditDelete,          kEditSelectAll};
}

} // namespace

CShortcutTable::CShortcutTable(const CMainFrameCommandTable& commands)
{
    for (const CMainFrameCommand& command : commands.GetCommands()) {
        if (command.m_nID != 0 && !command.m_strShortcut.empty())
            m_aDefaults.push_back({command.m_nID, command.m_strShortcut});
    }
    // Added after the table's entries, so a key the table gives Undo stays its first one.
    m_aDefaults.push_back({MainFrameCommand::kEditUndo, "Alt+Back"});
    m_aShortcuts = m_aDefaults;
    // Where two commands of the table claim the same key, the earlier one keeps it.
    DropEmptyAndDuplicateKeys();
}

std::vector<CShortcutCategory> CShortcutTable::Categories(const CMainFrameCommandTable& commands)
{
    // Titles and menu paths both lose their '&' marks here, so that add can match them by plain
    // text.
    auto plain = [](std::string text) {
        std::erase(text, '&');
        return text;
    };
    std::vector<CShortcutCategory> categories;
    for (const std::string& title : CMainFrameCommandTable::GetMenuTitles())
        categories.push_back({plain(title), {}});
    for (const char* submenu : {"Bookmarks", "Macros", "Advanced"})
        categories.push_back({submenu, {}});
    categories.push_back({"Screens", ScreensPaneCommands()});
    // The object managers are the list pages of the settings sheets; their commands are on no menu.
    categories.push_back({"Object Managers", {MainFrameCommand::kListAdd, MainFrameCommand::kListMoveUp,
                                              MainFrameCommand::kListMoveDown, MainFrameCommand::kListProperties}});
    auto add = [&](const std::string& name, int id) {
        // A name without a category is passed over silently, so the categories above must exist
        // before the commands are handed out.
        for (CShortcutCategory& category : categories) {
            if (category.m_strName == name)
                category.m_aCommands.push_back(id);
        }
    };
    for (const CMainFrameCommand& command : commands.GetCommands()) {
        if (command.m_nID == 0 || command.m_strMenu.empty())
            continue;
        const std::string path = plain(command.m_strMenu);
        // "&Edit>Macros" puts its command into both "Edit" and "Macros". Without a '>' the whole
        // path is the menu name. A submenu of another menu adds to that menu alone.
        const size_t split = path.find('>');
        add(path.substr(0, split), command.m_nID);
        if (split != std::string::npos && path.substr(0, split) == "Edit")
            add(path.substr(split + 1), command.m_nID);
    }
    return categories;
}

std::vector<std::string> CShortcutTable::KeysOf(int command) const
{
    std::vector<std::string> keys;
    for (const CShortcut& shortcut : m_aShortcuts) {
        if (shortcut.m_nCommand == command)
            keys.push_back(shortcut.m_strKey);
    }
    return keys;
}

int CShortcutTable::CommandOf(const std::string& key) const
{
    for (const CShortcut& shortcut : m_aShortcuts) {
        if (SameKey(shortcut.m_strKey, key))
            return shortcut.m_nCommand;
    }
    return 0;
}

bool CShortcutTable::Assign(int command, const std::string& key)
{
    if (key.empty() || command == 0)
        return false;
    // This also removes the key from the same command, so assigning a key again moves it behind
    // the command's other keys: F5, Ctrl+R becomes Ctrl+R, F5.
    std::erase_if(m_aShortcuts, [&](const CShortcut& s) { return SameKey(s.m_strKey, key); });
    m_aShortcuts.push_back({command, key});
    return true;
}

bool CShortcutTable::Remove(int command, const std::string& key)
{
    return std::erase_if(m_aShortcuts, [&](const CShortcut& s) {
               return s.m_nCommand == command && SameKey(s.m_strKey, key);
           }) > 0;
}

void CShortcutTable::ResetToDefaults()
{
    // The defaults were already respelled and cleared of duplicates along with the set in use, so
    // a plain copy is enough.
    m_aShortcuts = m_aDefaults;
}

void CShortcutTable::Canonicalize(const std::function<std::string(const std::string&)>& spell)
{
    // The defaults are respelled too, or a later reset would bring back the old spellings.
    // Duplicates are dropped afterwards, since two different texts may become equal only once
    // respelled.
    for (std::vector<CShortcut>* list : {&m_aDefaults, &m_aShortcuts}) {
        for (CShortcut& shortcut : *list)
            shortcut.m_strKey = spell(shortcut.m_strKey);
    }
    DropEmptyAndDuplicateKeys();
}

void CShortcutTable::DropEmptyAndDuplicateKeys()
{
    for (std::vector<CShortcut>* list : {&m_aDefaults, &m_aShortcuts}) {
        std::vector<CShortcut> kept;
        for (const CShortcut& shortcut : *list) {
            // Compared with the entries already kept, so the first of several equal keys stays and
            // the order of the rest is unchanged.
            const bool taken = std::any_of(kept.begin(), kept.end(), [&](const CShortcut& k) {
                return SameKey(k.m_strKey, shortcut.m_strKey);
            });
            if (!shortcut.m_strKey.empty() && !taken)
                kept.push_back(shortcut);
        }
        *list = std::move(kept);
    }
}

bool CShortcutTable::LoadFromProfile()
{
    const std::string count = AppContext().GetProfileString(kSection, kCountKey, "");
    int entries = -1;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), entries);
    // An absent count reads as empty text, which from_chars rejects. The digits must fill the
    // whole value. A count of 0 is valid: a set whose keys were all removed loads as empty instead
    // of falling back to the defaults.
    if (error != std::errc() || end != count.data() + count.size() || entries < 0 || entries > kMaxSaved)
        return false;
    // Entries are gathered aside, so one bad entry leaves the set in use untouched.
    std::vector<CShortcut> loaded;
    for (int i = 0; i < entries; ++i) {
        CShortcut shortcut;
        if (!ParseEntry(AppContext().GetProfileString(kSection, EntryKey(i), ""), shortcut))
            return false;
        loaded.push_back(shortcut);
    }
    m_aShortcuts = std::move(loaded);
    DropEmptyAndDuplicateKeys();
    return true;
}

bool CShortcutTable::SaveToProfile() const
{
    std::vector<std::pair<std::string, std::string>> values;
    // Loading reads exactly this many entries, numbered from 0, so the count must match what the
    // loop below writes.
    values.emplace_back(kCountKey, std::to_string(m_aShortcuts.size()));
    for (size_t i = 0; i < m_aShortcuts.size(); ++i)
        values.emplace_back(EntryKey(static_cast<int>(i)),
                            std::to_string(m_aShortcuts[i].m_nCommand) + "," + m_aShortcuts[i].m_strKey);
    return AppContext().WriteProfileStrings(kSection, values);
}
