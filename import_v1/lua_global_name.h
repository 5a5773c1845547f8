#pragma once
// The one way converted scripts name a Lua global after a version-1.0 variable.
#include <string>
#include <string_view>

// "_" followed by the name, every character outside A-Z, a-z, 0-9 and "_" turned into "_": always
// a valid Lua name, and never one of Lua's keywords.
std::string MakeLuaGlobalName(std::string_view name);
