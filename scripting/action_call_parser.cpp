/*
 * Finds the action call around a caret in one line of Lua and splits it into name, arguments and
 * result variable. GetActionNameAtCaret first tries the name under the caret, then the enclosing
 * parentheses from the inside out; m_isKnown decides which names are actions.
 * ParseActionCallAtCaret builds on that span, widens it over an assigned variable and fills the
 * record. Positions are byte offsets into the line, and a call left open ends at the line's
 * length.
 */
#include "scripting/action_call_parser.h"

#include "platform/ascii_char.h"
#include "foundation/text_trim.h"
#include "project/vyx_action.h"
#include "scripting/lua_code_mask.h"

#include <algorithm>

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

bool CActionCallParser::IsIdentifierChar(char c)
{
    return IsLetter(c) || IsAsciiDigit(c) || c == '.';
}

// Allows one dot in a name, counting one at c itself: in "A.B.C" from 0 the second dot ends it at
// 3. The character at c is not tested, so c may stand on a blank after the name.
int CActionCallParser::IdentifierEnd(std::string_view line, int c)
{
    int dots = c >= 0 && c < Length(line) && line[static_cast<size_t>(c)] == '.' ? 1 : 0;
    for (int i = c + 1; i < Length(line); ++i) {
        const char ch = line[static_cast<size_t>(i)];
        if (!IsIdentifierChar(ch) || (ch == '.' && ++dots > 1))
            return i;
    }
    return Length(line);
}

// Mirrors IdentifierEnd leftwards from e, which is exclusive: "A.B.C" with e = 5 gives 2, the
// start of "B.C". Returns e when no name ends there.
int CActionCallParser::IdentifierStart(std::string_view line, int e)
{
    int start = e;
    bool dot = false;
    for (int i = e - 1; i >= 0; --i) {
        const char ch = line[static_cast<size_t>(i)];
        if (!IsIdentifierChar(ch))
            break;
        if (ch == '.') {
            if (dot)
                break;
            dot = true;
        }
        start = i;
    }
    // A name must begin with a letter or "_", so leading digits and a leading dot are dropped.
    while (start < e && !IsLetter(line[static_cast<size_t>(start)]))
        ++start;
    return start;
}

// Looks from s + 1, so pass a position before the opening parenthesis. Parentheses in strings and
// comments do not count; -1 means the call is not closed on this line.
int CActionCallParser::ClosingParenthesis(std::string_view line, int s)
{
    const std::vector<bool> code = LuaCodeMask(line);
    int depth = 0;
    bool seen = false;
    for (int i = s + 1; i < Length(line); ++i) {
        if (!code[static_cast<size_t>(i)])
            continue;
        const char ch = line[static_cast<size_t>(i)];
        if (ch == '(') {
            ++depth;
            seen = true;
        } else if (ch == ')' && --depth == 0 && seen) {
            return i;
        }
    }
    return -1;
}

// The name must touch the end of text, as blanks are not trimmed here. FindInArguments relies on
// this when it computes the name's start from the parenthesis and the name's length.
std::string CActionCallParser::KnownActionBefore(std::string_view text) const
{
    const int start = IdentifierStart(text, Length(text));
    if (start >= Length(text))
        return {};
    std::string name(text.substr(static_cast<size_t>(start)));
    return m_isKnown(name) ? name : std::string();
}

bool CActionCallParser::FindOnName(std::string_view line, int caret, SActionCallSpan& span) const
{
    // Cutting at the end of the name and trimming blanks lets a caret inside the name, right after
    // it or on a blank behind it find the same name.
    std::string_view cut = line.substr(0, static_cast<size_t>(IdentifierEnd(line, caret)));
    while (!cut.empty() && IsBlank(cut.back()))
        cut.remove_suffix(1);
    const int start = IdentifierStart(cut, Length(cut));
    // A start beyond the caret means the caret stands on a blank before the name, which is not on
    // it. The mask refuses names inside strings and comments.
    if (start > caret || start >= Length(cut) || !LuaCodeMask(line)[static_cast<size_t>(start)])
        return false;
    std::string name(cut.substr(static_cast<size_t>(start)));
    if (!m_isKnown(name))
        return false;
    const int end = ClosingParenthesis(line, start);
    span = {name, start, end < 0 ? Length(line) : end, end >= 0};
    return true;
}

bool CActionCallParser::FindInArguments(std::string_view line, int caret,
                                        SActionCallSpan& span) const
{
    const std::vector<bool> code = LuaCodeMask(line);
    // The caret may equal the line's length, one past the last character, hence the min. Going
    // left meets the innermost call first: in "A.B(C.D(1), 2)" with both known, caret 8 gives C.D,
    // while caret 12 passes over C.D, closed at 9, and gives A.B.
    for (int open = std::min(caret, Length(line) - 1); open >= 0; --open) {
        if (line[static_cast<size_t>(open)] != '(' || !code[static_cast<size_t>(open)])
            continue;
        const std::string name = KnownActionBefore(line.substr(0, static_cast<size_t>(open)));
        if (name.empty())
            continue;
        const int end = ClosingParenthesis(line, open - 1);
        const int last = end < 0 ? Length(line) : end;
        if (caret >= open && caret <= last) {
            span = {name, open - Length(name), last, end >= 0};
            return true;
        }
    }
    return false;
}

SActionCallSpan CActionCallParser::GetActionNameAtCaret(std::string_view line, int caret) const
{
    SActionCallSpan span;
    if (caret < 0 || caret > Length(line))
        return span;
    // The name goes first so that a caret on a nested action's name selects that action and not
    // the call around it.
    if (!FindOnName(line, caret, span))
        FindInArguments(line, caret, span);
    return span;
}

// Going left from the call over blanks, "=" (not part of "==", "~=", "<=", ">="), blanks and a
// variable of letters, digits, ".", "[", "]" and "_": where the variable starts, or start.
int CActionCallParser::ReturnVariableStart(std::string_view line, int start, std::string& variable)
{
    int i = start - 1;
    while (i >= 0 && IsBlank(line[static_cast<size_t>(i)]))
        --i;
    if (i < 0 || line[static_cast<size_t>(i)] != '=')
        return start;
    if (i > 0 &&
        std::string_view("=~<>").find(line[static_cast<size_t>(i - 1)]) != std::string_view::npos)
        return start;
    --i;
    while (i >= 0 && IsBlank(line[static_cast<size_t>(i)]))
        --i;
    const int end = i + 1;
    while (i >= 0) {
        const char ch = line[static_cast<size_t>(i)];
        if (!IsLetter(ch) && !IsAsciiDigit(ch) && ch != '.' && ch != '[' && ch != ']')
            break;
        --i;
    }
    int first = i + 1;
    while (first < end && !IsLetter(line[static_cast<size_t>(first)]))
        ++first;
    if (first >= end)
        return start;
    variable =
        std::string(line.substr(static_cast<size_t>(first), static_cast<size_t>(end - first)));
    return first;
}

// Appends to the record, so the caller clears the argument list first. Strings and comments are
// copied whole, and commas split only outside braces and inner parentheses: A.B("x,y", {1, 2},
// f(3, 4)) gives three arguments.
void CActionCallParser::ParseArguments(std::string_view call, CVYXAction& record)
{
    const std::vector<bool> code = LuaCodeMask(call);
    size_t open = 0;
    while (open < call.size() && !(call[open] == '(' && code[open]))
        ++open;
    // Starts at 1 for the parenthesis already passed, so reaching 0 means the call's own end. An
    // unclosed call takes the remaining text as its last argument.
    int parens = 1;
    int braces = 0;
    bool separated = false;
    std::string current;
    for (size_t i = open + 1; i < call.size(); ++i) {
        const char ch = call[i];
        if (code[i]) {
            if (ch == '{') {
                ++braces;
            } else if (ch == '}') {
                --braces;
            } else if (ch == '(') {
                ++parens;
            } else if (ch == ')' && --parens == 0) {
                break;
            } else if (ch == ',' && braces == 0 && parens == 1) {
                record.m_aArguments.push_back(std::string(TrimSpacesAndTabs(current)));
                current.clear();
                separated = true;
                continue;
            }
        }
        current += ch;
    }
    // "Name()" has no argument; "Name(a,)" has an empty second one.
    std::string last(TrimSpacesAndTabs(current));
    if (!last.empty() || separated)
        record.m_aArguments.push_back(std::move(last));
}

// Without a record the span and callText begin at the action's name; with one they begin at the
// result variable, if there is any. When no call is found, the record is left as it was and
// callText is empty.
SActionCallSpan CActionCallParser::ParseActionCallAtCaret(std::string_view line, int caret,
                                                          CVYXAction* record,
                                                          std::string& callText) const
{
    SActionCallSpan span = GetActionNameAtCaret(line, caret);
    callText.clear();
    if (span.m_strName.empty())
        return span;
    // Kept because m_nStart may move left to the variable, while the arguments must be parsed from
    // the name on.
    const int nameStart = span.m_nStart;
    if (record) {
        record->m_aArguments.clear();
        record->m_aReturnVariables.clear();
        std::string variable;
        span.m_nStart = ReturnVariableStart(line, span.m_nStart, variable);
        if (!variable.empty())
            record->m_aReturnVariables.push_back(variable);
        record->m_strName = span.m_strName;
        ParseArguments(line.substr(static_cast<size_t>(nameStart),
                                   static_cast<size_t>(span.m_nEnd - nameStart + 1)),
                       *record);
    }
    // The +1 includes the closing parenthesis. For an unclosed call it reaches one past the line,
    // which substr cuts back.
    const size_t length = static_cast<size_t>(span.m_nEnd - span.m_nStart + 1);
    callText = std::string(line.substr(static_cast<size_t>(span.m_nStart), length));
    return span;
}
