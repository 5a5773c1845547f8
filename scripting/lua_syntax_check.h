#pragma once
// Checks a Lua script's syntax without running it, as the client's Lua 5.0 reads it, and splits
// the error into its line, its message and the text of that line. Every syntax check of the
// program (the editor's, the build's, the importer's) goes through here. The error text has the
// form of 5.0's load errors: "[string "<chunk name>"]:<line>: <message> near `<token>'".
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
    // The whole error text.
    std::string m_strRawText;

    bool HasLine() const { return m_nLine > 0; }
    // "Line=%d: %s" when the error named a line, else the raw text.
    std::string GetDisplayText() const;
};

class CLuaSyntaxCheck {
public:
    static constexpr const char* kChunkName = "Syntax Check";

    // Reads script as one chunk of Lua 5.0 (CLua50Parser); nothing is run.
    static SLuaSyntaxResult Check(std::string_view script,
                                  const std::string& chunkName = kChunkName);

    // Splits a Lua load error ("<chunk id>]:<line>: <detail>") into its line number, its detail
    // and the text of that line of the script (lines end at line feeds, as Lua 5.0 counts them;
    // leading white space and the line's carriage return removed; empty when the script has no
    // such line). A message of another shape leaves the outputs unchanged.
    static void ParseLuaError(std::string_view message, std::string_view script, int& line,
                              std::string& detail, std::string& lineText);

    // The script's line of that number (from 1) as the messages show it: leading white space and
    // its carriage return removed; empty when the script has no such line.
    static std::string LineText(std::string_view script, int line);

    // How Lua 5.0 names a chunk in its messages: "=name" as name, "@file" as the file (its end
    // when long), any other name as [string "name"], cut at its first line feed and shortened.
    static std::string ChunkId(const std::string& chunkName);
};
