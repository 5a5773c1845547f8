/*
 * Checks how version-1.0 expressions become Lua text, for input that converts and for input that
 * is refused. Tables pair an expression with the exact Lua expected, and each table result also
 * goes through Lua's syntax check as the value of a local, so it must both match and compile. One
 * converter object serves a whole table, so text or a failure left over from one row would show up
 * in the next.
 */
#include "import_v1/built_in_variable_map.h"
#include "import_v1/lua_expression_converter.h"

#include "lua_syntax.h"

#include <gtest/gtest.h>

namespace {

// The lua column is what Convert returns in the first table, and what ConvertValue falls back to
// in the table of refused expressions.
struct Case {
    const char* expression;
    const char* lua;
};

} // namespace

TEST(LuaExpressionConverter, ConvertsTokenByToken)
{
    CBuiltInVariableMap map;
    map.LoadStandardVariables();
    // Expected texts end in a space because it follows each finished operand or operator. MOD
    // folds from the left into calls: 1 MOD 2 becomes Math.Mod(1,2), which is then the first
    // argument of the call with 3.
    const Case cases[] = {
        {"1 + 2", "1 + 2 "},
        {"%IsWinXP% = TRUE", "(System.GetOSName() ==\"Windows XP\") == \"TRUE\" "},
        {"%MyVar% <> abc", "\"%MyVar%\" ~= \"abc\" "},
        {"a != b", "\"a\" ~= \"b\" "},
        {"10 MOD 3", "Math.Mod(10,3) "},
        {"x MOD 3", "Math.Mod(\"x\",3) "},
        {"1 MOD 2 MOD 3", "Math.Mod(Math.Mod(1,2),3) "},
        {"!(a AND b)", "not ( \"a\" and \"b\" ) "},
        {"\"7\"", "7 "},
        {"\"say \\\"hi\\\" \\\\ ok\"", "\"say \\\"hi\\\" \\\\ ok\" "},
        {"a OR b", "\"a\" or \"b\" "},
        {"1 < 2 AND 3 <= 4 AND 5 > 4 AND 6 >= 1", "1 < 2 and 3 <= 4 and 5 > 4 and 6 >= 1 "},
        {"6 / 3 * 2 - 1", "6 / 3 * 2 - 1 "},
        {"-(1 + 2)", "- ( 1 + 2 ) "},
        // Lua has no unary plus.
        {"+5", "5 "},
        {"1 + +2", "1 + 2 "},
        // MOD beside a parenthesis takes the whole group.
        {"(a + b) MOD c", "Math.Mod(( \"a\" + \"b\" ),\"c\") "},
        {"a MOD (b + 1)", "Math.Mod(\"a\",( \"b\" + 1 )) "},
        {"(1) MOD (2) MOD 3", "Math.Mod(Math.Mod(( 1 ),( 2 )),3) "},
        {"1 + -2 MOD 3", "1 + Math.Mod(- 2,3) "},
        // A MOD inside the right operand's group folds first; none is dropped.
        {"a MOD (b MOD 2)", "Math.Mod(\"a\",( Math.Mod(\"b\",2) )) "},
        {"a MOD -(b MOD c) = 2", "Math.Mod(\"a\",- ( Math.Mod(\"b\",\"c\") )) == 2 "},
        {"(a MOD (b MOD c)) MOD d",
         "Math.Mod(( Math.Mod(\"a\",( Math.Mod(\"b\",\"c\") )) ),\"d\") "},
        // Each literal is converted alone, also inside Math.Mod.
        {"%WinDir% MOD 2", "Math.Mod(_WindowsFolder,2) "},
        {"\"a%WinDir%b\"", "\"a\".._WindowsFolder..\"b\" "},
    };
    CLuaExpressionConverter converter;
    for (const Case& c : cases) {
        const std::string lua = converter.Convert(c.expression, &map);
        // The failure state belongs to the latest Convert, so it is read before the next row runs.
        EXPECT_FALSE(converter.HasFailed()) << c.expression << ": " << converter.GetError();
        EXPECT_EQ(lua, c.lua) << c.expression;
        EXPECT_EQ(LuaExpressionError(lua), "") << lua;
    }
}

TEST(LuaExpressionConverter, EachConversionStandsAlone)
{
    CBuiltInVariableMap map;
    CLuaExpressionConverter converter;
    EXPECT_EQ(converter.Convert("1 + 2", &map), "1 + 2 ");
    // Output kept from the call before would give "1 + 2 3 " here.
    EXPECT_EQ(converter.Convert("3", &map), "3 ");
    // Without a table the values are still made Lua literals.
    EXPECT_EQ(converter.Convert("%WinDir% = x", nullptr), "\"%WinDir%\" == \"x\" ");
}

TEST(LuaExpressionConverter, ExpressionsBreakingTheRulesAreNotCarriedIntoLua)
{
    CBuiltInVariableMap map;
    map.LoadStandardVariables();
    const Case cases[] = {
        {"", "\"\""},
        {"   ", "\"   \""},
        {"(1 + 2", "\"(1 + 2\""},
        {"1 +", "\"1 +\""},
        {"a b", "\"a b\""},
        {"\"bad \\x escape\"", "\"\\\"bad \\\\x escape\\\"\""},
        {"os.exit() ]] --[[", "\"os.exit() ]] --[[\""},
        {"%WinDir% +", "_WindowsFolder..\" +\""},
        // The version-1.0 rules let this through; Lua could not read it.
        {"a ! b", "\"a ! b\""},
        // ... nor inside the operand of a MOD.
        {"x MOD (a MOD b ! 4)", "\"x MOD (a MOD b ! 4)\""},
    };
    CLuaExpressionConverter converter;
    for (const Case& c : cases) {
        EXPECT_EQ(converter.Convert(c.expression, &map), "") << c.expression;
        EXPECT_TRUE(converter.HasFailed()) << c.expression;
        EXPECT_NE(converter.GetError(), "") << c.expression;
        // A refused condition becomes the constant false, which is still valid Lua where a
        // condition is needed.
        EXPECT_EQ(converter.ConvertCondition(c.expression, &map), "false");
        // A refused value is kept as literal text with its variables still replaced: "%WinDir% +"
        // gives _WindowsFolder joined to " +".
        const std::string value = converter.ConvertValue(c.expression, &map);
        EXPECT_EQ(value, c.lua) << c.expression;
        EXPECT_EQ(LuaExpressionError(value), "") << value;
    }
    // The same converter recovers after the refused rows, and the failure flag is cleared again.
    EXPECT_EQ(converter.ConvertCondition("1 = 1", &map), "1 == 1 ");
    EXPECT_FALSE(converter.HasFailed());
}
