#include "builder/script_syntax_checker.h"

#include "builder/project_builder.h"
#include "screens/qm_event.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

struct LuaStateCloser {
    void operator()(lua_State* state) const { lua_close(state); }
};
using LuaStatePtr = std::unique_ptr<lua_State, LuaStateCloser>;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the line number of a load error starts: after the first "]:" that is followed by digits
// and a colon. The chunk id ends in "]"; looking for the whole pattern keeps a "]" inside a
// screen or event name from being taken for its end.
size_t FindLineNumber(std::string_view message)
{
    for (size_t pos = message.find("]:"); pos != std::string_view::npos;
         pos = message.find("]:", pos + 1)) {
        size_t digits = pos + 2;
        size_t end = digits;
        while (end < message.size() && IsDigit(message[end]))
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
    return script.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

std::string_view TrimLeft(std::string_view text)
{
    size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    return text.substr(first);
}

} // namespace

std::string CScriptSyntaxChecker::MakeLocation(const std::string& locationName,
                                               const std::string& eventName)
{
    return "[Location=\"" + locationName + "\", Event \"" + eventName + "\"";
}

int32_t CScriptSyntaxChecker::CheckScriptSyntax(const std::string& script,
                                                const std::string& location, bool warnIfEmpty)
{
    LuaStatePtr state(luaL_newstate());
    if (warnIfEmpty && script.empty()) {
        m_builder.AddWarning(kWarningScriptEmpty,
                             "Script Warning: " + location + "] Warning Detail: [Script is empty]");
    }
    std::string message = "not enough memory";
    if (state) {
        // Compiled only: the chunk the load leaves on the stack is never called.
        if (luaL_loadbuffer(state.get(), script.data(), script.size(), location.c_str()) == 0)
            return 0;
        const char* text = lua_tostring(state.get(), -1);
        message = text ? text : "";
    }
    int line = 0;
    std::string detail;
    std::string lineText;
    ParseLuaError(message, script, line, detail, lineText);
    m_builder.AddError(kScriptError, "Script Error: " + location + ", Line=" +
                                         std::to_string(line) + "] Error Detail: [" + detail +
                                         "] in [" + lineText + "]");
    return kScriptError;
}

void CScriptSyntaxChecker::ParseLuaError(std::string_view message, std::string_view script,
                                         int& line, std::string& detail, std::string& lineText)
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

int32_t CScriptSyntaxChecker::TestCancel(int32_t result)
{
    m_builder.PumpMessages();
    if (result == 0 && m_builder.IsCancelled()) {
        m_builder.AddError(CProjectBuilder::kCancelled, "Build cancelled by user");
        return CProjectBuilder::kCancelled;
    }
    return result;
}

int32_t CScriptSyntaxChecker::CheckEventScripts(const CEventList* events,
                                                const std::string& locationName, bool warnIfEmpty)
{
    if (!events)
        return 0;
    int32_t result = 0;
    for (size_t i = 0; i < events->size() && result == 0; ++i) {
        const CQMEvent* event = (*events)[i].get();
        if (!event)
            continue;
        result = CheckScriptSyntax(event->m_strScript, MakeLocation(locationName, event->m_strName),
                                   warnIfEmpty);
        result = TestCancel(result);
    }
    return result;
}

int32_t CScriptSyntaxChecker::CheckScreenListScripts(const CScreenList* screens,
                                                     const std::string& listName)
{
    if (!screens)
        return 0;
    int32_t result = 0;
    for (size_t i = 0; i < screens->size() && result == 0; ++i) {
        const CVYXScreenBase* screen = (*screens)[i].get();
        if (!screen)
            continue;
        result = CheckEventScripts(&screen->m_aEvents, listName + ": " + screen->m_strName, false);
        result = TestCancel(result);
    }
    return result;
}
