/*
 * Checks the steps that turn %Name% variables and script lines into Lua text. A map is loaded with
 * its table of entries, ExpandText rewrites the names found in quoted strings, and GetSetStatement
 * writes an assignment to one name. The case tables compare exact text and also run a Lua parser
 * over the result, so a changed expectation must still be valid Lua. The remaining tests cover the
 * helpers for global names and comments, and the builder that gathers indented lines and stores
 * them in an event.
 */
#include "import_v1/built_in_variable_map.h"
#include "import_v1/lua_comment.h"
#include "import_v1/lua_global_name.h"
#include "import_v1/script_text_builder.h"

#include "lua_syntax.h"
#include "screens/qm_event.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Returned by value, so a test that changes entries with SetVariable works on its own table.
CBuiltInVariableMap StandardMap()
{
    CBuiltInVariableMap map;
    map.LoadStandardVariables();
    return map;
}

} // namespace

TEST(BuiltInVariableMap, StandardTableHasItsEntriesInOrderWithTheirKinds)
{
    CBuiltInVariableMap map = StandardMap();
    const auto& entries = map.GetEntries();
    // Fatal on a mismatch, because the checks below index the list and read its ends.
    ASSERT_EQ(entries.size(), 75u);
    EXPECT_EQ(entries.front()->m_strName, "%ProductName%");
    EXPECT_EQ(entries[7]->m_strName, "%WinDir%");
    EXPECT_EQ(entries.back()->m_strName, "%SetTopMost%");
    std::map<int32_t, int> kinds;
    for (const auto& entry : entries)
        ++kinds[entry->m_nType];
    // The counts add up to the size above, 3 + 1 + 34 + 27 + 10 = 75, so an entry that changes its
    // type fails here although the size stays the same.
    EXPECT_EQ(kinds, (std::map<int32_t, int>{{0, 3}, {1, 1}, {2, 34}, {3, 27}, {4, 10}}));

    CBuiltInVariableMap folders;
    folders.LoadFolderVariables();
    ASSERT_EQ(folders.GetEntries().size(), 17u);
    EXPECT_EQ(folders.GetEntries().back()->m_strValue, "%WindowsFolder%");
}

TEST(BuiltInVariableMap, ExpandsNamesInsideLuaStrings)
{
    CBuiltInVariableMap map = StandardMap();
    struct Case {
        const char* text;
        const char* expected;
    };
    // A Lua expression splits the literal around it: empty pieces at the ends vanish, while the
    // one between two adjacent names stays as "". A session variable wraps the literal in a single
    // SessionVar.Expand, however many names it holds, and text already wrapped is left as it is.
    // Matching is case sensitive here, so %windir% stays.
    const Case cases[] = {
        {"\"%WinDir%\\\\Setup\"", "_WindowsFolder..\"\\\\Setup\""},
        {"\"%IsWinXP%\"", "(System.GetOSName() ==\"Windows XP\")"},
        {"\"a%WinDir%b%WinDir%\"", "\"a\".._WindowsFolder..\"b\".._WindowsFolder"},
        {"\"%WinDir%%WinDir%\"", "_WindowsFolder..\"\".._WindowsFolder"},
        {"\"%windir%\"", "\"%windir%\""},
        {"\"Hi %ProductName%\"", "SessionVar.Expand(\"Hi %ProductName%\")"},
        {"\"%ProductName% %ProductName%\"", "SessionVar.Expand(\"%ProductName% %ProductName%\")"},
        {"SessionVar.Expand(\"%ProductName%\")", "SessionVar.Expand(\"%ProductName%\")"},
        {"\"%StartMenu%\\\\x\"", "SessionVar.Expand(\"%StartFolder%\\\\x\")"},
        {"\"a%UserSMTPServer%b\"", "\"ab\""},
        {"\"%LastCommand%\"", "\"No Conversion for %LastCommand%\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string lua = map.ExpandText(c.text, CBuiltInVariableMap::kAllTypes);
        EXPECT_EQ(lua, c.expected) << c.text;
        // Empty text expands to nothing, which is no Lua expression, so the parser is skipped for
        // it.
        if (*c.text) {
            EXPECT_EQ(LuaExpressionError(lua), "") << lua;
        }
    }
}

TEST(BuiltInVariableMap, ExpandTextPassesTheTableOnce)
{
    CBuiltInVariableMap map;
    // An entry whose value holds its own name, and a later entry matching what an earlier one
    // inserted: neither is expanded again.
    map.SetVariable("%A%", CBuiltInVariable::typeLiteral, "%A%%B%");
    map.SetVariable("%B%", CBuiltInVariable::typeLiteral, "b");
    // The entries are applied in table order: %A% becomes %A%%B%, then the later entry turns that
    // %B% into b. The %A% left over came from its own entry and stays.
    EXPECT_EQ(map.ExpandText("%A%", CBuiltInVariableMap::kAllTypes), "%A%b");
    map.SetVariable("%B%", CBuiltInVariable::typeLiteral, "%A%");
    // %B% keeps its place after %A%, so the %A% it inserts appears when that entry has already had
    // its turn.
    EXPECT_EQ(map.ExpandText("%B%", CBuiltInVariableMap::kAllTypes), "%A%");
}

TEST(BuiltInVariableMap, FolderTableRenamesOnlyTheKindAskedFor)
{
    CBuiltInVariableMap map;
    map.LoadFolderVariables();
    EXPECT_EQ(map.ExpandText("%SysDir%\\Data", CBuiltInVariable::typeLiteral),
              "%SystemFolder%\\Data");
    // The folder entry is a literal, so a call asking for Lua expressions passes over it.
    EXPECT_EQ(map.ExpandText("%SysDir%\\Data", CBuiltInVariable::typeLuaExpression),
              "%SysDir%\\Data");
}

TEST(BuiltInVariableMap, SetVariableAndSetStatementIgnoreCase)
{
    CBuiltInVariableMap map = StandardMap();
    map.SetVariable("%winDIR%", CBuiltInVariable::typeLuaExpression, "_Win");
    // The other spelling replaced entry 7, %WinDir%, in place; an added entry would make 76.
    EXPECT_EQ(map.GetEntries().size(), 75u);
    EXPECT_EQ(map.GetEntries()[7]->m_strValue, "_Win");

    struct Case {
        const char* name;
        const char* value;
        const char* expected;
    };
    // The table's own spelling or replacement is written, not the caller's. For an unknown name
    // the enclosing percent signs go, other characters that are not allowed become underscores and
    // one underscore is put in front. A call or a comparison cannot stand left of an equals sign,
    // but a field of a call's result can, which is why %ScreenWidth% stays a live statement.
    const Case cases[] = {
        {"%SFUsedIndex%", "screen_globals.CurrentServerIndex",
         "SessionVar.Set(\"%SFUsedIndex%\",screen_globals.CurrentServerIndex);"},
        {"%srcdir%", "v", "_SourceFolder = v;"},
        {"%StartMenu%", "\"x\"", "SessionVar.Set(\"%StartFolder%\",\"x\");"},
        // A name the table lacks is a Lua global, never the bare name.
        {"%My Var%", "5", "_My_Var = 5;"},
        {"x\"]=1 os.exit()--", "1", "_x___1_os_exit____ = 1;"},
        // Nothing to assign to: the statement stays as a comment.
        {"%UserSMTPServer%", "\"a\"", "--\"a\""},
        {"%LastCommand%", "1", "--No Conversion for %LastCommand%"},
        {"%IsWinXP%", "1", "--(System.GetOSName() ==\"Windows XP\") = 1;"},
        {"%Date%", "1", "--System.GetDate(DATE_FMT_US) = 1;"},
        {"%ScreenWidth%", "1", "System.GetDisplayInfo().Width = 1;"},
    };
    for (const Case& c : cases) {
        const std::string lua = map.GetSetStatement(c.name, c.value);
        EXPECT_EQ(lua, c.expected) << c.name;
        EXPECT_EQ(LuaSyntaxError(lua), "") << lua;
    }
}

TEST(BuiltInVariableMap, SessionVariableNamesAreQuotedSafely)
{
    CBuiltInVariableMap map;
    map.SetVariable("%a\"b\r\n%", CBuiltInVariable::typeSessionVariable, "");
    // Looked up in upper case, written in the stored lower case. The quote and the line break must
    // be escaped, or they would end the Lua string early.
    const std::string lua = map.GetSetStatement("%A\"B\r\n%", "1");
    EXPECT_EQ(lua, "SessionVar.Set(\"%a\\\"b\\r\\n%\",1);");
    EXPECT_EQ(LuaSyntaxError(lua), "");
}

TEST(LuaGlobalName, KeepsNameCharactersOnly)
{
    EXPECT_EQ(MakeLuaGlobalName("Name"), "_Name");
    // The leading underscore is what keeps a reserved word such as end usable as a name.
    EXPECT_EQ(MakeLuaGlobalName("end"), "_end");
    EXPECT_EQ(MakeLuaGlobalName("a b-\xE9"), "_a_b__");
    EXPECT_EQ(MakeLuaGlobalName(""), "_");
}

TEST(LuaComment, EveryLineIsCommentedAndNoLongCommentOpens)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // CR, LF, CRLF and LFCR each count as one break, and a break at the end still yields an empty
    // comment line. The space before [[ matters because --[[ would open a long comment.
    const Case cases[] = {
        {"", "--"},
        {"note", "--note"},
        {"a\r\nb", "--a\r\n--b"},
        {"a\rb\nc\n\rd", "--a\r\n--b\r\n--c\r\n--d"},
        {"a\r\n", "--a\r\n--"},
        {"[[x", "-- [[x"},
        {"ok\n[==[", "--ok\r\n-- [==["},
    };
    for (const Case& c : cases) {
        const std::string lua = MakeLuaComment(c.text);
        EXPECT_EQ(lua, c.expected) << c.text;
        // The added statement shows that the comment ends with its last line: an open long comment
        // would swallow it and fail to parse.
        EXPECT_EQ(LuaSyntaxError(lua + "\r\nx = 1"), "") << lua;
    }
}

TEST(ScriptTextBuilder, IndentsEveryLine)
{
    struct Case {
        const char* text;
        int32_t indent;
        const char* expected;
    };
    // Only CRLF starts a new indented line; a bare LF stays inside its line. Empty lines get their
    // tabs too, and a negative indent counts as zero.
    const Case cases[] = {
        {"a = 1", 2, "\t\ta = 1\r\n"},
        {"\r\nb", 1, "\t\r\n\tb\r\n"},
        {"a\r\nb\r\n", 1, "\ta\r\n\tb\r\n\t\r\n"},
        {"", 0, "\r\n"},
        {"x", -3, "x\r\n"},
        {"a\nb", 1, "\ta\nb\r\n"},
    };
    for (const Case& c : cases) {
        CScriptTextBuilder builder;
        builder.AddLine(c.text, c.indent);
        EXPECT_EQ(builder.m_strText, c.expected) << c.text;
    }
    CScriptTextBuilder builder;
    builder.AddLine("a", 0);
    builder.AddLine("b", 1);
    EXPECT_EQ(builder.m_strText, "a\r\n\tb\r\n");
    builder.Clear();
    EXPECT_EQ(builder.m_strText, "");
}

TEST(ScriptTextBuilder, StoresInTheFirstEventOfTheNameIgnoringCase)
{
    CEventList events;
    for (const char* name : {"On Preload", "On Next", "on next"}) {
        events.push_back(std::make_unique<CQMEvent>());
        events.back()->m_strName = name;
    }
    CScriptTextBuilder builder;
    builder.AddLine("x = 1", 0);
    builder.StoreInEvent(events, "ON NEXT");
    EXPECT_EQ(events[1]->m_strScript, "x = 1\r\n");
    EXPECT_EQ(events[2]->m_strScript, "");
    // No event has this name, so the text goes nowhere and the first event stays empty.
    builder.StoreInEvent(events, "On Back");
    EXPECT_EQ(events[0]->m_strScript, "");
    builder.StoreInScreenEvent(nullptr, "On Preload");
}
