#include "scripting/lua_syntax_check.h"

#include "platform/ascii_char.h"
#include "scripting/lua50_parser.h"

#include <algorithm>
#include <cstring>

namespace {

// The room Lua 5.0 gives a chunk's name in a message, its end included.
constexpr size_t kLua50IdSize = 60;

// Where the line number of a load error starts: after the first "]:" that is followed by digits
// and a colon. The chunk id ends in "]"; looking for the whole pattern keeps a "]" inside a
// chunk name from being taken for its end.
size_t FindLineNumber(std::string_view message)
{
    for (size_t pos = message.find("]:"); pos != std::string_view::npos;
         pos = message.find("]:", pos + 1)) {
        size_t digits = pos + 2;
        size_t end = digits;
        while (end < message.size() && IsAsciiDigit(message[end]))
            ++end;
        if (end > digits && end < message.size() && message[end] == ':')
            return digits;
    }
    return std::string_view::npos;
}

// The line of the script with Lua 5.0's numbering (from 1, a line ending at a line feed),
// without the carriage return of its CR LF end.
std::string_view Lua50ScriptLine(std::string_view script, int number)
{
    if (number < 1)
        return {};
    size_t begin = 0;
    for (int current = 1; current < number; ++current) {
        const size_t end = script.find('\n', begin);
        if (end == std::string_view::npos)
            return {};
        begin = end + 1;
    }
    std::string_view line = script.substr(begin, script.find('\n', begin) - begin);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::string_view TrimLeftLua50Line(std::string_view text)
{
    size_t first = 0;
    while (first < text.size() && IsAsciiSpace(text[first]))
        ++first;
    return text.substr(first);
}

} // namespace

std::string SLuaSyntaxResult::GetDisplayText() const
{
    if (!HasLine())
        return m_strRawText;
    return "Line=" + std::to_string(m_nLine) + ": " + m_strMessage;
}

SLuaSyntaxResult CLuaSyntaxCheck::Check(std::string_view script, const std::string& chunkName)
{
    SLuaSyntaxResult result;
    const std::optional<SLua50SyntaxError> error = CLua50Parser::Check(script);
    if (!error)
        return result;
    result.m_bOk = false;
    result.m_strRawText = ChunkId(chunkName) + ":" + std::to_string(error->m_nLine) + ": " +
                          error->m_strMessage + " near `" + error->m_strNear + "'";
    ParseLuaError(result.m_strRawText, script, result.m_nLine, result.m_strMessage,
                  result.m_strLineText);
    return result;
}

void CLuaSyntaxCheck::ParseLuaError(std::string_view message, std::string_view script, int& line,
                                    std::string& detail, std::string& lineText)
{
    size_t digits = FindLineNumber(message);
    if (digits == std::string_view::npos)
        return;
    size_t colon = message.find(':', digits);
    line = 0;
    for (size_t i = digits; i < colon && line < 100000000; ++i)
        line = line * 10 + (message[i] - '0');
    std::string_view rest = message.substr(colon);
    rest.remove_prefix(std::min(rest.find_first_not_of(": "), rest.size()));
    detail = std::string(rest);
    lineText = LineText(script, line);
}

std::string CLuaSyntaxCheck::LineText(std::string_view script, int line)
{
    return std::string(TrimLeftLua50Line(Lua50ScriptLine(script, line)));
}

std::string CLuaSyntaxCheck::ChunkId(const std::string& chunkName)
{
    const std::string source = chunkName.substr(0, chunkName.find('\0'));
    if (!source.empty() && source[0] == '=')
        return source.substr(1, kLua50IdSize - 1);
    if (!source.empty() && source[0] == '@') {
        // Room for the name less " `...' " and its end.
        const size_t room = kLua50IdSize - std::strlen(" `...' ") - 1;
        const std::string file = source.substr(1);
        return file.size() > room ? "..." + file.substr(file.size() - room) : file;
    }
    // Room for the name less " [string \"...\"] " and its end.
    const size_t room = kLua50IdSize - std::strlen(" [string \"...\"] ") - 1;
    const size_t length = std::min(source.find('\n'), room);
    if (length < source.size())
        return "[string \"" + source.substr(0, length) + "...\"]";
    return "[string \"" + source + "\"]";
}
