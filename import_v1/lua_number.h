#pragma once
// Version-1.0 numbers as Lua numbers.
#include <optional>
#include <string>
#include <string_view>

// The Lua number of a numeric version-1.0 text (IsNumericText), a leading "+" dropped since Lua
// has no unary plus; nothing for any other text and for a lone sign, which Lua cannot read as a
// number either.
std::optional<std::string> LuaNumberText(std::string_view text);
