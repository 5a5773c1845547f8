#pragma once
// Which bytes of Lua text are code: outside strings (both quotation marks, a backslash escaping
// the byte after it, long brackets "[[ ]]" and "[==[ ]==]") and comments ("--" to the line's end,
// "--[[ ]]" long comments). The editor's call parsing and tips read only code bytes, so a comma,
// parenthesis or brace inside a string or comment never counts.
#include <string_view>
#include <vector>

// One flag per byte of text; true for a code byte. A string or comment left open runs to the
// text's end (a short string or line comment to the line's end).
std::vector<bool> LuaCodeMask(std::string_view text);
