#include "scripting/lua_syntax_check.h"

#include "platform/ascii_char.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

struct LuaStateCloser {
    void operator()(lua_State* state) const { lua_close(state); }
};
using LuaStatePtr = std::unique_ptr<lua_State, LuaStateCloser>;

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

// The line of the script with Lua's numbering (from 1): a line ends at CR LF, LF CR, LF or CR.
std::string_view ScriptLine(std::string_view script, int number)
{
    if (number < 1)
        return {};
    size_t begin = 0;
    for (int current = 1; current < number; ++current) {
        size_t end = script.find_first_of("\r\n", begin);
        if (end == std::string_view::npos)
            return {};
        size_t next = end + 1;
        if (next < script.size() && (script[next] == '\r' || script[next] == '\n') &&
            script[next] != script[end])
            ++next;
        begin = next;
    }
    size_t end = script.find_first_of("\r\n", begin);
    return script.substr(begin,
                         end == std::string_view::npos ? std::string_view::npos : end - begin);
}

std::string_view TrimLeft(std::string_view text)
{
    size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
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
    LuaStatePtr state(luaL_newstate());
    if (!state) {
        result.m_bOk = false;
        result.m_strRawText = "not enough memory";
        return result;
    }
    // Compiled only: the chunk the load leaves on the stack is never called.
    if (luaL_loadbuffer(state.get(), script.data(), script.size(), chunkName.c_str()) == 0)
        return result;
    result.m_bOk = false;
    const char* text = lua_tostring(state.get(), -1);
    result.m_strRawText = text ? text : "";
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
    lineText = std::string(TrimLeft(ScriptLine(script, line)));
}
