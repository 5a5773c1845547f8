/*
 * Converts line ends in one pass over the text, looking one character back or ahead to tell a CR
 * LF pair from a lone CR or LF.
 */
#include "foundation/line_ends.h"

std::string CrLfToLf(const std::string& text)
{
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lines += text[i];
    }
    return lines;
}

std::string LfToCrLf(const std::string& text)
{
    std::string stored;
    stored.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            stored += '\r';
        stored += text[i];
    }
    return stored;
}

std::string AnyLineEndToCrLf(std::string_view text)
{
    std::string stored;
    stored.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            stored += c;
            continue;
        }
        stored += "\r\n";
        // Steps over the LF of a pair already written: "a\r\nb" gets one line end, while "a\n\rb"
        // gets two, as an LF before a CR is no pair.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return stored;
}
