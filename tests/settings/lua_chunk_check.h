#pragma once
// Compiles Lua text without running it, through the build's own syntax check; the error text, or
// empty when it compiles.
#include "scripting/lua_syntax_check.h"

#include <string>

inline std::string LuaCompileError(const std::string& script, const std::string& name = "script")
{
    const SLuaSyntaxResult result = CLuaSyntaxCheck::Check(script, name);
    return result.m_bOk ? std::string() : result.m_strRawText;
}
