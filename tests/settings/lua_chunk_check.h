#pragma once
// Compiles Lua text without running it, as the build's syntax check does; the error text, or
// empty when it compiles.
extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <string>

inline std::string LuaCompileError(const std::string& script, const std::string& name = "script")
{
    lua_State* L = luaL_newstate();
    std::string error;
    if (luaL_loadbuffer(L, script.data(), script.size(), name.c_str()) != 0)
        error = lua_tostring(L, -1);
    lua_close(L);
    return error;
}
