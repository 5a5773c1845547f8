#pragma once
// The checks of the "New Theme Name" dialog: a name already taken (a loaded theme, or a file or
// folder of that name in the program's or the user's themes folder) is refused first, then a name
// that cannot be a theme folder's name (CThemeList::IsValidThemeName).
#include <string>

class CThemeList;

class CThemeNameCheck {
public:
    enum class EVerdict { kOk, kExists, kBadCharacters };

    static constexpr const char* kExistsCaption = "Theme Already Exists";
    static constexpr const char* kExistsText = "A theme with that name already exists. Choose a unique theme name.";
    static constexpr const char* kBadCharactersCaption = "Notice";
    // "Theme name cannot contain characters: " and the nine characters.
    static std::string BadCharactersText();

    static EVerdict Check(const std::string& name, const CThemeList& themes);
};
