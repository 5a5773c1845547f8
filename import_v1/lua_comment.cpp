#include "import_v1/lua_comment.h"

namespace {

std::string CommentLine(std::string_view line)
{
    // "--[" followed by "[" or "=" opens a long comment; the blank keeps it a line comment.
    return (!line.empty() && line.front() == '[' ? "-- " : "--") + std::string(line);
}

// Length of the line break at pos (0 when there is none): a CR or LF, taken together with the
// other one right after it.
size_t LineBreakLength(std::string_view text, size_t pos)
{
    const char c = text[pos];
    if (c != '\r' && c != '\n')
        return 0;
    const bool pair = pos + 1 < text.size() && (text[pos + 1] == '\r' || text[pos + 1] == '\n') &&
                      text[pos + 1] != c;
    return pair ? 2 : 1;
}

} // namespace

std::string MakeLuaComment(std::string_view text)
{
    std::string result;
    size_t begin = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = LineBreakLength(text, pos);
        if (length == 0) {
            ++pos;
            continue;
        }
        result += CommentLine(text.substr(begin, pos - begin)) + "\r\n";
        pos += length;
        begin = pos;
    }
    return result + CommentLine(text.substr(begin));
}
