#pragma once
// Compiles a Lua script without running it and splits a load error into its line, its message
// and the text of that line. Every syntax check of the program (the editor's, the build's) goes
// through here.
//
// The parser is Lua 5.1's (the client's Lua 5.0 is not packaged): what only 5.1 accepts ("#",
// "%", long brackets with "=" signs) passes; nested "[[ ]]", which 5.0 allowed, fails.
#include <string>
#include <string_view>

struct SLuaSyntaxResult {
    bool m_bOk = true;
    // Lua's line number (from 1), 0 when the error text named none.
    int m_nLine = 0;
    // The message after the line number; empty when the error text had no line number.
    std::string m_strMessage;
    // The script's line of that number, leading white space removed.
    std::string m_strLineText;
    // Lua's error text as it came.
    std::string m_strRawText;

    bool HasLine() const { return m_nLine > 0; }
    // "Line=%d: %s" when the error named a line, else the raw text.
    std::string GetDisplayText() const;
};

class CLuaSyntaxCheck {
public:
    static constexpr const char* kChunkName = "Syntax Check";

    // Loads script as one chunk (luaL_loadbuffer with its byte length); nothing is run.
    static SLuaSyntaxResult Check(std::string_view script,
                                  const std::string& chunkName = kChunkName);

    // Splits a Lua load error ("<chunk id>]:<line>: <detail>") into its line number, its detail
    // and the text of that line of the script (leading white space removed; empty when the
    // script has no such line). A message of another shape leaves the outputs unchanged.
    static void ParseLuaError(std::string_view message, std::string_view script, int& line,
                              std::string& detail, std::string& lineText);
};
