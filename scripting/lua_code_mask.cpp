#include "scripting/lua_code_mask.h"

#include <string>

namespace {

// The level of a long bracket opening at pos ("[" "="* "["), or -1 when there is none.
int LongBracketLevel(std::string_view text, size_t pos)
{
    if (pos >= text.size() || text[pos] != '[')
        return -1;
    size_t i = pos + 1;
    while (i < text.size() && text[i] == '=')
        ++i;
    return i < text.size() && text[i] == '[' ? static_cast<int>(i - pos - 1) : -1;
}

// The position after the long bracket of that level closing at or after pos; text's size when
// it never closes.
size_t SkipLongBracket(std::string_view text, size_t pos, int level)
{
    const std::string close = "]" + std::string(static_cast<size_t>(level), '=') + "]";
    size_t end = text.find(close, pos);
    return end == std::string_view::npos ? text.size() : end + close.size();
}

// The position after a short string opened at pos; at the line's end when it is left open.
size_t SkipShortString(std::string_view text, size_t pos)
{
    const char quote = text[pos];
    for (size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == quote)
            return i + 1;
        else if (text[i] == '\n' || text[i] == '\r')
            return i;
    }
    return text.size();
}

size_t SkipComment(std::string_view text, size_t pos)
{
    const int level = LongBracketLevel(text, pos + 2);
    if (level >= 0)
        return SkipLongBracket(text, pos + 2 + static_cast<size_t>(level) + 2, level);
    size_t end = text.find_first_of("\r\n", pos);
    return end == std::string_view::npos ? text.size() : end;
}

} // namespace

std::vector<bool> LuaCodeMask(std::string_view text)
{
    std::vector<bool> mask(text.size(), true);
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        if (text[i] == '"' || text[i] == '\'') {
            end = SkipShortString(text, i);
        } else if (text.compare(i, 2, "--") == 0) {
            end = SkipComment(text, i);
        } else if (int level = LongBracketLevel(text, i); level >= 0) {
            end = SkipLongBracket(text, i + static_cast<size_t>(level) + 2, level);
        } else {
            ++i;
            continue;
        }
        for (; i < end; ++i)
            mask[i] = false;
    }
    return mask;
}
