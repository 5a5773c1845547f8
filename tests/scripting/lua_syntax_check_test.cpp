#include "scripting/lua_syntax_check.h"
#include "scripting/script_list_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(LuaSyntaxCheck, ScriptsCompileWithoutRunningAndErrorsNameTheirLine)
{
    const struct {
        const char* what;
        std::string script;
        bool ok;
        int line;
        const char* message;
        const char* lineText;
    } cases[] = {
        {"empty script passes", "", true, 0, "", ""},
        {"never run: an error call compiles", "error('boom')\r\nos.exit(1)", true, 0, "", ""},
        {"assignment without value on line 1", "x =\r\n", false, 2,
         "unexpected symbol near `<eof>'", ""},
        {"assignment without value, next line has code", "x = \r\n  = 2", false, 2,
         "unexpected symbol near `='", "= 2"},
        {"unfinished string", "a = 1\r\nb = \"open\r\n", false, 2,
         "unfinished string near `\"open\r'", "b = \"open"},
        {"message keeps its own colons and brackets", "a = 1\r\nx = ]:", false, 2,
         "unexpected symbol near `]'", "x = ]:"},
        {"the error is on the last line without line end", "a = 1\r\nb = 2\r\nif x", false, 3,
         "`then' expected near `<eof>'", "if x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SLuaSyntaxResult result = CLuaSyntaxCheck::Check(c.script);
        EXPECT_EQ(result.m_bOk, c.ok);
        EXPECT_EQ(result.m_nLine, c.line);
        EXPECT_EQ(result.m_strMessage, c.message);
        EXPECT_EQ(result.m_strLineText, c.lineText);
        if (!c.ok) {
            EXPECT_EQ(result.m_strRawText.rfind("[string \"Syntax Check\"]:", 0), 0u);
            EXPECT_EQ(result.GetDisplayText(), "Line=" + std::to_string(c.line) + ": " + c.message);
        }
    }
}

// Where Lua 5.0 and 5.1 differ, the check sides with 5.0, which the client runs.
TEST(LuaSyntaxCheck, WhereLua50And51DifferTheCheckFollows50)
{
    const struct {
        const char* script;
        bool passes;
    } cases[] = {
        {"local n = #t", false},                       // 5.1 only: length operator
        {"local r = 7 % 3", false},                    // 5.1 only: modulo operator
        {"local s = [==[ long ]] string ]==]", false}, // 5.1 only: long brackets with "="
        {"function f(...) return ... end", false},     // 5.1 only: "..." as a value
        {"local s = [[ outer [[ inner ]] ]]", true},   // 5.0 only: nested long strings
        {"local s = [[ plain long string ]]", true},   // both
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLuaSyntaxCheck::Check(c.script).m_bOk, c.passes) << c.script;
}

TEST(LuaSyntaxCheck, AnErrorWithoutLineKeepsTheRawText)
{
    SLuaSyntaxResult result;
    result.m_bOk = false;
    result.m_strRawText = "not enough memory";
    EXPECT_FALSE(result.HasLine());
    EXPECT_EQ(result.GetDisplayText(), "not enough memory");
}

TEST(LuaSyntaxCheck, ScriptsAreCheckedFromTheLastToTheFirst)
{
    EXPECT_FALSE(CheckScriptsLastToFirst({}).has_value());
    EXPECT_FALSE(CheckScriptsLastToFirst({"a = 1", ""}).has_value());

    // Tabs 0 and 2 fail: the last one is found first and is the one named.
    auto failure = CheckScriptsLastToFirst({"x = = 1", "ok = true", "\r\ny = ", "z = 2"});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->m_nIndex, 2u);
    EXPECT_EQ(failure->m_Result.m_nLine, 2);
}

TEST(LuaSyntaxCheck, LuaErrorsSplitIntoLineDetailAndLineText)
{
    const std::string script = "a = 1\r\n\r\n   x = = 1\r\nb = 2";
    const struct {
        const char* message;
        const char* script;
        int line;
        const char* detail;
        const char* lineText;
    } cases[] = {
        // Line 3 counts the empty line 2 and loses its leading blanks.
        {"[string \"[Location=\\\"Client Scripts\\\"...\"]:3: unexpected symbol near `='",
         script.c_str(), 3, "unexpected symbol near `='", "x = = 1"},
        // Every leading colon and blank of the detail goes.
        {"[string \"x\"]:1:: :detail", script.c_str(), 1, "detail", "a = 1"},
        // A line past the end of the script has no text.
        {"[string \"x\"]:9: `<eof>' expected", script.c_str(), 9, "`<eof>' expected", ""},
        // Lua 5.0 ends lines at line feeds only: a lone LF ends one, a lone CR does not.
        {"[string \"x\"]:3: bad", "a\nb\n\t c\nd", 3, "bad", "c"},
        {"[string \"x\"]:2: bad", "a\rb\nc", 2, "bad", "c"},
        {"[string \"x\"]:2: bad", "a\n\rb\rc", 2, "bad", "b\rc"},
        // A "]" inside a screen name is not the end of the chunk id.
        {"[string \"[Location=\\\"L: Main]\\\", Ev...\"]:2: bad", "a\nb", 2, "bad", "b"},
        // Messages of other shapes leave the outputs as the caller set them.
        {"no bracket: 3: text", "a", -1, "unchanged", "unchanged"},
        {"[string \"x\"] without a line", "a", -1, "unchanged", "unchanged"},
        {"[string \"x\"]:12 no colon", "a", -1, "unchanged", "unchanged"},
        {"", "a", -1, "unchanged", "unchanged"},
    };
    for (const auto& c : cases) {
        int line = -1;
        std::string detail = "unchanged";
        std::string lineText = "unchanged";
        CLuaSyntaxCheck::ParseLuaError(c.message, c.script, line, detail, lineText);
        EXPECT_EQ(line, c.line) << c.message;
        EXPECT_EQ(detail, c.detail) << c.message;
        EXPECT_EQ(lineText, c.lineText) << c.message;
    }
}
