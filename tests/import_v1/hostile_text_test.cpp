// Every Lua text the converters make from hostile version-1.0 texts must still compile: no field
// may end a string, open a long bracket or comment, or leave a line of code uncommented.
#include "tests/support/test_paths.h"
#include "import_v1/action.h"
#include "import_v1/built_in_variable_map.h"
#include "import_v1/legacy_action_converter.h"
#include "import_v1/lua_expression_converter.h"

#include "project/action_plugin_list.h"
#include "project/client_data.h"
#include "project/screen_list_data.h"
#include "project/server_file_data.h"

#include "lua_syntax.h"

#include <gtest/gtest.h>

namespace {

// Each text is meant to break out of some form of Lua output: a quote or backslash to end a string
// early, a bracket pair to open or close a long string, a line break to leave a "--" comment. The
// numbers and signs try the places where a value may be written without quotes, and the variable
// names the places where text is split around a replacement.
const std::vector<std::string>& HostileTexts()
{
    // The length 3 is given because a string made from the bare literal would stop at the zero
    // byte and test only "a".
    static const std::vector<std::string> texts = {
        "\"", "\\", "'", "[[", "]]", "[==[", "\\999", "a\rb", "a\nb", "a\r\nb", "\n\r",
        std::string("a\0b", 3), "\x01", "\x7f\xff", "--", "-", "+", ".", "5", "-.5", "+7",
        "end", "%WinDir%", "\\%WinDir%", "%WinDir%\\\"]]", "x%IsWinXP%y%IsWinXP%",
        "%ProductName%[[x", "%StartMenu%\r", "%UserSMTPServer%\\", "%LastCommand%\"",
        "a, b\",\\ c", ",", "\")\r\nos.exit()--",
    };
    return texts;
}

// The texts that are also tried as the action's result variable.
const std::vector<std::string>& VariableNames()
{
    static const std::vector<std::string> names = {
        "%Result%", "%IsWinXP%", "%UserSMTPServer%", "%LastCommand%", "%ProductName%",
        "%StartMenu%", "%SrcDir%", "%Date%", "%LastErrorMsg%", "\"]]\r\n", "",
    };
    return names;
}

// Puts the same text in 18 fields, so whichever field an action type reads, it meets the hostile
// text. m_strVariable is left out, since the caller picks it from VariableNames().
void FillTextFields(v1::CAction& action, const std::string& text)
{
    for (std::string* field :
         {&action.m_strServer, &action.m_strFileName, &action.m_strPassword,
          &action.m_strUserName, &action.m_strLocalFolder, &action.m_strArguments,
          &action.m_strFolder, &action.m_strCondition, &action.m_strSource, &action.m_strTarget,
          &action.m_strDefault, &action.m_strValue, &action.m_strSection, &action.m_strKey,
          &action.m_strPort, &action.m_strTimeout, &action.m_strExtra1, &action.m_strExtra2})
        *field = text;
}

} // namespace

TEST(HostileTexts, EveryActionOutputCompiles)
{
    CBuiltInVariableMap map;
    map.LoadStandardVariables();
    CClientData client;
    CServerFileData server;
    CProjectScreenLists lists(client, server, [] {});
    CActionPluginList plugins;
    plugins.Scan(TestBuildPath("zip_plugins"));
    std::vector<std::string> pluginNames;
    CLegacyActionConverter converter;
    // The converter gets plain pointers to these locals, so they must live as long as it is used;
    // being declared before it, they are destroyed after it.
    converter.m_pVariableMap = &map;
    converter.m_pScreenLists = &lists;
    converter.m_pInstalledPlugins = &plugins;
    converter.m_pProjectPluginNames = &pluginNames;
    int checked = 0;
    // The range runs past the known types on purpose, as a number without a conversion must give
    // compilable text too. Each type is converted 330 times: 33 texts, 5 modes and 2 flag values.
    for (uint32_t type = 0; type <= 205; ++type) {
        for (const std::string& text : HostileTexts()) {
            for (uint32_t mode = 0; mode <= 4; ++mode) {
                for (uint32_t flags : {0u, 1u}) {
                    v1::CAction action;
                    action.m_nType = type;
                    FillTextFields(action, text);
                    action.m_nMode = mode;
                    // Mode 4 stands for value type 7, which the registry conversion writes as
                    // REG_MULTI_SZ, so the value types tried are 0, 1, 2, 3 and 7.
                    action.m_nValueType = mode == 4 ? 7 : mode;
                    action.m_nRootKey = mode;
                    action.m_bFlag1 = action.m_bFlag2 = action.m_bFlag3 = action.m_bFlag4 =
                        action.m_bFlag5 = flags;
                    action.m_nTransferType = flags;
                    // The sum walks through the 11 names without another loop: type 12, mode 1 and
                    // flags 1 give 14 % 11 = 3, "%LastCommand%". One type meets six neighbouring
                    // names, and the next type starts one further on.
                    action.m_strVariable =
                        VariableNames()[(type + mode + flags) % VariableNames().size()];
                    const std::string lua = converter.ConvertAction(&action);
                    // Types such as 100 and 101 give half a block, "if (...) then" or "end", which
                    // cannot compile alone, so InBlock gets the type along with the text.
                    ASSERT_EQ(LuaSyntaxError(InBlock(type, lua)), "")
                        << "type " << type << " mode " << mode << ":\n" << lua;
                    ++checked;
                }
            }
        }
    }
    // Had a list been empty, the loops would pass without a single conversion; the count makes
    // that a failure.
    EXPECT_GT(checked, 0);
}

TEST(HostileTexts, EveryVariableNameGivesAStatement)
{
    CBuiltInVariableMap map;
    map.LoadStandardVariables();
    std::vector<std::string> names = VariableNames();
    for (const auto& entry : map.GetEntries())
        names.push_back(entry->m_strName);
    // Names outside the table must give a valid assignment as well, whatever characters they hold.
    names.insert(names.end(), HostileTexts().begin(), HostileTexts().end());
    for (const std::string& name : names) {
        // The value is passed as finished Lua, with its own quotes, so only the name is put to the
        // test.
        const std::string lua = map.GetSetStatement(name, "\"v\"");
        EXPECT_EQ(LuaSyntaxError(lua), "") << name << ": " << lua;
    }
}

TEST(HostileTexts, EveryExpressionOutputCompiles)
{
    CBuiltInVariableMap map;
    map.LoadStandardVariables();
    std::vector<std::string> expressions = HostileTexts();
    for (const char* expression :
         {"1 MOD", "(a) MOD (b)", "\"a\\\"b\" = c", "-5 MOD -(2)", "!!a", "a MOD b MOD (c)",
          "%WinDir% = \"[[\"", "1 + + 2", "\"]]\" <> \"\\\\\"", "(((1)))", "- - 1", "a MOD !b",
          "\"%ProductName%\" + %WinDir%", "1 = 1 = 1", "a OR b AND !c", "\"\\999\"", "x MOD (1",
          "5 MOD 2 * 3 / 4 - -1", "1.2.3 > 1.2"}) {
        expressions.push_back(expression);
    }
    CLuaExpressionConverter converter;
    for (const std::string& expression : expressions) {
        // A null table must work like a filled one. The list's type is spelled out because &map
        // and nullptr differ in type and a bare list could not be deduced.
        for (const CBuiltInVariableMap* table : std::initializer_list<const CBuiltInVariableMap*>{&map, nullptr}) {
            const std::string lua = converter.Convert(expression, table);
            // Convert may refuse an expression, and its text then counts for nothing. The two
            // calls below have no such way out: their text must compile for a bad expression too.
            if (!converter.HasFailed()) {
                EXPECT_EQ(LuaExpressionError(lua), "") << expression << ": " << lua;
            }
            const std::string condition = converter.ConvertCondition(expression, table);
            EXPECT_EQ(LuaSyntaxError("if (" + condition + ") then end"), "")
                << expression << ": " << condition;
            const std::string value = converter.ConvertValue(expression, table);
            EXPECT_EQ(LuaExpressionError(value), "") << expression << ": " << value;
        }
    }
}
