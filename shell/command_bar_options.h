#pragma once
// The options of the main frame's menus and toolbars, set on the Customize dialog's "Options"
// page and kept with the command-bar state in "AppData.ini" (section "CommandBars-Options"):
// whether menus show in full, toolbar pictures at the large size, the toolbars' screen tips and
// the shortcut key in them, and the menus' animation.
#include <string>
#include <vector>

struct CCommandBarOptions {
    static constexpr const char* kSection = "CommandBars-Options";

    bool m_bAlwaysShowFullMenus = true;
    // Only consulted while menus are not always full.
    bool m_bShowFullMenusAfterDelay = true;
    bool m_bLargeIcons = false;
    bool m_bShowScreenTips = true;
    // Only consulted while screen tips are shown.
    bool m_bShowShortcutsInTips = false;
    // An index into AnimationLabels(); out-of-range indexes mean the first entry.
    int m_nMenuAnimation = 0;

    static const std::vector<std::string>& AnimationLabels();

    // The screen tip of a toolbar button with this text and first shortcut key: empty while tips
    // are off, the text with the key in brackets while keys are shown and the command has one.
    std::string ScreenTip(const std::string& text, const std::string& key) const;

    // The saved options, the defaults for any that are missing or unreadable.
    static CCommandBarOptions Load();
    // All of them in one write; false when the profile cannot be written.
    bool Save() const;

    bool operator==(const CCommandBarOptions&) const = default;
};
