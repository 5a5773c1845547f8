// Scripts checked as the client's Lua 5.0 reads them: each chunk is accepted or refused as 5.0's
// grammar says, and a refusal names the line and the message 5.0 gives.
#include "scripting/lua50_parser.h"
#include "scripting/lua_syntax_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One script and the answer expected for it. An accepted case leaves out the message, which then
// defaults to empty and is compared as such.
struct SGrammarCase {
    const char* what;
    std::string script;
    // 0: accepted.
    int line;
    // The message after the line number.
    std::string message = {};
};

void ExpectChecks(const SGrammarCase& c)
{
    // Names the case and shows its script in a failure, since the cases of a table share the same
    // checks.
    SCOPED_TRACE(std::string(c.what) + ": " + c.script);
    const SLuaSyntaxResult result = CLuaSyntaxCheck::Check(c.script);
    EXPECT_EQ(result.m_bOk, c.line == 0) << result.m_strRawText;
    EXPECT_EQ(result.m_nLine, c.line);
    EXPECT_EQ(result.m_strMessage, c.message);
    if (c.line != 0) {
        EXPECT_EQ(result.m_strRawText, "[string \"Syntax Check\"]:" + std::to_string(c.line) +
                                           ": " + c.message);
    }
}

} // namespace

// Check reads a script without running it, so calls to error and os.exit count as ordinary syntax.
TEST(Lua50Grammar, WhatTheClientRunsIsAccepted)
{
    // Several entries rest on rules of 5.0 that later versions changed. Long brackets nest, so the
    // inner pair in [[ a [[ b ]] c ]] doesn't end the string. Brackets with = signs don't exist,
    // so --[==[ starts a comment that ends with its line. A vararg function finds its extra
    // arguments in the table arg. Backslashes are doubled for C++, so the checker sees \q where
    // the source has two backslashes. The hundred parentheses stay within the nesting limit that
    // three hundred exceed in the next test.
    const SGrammarCase cases[] = {
        {"empty chunk", "", 0},
        {"only comments and blanks", "-- note\r\n\t \r\n--[[ long\r\ncomment ]]\r\n", 0},
        {"never run: calls that would fail or end the program", "error('boom')\r\nos.exit(1)", 0},
        {"nested long string", "local s = [[ a [[ b ]] c ]]", 0},
        {"nested long comment", "--[[ a [[ b ]] c ]]\r\nx = 1", 0},
        {"long string over lines", "local s = [[\r\nfirst\r\n  [[second]]\r\n]]", 0},
        {"long strings joined", "s = [[a]]..[[b]]", 0},
        {"'--[==[' is a line comment in 5.0", "--[==[ one line ]==]\r\nx = 1", 0},
        {"'-- [[' is a line comment", "x = 5 -- [[ not long\r\ny = 6", 0},
        {"vararg parameter read through arg", "function f(a, b, ...)\r\n  return arg.n, arg[1]\r\nend", 0},
        {"vararg alone", "x = function(...) return arg end", 0},
        {"numeric for", "for i = 1, 10 do x = i end", 0},
        {"numeric for with step", "for i = 10, 1, -1 do x = i end", 0},
        {"generic for", "for k, v in pairs(t) do print(k, v) end", 0},
        {"generic for with an iterator triple", "for k in next, t, nil do end", 0},
        {"local function calling itself", "local function f(n) if n > 0 then return f(n - 1) end end", 0},
        {"method definition", "function a.b.c:d(x) return self end", 0},
        {"locals with fewer values", "local a, b, c = 1, 2\r\nlocal d", 0},
        {"swap", "a, b = b, a", 0},
        {"fields and indexes as targets", "t.x.y[1], f().z = f(), 2", 0},
        {"escapes of 5.0", "s = \"\\a\\b\\f\\n\\r\\t\\v\\\\\\\"\\'\\[\\]\\065\\255\\0\"", 0},
        {"an unknown escape stands for its letter", "s = 'tab\\q'", 0},
        {"backslash before a line feed", "s = 'a\\\nb'", 0},
        {"numbers", "x = 1e10 + .5 + 3. + 2E-3 + 0.5e+2 + 007", 0},
        {"concatenation of numbers with blanks", "x = 1 .. 2", 0},
        {"if with elseif and else", "if a then x = 1 elseif b then x = 2 else x = 3 end", 0},
        {"break ends a loop block", "while true do break end", 0},
        {"break inside an if inside a loop", "while x do if y then break end end", 0},
        {"break inside repeat and for", "repeat break until x\r\nfor i = 1, 2 do break end", 0},
        {"repeat until sees the loop's local", "repeat local x = 1 until x", 0},
        {"return alone in a do block", "do return end", 0},
        {"return with values and a semicolon", "return 1, 2;", 0},
        {"constructors with both separators", "t = { 1, 2; x = 3, ['y'] = 4, f(), }", 0},
        {"empty and nested constructors", "t = { {}, { {} } }", 0},
        {"call forms", "f{1, 2}\r\nf'str'\r\nf[[long]]\r\nobj:m 'x'\r\nobj:m{}\r\na.b.c:d(1)", 0},
        {"operators and precedence", "a = not not b and c or -d ^ 2 .. 'x' .. 'y' == e ~= f <= g >= h < i > j", 0},
        {"parenthesised calls", "(f)()\r\na = (f)(1)", 0},
        {"arguments over lines", "f(\r\n1,\r\n2)", 0},
        {"semicolons between statements", "a = 1; b = 2; f();", 0},
        {"carriage returns alone are blank", "a = 1\rb = 2", 0},
        {"bytes above 127 inside strings and comments", "s = '\xe9\xe8' -- \xa9", 0},
        {"hundred nested parentheses", "x = " + std::string(100, '(') + "1" + std::string(100, ')'), 0},
    };
    for (const SGrammarCase& c : cases)
        ExpectChecks(c);
}

TEST(Lua50Grammar, WhatTheClientRefusesIsRefusedOnItsLine)
{
    // Some messages follow from where a token ends. 0x10 is read as the number 0 and the name x10,
    // which then lacks its `='. goto is a name, so the error falls on the word after it. An
    // unfinished string shows the carriage return in its quoted token, because the line feed is
    // what ends the string. The zero-byte script is built with its length, 6, since a string made
    // from the literal alone would stop at the zero.
    const SGrammarCase cases[] = {
        // Later Lua only.
        {"length operator", "local n = #t", 1, "unexpected symbol near `#'"},
        {"modulo operator", "local r = 7 % 3", 1, "unexpected symbol near `%'"},
        {"long brackets with level", "local s = [==[ long ]==]", 1, "unexpected symbol near `['"},
        {"long comment with level over lines", "--[==[ comment\r\nsecond line\r\n]==]", 2,
         "`=' expected near `line'"},
        {"'...' in a table of the body", "function f(...)\r\n  local t = {...}\r\nend", 2,
         "unexpected symbol near `...'"},
        {"'...' returned", "function f(...)\r\n  return ...\r\nend", 2, "unexpected symbol near `...'"},
        {"'...' in the main chunk", "print(...)", 1, "unexpected symbol near `...'"},
        {"'...' before another parameter", "function f(a, ..., b) end", 1, "`)' expected near `,'"},
        {"hexadecimal number", "x = 0x10", 1, "`=' expected near `<eof>'"},
        {"goto is a name", "goto continue", 1, "`=' expected near `continue'"},
        {"integer division", "x = y // 2", 1, "unexpected symbol near `/'"},
        {"bitwise and", "x = a & b", 1, "unexpected symbol near `&'"},
        {"upvalue syntax of older Lua", "function f() local a\r\nreturn function() return %a end end", 2,
         "unexpected symbol near `%'"},
        // Incomplete statements.
        {"assignment without value", "x =\r\n", 2, "unexpected symbol near `<eof>'"},
        {"assignment without value, value line starts with '='", "x = \r\n  = 2", 2, "unexpected symbol near `='"},
        {"a name alone", "x", 1, "`=' expected near `<eof>'"},
        {"a method without arguments", "obj:method", 1, "function arguments expected near `<eof>'"},
        {"if without then", "a = 1\r\nb = 2\r\nif x", 3, "`then' expected near `<eof>'"},
        {"if without end on its line", "if x then", 1, "`end' expected near `<eof>'"},
        {"if without end over lines", "if x then\r\ny = 1\r\n", 3,
         "`end' expected (to close `if' at line 1) near `<eof>'"},
        {"function without end", "function f()\r\n  x = 1\r\n", 3,
         "`end' expected (to close `function' at line 1) near `<eof>'"},
        {"repeat without until", "repeat x = 1", 1, "`until' expected near `<eof>'"},
        {"while without do", "while x y = 1 end", 1, "`do' expected near `y'"},
        {"an end too many", "x = 1\r\nend", 2, "<eof> expected near `end'"},
        // Statements that must end their block.
        {"code after return in a function", "function f()\r\n  return 1\r\n  x = 2\r\nend", 3,
         "`end' expected (to close `function' at line 1) near `x'"},
        {"code after return in the chunk", "return 1\r\nx = 2", 2, "<eof> expected near `x'"},
        {"break outside a loop", "break", 1, "no loop to break near `<eof>'"},
        {"break in a function inside a loop", "while x do local f = function() break end end", 1,
         "no loop to break near `end'"},
        // Targets and calls.
        {"assignment to a call", "f() = 1", 1, "unexpected symbol near `='"},
        {"assignment to a parenthesised name", "(a) = 1", 1, "syntax error near `='"},
        {"a call among the targets", "a, f() = 1, 2", 1, "syntax error near `='"},
        {"a call's parenthesis on the next line", "a = f\r\n(g)()", 2,
         "ambiguous syntax (function call x new statement) near `('"},
        {"two strings side by side", "a = 'x' 'y'", 1, "unexpected symbol near `'y''"},
        {"a field that is a number", "x = a.1", 1, "unexpected symbol near `.1'"},
        {"an empty statement", "x = 1;;", 1, "unexpected symbol near `;'"},
        {"an extra ']]' after a long string", "s = [[ a ]] ]]", 1, "unexpected symbol near `]'"},
        // Loops and names.
        {"for without '=' or 'in'", "for i do end", 1, "`=' or `in' expected near `do'"},
        {"numeric for without limit", "for i = 1 do end", 1, "`,' expected near `do'"},
        {"for over a number", "for 1 = 1, 2 do end", 1, "<name> expected near `1'"},
        {"local number", "local 1 = 2", 1, "<name> expected near `1'"},
        {"parameter that is a number", "function f(1) end", 1, "<name> or `...' expected near `1'"},
        {"local function with a field name", "local function a.b() end", 1, "`(' expected near `.'"},
        // Tables.
        {"table left open on its line", "t = { 1, 2", 1, "`}' expected near `<eof>'"},
        {"table left open over lines", "t = {\r\n1,\r\n2", 3, "`}' expected (to close `{' at line 1) near `<eof>'"},
        {"key without closing bracket", "t = { [1 = 2 }", 1, "`]' expected near `='"},
        {"field without value", "t = { x = }", 1, "unexpected symbol near `}'"},
        {"a separator with no field before it", "t = { , }", 1, "unexpected symbol near `,'"},
        // Tokens.
        {"string left open at the line's end", "a = 1\r\nb = \"open\r\n", 2, "unfinished string near `\"open\r'"},
        {"string left open at the end", "s = 'abc", 1, "unfinished string near `<eof>'"},
        {"long string left open", "s = [[ open\r\nstill", 2, "unfinished long string near `<eof>'"},
        {"nested long string left open", "s = [[ a [[ b ]]", 1, "unfinished long string near `<eof>'"},
        {"long comment left open", "--[[ open\r\n", 2, "unfinished long comment near `<eof>'"},
        {"escape past 255", "s = 'ab\\256'", 1, "escape sequence too large near `'ab'"},
        {"backslash before CR LF", "s = 'a\\\r\nb'", 1, "unfinished string near `'a\r'"},
        {"exponent without digits", "x = 1e", 1, "malformed number near `1e'"},
        {"signed exponent without digits", "x = 5e+", 1, "malformed number near `5e+'"},
        {"two decimal points", "x = .5.", 1, "malformed number near `.5.'"},
        {"number followed by '..'", "x = 1..2", 1,
         "ambiguous syntax (decimal point x string concatenation) near `1..'"},
        {"control character", "x = 1\r\ny = \x01", 2, "invalid control char near `char(1)'"},
        {"zero byte", std::string("x = 1\0", 6), 1, "invalid control char near `char(0)'"},
        {"a lone '!'", "x = !a", 1, "unexpected symbol near `!'"},
        {"a lone '~'", "a = b ~ c", 1, "unexpected symbol near `~'"},
        {"a byte above 127 outside strings", "x = \xe9", 1, "unexpected symbol near `\xe9'"},
        {"too deep", "x = " + std::string(300, '(') + "1" + std::string(300, ')'), 1,
         "too many syntax levels near `('"},
    };
    for (const SGrammarCase& c : cases)
        ExpectChecks(c);
}

namespace {

// The pattern with "%d" replaced by each number from first to last, joined by separator.
std::string Numbered(const std::string& pattern, int first, int last, const std::string& separator)
{
    // For example, v%d from 1 to 3 with a comma gives v1,v2,v3. When first is greater than last
    // the result is empty.
    std::string out;
    // The pattern has to contain %d, and just its first occurrence is replaced.
    const size_t at = pattern.find("%d");
    for (int i = first; i <= last; ++i) {
        // The separator goes before each item but the first, so none is left at the end, where it
        // would break a list or shift the expected line numbers.
        if (i > first)
            out += separator;
        out += pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2);
    }
    return out;
}

} // namespace

// What 5.0's code generator refuses when it loads a chunk is refused by the check, on the line
// where 5.0 stops and in its words: each limit is accepted when reached and refused one beyond.
TEST(Lua50Grammar, TheCodeGeneratorsLimitsAreAcceptedWhenReachedAndRefusedBeyond)
{
    auto locals = [](int count) {
        return "function f()\r\n" + Numbered("local v%d = 1", 1, count, "\r\n") + "\r\nend";
    };
    auto upvalues = [](int count) {
        return "local " + Numbered("u%d", 1, count, ", ") + "\r\nfunction f()\r\n  return " +
               Numbered("u%d", 1, count, " +\r\n    ") + "\r\nend";
    };
    // Through a function in between, which takes every upvalue too.
    auto nestedUpvalues = [](int count) {
        return "local " + Numbered("u%d", 1, count, ", ") + "\r\nfunction f()\r\n  return function()\r\n" +
               Numbered("    x = u%d", 1, count, "\r\n") + "\r\n  end\r\nend";
    };
    // The called function takes a register before its arguments: 1 + 248 = 249 registers are
    // accepted, 250 are refused.
    auto arguments = [](int count) { return "f(" + Numbered("%d", 1, count, ", ") + ")"; };
    auto argumentsAfterLocals = [](int count) {
        return "local " + Numbered("v%d", 1, 200, ",") + "\r\nf(" + Numbered("x%d", 1, count, ", ") + ")";
    };
    // No called function takes a register here, so one more value fits than with arguments: 249
    // instead of 248.
    auto values = [](int count) { return "return " + Numbered("%d", 1, count, ", "); };
    // The targets beyond the first are filled with nil, so 249 targets need as many registers as
    // 249 returned values.
    auto targets = [](int count) { return Numbered("g%d", 1, count, ", ") + " = 1"; };
    auto parameters = [](int count) { return "function f(" + Numbered("p%d", 1, count, ", ") + ")\r\nend"; };
    auto methodParameters = [](int count) {
        // The colon adds the hidden parameter self, so 99 written parameters already make 100.
        return "function t:m(" + Numbered("p%d", 1, count, ", ") + ")\r\nend";
    };
    auto loopVariables = [](int count) {
        // A generic for adds four locals: k, v and two hidden ones that drive the iteration. 196 +
        // 4 = 200 is accepted, 197 + 4 = 201 is not.
        return "local " + Numbered("v%d", 1, count, ",") + "\r\nfor k, v in pairs(t) do\r\nend";
    };
    // Shared by the cases whose last item is the one too many, which is stored after the whole
    // list has been read. With 260 arguments the refusal comes earlier: argument 249 is stored
    // once its comma has been passed and 250 is the current token, so that case names `250'
    // instead.
    const std::string complex = "function or expression too complex near `<eof>'";
    const SGrammarCase cases[] = {
        {"200 locals", locals(200), 0},
        {"201 locals", locals(201), 202, "too many local variables (limit=200) near `='"},
        {"32 upvalues", upvalues(32), 0},
        {"33 upvalues", upvalues(33), 36, "too many upvalues (limit=32) near `end'"},
        {"32 upvalues through a function", nestedUpvalues(32), 0},
        {"33 upvalues through a function", nestedUpvalues(33), 37, "too many upvalues (limit=32) near `end'"},
        {"248 arguments", arguments(248), 0},
        {"249 arguments", arguments(249), 1, complex},
        {"260 arguments", arguments(260), 1, "function or expression too complex near `250'"},
        {"48 arguments after 200 locals", argumentsAfterLocals(48), 0},
        {"49 arguments after 200 locals", argumentsAfterLocals(49), 2, complex},
        {"249 values returned", values(249), 0},
        {"250 values returned", values(250), 1, complex},
        {"249 targets of one value", targets(249), 0},
        {"250 targets of one value", targets(250), 1, complex},
        {"100 parameters", parameters(100), 0},
        {"101 parameters", parameters(101), 1, "too many parameters (limit=100) near `)'"},
        {"99 parameters and self", methodParameters(99), 0},
        {"100 parameters and self", methodParameters(100), 1, "too many parameters (limit=100) near `)'"},
        {"196 locals and a loop's four", loopVariables(196), 0},
        {"197 locals and a loop's four", loopVariables(197), 2, "too many local variables (limit=200) near `in'"},
    };
    for (const SGrammarCase& c : cases)
        ExpectChecks(c);
}

// A function holds up to 262143 different constants (numbers, strings and global names alike)
// and a table constructor as many list items.
TEST(Lua50Grammar, ConstantsAndListItemsUpToTheirIndexLimit)
{
    auto constants = [](int count) { return "local a\n" + Numbered("a=%d", 1, count - 1, "\n") + "\na=\"s\""; };
    auto items = [](int count) {
        // Items and commas alternate, so three items take 3 * 2 - 1 = 5 characters: 1,1,1.
        // Repeating one number uses a single constant, which keeps the constant limit out of this
        // case.
        std::string list(size_t(count) * 2 - 1, ',');
        for (size_t i = 0; i < list.size(); i += 2)
            list[i] = '1';
        return "t = {" + list + "}";
    };
    // The two limits differ by one: 262144 constants are too many, while 262144 list items still
    // pass although the message gives 262143 as the limit.
    const SGrammarCase cases[] = {
        {"262143 constants", constants(262143), 0},
        {"262144 constants", constants(262144), 262145, "constant table overflow near `\"s\"'"},
        {"262144 list items", items(262144), 0},
        {"262145 list items", items(262145), 1, "too many items in a constructor (limit=262143) near `}'"},
    };
    for (const SGrammarCase& c : cases)
        ExpectChecks(c);
}

// A script with thousands of levels of every kind of nesting is refused, never a crash.
TEST(Lua50Grammar, DeepNestingOfEveryKindIsRefusedWithoutExhaustingTheStack)
{
    // Far above the nesting limit, so a parser that recursed without counting levels would need
    // stack for each of the hundred thousand.
    const int depth = 100000;
    // The five kinds are blocks, table constructors, unary minus, function bodies inside call
    // arguments, and concatenation, which groups to the right and so nests as well. Minus and
    // concatenation need x = in front, as an expression can't stand alone as a statement.
    std::string repeated[] = {"", "", "x = ", "", "x = "};
    for (int i = 0; i < depth; ++i) {
        repeated[0] += "do ";
        repeated[1] += "x = {";
        repeated[2] += "- ";
        repeated[3] += "f(function() ";
        repeated[4] += "1 .. ";
    }
    // None of the scripts is complete, so the level error has to come before the end of the text
    // is reached; there the message would be a different one.
    for (const std::string& script : repeated) {
        // Goes to the parser itself, whose message lacks the near part that CLuaSyntaxCheck
        // reports.
        const std::optional<SLua50SyntaxError> error = CLua50Parser::Check(script);
        // Has to stop the test when there is no error, because the next check dereferences it.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->m_strMessage, "too many syntax levels");
    }
}

// A leading = shows the rest of the name as it is, a leading @ marks a file name, and other names
// are quoted as [string "..."] with their first line only. A second line adds the dots even when
// the first one is short.
TEST(Lua50Grammar, ChunkNamesAreShownAs50ShowsThem)
{
    // Seventy characters are too long for each form. After = 59 remain, after @ the dots and 52,
    // and a plain name keeps 43, which with its frame makes 9 + 43 + 3 + 2 = 57 characters.
    const std::string longName(70, 'n');
    const struct {
        std::string name;
        std::string id;
    } cases[] = {
        {"Syntax Check", "[string \"Syntax Check\"]"},
        {"=stdin", "stdin"},
        {"=" + longName, std::string(59, 'n')},
        {"@short.lua", "short.lua"},
        {"@" + longName, "..." + std::string(52, 'n')},
        {longName, "[string \"" + std::string(43, 'n') + "...\"]"},
        {"first line\nsecond", "[string \"first line...\"]"},
        {"", "[string \"\"]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLuaSyntaxCheck::ChunkId(c.name), c.id) << c.name;
}
