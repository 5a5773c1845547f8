#pragma once
// The one rule for names that become a single folder or file name inside a folder the program
// writes to (gallery screens, their language files, themes): such a name must not be able to
// leave that folder nor be refused by the file systems the client's files travel to.
#include <string>
#include <string_view>

// The characters a name may not hold: the nine that Windows file names refuse.
inline constexpr std::string_view kUnsafeFileNameCharacters = "\\/:*?\"<>|";

// False for an empty name, ".", any name holding "..", a NUL or one of the nine characters.
bool IsSafeFileName(std::string_view name);
// The name with each unsafe character (the nine and NUL) and the second dot of every ".." turned
// into '_'; "_" for an empty name. The result always passes IsSafeFileName.
std::string MakeSafeFileName(std::string_view name);
