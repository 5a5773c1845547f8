/*
 * Checks or repairs a single name using one shared character test, so both functions agree on what
 * is refused.
 */
#include "foundation/safe_file_name.h"

namespace {

bool IsUnsafeCharacter(char c)
{
    return c == '\0' || kUnsafeFileNameCharacters.find(c) != std::string_view::npos;
}

} // namespace

bool IsSafeFileName(std::string_view name)
{
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        if (IsUnsafeCharacter(c))
            return false;
    }
    return true;
}

std::string MakeSafeFileName(std::string_view name)
{
    std::string safe;
    safe.reserve(name.size());
    for (char c : name) {
        // Compares with the output, not the input, so "a...b" becomes "a._.b": the third dot
        // follows an underscore and stays.
        const bool secondDot = c == '.' && !safe.empty() && safe.back() == '.';
        safe += IsUnsafeCharacter(c) || secondDot ? '_' : c;
    }
    if (safe.empty() || safe == ".")
        return "_";
    return safe;
}
