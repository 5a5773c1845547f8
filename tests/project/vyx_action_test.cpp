/*
 * Checks an action call: a name, argument texts, return variables, a condition and an error mode.
 * One group turns calls into script lines, with or without a template that describes the
 * arguments. The others store and reload calls as bytes and as XML. The two forms differ in scope:
 * XML carries every field, while the binary form leaves out the condition and the error mode.
 */
#include "project/vyx_action.h"

#include "foundation/archive.h"
#include "project/action_template.h"
#include "record_test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets only the name, type and easy mode default; the type and the default decide what the tests
// below see.
CActionArgument Arg(const std::string& name, const std::string& type, const std::string& easyDefault)
{
    CActionArgument argument;
    argument.m_strName = name;
    argument.m_strType = type;
    argument.m_strEasyDefault = easyDefault;
    return argument;
}

// Name('x', , 0) with a "string" second argument and a number result.
CActionTemplate ThreeArguments()
{
    CActionTemplate definition;
    definition.m_strName = "Name";
    definition.m_strReturnValueType = "number";
    definition.m_aArguments = {Arg("a", "string", "'x'"), Arg("b", "string", ""), Arg("c", "number", "0")};
    return definition;
}

// Leaves the condition and error mode at their defaults; tests that need them set them afterwards.
CVYXAction Call(const std::string& name, std::vector<std::string> arguments,
                std::vector<std::string> variables = {})
{
    CVYXAction call;
    call.m_strName = name;
    call.m_aArguments = std::move(arguments);
    call.m_aReturnVariables = std::move(variables);
    return call;
}

TEST(VYXActionText, WritesTheCallLine)
{
    // Empty texts count by position: {"x", "", "y"} keeps its gap as (x, , y), while {"x", ""}
    // ends after x. The ending is cut even when it comes from the argument itself, so "a, " gives
    // Name(a). Empty return variables are left out, and with none remaining there is no equals
    // sign. For the name "Script" the first argument is the whole line, and further arguments and
    // variables are ignored.
    const struct {
        CVYXAction call;
        std::string text;
    } cases[] = {
        {CVYXAction(), ""},
        {Call("Dialog.Message", {"'Hello'", "MB_OK"}, {"result"}), "result = Dialog.Message('Hello', MB_OK)"},
        {Call("F", {"1"}, {"a", "b"}), "a,b = F(1)"},
        {Call("F", {"1"}, {"", "b", ""}), "b = F(1)"},
        {Call("F", {"1"}, {""}), "F(1)"},
        {Call("Name", {"x", "", "y"}), "Name(x, , y)"},
        {Call("Name", {"x", ""}), "Name(x)"},
        {Call("Name", {}), "Name()"},
        {Call("Name", {"a, "}), "Name(a)"},
        {Call("Script", {"x = 1"}), "x = 1"},
        {Call("Script", {}), ""},
        {Call("Script", {"a", "b"}, {"r"}), "a"},
        // Argument texts are Lua source and pass unchanged, escapes and all.
        {Call("String.Find", {"\"C:\\\\Temp\\\\\"", "'it\\'s'", "\"tab\\t\"", "[[<&>]]"}, {"n"}),
         "n = String.Find(\"C:\\\\Temp\\\\\", 'it\\'s', \"tab\\t\", [[<&>]])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call.GetScriptText(), c.text);
        // Without a template both methods must give the same line.
        EXPECT_EQ(c.call.GetScriptTextForTemplate(nullptr), c.text);
    }
}

TEST(VYXActionText, InitFromTemplateTakesTheEasyModeDefaults)
{
    CActionTemplate definition = ThreeArguments();
    // Longer lists than the template gives, so leftovers from the old call would show.
    CVYXAction call = Call("Old", {"q", "r", "s", "t"}, {"x", "y"});
    call.m_strCond = "a > 1";
    call.m_nErrMode = 3;
    call.InitFromTemplate(&definition);
    EXPECT_EQ(call.m_strName, "Name");
    EXPECT_EQ(call.m_aArguments, (std::vector<std::string>{"'x'", "", "0"}));
    EXPECT_EQ(call.m_aReturnVariables, std::vector<std::string>{"result"});
    // The condition and error mode belong to the call and not to the template, so they survive.
    EXPECT_EQ(call.m_strCond, "a > 1");
    EXPECT_EQ(call.m_nErrMode, 3);
    EXPECT_EQ(call.GetScriptText(), "result = Name('x', , 0)");
    // The same call gives two lines: the template knows that the second argument is a string and
    // writes empty quotes, where the plain text leaves a gap.
    EXPECT_EQ(call.GetScriptTextForTemplate(&definition), "result = Name('x', \"\", 0)");

    // A null template is accepted and leaves the name as it was.
    call.InitFromTemplate(nullptr);
    EXPECT_EQ(call.m_strName, "Name");
}

TEST(VYXActionText, ReturnTypesThatGiveAResultVariable)
{
    // Both "nil" and a blank type mean that nothing is returned, so no variable is added.
    const struct {
        const char* type;
        bool result;
    } cases[] = {{"nil", false}, {"number", true}, {"", false}};
    for (const auto& c : cases) {
        CActionTemplate definition;
        definition.m_strName = "F";
        definition.m_strReturnValueType = c.type;
        CVYXAction call;
        call.InitFromTemplate(&definition);
        EXPECT_EQ(call.m_aReturnVariables.size(), c.result ? 1u : 0u) << c.type;
    }
    CActionTemplate none = ThreeArguments();
    // Only the name is changed: the template still has three defaults and a number result, yet the
    // call must end up with no arguments, no variables and no text.
    none.m_strName = CVYXAction::kNoAction;
    CVYXAction call = Call("X", {"1"}, {"r"});
    call.InitFromTemplate(&none);
    EXPECT_TRUE(call.m_aArguments.empty());
    EXPECT_TRUE(call.m_aReturnVariables.empty());
    EXPECT_EQ(call.GetScriptText(), "");
}

TEST(VYXActionText, TextForTemplateFollowsTheDefinitionsArguments)
{
    CActionTemplate definition = ThreeArguments();
    // Types are a string, b string and c number. For {"a", "", ""} the empty b becomes quotes,
    // while the empty c has nothing to write and falls off the end, giving Name(a, ""). With {"a"}
    // alone b has no text at all, so no quotes are added for it.
    const struct {
        std::vector<std::string> arguments;
        std::string text;
    } cases[] = {
        {{"a", "", ""}, "Name(a, \"\")"},       // an empty last string argument stays as quotes
        {{"", "", ""}, "Name(\"\", \"\")"},
        {{"a", "b", "c", "extra"}, "Name(a, b, c)"}, // texts beyond the definition are dropped
        {{"a"}, "Name(a)"},                      // positions without a text are skipped
        {{}, "Name()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("Name", c.arguments).GetScriptTextForTemplate(&definition), c.text);
    // A script line and a call without a name ignore the template.
    EXPECT_EQ(Call("Script", {"x = 1"}).GetScriptTextForTemplate(&definition), "x = 1");
    EXPECT_EQ(CVYXAction().GetScriptTextForTemplate(&definition), "");
}

TEST(VYXAction, IndexedTexts)
{
    CVYXAction call = Call("F", {"a", "b"}, {"r"});
    EXPECT_EQ(call.GetArgument(1), "b");
    // An index past the end or below zero gives an empty text, so callers need no range check of
    // their own.
    EXPECT_EQ(call.GetArgument(2), "");
    EXPECT_EQ(call.GetArgument(-1), "");
    EXPECT_EQ(call.GetReturnVariable(0), "r");
    EXPECT_EQ(call.GetReturnVariable(1), "");
}

TEST(VYXActionBinary, StoresNameAndListsOnly)
{
    CVYXAction call = Call("F", {"'a'", ""}, {"r"});
    call.m_strCond = "cond";
    call.m_nErrMode = 2;
    // After a four-byte number comes the name as length and characters, 01 46 for "F". Each list
    // starts with a two-byte count: 02 00, then three characters for 'a' and a zero length for the
    // empty argument; 01 00, then 01 72 for "r".
    EXPECT_EQ(Stored(call), FromHex("01 00 00 00 01 46"
                                    "02 00 03 27 61 27 00"
                                    "01 00 01 72"));
    CVYXAction loaded = Loaded<CVYXAction>(Stored(call));
    EXPECT_EQ(loaded.m_strName, "F");
    EXPECT_EQ(loaded.m_aArguments, call.m_aArguments);
    EXPECT_EQ(loaded.m_aReturnVariables, call.m_aReturnVariables);
    EXPECT_EQ(loaded.m_strCond, "");

    // Loading replaces the lists; any leading number is accepted.
    CVYXAction target = Call("Old", {"x"}, {"y"});
    // A leading 7, the name "G" and two zero counts; the old argument and variable must be gone
    // afterwards.
    std::string bytes = FromHex("07 00 00 00 01 47 00 00 00 00");
    CArchive ar{std::string_view(bytes)};
    target.Serialize(ar);
    EXPECT_TRUE(ar.IsOk());
    EXPECT_EQ(target.m_strName, "G");
    EXPECT_TRUE(target.m_aArguments.empty());
    EXPECT_TRUE(target.m_aReturnVariables.empty());

    EXPECT_EQ(StoredTagged(call).substr(2, 2), FromHex("01 00")); // schema 1
}

TEST(VYXActionXml, WritesAndReadsEveryField)
{
    // The empty second argument must come back as an entry, or the positions of later arguments
    // would shift.
    CVYXAction call = Call("Dialog.Message", {"\"<a & b>\"", ""}, {"r1", "r2"});
    call.m_strCond = "x < 2";
    call.m_nErrMode = -1;
    CXmlDocument doc = RecordDoc();
    ASSERT_TRUE(call.SaveXML(doc));
    EXPECT_EQ(doc.GetDocumentText(),
              "<Rec>\r\n<VYXAction>\r\n<Name>Dialog.Message</Name>\r\n<Cond>x &lt; 2</Cond>\r\n"
              "<ErrMode>-1</ErrMode>\r\n<Arguments>\r\n<Arg>\"&lt;a &amp; b&gt;\"</Arg>\r\n<Arg/>\r\n"
              "</Arguments>\r\n<ReturnVariables>\r\n<Var>r1</Var>\r\n<Var>r2</Var>\r\n"
              "</ReturnVariables>\r\n</VYXAction>\r\n</Rec>\r\n");
    CXmlDocument reread = Reparsed(doc);
    // The document is placed on the action's element first, and LoadXML reads the fields from
    // there.
    reread.FindChildElement("VYXAction");
    CVYXAction loaded;
    ASSERT_TRUE(loaded.LoadXML(reread));
    EXPECT_EQ(loaded.m_strName, call.m_strName);
    EXPECT_EQ(loaded.m_aArguments, call.m_aArguments);
    EXPECT_EQ(loaded.m_aReturnVariables, call.m_aReturnVariables);
    EXPECT_EQ(loaded.m_strCond, call.m_strCond);
    EXPECT_EQ(loaded.m_nErrMode, -1);
    EXPECT_EQ(loaded.GetScriptText(), call.GetScriptText());
}

// Loads into a call that is already filled, so a test can tell which values were replaced, cleared
// or kept. The expected return value is checked here, and the call is returned even when loading
// fails.
CVYXAction LoadFrom(const std::string& markup, bool expected)
{
    CXmlDocument doc = RecordDoc(markup);
    doc.FindChildElement("VYXAction");
    CVYXAction call = Call("Old", {"x"}, {"y"});
    call.m_strCond = "c";
    call.m_nErrMode = 5;
    EXPECT_EQ(call.LoadXML(doc), expected);
    return call;
}

TEST(VYXActionXml, ReadsPartsAndKeepsTheRest)
{
    CVYXAction minimal = LoadFrom("<VYXAction><Name>F</Name></VYXAction>", true);
    EXPECT_EQ(minimal.m_strName, "F");
    EXPECT_EQ(minimal.m_strCond, "c");
    EXPECT_EQ(minimal.m_nErrMode, 5);
    // Both lists are emptied although the markup names neither, unlike the condition and the error
    // mode, which keep their values.
    EXPECT_TRUE(minimal.m_aArguments.empty());
    EXPECT_TRUE(minimal.m_aReturnVariables.empty());

    // Return variables are found only after the arguments, as they are written.
    CVYXAction swapped = LoadFrom("<VYXAction><ReturnVariables><Var>r</Var></ReturnVariables>"
                                  "<Arguments><Arg>a</Arg></Arguments><Name>F</Name></VYXAction>",
                                  true);
    EXPECT_EQ(swapped.m_aArguments, std::vector<std::string>{"a"});
    // The search for variables goes on from the arguments, so a list standing before them is
    // passed over. The name is still found although it comes last.
    EXPECT_TRUE(swapped.m_aReturnVariables.empty());

    CVYXAction noArguments = LoadFrom("<VYXAction><ReturnVariables><Var>r</Var></ReturnVariables>"
                                      "<Name>F</Name></VYXAction>",
                                      true);
    // With no arguments to move the search forward, the same early list is found.
    EXPECT_EQ(noArguments.m_aReturnVariables, std::vector<std::string>{"r"});

    CVYXAction nameless = LoadFrom("<VYXAction><Cond>z</Cond></VYXAction>", false);
    // A missing name makes the load fail and keeps the old name, but the lists are already
    // cleared. A failed load therefore does not leave the call as it was.
    EXPECT_EQ(nameless.m_strName, "Old");
    EXPECT_TRUE(nameless.m_aArguments.empty());
    EXPECT_FALSE(LoadFrom("<Other/>", false).m_aArguments.size());
}

} // namespace
