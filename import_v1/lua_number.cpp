/*
 * Filters text through IsNumericText, then trims it for Lua: "+5" gives "5", while "+" gives
 * nothing.
 */
#include "import_v1/lua_number.h"

#include "foundation/version_string.h"

std::optional<std::string> LuaNumberText(std::string_view text)
{
    if (!IsNumericText(text))
        return std::nullopt;
    if (text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text == "-")
        return std::nullopt;
    return std::string(text);
}
