/*
 * Tests the lists behind code completion, tips and argument hints in a script editor. The fixture
 * writes small XML files, loads them with an action catalogue into one CCodeListData and then
 * builds the completion words from the result. The list, completion and tip tests query that
 * object. Argument counting is static and needs no lists, so its test runs on plain script lines
 * without the fixture.
 */
#include "project/action_template_list.h"
#include "foundation/xml_document.h"
#include "scripting/code_list_data.h"
#include "scripting_test_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CodeListDataTest : public ScriptingTestDir {
protected:
    void SetUp() override
    {
        // The base class is set up first because the files written below and m_dir depend on it.
        ScriptingTestDir::SetUp();
        std::string actions = "<ActionTemplates>";
        // Two names each for String and Dialog make their groups ambiguous as words but single as
        // groups; Exit has no dot and so belongs to no group. The order is unsorted on purpose, so
        // sorted and catalogue order can be told apart.
        for (const char* name : {"String.Upper", "Dialog.Message", "String.Find", "Dialog.Input",
                                 "Exit", "StatusDlg.Show"}) {
            actions += std::string("<Action><Name>") + name +
                       "</Name><ReturnValueType>string</ReturnValueType><Arguments><Arg><Name>Text"
                       "</Name><Type>string</Type></Arg></Arguments></Action>";
        }
        actions += "</ActionTemplates>";
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(actions));
        ASSERT_TRUE(m_catalogue.AppendFromXml(doc, kActionOriginFile, ""));
        // The third constant has no name and must be skipped. With CTRL_BUTTON from the other file
        // this leaves three entries. The 200-letter value is there to overrun the tip length.
        Write("Data/_constants.xml",
              "<Constants><Constant><Name>MB_OK</Name><Value>0</Value></Constant>"
              "<Constant><Name>LONG_ONE</Name><Value>" +
                  std::string(200, 'v') +
                  "</Value></Constant><Constant><Value>no name</Value></Constant></Constants>");
        Write("Data/_ctrl_IDs.xml",
              "<Constants><Constant><Name>CTRL_BUTTON</Name></Constant></Constants>");
        Write("Data/_globalvars.xml", "<Globals><GlobalVar><Name>_SourceFolder</Name><Hint>Where "
                                      "it started</Hint></GlobalVar>"
                                      "<GlobalVar><Name>_Bare</Name></GlobalVar></Globals>");
        m_data.CopyActionTemplatesSorted(m_catalogue);
        m_data.LoadConstants(m_dir / "Data");
        m_data.LoadGlobalVariables(m_dir / "Data");
        // A folder without the file must leave the globals loaded just before in place.
        m_data.LoadGlobalVariables(m_dir / "missing");
        // Comes last because the words are gathered from the lists filled above.
        m_data.BuildCompletionWords();
    }

    CActionTemplateList m_catalogue;
    CCodeListData m_data;
};

} // namespace

TEST_F(CodeListDataTest, ListsAreBuiltFromTheCatalogueAndDataFiles)
{
    std::vector<std::string> names;
    for (const CActionTemplate& action : m_data.GetActions())
        names.push_back(action.m_strName);
    EXPECT_EQ(names, (std::vector<std::string>{"Dialog.Input", "Dialog.Message", "Exit",
                                               "StatusDlg.Show", "String.Find", "String.Upper"}));
    EXPECT_EQ(m_data.GetConstants().size(), 3u);
    EXPECT_EQ(m_data.GetConstants()[0], (SCodeListEntry{"MB_OK", "MB_OK=0"}));
    // Without a value the display text is the bare name, with no equals sign.
    EXPECT_EQ(m_data.GetConstants()[2], (SCodeListEntry{"CTRL_BUTTON", "CTRL_BUTTON"}));
    EXPECT_EQ(m_data.GetGlobals()[0],
              (SCodeListEntry{"_SourceFolder", "_SourceFolder=Where it started"}));
    // The words run globals, constants, actions. Two globals take the places 0 and 1, so MB_OK,
    // the first constant, is at 2.
    EXPECT_EQ(m_data.GetCompletionWords().front(), "_SourceFolder");
    EXPECT_EQ(m_data.GetCompletionWords()[2], "MB_OK");
    EXPECT_EQ(m_data.GetCompletionWords().back(), "String.Upper");
    EXPECT_EQ(m_data.GetActionGroups(),
              (std::vector<std::string>{"Dialog", "StatusDlg", "String"}));
    // The group may be given with or without its dot, but it must be complete: "Stat" does not
    // stand for StatusDlg.
    EXPECT_EQ(m_data.BuildMemberList("String."), (std::vector<std::string>{"Find", "Upper"}));
    EXPECT_EQ(m_data.BuildMemberList("Dialog"), (std::vector<std::string>{"Input", "Message"}));
    EXPECT_TRUE(m_data.BuildMemberList("Stat").empty());
    EXPECT_NE(m_data.FindActionTemplate("Exit"), nullptr);
    EXPECT_EQ(m_data.FindActionTemplate("exit"), nullptr);

    // Appending keeps catalogue order.
    CCodeListData appended;
    appended.CopyActionTemplates(m_catalogue);
    EXPECT_EQ(appended.GetActions().front().m_strName, "String.Upper");
}

TEST_F(CodeListDataTest, CompletionFindsTheOneWord)
{
    // A single matching word wins; otherwise a single matching group is used, and if that is not
    // unique either, nothing is found. "Str" begins both String.Find and String.Upper, but just
    // the one group String. "S" fits three words and the two groups StatusDlg and String, so it
    // gives nothing.
    const struct {
        const char* typed;
        const char* found; // "" for none
    } cases[] = {
        {"mb_", "MB_OK"}, // upper-case comparison
        {"Dialog.M", "Dialog.Message"},
        {"Dia", "Dialog"},          // two words begin with it, one group
        {"Stat", "StatusDlg.Show"}, // one completion word comes before the groups
        {"Str", "String"},
        {"S", ""}, // several words and several groups
        {"zzz", ""},
        {"_S", "_SourceFolder"},
    };
    for (const auto& c : cases) {
        // A missing result becomes an empty string here, so one comparison serves both kinds of
        // row.
        auto found = m_data.FindCompletion(c.typed);
        EXPECT_EQ(found.value_or(""), c.found) << c.typed;
    }
}

TEST_F(CodeListDataTest, TipsAndWordsBeforeTheCaret)
{
    EXPECT_EQ(m_data.GetListTip("Exit", CCodeListData::kAction), "string Exit(string Text)");
    EXPECT_EQ(m_data.GetListTip("MB_OK", CCodeListData::kConstant), "MB_OK=0");
    const std::string longTip = m_data.GetListTip("LONG_ONE", CCodeListData::kConstant);
    // The limit of 128 includes the dots: 9 characters of "LONG_ONE=", 116 of the value and 3
    // dots. Uncut, the tip would have 209.
    EXPECT_EQ(longTip.size(), 128u);
    EXPECT_EQ(longTip, ("LONG_ONE=" + std::string(116, 'v') + "..."));
    EXPECT_EQ(m_data.GetListTip("_SourceFolder", CCodeListData::kGlobal), "Where it started");
    // A global without a hint has no tip, unlike a constant without a value, which still shows its
    // name.
    EXPECT_EQ(m_data.GetListTip("_Bare", CCodeListData::kGlobal), "");
    EXPECT_EQ(m_data.GetListTip("Nope", CCodeListData::kAction), "");

    // Column 19 is right behind the parenthesis, which is stepped over to reach the word; blanks
    // before it are skipped too. With the last argument true a word that is no known action, such
    // as foo.bar, comes back empty, while false returns it as it stands.
    EXPECT_EQ(m_data.GetWordBeforeCaret("x = Dialog.Message(", 19, false), "Dialog.Message");
    EXPECT_EQ(m_data.GetWordBeforeCaret("x = Dialog.Message  (", 21, true), "Dialog.Message");
    EXPECT_EQ(m_data.GetWordBeforeCaret("x = foo.bar(", 12, true), "");
    EXPECT_EQ(m_data.GetWordBeforeCaret("x = foo.bar(", 12, false), "foo.bar");
    EXPECT_EQ(m_data.GetWordBeforeCaret("", 0, false), "");
}

TEST(CodeListArgumentIndex, CountsTheCallsOwnCommas)
{
    const struct {
        const char* what;
        std::vector<std::string> lines;
        // The column just behind the opening parenthesis of the call in question, 15 for
        // Dialog.Message at the line start. In the last row it is 20, so the earlier f(x) is never
        // scanned.
        int startColumn;
        int caretLine, caretColumn;
        // Counted from zero, as the number of commas at the call's own level before the caret; -1
        // once the call is closed. Braces and parentheses differ: in "x, {1, 2" the comma in the
        // table is ignored and the index stays 1, whereas an open nested call starts its own
        // count, so "String.Upper(a, " gives 1 for the inner call. When that call closes, the
        // outer count goes on: "String.Upper(a, b), c, " gives 2.
        int index;
    } cases[] = {
        {"first argument", {"Dialog.Message(\"a"}, 15, 0, 17, 0},
        {"second argument", {"Dialog.Message(\"a\", "}, 15, 0, 20, 1},
        {"comma in a double-quoted string", {"Dialog.Message(\"a, b"}, 15, 0, 20, 0},
        {"comma in a single-quoted string", {"Dialog.Message('a, b', "}, 15, 0, 23, 1},
        {"escaped quote stays in the string", {"Dialog.Message(\"a\\\", b"}, 15, 0, 22, 0},
        {"comma in a long string", {"Dialog.Message([[a, b]], c, "}, 15, 0, 28, 2},
        {"comma in a table", {"Dialog.Message({1, 2, 3}, "}, 15, 0, 26, 1},
        {"inside a table: the table's argument", {"Dialog.Message(x, {1, 2"}, 15, 0, 23, 1},
        {"nested call counts for itself", {"Dialog.Message(String.Upper(a, "}, 15, 0, 31, 1},
        {"after the nested call", {"Dialog.Message(String.Upper(a, b), c, "}, 15, 0, 38, 2},
        {"closed call", {"Dialog.Message(a) "}, 15, 0, 18, -1},
        {"comment", {"Dialog.Message(a, -- b, c", "  d, "}, 15, 1, 5, 2},
        {"long comment", {"Dialog.Message(a --[[ , ", " , ]], "}, 15, 1, 7, 1},
        {"over lines", {"Dialog.Message(a,", "  b,", "  c"}, 15, 2, 3, 2},
        {"an earlier call on the line", {"f(x) Dialog.Message(a, "}, 20, 0, 23, 1},
    };
    for (const auto& c : cases) {
        // The whole script up to the caret line is passed, since strings, comments and arguments
        // can run over lines. In the long comment row the commas on both lines lie inside the
        // comment, and the one after ]] alone counts.
        EXPECT_EQ(
            CCodeListData::GetArgumentIndex(c.lines, 0, c.startColumn, c.caretLine, c.caretColumn),
            c.index)
            << c.what;
    }
    EXPECT_EQ(CCodeListData::GetArgumentIndex({"a("}, 0, 2, 1, 0), -1); // caret line out of range
}
