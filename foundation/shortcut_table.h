#pragma once
// The keyboard shortcuts of the main frame's commands: each command's keys, first key first (the
// one its menu item shows). The defaults come from the command table; the Customize dialog's
// Keyboard page changes them, and the changed set is kept in "AppData.ini", section "Accel", so
// that the next start has it.
//
// Keys are texts in the toolkit's form ("Ctrl+Shift+K"); the window side hands them over in one
// canonical spelling, so two texts name the same key exactly when they are equal ignoring case.
#include "foundation/shortcut_keys.h"

#include <functional>
#include <string>
#include <vector>

class CMainFrameCommandTable;

struct CShortcut {
    int m_nCommand = 0;
    std::string m_strKey;
};

// A group of commands in the Keyboard page's category list.
struct CShortcutCategory {
    std::string m_strName;
    std::vector<int> m_aCommands;
};

class CShortcutTable : public IShortcutKeys {
public:
    static constexpr const char* kSection = "Accel";

    // The defaults of the command table, plus Alt+Backspace for Undo.
    explicit CShortcutTable(const CMainFrameCommandTable& commands);

    // The categories of the Keyboard page: each menu with every command under it, then the Edit
    // menu's "Bookmarks", "Macros" and "Advanced" on their own, then "Screens" (the screens
    // panes' commands and the Edit commands they take) and "Object Managers" (the list pages' Add,
    // Move Up, Move Down and Properties).
    static std::vector<CShortcutCategory> Categories(const CMainFrameCommandTable& commands);

    const std::vector<CShortcut>& GetShortcuts() const { return m_aShortcuts; }
    std::vector<std::string> KeysOf(int command) const override;
    int CommandOf(const std::string& key) const override;

    // Gives the key to the command (after its other keys); the key leaves any other command.
    // False for an empty key.
    bool Assign(int command, const std::string& key);
    // Takes the key from the command; false when the command did not have it.
    bool Remove(int command, const std::string& key);
    // Back to the command table's defaults.
    void ResetToDefaults();
    // Spells every key anew (the window side's canonical form); keys that become empty are
    // dropped, and of two that become equal the first stays.
    void Canonicalize(const std::function<std::string(const std::string&)>& spell);

    // The set saved in the profile replaces the current one; false, changing nothing, when the
    // profile holds none or a damaged one.
    bool LoadFromProfile();
    // The whole set into the profile in one write; false when it cannot be written.
    bool SaveToProfile() const;

private:
    void DropEmptyAndDuplicateKeys();

    std::vector<CShortcut> m_aDefaults;
    std::vector<CShortcut> m_aShortcuts;
};
