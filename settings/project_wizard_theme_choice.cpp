/*
 * Builds the sorted list of theme names and finds the entry to select for a remembered name.
 * SortedNames comes first, because the index from Choose is a place in the very list passed to it.
 * Both steps ignore case, and ChosenName turns the index back into a name.
 */
#include "settings/project_wizard_theme_choice.h"

#include "platform/ansi_text.h"
#include "screens/theme_list.h"
#include "screens/vyx_theme_data.h"

#include <algorithm>

std::vector<std::string> CProjectWizardThemeChoice::SortedNames(const CThemeList& themes)
{
    std::vector<std::string> names;
    for (const auto& theme : themes.GetThemes())
        names.push_back(theme->m_strName);
    // Names that differ only in case compare equal here and keep the order of the theme list.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return AnsiCompareNoCase(a, b) < 0; });
    return names;
}

int CProjectWizardThemeChoice::Choose(const std::vector<std::string>& names, const std::string& remembered)
{
    if (names.empty())
        return -1;
    // Of several such names the first one wins.
    auto it = std::find_if(names.begin(), names.end(),
                           [&](const std::string& name) { return AnsiEqualNoCase(name, remembered); });
    return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

std::string CProjectWizardThemeChoice::ChosenName(const std::vector<std::string>& names,
                                                  const std::string& remembered)
{
    int index = Choose(names, remembered);
    // The -1 must be caught before the cast, which would make it a huge index.
    return index < 0 ? remembered : names[static_cast<size_t>(index)];
}
