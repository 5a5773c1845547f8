/*
 * Walks a pasted UTF-8 text in two independent ways. FromUtf8 builds both stored forms and gives
 * up at the first character it cannot take; Find builds nothing and goes on to the end, so it can
 * count the refused characters and place the first. Both take CR LF as one line end and read
 * multi-byte characters through Utf8SequenceAt, where a length of 0 means a broken sequence.
 */
#include "foundation/pasted_text.h"

#include "platform/ansi_text.h"

namespace {

bool IsRefused(char32_t code)
{
    if (code < 0x80)
        return code < 0x20 && code != '\t' && code != '\r' && code != '\n';
    // Code points above 0xFFFF must be caught before the cast, which would cut U+10041 down to
    // 'A'.
    return code > 0xFFFF || Utf16ToAnsi(static_cast<char16_t>(code)) == '?';
}

} // namespace

SRefusedCharacters SRefusedCharacters::Find(std::string_view utf8)
{
    SRefusedCharacters found;
    size_t line = 1;
    size_t column = 1;
    for (size_t at = 0; at < utf8.size();) {
        const char c = utf8[at];
        if (c == '\r' || c == '\n') {
            at += (c == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n') ? 2 : 1;
            ++line;
            column = 1;
            continue;
        }
        char32_t code = static_cast<unsigned char>(c);
        const size_t length = code < 0x80 ? 1 : Utf8SequenceAt(utf8, at, &code);
        // A broken sequence is no character the project could hold either: one byte at a time.
        if (length == 0 || IsRefused(code)) {
            // Only the first hit fills in the place. The assignment overwrites count as well, so
            // it has to carry the 1 again.
            if (found.count++ == 0)
                found = {length == 0 ? static_cast<unsigned char>(c) : code, line, column, 1};
        }
        at += length == 0 ? 1 : length;
        ++column;
    }
    return found;
}

std::optional<SPastedText> SPastedText::FromUtf8(std::string_view utf8, char32_t* refused)
{
    *refused = 0;
    SPastedText pasted;
    // The extra 1/32 is for lone line ends growing into CR LF: 3200 bytes reserve 3300, and more
    // than 100 such ends only cost a reallocation.
    pasted.m_strAnsi.reserve(utf8.size() + utf8.size() / 32);
    pasted.m_strUtf8.reserve(utf8.size() + utf8.size() / 32);
    for (size_t at = 0; at < utf8.size();) {
        const char c = utf8[at];
        if (c == '\r' || c == '\n') {
            pasted.m_strAnsi += "\r\n";
            pasted.m_strUtf8 += "\r\n";
            at += (c == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n') ? 2 : 1;
            continue;
        }
        // Tested before the other control characters, so that *refused stays 0 for a NUL.
        if (c == '\0')
            return std::nullopt;
        // No XML file can hold a control character but tab, CR and LF.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            *refused = static_cast<unsigned char>(c);
            return std::nullopt;
        }
        if (static_cast<unsigned char>(c) < 0x80) {
            pasted.m_strAnsi += c;
            pasted.m_strUtf8 += c;
            ++at;
            continue;
        }
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(utf8, at, &code);
        if (length == 0)
            return std::nullopt;
        // Every multi-byte character is above 0x7F: '?' means the code page has no place for it.
        const char byte = code <= 0xFFFF ? Utf16ToAnsi(static_cast<char16_t>(code)) : '?';
        if (byte == '?') {
            *refused = code;
            return std::nullopt;
        }
        pasted.m_strAnsi += byte;
        pasted.m_strUtf8.append(utf8, at, length);
        at += length;
    }
    return pasted;
}
