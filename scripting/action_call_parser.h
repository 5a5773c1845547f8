#pragma once
// Finds the action call around the caret on one line of a script and takes it apart into an
// action call record. Only names the editor knows as actions count (exact comparison). Columns
// are 0-based character positions in the line (one byte each: the text is Windows-1252).
// Strings and comments follow Lua (lua_code_mask.h).
#include <functional>
#include <string>
#include <string_view>

class CVYXAction;

struct SActionCallSpan {
    // Empty when the caret is on no known call.
    std::string m_strName;
    // Where the call (or its return-variable assignment) begins.
    int m_nStart = 0;
    // The column of the closing ")", or the line's length when the call is not closed on it.
    int m_nEnd = 0;
    bool m_bClosed = false;
};

class CActionCallParser {
public:
    using IsKnownAction = std::function<bool(const std::string&)>;

    explicit CActionCallParser(IsKnownAction isKnown) : m_isKnown(std::move(isKnown)) {}

    // The call whose name the caret is on, else the innermost known call whose argument list
    // holds the caret.
    SActionCallSpan GetActionNameAtCaret(std::string_view line, int caret) const;
    // As GetActionNameAtCaret; with a record, the call is widened to its return-variable
    // assignment and the record gets the name, the arguments as written and the variable.
    // callText is the line from the start to the end column.
    SActionCallSpan ParseActionCallAtCaret(std::string_view line, int caret, CVYXAction* record,
                                           std::string& callText) const;

    // Identifier characters: letters, digits, "_" and ".".
    static bool IsIdentifierChar(char c);
    // The first column after c that is not an identifier character or that holds a second ".".
    static int IdentifierEnd(std::string_view line, int c);
    // Going left from e - 1 over identifier characters with at most one "."; then right to the
    // first letter or "_". e when there is none.
    static int IdentifierStart(std::string_view line, int e);
    // The column of the ")" closing the first "(" after s, or -1.
    static int ClosingParenthesis(std::string_view line, int s);

private:
    // The known action name ending at the text's last character, or empty.
    std::string KnownActionBefore(std::string_view text) const;
    bool FindOnName(std::string_view line, int caret, SActionCallSpan& span) const;
    bool FindInArguments(std::string_view line, int caret, SActionCallSpan& span) const;
    static void ParseArguments(std::string_view call, CVYXAction& record);
    static int ReturnVariableStart(std::string_view line, int start, std::string& variable);

    IsKnownAction m_isKnown;
};
