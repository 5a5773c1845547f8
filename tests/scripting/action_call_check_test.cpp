/*
 * Checks a scan of Lua text for calls such as Screen.Show(...), matched against a catalogue of
 * known actions. FindCalls reports each call with its line, argument count and definition, which
 * is null for an unknown name; FindUnknownActions and GetWarningsText deal with the unknown ones.
 * Tables that the script defines itself are left out, and AddDefinedNames must be called
 * beforehand to add those of other scripts. The last test runs the same scan over the shipped
 * scripts with the real catalogue, the others use a catalogue of two actions.
 */
#include "scripting/action_call_check.h"

#include "foundation/xml_document.h"
#include "project/action_template_list.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Screen.Show(ScreenList, [ScreenName]) and Screen.Next() in a catalogue of their own.
constexpr const char* kCatalogue =
    "<ActionTemplates>"
    "<Action><Name>Screen.Show</Name><Arguments>"
    "<Arg><Name>ScreenList</Name><Type>string</Type><Required>1</Required></Arg>"
    "<Arg><Name>ScreenName</Name><Type>string</Type><Required>0</Required></Arg>"
    "</Arguments></Action>"
    "<Action><Name>Screen.Next</Name><Arguments/></Action>"
    "</ActionTemplates>";

// Loads the small catalogue on construction. EXPECT is used because ASSERT returns from the
// function on failure, which does not compile in a constructor.
struct SCatalogue {
    SCatalogue()
    {
        CXmlDocument xml;
        EXPECT_TRUE(xml.SetDocumentText(kCatalogue));
        EXPECT_TRUE(list.AppendFromXml(xml, kActionOriginFile, {}));
    }
    CActionTemplateList list;
};

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps the line ends as stored. A file that cannot be opened gives an empty text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string XmlUnescape(std::string text)
{
    // The ampersand entity must come last: replaced first, it would turn &amp;lt; into &lt; and
    // that into <, undoing two levels of escaping instead of one.
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : kEntities) {
        // The search goes on behind the character just put in, so a new & cannot become part of
        // another match: &amp;amp; ends as &amp;.
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    }
    return text;
}

// The Lua texts of a shipped file: a snippet whole, the scripts of a project and the two halves
// of each code template.
std::vector<std::string> LuaTexts(const fs::path& path)
{
    const std::string text = ReadText(path);
    if (path.extension() == ".lua")
        return {text};
    // The back reference pairs each opening tag with its own closing tag. The content stops at the
    // first <, which relies on that character being escaped inside a script, so unescaping has to
    // wait until after the match.
    static const std::regex element("<(Script|Top|Bottom)>([^<]*)</\\1>");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it)
        texts.push_back(XmlUnescape((*it)[2]));
    return texts;
}

} // namespace

TEST(ActionCallCheck, FindsCallsOfCatalogueNamespacesInCodeWithTheirLinesAndArguments)
{
    SCatalogue catalogue;
    // Lines count from 1 and are those where the call's name stands, even if its arguments run
    // over several lines. Commas count only at the call's own level, so "a, b", f(1, 2) and {3, 4}
    // make three arguments. A call never closed gets the count -1 but keeps its definition.
    const struct {
        const char* what;
        const char* script;
        std::vector<std::tuple<int, std::string, int, bool>> calls; // line, name, arguments, known
    } cases[] = {
        {"a known call", "Screen.Show(\"Client Screens\");", {{1, "Screen.Show", 1, true}}},
        {"an unknown name of a known namespace", "a = 1\r\n\tScreen.ShowList(\"Download Patch\");",
         {{2, "Screen.ShowList", 1, false}}},
        {"blank before the parenthesis, no arguments", "Screen.Next ()", {{1, "Screen.Next", 0, true}}},
        {"commas inside strings, tables and calls are not arguments",
         "Screen.Show(\"a, b\", f(1, 2), {3, 4})", {{1, "Screen.Show", 3, true}}},
        {"an argument list over lines, with a comment", "Screen.Show(\r\n\"a\", -- the list, first\r\n\"b\")",
         {{1, "Screen.Show", 2, true}}},
        {"in strings and comments nothing is a call",
         "x = \"Screen.Nope()\" -- Screen.Gone()\r\n--[[ Screen.Away() ]] y = [[Screen.Far()]]", {}},
        {"a namespace nobody defines is unknown", "StatusDlg.Show(); FTP.Download(a, b)",
         {{1, "StatusDlg.Show", 0, false}, {1, "FTP.Download", 2, false}}},
        {"tables the script defines, and Lua's libraries, are the script's own",
         "Own = {}; Own.Go(); local a, b = {}, {}; b.Go(); function Lib.Run() end; Lib.Run();\r\n"
         "for k, item in ipairs(t) do item.Go() end; function f(x, tbl) tbl.Go() end; string.format(\"a\")",
         {}},
        {"a comparison or a string defines nothing", "if Own == 1 then end; s = \"Own = 1\"; Own.Go()",
         {{1, "Own.Go", 0, false}}},
        {"a field of another table is not a call of the namespace", "t = {}; t.Screen.Nope(); t:Screen.Nope()", {}},
        {"a call never closed", "Screen.Show(\"a\"", {{1, "Screen.Show", -1, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::tuple<int, std::string, int, bool>> found;
        for (const SActionCallUse& call : CActionCallCheck(catalogue.list).FindCalls(c.script))
            found.emplace_back(call.m_nLine, call.m_strName, call.m_nArguments, call.m_pDefinition != nullptr);
        EXPECT_EQ(found, c.calls);
    }
}

// A table another script of the project defines is known once that script's names are added.
TEST(ActionCallCheck, NamesOtherScriptsDefineAreKnown)
{
    SCatalogue catalogue;
    CActionCallCheck check(catalogue.list);
    EXPECT_EQ(check.FindUnknownActions("Helpers.Go(); Screen.Show(\"a\")").size(), 1u);
    check.AddDefinedNames("-- shared\r\nHelpers = {};\r\nfunction Helpers.Go() end");
    EXPECT_TRUE(check.FindUnknownActions("Helpers.Go(); Screen.Show(\"a\")").empty());
    // Names must match whole: Helper stays unknown although Helpers was added.
    EXPECT_EQ(check.FindUnknownActions("Helper.Go()").size(), 1u);
}

// One required and one optional argument allow a count of 1 or 2. The -1 that FindCalls gives for
// a call never closed must be refused as well.
TEST(ActionCallCheck, ArgumentCountsRunFromTheLastRequiredArgumentToAll)
{
    SCatalogue catalogue;
    const CActionTemplate* show = catalogue.list.FindByName("Screen.Show");
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(CActionCallCheck::AcceptsArgumentCount(*show, 0));
    EXPECT_TRUE(CActionCallCheck::AcceptsArgumentCount(*show, 1));
    EXPECT_TRUE(CActionCallCheck::AcceptsArgumentCount(*show, 2));
    EXPECT_FALSE(CActionCallCheck::AcceptsArgumentCount(*show, 3));
    EXPECT_FALSE(CActionCallCheck::AcceptsArgumentCount(*show, -1));
}

TEST(ActionCallCheck, TheSyntaxCheckCountsItsWarningsAndNamesTheirLines)
{
    SCatalogue catalogue;
    const CActionCallCheck check(catalogue.list);
    EXPECT_EQ(check.GetWarningsText("Screen.Show(\"Client Screens\");"), "");
    EXPECT_EQ(check.GetWarningsText("Screen.ShowList(\"Download Patch\");"),
              "\r\n\r\n1 warning:\r\nLine=1: Unknown action: Screen.ShowList");
    EXPECT_EQ(check.GetWarningsText("Screen.Nxt();\r\nScreen.Show(\"a\");\r\nScreen.Bak();"),
              "\r\n\r\n2 warnings:\r\nLine=1: Unknown action: Screen.Nxt\r\nLine=3: Unknown action: Screen.Bak");
}

// Every template, snippet, sample project and code template the program ships calls only actions
// of the catalogue, each with an argument count the catalogue allows.
TEST(ActionCallCheck, ShippedScriptsCallOnlyCatalogueActions)
{
    const fs::path data = fs::path(TestSourceDir()) / "data";
    CActionTemplateList catalogue;
    ASSERT_TRUE(catalogue.LoadFolder((data / "Data" / "Actions").string()));
    // No names from other scripts are added here, so a shipped script that calls a table defined
    // in a different script would fail the test.
    const CActionCallCheck check(catalogue);
    size_t files = 0;
    size_t calls = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const fs::path& path = entry.path();
        const bool script = path.extension() == ".lua" || path.extension() == ".rv2" ||
                            path.filename() == "_code_templates.xml";
        if (!entry.is_regular_file() || !script)
            continue;
        ++files;
        for (const std::string& text : LuaTexts(path)) {
            for (const SActionCallUse& call : check.FindCalls(text)) {
                ++calls;
                // ASSERT ends the test at the first unknown action because the next check
                // dereferences the definition. A wrong argument count only records a failure, and
                // the scan goes on.
                ASSERT_NE(call.m_pDefinition, nullptr) << path << " line " << call.m_nLine << ": " << call.m_strName;
                EXPECT_TRUE(CActionCallCheck::AcceptsArgumentCount(*call.m_pDefinition, call.m_nArguments))
                    << path << " line " << call.m_nLine << ": " << call.m_strName << " with " << call.m_nArguments
                    << " arguments";
            }
        }
    }
    // These lower bounds keep the test from passing on nothing, as it would if the file filter or
    // the pattern in LuaTexts stopped matching.
    EXPECT_GE(files, 30u);
    EXPECT_GT(calls, 50u);
}
