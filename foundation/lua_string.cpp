/*
 * Escapes text byte by byte for a Lua literal, trying the CR LF pair, then the short escapes, then
 * the decimal form, and copying other bytes, UTF-8 ones included, as they are.
 */
#include "foundation/lua_string.h"

#include <cstdio>

namespace {

const char* ShortEscape(unsigned char ch)
{
    switch (ch) {
    case '\\': return "\\\\";
    case '"': return "\\\"";
    case '\'': return "\\'";
    case '\t': return "\\t";
    case '\a': return "\\a";
    case '\b': return "\\b";
    default: return nullptr;
    }
}

bool IsControl(unsigned char ch)
{
    return ch < 0x20 || ch == 0x7F;
}

} // namespace

std::string EscapeLuaString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        // Tested before the control bytes, which would turn the pair into \013\010.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\\r\\n";
            ++i;
        } else if (const char* escape = ShortEscape(ch)) {
            out += escape;
        } else if (IsControl(ch)) {
            // Three digits always, so a digit after the escape never joins it.
            char buf[5];
            // Backslash, three digits and the closing null fill the buffer exactly; a lone LF
            // gives \010.
            std::snprintf(buf, sizeof buf, "\\%03u", ch);
            out += buf;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

std::string QuoteLuaString(std::string_view text)
{
    return '"' + EscapeLuaString(text) + '"';
}
