/*
 * Checks how the action call at a caret is found in one line of Lua and split into name, arguments
 * and return variable. The first test covers LuaCodeMask, which tells code from strings and
 * comments byte by byte; the parser tests expect the same distinction when they put parentheses
 * and commas inside quotes. The parser tests share one small set of known action names, so a name
 * outside it must give no call. The last test pins the static scanning helpers on their own,
 * without a parser object.
 */
#include "project/vyx_action.h"
#include "scripting/action_call_parser.h"
#include "scripting/lua_code_mask.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

CActionCallParser MakeParser()
{
    // The set is static, so the lambda can use it without capturing it and it is still there after
    // this function returns. The lookup is exact, including case.
    static const std::set<std::string> known = {"Dialog.Message", "File.Copy", "String.Upper",
                                                "Application.Exit"};
    return CActionCallParser([](const std::string& name) { return known.count(name) > 0; });
}

} // namespace

TEST(LuaCodeMask, StringsAndCommentsAreNotCode)
{
    // Text and mask have the same length, one letter per byte. Delimiters count as part of the
    // string: in a("x,)") the five bytes from quote to quote are masked, and the outer parentheses
    // stay code. An unclosed quote and a line comment both stop before the line break, which is
    // code again. A long string ends only at a bracket with the same number of equals signs, so
    // the ]] inside [==[ does not close it.
    const struct {
        std::string text;
        const char* mask; // c = code, - = string or comment
    } cases[] = {
        {"a(\"x,)\")", "cc-----c"},   {"a('x\\',')", "cc------c"},
        {"a([[,)]])", "cc------c"},   {"a([==[]]]==])", "cc----------c"},
        {"f() -- (x,", "cccc------"}, {"f() --[[ ) ]] g(", "cccc---------ccc"},
        {"\"open\nb", "-----cc"},     {"--x\ny", "---cc"},
    };
    for (const auto& c : cases) {
        std::vector<bool> mask = LuaCodeMask(c.text);
        std::string shown;
        for (bool code : mask)
            shown += code ? 'c' : '-';
        EXPECT_EQ(shown, c.mask) << c.text;
    }
}

TEST(ActionCallParser, FindsTheCallAroundTheCaret)
{
    const struct {
        const char* what;
        std::string line;
        // The caret is a gap between bytes: 14 is the place right after the 14 letters of
        // Dialog.Message and still counts as on the name.
        int caret;
        const char* name;
        // For a closed call the end is the index of the closing parenthesis itself, not one past
        // it: in Dialog.Message("a") the parenthesis opens at 14 and closes at 18. For an unclosed
        // call it is the line's length, 20 in the row below, where no byte stands. Code that cuts
        // out the text must tell the two apart by the closed flag.
        int start, end;
        bool closed;
    } cases[] = {
        {"on the name", "Dialog.Message(\"a\", \"b\");", 3, "Dialog.Message", 0, 23, true},
        {"right after the name", "Dialog.Message(\"a\")", 14, "Dialog.Message", 0, 18, true},
        {"inside the arguments", "  File.Copy(a, b)", 13, "File.Copy", 2, 16, true},
        {"inner call inside outer", "Dialog.Message(String.Upper(x), \"t\")", 29, "String.Upper",
         15, 29, true},
        {"outer name takes outer call", "Dialog.Message(String.Upper(x), \"t\")", 2,
         "Dialog.Message", 0, 35, true},
        {"outer arguments after the inner call", "Dialog.Message(String.Upper(x), \"t\")", 33,
         "Dialog.Message", 0, 35, true},
        {"\")\" in a string does not close", "Dialog.Message(\"a)\", 'b)')", 22, "Dialog.Message",
         0, 25, true},
        {"\")\" in a long string does not close", "Dialog.Message([[)]], x)", 21, "Dialog.Message",
         0, 23, true},
        {"unclosed call reaches the line end", "Dialog.Message(\"a\", ", 18, "Dialog.Message", 0,
         20, false},
        {"parenthesis right of the caret not taken", "x = 1 Dialog.Message(a)", 3, "", 0, 0, false},
        {"unknown name", "Foo.Bar(a)", 5, "", 0, 0, false},
        {"blank before the parenthesis: on the name still", "File.Copy (a)", 2, "File.Copy", 0, 12,
         true},
        {"name in a comment", "-- Dialog.Message(a)", 6, "", 0, 0, false},
        {"name in a string", "x = \"File.Copy(a)\"", 8, "", 0, 0, false},
        {"no name", "", 0, "", 0, 0, false},
    };
    const CActionCallParser parser = MakeParser();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SActionCallSpan span = parser.GetActionNameAtCaret(c.line, c.caret);
        EXPECT_EQ(span.m_strName, c.name);
        // A row with an empty name expects no call, and its zeros are fillers that are not
        // compared.
        if (*c.name) {
            EXPECT_EQ(span.m_nStart, c.start);
            EXPECT_EQ(span.m_nEnd, c.end);
            EXPECT_EQ(span.m_bClosed, c.closed);
        }
    }
}

TEST(ActionCallParser, ParsesArgumentsAndTheReturnVariable)
{
    const struct {
        const char* what;
        std::string line;
        int caret;
        // The text that would be replaced in the script: from the return variable, if there is
        // one, to the closing parenthesis. Indentation, the semicolon and a trailing comment stay
        // outside. An unclosed call runs to the line end, and its last argument is kept as typed,
        // open quote included.
        const char* callText;
        std::vector<std::string> arguments;
        // At most one variable is taken, the one directly left of the equals sign. In "a, b =
        // File.Copy(x)" the text therefore starts at b, and "a, " remains in front of it.
        std::vector<std::string> variables;
    } cases[] = {
        {"quoted comma",
         "Dialog.Message(\"a, b\", 'c,d', x);",
         2,
         "Dialog.Message(\"a, b\", 'c,d', x)",
         {"\"a, b\"", "'c,d'", "x"},
         {}},
        {"table",
         "File.Copy({1, 2, {3, 4}}, t[1])",
         2,
         "File.Copy({1, 2, {3, 4}}, t[1])",
         {"{1, 2, {3, 4}}", "t[1]"},
         {}},
        {"nested call",
         "Dialog.Message(String.Upper(a, b), c)",
         1,
         "Dialog.Message(String.Upper(a, b), c)",
         {"String.Upper(a, b)", "c"},
         {}},
        {"return variable",
         "  result = Dialog.Message(\"t\")",
         15,
         "result = Dialog.Message(\"t\")",
         {"\"t\""},
         {"result"}},
        {"two return variables: only the second",
         "a, b = File.Copy(x)",
         10,
         "b = File.Copy(x)",
         {"x"},
         {"b"}},
        {"indexed variable",
         "t.x[2] = String.Upper(s)",
         12,
         "t.x[2] = String.Upper(s)",
         {"s"},
         {"t.x[2]"}},
        {"comparison is no assignment",
         "if a == String.Upper(s) then",
         10,
         "String.Upper(s)",
         {"s"},
         {}},
        {"no arguments", "Application.Exit();", 3, "Application.Exit()", {}, {}},
        {"escaped quote in string",
         "Dialog.Message(\"say \\\"hi, there\\\"\", 2)",
         1,
         "Dialog.Message(\"say \\\"hi, there\\\"\", 2)",
         {"\"say \\\"hi, there\\\"\"", "2"},
         {}},
        {"comment after the call",
         "Dialog.Message(a, b) -- (c, d)",
         1,
         "Dialog.Message(a, b)",
         {"a", "b"},
         {}},
        {"unclosed", "Dialog.Message(a, \"b", 1, "Dialog.Message(a, \"b", {"a", "\"b"}, {}},
    };
    const CActionCallParser parser = MakeParser();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVYXAction record;
        // The old values must be replaced even when the call has no arguments or variable, so the
        // Application.Exit row fails if the parser merely appends to the record.
        record.m_aArguments = {"old"};
        record.m_aReturnVariables = {"old"};
        std::string callText;
        SActionCallSpan span = parser.ParseActionCallAtCaret(c.line, c.caret, &record, callText);
        EXPECT_FALSE(span.m_strName.empty());
        EXPECT_EQ(callText, c.callText);
        EXPECT_EQ(record.m_strName, span.m_strName);
        EXPECT_EQ(record.m_aArguments, c.arguments);
        EXPECT_EQ(record.m_aReturnVariables, c.variables);
    }
    // Without a record the call is not widened.
    std::string callText;
    SActionCallSpan span = parser.ParseActionCallAtCaret("x = File.Copy(a)", 5, nullptr, callText);
    // Column 4 is the F of File.Copy. With a record, the text would begin at the x in column 0, as
    // in the return variable rows above.
    EXPECT_EQ(span.m_nStart, 4);
    EXPECT_EQ(callText, "File.Copy(a)");
}

TEST(ActionCallParser, IdentifierRules)
{
    // The end is one past the last letter, and the start is searched leftwards from such an end,
    // so the two helpers use the same kind of position.
    EXPECT_EQ(CActionCallParser::IdentifierEnd("Dialog.Message(", 0), 14);
    EXPECT_EQ(CActionCallParser::IdentifierEnd("a.b.c", 0), 3);      // the second dot ends it
    EXPECT_EQ(CActionCallParser::IdentifierStart("x = 9abc", 8), 5); // never starts with a digit
    EXPECT_EQ(CActionCallParser::IdentifierStart("a.b.c", 5), 2);    // at most one dot
    EXPECT_EQ(CActionCallParser::IdentifierStart("x..y", 4), 3);
    // The scan may begin at the name, before the opening parenthesis. The inner pair closes at 7
    // and is passed over, so 8 is the match for the one at 1.
    EXPECT_EQ(CActionCallParser::ClosingParenthesis("f(a, (b)) c", 0), 8);
    EXPECT_EQ(CActionCallParser::ClosingParenthesis("f(a", 0), -1);
}
