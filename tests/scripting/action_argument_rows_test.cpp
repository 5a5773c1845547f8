/*
 * Checks the conversion of a script action's call into editable rows and back. Build makes the
 * rows from the call's values, the action's definition, a screen's controls and a source of
 * project names. OnScreenListChanged updates the rows that depend on a chosen screen list, and
 * Validate writes the row values into the call and checks them. Names offered from the project are
 * held as quoted script literals, which sets them apart from variables. Colour arguments get no
 * row, so row and argument indexes can differ.
 */
#include "scripting/action_argument_rows.h"

#include "project/action_template.h"
#include "project/vyx_action.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using EKind = SArgumentRow::EKind;

// Supplies the project's names. The map hands out list names sorted, whereas the screens of a list
// and the server titles keep the order they were given in, so a test can tell a default value from
// the first sorted choice.
class CFakeSource : public IArgumentGridSource {
public:
    void GetScreenListNames(Strings& names) const override
    {
        for (const auto& [name, screens] : m_lists)
            names.push_back(name);
    }
    void GetScreenNamesOfList(Strings& names, const std::string& list) const override
    {
        // Each request is recorded, found or not, so a test can see which list names were asked
        // for; the record is mutable because the interface's methods are const. An unknown list
        // leaves names as it was.
        m_asked.push_back(list);
        const auto found = m_lists.find(list);
        if (found != m_lists.end())
            names = found->second;
    }
    void GetUpdateServerTitles(Strings& titles) const override { titles = m_servers; }

    std::map<std::string, Strings> m_lists;
    Strings m_servers;
    mutable Strings m_asked;
};

CActionArgument Argument(const std::string& name, const std::string& type, const std::string& constraints = "none")
{
    CActionArgument argument;
    argument.m_strName = name;
    argument.m_strDescription = name + " text";
    argument.m_strEasyDataType = type;
    argument.m_strEasyConstraints = constraints;
    return argument;
}

CActionTemplate Definition(std::vector<CActionArgument> arguments, const std::string& type = "nil")
{
    CActionTemplate definition;
    definition.m_strName = "Test.Action";
    definition.m_aArguments = std::move(arguments);
    definition.m_strReturnValueType = type;
    return definition;
}

CVYXAction Call(Strings arguments, Strings results = {})
{
    CVYXAction call;
    call.m_strName = "Test.Action";
    call.m_aArguments = std::move(arguments);
    call.m_aReturnVariables = std::move(results);
    return call;
}

// Finds a row by its caption, or returns null, which the tests use to show that a row was not
// made. The pointer goes into the vector, so it is good only until the vector is assigned again.
const SArgumentRow* Row(const std::vector<SArgumentRow>& rows, const std::string& caption)
{
    for (const SArgumentRow& row : rows)
        if (row.m_strCaption == caption)
            return &row;
    return nullptr;
}

TEST(ActionArgumentRows, EachDataTypeGetsItsRow)
{
    CFakeSource source;
    source.m_lists = {{"Main", {"Welcome", "Finish", "Apply"}}, {"Other", {"Z"}}};
    source.m_servers = {"Second", "First"};
    const CScriptControlList controls = {{"Button", "Next"}, {"CheckBox", "Agree"}, {"Button", "Back"}};
    const CActionTemplate definition = Definition({
        Argument("Text", "string"), Argument("Flag", "boolean"), Argument("Pick", "combo", "a,b,c"),
        Argument("Lines", "multiline"), Argument("Colour", "color"), Argument("Btn", "Button"),
        Argument("Any", "AllCtrls"), Argument("Radio", "RadioButton"), Argument("List", "Screen_List"),
        Argument("Screen", "Screens"), Argument("Server", "Server_List"), Argument("Odd", "whatever"),
    }, "number");
    // Eleven values for twelve arguments: the last one, Odd, has none, and its row must come out
    // empty. Eleven arguments get a row, the colour gets none and the result variable adds one,
    // which makes the 12 rows expected.
    const CVYXAction call = Call({"\"hi\"", "1", "", "", "255", "", "", "", "", "", ""}, {"r"});

    const std::vector<SArgumentRow> rows = CActionArgumentRows::Build(call, definition, &controls, &source);
    // Choices made from project or control names are sorted, but an empty value is filled from the
    // order before sorting: Screen offers "Apply" first yet takes "Welcome", the first screen of
    // Main. It can use Main's screens because the List row before it has already taken "Main". A
    // combo with an empty value keeps it empty.
    const struct {
        const char* caption;
        EKind kind;
        Strings choices;
        const char* value;
    } expected[] = {
        {"Text", EKind::kText, {}, "\"hi\""},
        {"Flag", EKind::kDropDown, {"true", "false"}, "1"}, // "1" stays, true and false offered
        {"Pick", EKind::kDropDown, {"a", "b", "c"}, ""},
        {"Lines", EKind::kMultiLine, {}, ""},
        {"Btn", EKind::kDropDown, {"Back", "Next"}, "Back"}, // the last in the screen's order
        {"Any", EKind::kDropDown, {"Agree", "Back", "Next"}, "Back"},
        {"Radio", EKind::kText, {}, ""}, // no such control: a plain row
        {"List", EKind::kScreenList, {"\"Main\"", "\"Other\""}, "\"Main\""},
        {"Screen", EKind::kDropDown, {"\"Apply\"", "\"Finish\"", "\"Welcome\""}, "\"Welcome\""},
        {"Server", EKind::kDropDown, {"\"First\"", "\"Second\""}, "\"Second\""},
        {"Odd", EKind::kText, {}, ""},
        {"ResultVariable", EKind::kText, {}, "r"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].m_strCaption, expected[i].caption);
        EXPECT_EQ(rows[i].m_eKind, expected[i].kind) << expected[i].caption;
        EXPECT_EQ(rows[i].m_aChoices, expected[i].choices) << expected[i].caption;
        EXPECT_EQ(rows[i].m_strValue, expected[i].value) << expected[i].caption;
    }
    EXPECT_EQ(Row(rows, "Colour"), nullptr);
    EXPECT_EQ(Row(rows, "Text")->m_strDescription, "Text text");
    EXPECT_EQ(Row(rows, "ResultVariable")->m_strDescription, "The name of the variable to store the result in.");
}

TEST(ActionArgumentRows, ResultRowOnlyForATypeOtherThanEmptyAndNil)
{
    for (const auto& [type, shown] : std::vector<std::pair<std::string, bool>>{
             {"number", true}, {"string", true}, {"nil", false}, {"", false}}) {
        // With no argument that refers to them, the controls and the source may both be null.
        const auto rows = CActionArgumentRows::Build(Call({}), Definition({}, type), nullptr, nullptr);
        EXPECT_EQ(Row(rows, "ResultVariable") != nullptr, shown) << type;
    }
}

TEST(ActionArgumentRows, ScreensFollowTheScreenListBeforeThem)
{
    CFakeSource source;
    source.m_lists = {{"Main", {"Welcome"}}, {"Other", {"B", "A"}}};
    // Early stands before the list argument to show that Build only looks at lists further left,
    // while a later change of list reaches the rows on both sides of it.
    const CActionTemplate definition = Definition({Argument("Early", "Screens"), Argument("List", "Screen_List"),
                                                   Argument("Screen", "Screens"), Argument("Kept", "Screens")});
    // Before any list the empty name is asked; a variable as list name is asked as it stands.
    auto rows = CActionArgumentRows::Build(Call({"", "strList", "", "myScreen"}), definition, nullptr, &source);
    // One request for each of the three Screens arguments: Early asks with the empty name, Screen
    // and Kept with strList.
    EXPECT_EQ(source.m_asked, (Strings{"", "strList", "strList"}));
    EXPECT_EQ(Row(rows, "List")->m_strValue, "strList");
    EXPECT_EQ(Row(rows, "Screen")->m_strValue, "");

    // Picking a list: literal or empty screen values follow it, a variable stays.
    rows = CActionArgumentRows::Build(Call({"", "\"Main\"", "\"Welcome\"", "myScreen"}), definition, nullptr, &source);
    CActionArgumentRows::OnScreenListChanged(rows, "Other", &source);
    EXPECT_EQ(Row(rows, "Screen")->m_strValue, "\"B\"");
    EXPECT_EQ(Row(rows, "Screen")->m_aChoices, (Strings{"\"A\"", "\"B\""}));
    EXPECT_EQ(Row(rows, "Early")->m_strValue, "\"B\"");
    EXPECT_EQ(Row(rows, "Kept")->m_strValue, "myScreen");
    // A list without screens changes nothing.
    const auto before = rows;
    CActionArgumentRows::OnScreenListChanged(rows, "Empty", &source);
    EXPECT_EQ(Row(rows, "Screen")->m_strValue, Row(before, "Screen")->m_strValue);
    EXPECT_EQ(Row(rows, "Screen")->m_aChoices, Row(before, "Screen")->m_aChoices);

    // No lists in the project: an empty drop-down, the value as it was.
    CFakeSource none;
    rows = CActionArgumentRows::Build(Call({"", "", "", ""}), definition, nullptr, &none);
    EXPECT_TRUE(Row(rows, "List")->m_aChoices.empty());
    EXPECT_EQ(Row(rows, "List")->m_strValue, "");
}

TEST(ActionArgumentRows, ValidateKeepsEveryValueInItsPlaceAndReportsTheFirstRefusal)
{
    const CActionTemplate definition = Definition(
        {Argument("A", "string", "1,*"), Argument("Colour", "color"), Argument("B", "number", "0,10"),
         Argument("C", "string", "2,5")},
        "number");
    CVYXAction call = Call({"\"one\"", "RGB", "5", "\"c\""}, {"result"});
    auto rows = CActionArgumentRows::Build(call, definition, nullptr, nullptr);
    ASSERT_EQ(rows.size(), 4u); // no colour row
    // Without a colour row, rows[1] belongs to the third argument, B, and rows[2] to the fourth,
    // C.
    rows[1].m_strValue = "12";   // B refused
    rows[2].m_strValue = "\"x\""; // C refused too, but B's message is the one shown
    std::string message;
    EXPECT_FALSE(CActionArgumentRows::Validate(rows, definition, call, message));
    EXPECT_EQ(message, "Number must be less than 10.000000.");
    // Refused values are written back too, and RGB keeps its place although no row stands for it.
    // Copying by row index would put 12 where the colour belongs.
    EXPECT_EQ(call.m_aArguments, (Strings{"\"one\"", "RGB", "12", "\"x\""}));

    rows[1].m_strValue = "7";
    rows[2].m_strValue = "\"cc\"";
    // An empty result name is valid and drops the assignment from the script text. A null text
    // marks the name that must be refused.
    const struct {
        const char* result;
        bool valid;
        const char* text;
    } results[] = {{"answer", true, "answer = Test.Action(\"one\", RGB, 7, \"cc\")"},
                   {"", true, "Test.Action(\"one\", RGB, 7, \"cc\")"},
                   {"1abc", false, nullptr}};
    for (const auto& r : results) {
        rows[3].m_strValue = r.result;
        // Cleared so that a message from an earlier pass cannot satisfy the check below.
        message.clear();
        EXPECT_EQ(CActionArgumentRows::Validate(rows, definition, call, message), r.valid) << r.result;
        if (r.text)
            EXPECT_EQ(call.GetScriptText(), r.text);
        else
            EXPECT_EQ(message, "The first character in a variable cannot be numeric.");
    }
}

} // namespace
