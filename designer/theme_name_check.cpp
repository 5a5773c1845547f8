#include "designer/theme_name_check.h"

#include "screens/theme_list.h"

std::string CThemeNameCheck::BadCharactersText()
{
    return std::string("Theme name cannot contain characters: ") + kForbidden;
}

CThemeNameCheck::EVerdict CThemeNameCheck::Check(const std::string& name, const CThemeList& themes)
{
    if (themes.IsThemeNameTaken(name))
        return EVerdict::kExists;
    if (name.find_first_of(kForbidden) != std::string::npos)
        return EVerdict::kBadCharacters;
    return EVerdict::kOk;
}
