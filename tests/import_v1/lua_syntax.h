#pragma once
// The tests' Lua syntax check: the program's own, reading the text as the client's Lua 5.0 does
// and never running it.
#include "scripting/lua_syntax_check.h"

#include <cstdint>
#include <string>
#include <string_view>

// Empty when the chunk compiles, else Lua's message.
inline std::string LuaSyntaxError(std::string_view chunk)
{
    const SLuaSyntaxResult result = CLuaSyntaxCheck::Check(chunk, "converted");
    if (result.m_bOk)
        return {};
    return result.m_strRawText.empty() ? "unknown Lua error" : result.m_strRawText;
}

// A converted expression must also stand as a value.
inline std::string LuaExpressionError(std::string_view expression)
{
    return LuaSyntaxError("local v = " + std::string(expression) + "\n");
}

// Block actions (types 100 to 103 open or close a block) are checked inside a whole block.
inline std::string InBlock(uint32_t type, const std::string& lua)
{
    if (type == 100 || type == 102)
        return lua + "\r\nend";
    if (type == 101 || type == 103)
        return "do\r\n" + lua;
    return lua;
}
