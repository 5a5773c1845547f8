#pragma once
// Text placed inside Lua string literals of generated scripts. Every byte of the text comes back
// unchanged when Lua reads the literal, and no byte can end the string or start a new line of
// code: backslash, both quotation marks, CR LF, tab, bell and backspace get their short escapes,
// every other control byte (a lone CR or LF, DEL included) a three-digit decimal escape.
#include <string>
#include <string_view>

// The escaped text, without quotation marks around it.
std::string EscapeLuaString(std::string_view text);
// The whole literal: the escaped text between double quotation marks.
std::string QuoteLuaString(std::string_view text);
