/*
 * Trims blanks by narrowing a view and line breaks by shortening a string.
 */
#include "foundation/text_trim.h"

std::string_view TrimSpacesAndTabs(std::string_view text)
{
    size_t first = text.find_first_not_of(" \t");
    // Without this return, npos would reach substr as a start and throw.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string WithoutTrailingLineBreaks(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}
