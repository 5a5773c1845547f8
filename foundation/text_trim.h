#pragma once
// Blanks and line ends cut from the ends of a text.
#include <string>
#include <string_view>

// text without the spaces and tabs at either end; a view into text.
std::string_view TrimSpacesAndTabs(std::string_view text);

// text without the CR and LF characters at its end.
std::string WithoutTrailingLineBreaks(std::string text);
