#pragma once
// Lua comments made from outside text (comment actions, goto and label names, what a conversion
// cannot express): every line of the text becomes a comment line, so no line break in the text
// can leave code uncommented, and no line can open a long comment that would swallow the code
// after it.
#include <string>
#include <string_view>

// Each line of the text (CR LF, LF CR, CR and LF all end a line, as Lua counts them) prefixed with
// "--", or with "-- " when it begins with "["; lines joined by CR LF. An empty text gives "--".
std::string MakeLuaComment(std::string_view text);
