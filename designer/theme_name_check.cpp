/*
 * Gives a single verdict on a proposed theme name, and the text that lists the refused characters.
 */
#include "designer/theme_name_check.h"

#include "foundation/safe_file_name.h"
#include "screens/theme_list.h"

std::string CThemeNameCheck::BadCharactersText()
{
    // The list comes from kUnsafeFileNameCharacters, so a change to that constant shows up in the
    // message.
    return "Theme name cannot contain characters: " + std::string(kUnsafeFileNameCharacters);
}

CThemeNameCheck::EVerdict CThemeNameCheck::Check(const std::string& name, const CThemeList& themes)
{
    if (themes.IsThemeNameTaken(name))
        return EVerdict::kExists;
    if (!CThemeList::IsValidThemeName(name))
        return EVerdict::kBadCharacters;
    return EVerdict::kOk;
}
