/*
 * Cuts the text at each LF by shrinking a view from the front; empty lines are kept.
 */
#include "builder/reply_lines.h"

#include <algorithm>

std::vector<std::string_view> ReplyLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Clamped because a last line without LF has nothing after it to skip.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}
