/*
 * Replaces each unsuitable byte separately, so different names can meet in one global: "a b" and
 * "a-b" both give "_a_b".
 */
#include "import_v1/lua_global_name.h"

namespace {

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::string MakeLuaGlobalName(std::string_view name)
{
    std::string result = "_";
    for (char c : name)
        result += IsNameCharacter(c) ? c : '_';
    return result;
}
