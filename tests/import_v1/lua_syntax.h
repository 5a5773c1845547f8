#pragma once
// The tests' Lua syntax check: the text is compiled by Lua 5.1's parser, never run.
#include <lua.hpp>

#include <string>
#include <string_view>

// Empty when the chunk compiles, else Lua's message.
inline std::string LuaSyntaxError(std::string_view chunk)
{
    lua_State* state = luaL_newstate();
    if (!state)
        return "no Lua state";
    std::string error;
    if (luaL_loadbuffer(state, chunk.data(), chunk.size(), "converted") != 0) {
        const char* text = lua_tostring(state, -1);
        error = text ? text : "unknown Lua error";
    }
    lua_close(state);
    return error;
}

// A converted expression must also stand as a value.
inline std::string LuaExpressionError(std::string_view expression)
{
    return LuaSyntaxError("local v = " + std::string(expression) + "\n");
}
