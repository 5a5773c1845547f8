/*
 * Replaces control bytes one at a time, so bytes from 0x80 up, and with them UTF-8 letters, pass
 * unchanged.
 */
#include "builder/server_text.h"

std::string ServerText(const std::string& text)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7F) {
            shown += char(c);
            continue;
        }
        shown += "\\x";
        shown += kDigits[c >> 4];
        shown += kDigits[c & 0xF];
    }
    return shown;
}
