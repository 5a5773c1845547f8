/*
 * Reduces a product name to a plain file name prefix, one byte at a time after lower-casing the
 * whole name. With "größe 2.0" in Windows-1252 the result is "grosse_20": the sharp s gives two
 * letters, the blank "_", and the point is dropped.
 */
#include "settings/server_files_prefix_rule.h"

#include "platform/ansi_text.h"

#include <cstring>

namespace {

// The plain letters of a lower-case Windows-1252 letter with a mark (or a ligature), or null for
// any other byte.
const char* PlainLetters(unsigned char c)
{
    // Indexed by the byte less 0xE0: 0xE9 is entry 9, "e". The null at entry 23 is 0xF7, the
    // division sign, which is no letter.
    static const char* const kLatin1[32] = {
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y",
    };
    if (c >= 0xE0)
        return kLatin1[c - 0xE0];
    if (c == 0xDF)
        return "ss";
    switch (c) {
    case 0x9A:
        return "s";
    case 0x9C:
        return "oe";
    case 0x9E:
        return "z";
    default:
        return nullptr;
    }
}

} // namespace

std::string CServerFilesPrefixRule::MakePrefix(const std::string& productName)
{
    std::string prefix;
    for (char c : AnsiLower(productName)) {
        const auto byte = static_cast<unsigned char>(c);
        // Each of these gives its own "_", without merging: "a / b" becomes "a___b".
        if (c == ' ' || c == '/' || c == '\\' || c == '_')
            prefix += '_';
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            prefix += c;
        else if (const char* plain = PlainLetters(byte))
            prefix += plain;
    }
    return prefix;
}
