/*
 * Keeps the command-bar options in the application profile and composes button screen tips from
 * them. Load starts with the struct's defaults and replaces a value only when the profile text is
 * one it recognises. Save writes flags as "1" or "0" and the animation as a decimal index, which
 * are the forms Load accepts. Both use the same key constants, so changing a key orphans the
 * settings already stored under it.
 */
#include "shell/command_bar_options.h"

#include "foundation/app_context.h"

namespace {

constexpr const char* kFullMenusKey = "AlwaysShowFullMenus";
constexpr const char* kAfterDelayKey = "ShowFullMenusAfterDelay";
constexpr const char* kLargeIconsKey = "LargeIcons";
constexpr const char* kScreenTipsKey = "ShowScreenTips";
constexpr const char* kShortcutsKey = "ShowShortcutsInTips";
constexpr const char* kAnimationKey = "MenuAnimation";

// Just the exact texts "1" and "0" count; an empty or different text gives the fallback, which
// Load passes as the field's default.
bool ReadFlag(const char* key, bool fallback)
{
    const std::string value = AppContext().GetProfileString(CCommandBarOptions::kSection, key, "");
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return fallback;
}

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

} // namespace

const std::vector<std::string>& CCommandBarOptions::AnimationLabels()
{
    // The position in this list is the number kept in the profile, so inserting or reordering
    // labels would change what saved settings mean.
    static const std::vector<std::string> labels = {"(None)", "Random", "Unfold", "Slide", "Fade"};
    return labels;
}

std::string CCommandBarOptions::ScreenTip(const std::string& text, const std::string& key) const
{
    if (!m_bShowScreenTips)
        return {};
    if (!m_bShowShortcutsInTips || key.empty())
        return text;
    // "Save" with the key "Ctrl+S" becomes "Save (Ctrl+S)".
    return text + " (" + key + ")";
}

CCommandBarOptions CCommandBarOptions::Load()
{
    CCommandBarOptions options;
    options.m_bAlwaysShowFullMenus = ReadFlag(kFullMenusKey, options.m_bAlwaysShowFullMenus);
    options.m_bShowFullMenusAfterDelay = ReadFlag(kAfterDelayKey, options.m_bShowFullMenusAfterDelay);
    options.m_bLargeIcons = ReadFlag(kLargeIconsKey, options.m_bLargeIcons);
    options.m_bShowScreenTips = ReadFlag(kScreenTipsKey, options.m_bShowScreenTips);
    options.m_bShowShortcutsInTips = ReadFlag(kShortcutsKey, options.m_bShowShortcutsInTips);
    const std::string animation = AppContext().GetProfileString(kSection, kAnimationKey, "");
    // The text is matched against each index rather than parsed: "3" selects Slide, while "03",
    // "9" or "abc" match nothing and leave the default 0.
    for (size_t i = 0; i < AnimationLabels().size(); ++i) {
        if (animation == std::to_string(i))
            options.m_nMenuAnimation = static_cast<int>(i);
    }
    return options;
}

bool CCommandBarOptions::Save() const
{
    // An index outside the labels is stored as 0, because Load would ignore it; the member itself
    // keeps its value.
    const int animation =
        m_nMenuAnimation >= 0 && static_cast<size_t>(m_nMenuAnimation) < AnimationLabels().size() ? m_nMenuAnimation : 0;
    return AppContext().WriteProfileStrings(kSection, {{kFullMenusKey, Flag(m_bAlwaysShowFullMenus)},
                                                       {kAfterDelayKey, Flag(m_bShowFullMenusAfterDelay)},
                                                       {kLargeIconsKey, Flag(m_bLargeIcons)},
                                                       {kScreenTipsKey, Flag(m_bShowScreenTips)},
                                                       {kShortcutsKey, Flag(m_bShowShortcutsInTips)},
                                                       {kAnimationKey, std::to_string(animation)}});
}
