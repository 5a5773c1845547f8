/*
 * Tests the catalogue of action definitions: reading it from a folder or from XML, finding an
 * action by name or in a line of script, and producing prototypes, sample calls and reports. Small
 * helpers put markup together, and FromText loads it without touching the disk, while the folder
 * tests write real files to check order and failure. The last test runs the definitions in the
 * data folder through the same path, from loading to a script call that must be recognised again.
 */
#include "tests/support/test_paths.h"
#include "project/action_template_list.h"

#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "project/vyx_action.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <set>

#include <string>
#include <vector>

namespace {

// Adds the root element that loading insists on; a file with another root is refused.
std::string Actions(const std::string& body)
{
    return "<ActionTemplates>" + body + "</ActionTemplates>";
}

// Both parts are pasted in as they are, so a caller has to write special characters in escaped
// form, as the HTML report test does.
std::string Action(const std::string& name, const std::string& rest = {})
{
    return "<Action><Name>" + name + "</Name>" + rest + "</Action>";
}

std::vector<std::string> Names(const CActionTemplateList& list)
{
    std::vector<std::string> names;
    for (const auto& definition : list.GetTemplates())
        names.push_back(definition->m_strName);
    return names;
}

// Dialog.Message as the examples describe it.
const std::string kMessage =
    Action("Dialog.Message",
           "<Description>Shows a message.</Description><ReturnValueType>number</ReturnValueType>"
           "<Arguments><Arg><Name>Text</Name><Type>string</Type><Description>The text.</Description>"
           "</Arg><Arg><Name>Style</Name><Type>number</Type><Default>0</Default><Required>0</Required>"
           "<EasyMode><Default>MB_OK</Default></EasyMode></Arg></Arguments>");

// Loads markup as if it came from a file, hence the empty plug-in name. A failed check is reported
// but the list is still returned, since ASSERT cannot be used in a function with a result.
CActionTemplateList FromText(const std::string& text)
{
    CActionTemplateList list;
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText(text));
    EXPECT_TRUE(list.AppendFromXml(doc, kActionOriginFile, {}));
    return list;
}

class ActionFolder : public TempTree {};

TEST_F(ActionFolder, ReadsEveryFileInNameOrder)
{
    // Written in the opposite order to the one expected, so the result must come from sorting by
    // name. The extension matches in either case, and unlike the plug-in scan this one does not
    // enter subfolders.
    Write("Actions/b.xml", Actions(Action("B.One") + Action("B.Two")));
    Write("Actions/a.XML", Actions(Action("A.One")));
    Write("Actions/notes.txt", "not an action file");
    Write("Actions/Sub/c.xml", Actions(Action("C.Hidden")));
    CActionTemplateList list;
    EXPECT_TRUE(list.LoadFolder(P("Actions") + "//"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A.One", "B.One", "B.Two"}));
    EXPECT_EQ(list.GetCount(), 3);
    for (const auto& definition : list.GetTemplates()) {
        EXPECT_EQ(definition->m_nOrigin, kActionOriginFile);
        EXPECT_EQ(definition->m_strPluginName, "");
    }
}

TEST_F(ActionFolder, ABadFileStopsReadingAndKeepsWhatWasRead)
{
    const struct {
        const char* label;
        std::string text;
    } bad[] = {
        {"malformed", "<ActionTemplates><Action><Name>X</Name></ActionTemplates>"},
        {"other root", "<Templates>" + Action("X") + "</Templates>"},
        {"empty", ""},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.label);
        // Removes what the round before wrote, so that each case sees its own three files.
        std::filesystem::remove_all(P("Actions"));
        Write("Actions/1.xml", Actions(Action("First")));
        // The bad file sits between two good ones. Keeping First but not Third shows that reading
        // stops there, rather than skipping the file or throwing away what was already read.
        Write("Actions/2.xml", c.text);
        Write("Actions/3.xml", Actions(Action("Third")));
        CActionTemplateList list;
        EXPECT_FALSE(list.LoadFolder(P("Actions")));
        EXPECT_EQ(Names(list), std::vector<std::string>{"First"});
    }
}

TEST_F(ActionFolder, AMissingFolderEmptiesTheCatalogue)
{
    // The list starts with one action, so a count of 0 afterwards shows that a failed load still
    // empties it.
    CActionTemplateList list = FromText(Actions(Action("Old")));
    EXPECT_FALSE(list.LoadFolder(P("Nowhere")));
    EXPECT_EQ(list.GetCount(), 0);
    // A folder that exists but holds no action files counts as success, unlike a missing one.
    Write("Empty/readme.txt", "");
    EXPECT_TRUE(list.LoadFolder(P("Empty")));
}

TEST_F(ActionFolder, DuplicateNamesStayAndTheFirstIsFound)
{
    Write("Actions/a.xml", Actions(Action("Same", "<Description>first</Description>")));
    Write("Actions/b.xml", Actions(Action("Same", "<Description>second</Description>")));
    CActionTemplateList list;
    ASSERT_TRUE(list.LoadFolder(P("Actions")));
    EXPECT_EQ(list.GetCount(), 2);
    ASSERT_NE(list.FindByName("Same"), nullptr);
    // File order decides which duplicate is found: a.xml is read before b.xml. The lookup respects
    // case, unlike the one for plug-ins.
    EXPECT_EQ(list.FindByName("Same")->m_strDescription, "first");
    EXPECT_EQ(list.FindByName("same"), nullptr);
}

TEST(ActionTemplateLoad, ReadsDefinitionsAndSkipsThoseWithoutName)
{
    // An action without a name is dropped, and so is an argument without one, which moves "Kept"
    // to index 0. "Nested" is not read because its parent is not the root element.
    CActionTemplateList list = FromText(Actions(
        kMessage + "<Action><Description>no name</Description></Action>" +
        Action("Plain", "<Arguments><Arg><Type>number</Type></Arg><Arg><Name>Kept</Name></Arg>"
                        "</Arguments>") +
        "<Other>" + Action("Nested") + "</Other>" + Action("Last")));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Dialog.Message", "Plain", "Last"}));
    const CActionTemplate* message = list.FindByName("Dialog.Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->m_strDescription, "Shows a message.");
    EXPECT_EQ(message->m_strReturnValueType, "number");
    ASSERT_EQ(message->m_aArguments.size(), 2u);
    EXPECT_EQ(message->m_aArguments[1].m_strEasyDefault, "MB_OK");
    const CActionTemplate* plain = list.FindByName("Plain");
    ASSERT_NE(plain, nullptr);
    // Leaving out the return type gives "nil"; the prototype test shows that an empty element
    // means something else.
    EXPECT_EQ(plain->m_strReturnValueType, "nil");
    ASSERT_EQ(plain->m_aArguments.size(), 1u);
    EXPECT_EQ(plain->m_aArguments[0].m_strName, "Kept");
}

TEST(ActionTemplateLoad, ReadsAnActionInPlaceOrAtTheChildPosition)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText(Actions(Action("One") + Action("Two"))));
    doc.FindElement("ActionTemplates");
    // Makes the first Action the child position while the document stays on the root. LoadXML then
    // goes into that child and comes back out.
    doc.FindChildElement("Action");
    CActionTemplate first;
    EXPECT_TRUE(first.LoadXML(doc));
    EXPECT_EQ(first.m_strName, "One");
    // The cursor is back on the parent, so the next search finds the sibling.
    ASSERT_TRUE(doc.FindChildElement("Action"));
    // This time the document stands on the Action itself, the other starting point LoadXML
    // accepts.
    doc.IntoElement();
    CActionTemplate second;
    EXPECT_TRUE(second.LoadXML(doc));
    EXPECT_EQ(second.m_strName, "Two");

    // Standing on the root with no child position: no "Action" to read.
    CActionTemplate none;
    // The document still stands inside the second Action. Zero positions take it back to the
    // start, so that the root can be found afresh with no child chosen.
    doc.SetPosition(0, 0, 0);
    doc.FindElement("ActionTemplates");
    EXPECT_FALSE(none.LoadXML(doc));
    // A refused load leaves the default name in place.
    EXPECT_EQ(none.m_strName, "Unknown");
}

TEST(ActionTemplate, CopiesAreDeep)
{
    CActionTemplateList list = FromText(Actions(kMessage));
    CActionTemplate copy = *list.FindByName("Dialog.Message");
    // Changes an argument of the copy and then reads the catalogue's own; a shared argument list
    // would show the new name there.
    copy.m_aArguments[0].m_strName = "Changed";
    EXPECT_EQ(list.FindByName("Dialog.Message")->m_aArguments[0].m_strName, "Text");
}

TEST(ActionTemplate, PrototypesShowTypesNamesAndDefaults)
{
    CActionTemplateList list = FromText(Actions(
        kMessage + Action("NoType") + Action("Empty", "<ReturnValueType></ReturnValueType>") +
        Action("Trailing", "<ReturnValueType/><Arguments><Arg><Name>a</Name><Type>string</Type>"
                           "<Default>x, </Default></Arg></Arguments>")));
    // A default is shown only where there is one: Style has 0, Text has none. The easy mode
    // default MB_OK does not appear.
    EXPECT_EQ(list.FindByName("Dialog.Message")->GetPrototype(),
              "number Dialog.Message(string Text, number Style = 0)");
    // No return type element reads as "nil" and is printed; an empty element leaves the type out
    // together with its blank.
    EXPECT_EQ(list.FindByName("NoType")->GetPrototype(), "nil NoType()");
    EXPECT_EQ(list.FindByName("Empty")->GetPrototype(), "Empty()");
    // Trailing commas and blanks go, also those of the last default.
    EXPECT_EQ(list.FindByName("Trailing")->GetPrototype(), "Trailing(string a = x)");
}

TEST(ActionTemplate, CategoryIsTheNameBeforeTheLastPoint)
{
    // With several points the last one counts, so "A.B.C" gives "A.B". A name without a point is
    // its own category, and ".x" has an empty one.
    const struct {
        const char* name;
        const char* category;
    } cases[] = {{"Dialog.Message", "Dialog"}, {"DlgButton.SetText", "DlgButton"},
                 {"A.B.C", "A.B"}, {"Plain", "Plain"}, {".x", ""}};
    for (const auto& c : cases) {
        CActionTemplate definition;
        definition.m_strName = c.name;
        EXPECT_EQ(definition.GetCategory(), c.category) << c.name;
    }
}

TEST(ActionTemplateList, SampleCalls)
{
    CActionTemplateList list = FromText(Actions(
        kMessage + Action("Proc") + Action("NoReturn", "<ReturnValueType/>") +
        Action("Mixed", "<ReturnValueType>string</ReturnValueType><Arguments>"
                        "<Arg><Name>n</Name><Type>number</Type></Arg>"
                        "<Arg><Name>s</Name></Arg><Arg><Name>t</Name><Type>table</Type></Arg>"
                        "</Arguments>")));
    // A string argument is shown as an empty literal, while other types leave their place blank.
    // Mixed has a number, a string and a table: the number leaves just its comma, and the table at
    // the end leaves nothing, not even the comma before it.
    EXPECT_EQ(list.GetSampleCall("Dialog.Message"), "number = Dialog.Message (\"\")");
    // An action of type "nil" gets no assignment in front, the same as one whose return type is
    // empty.
    EXPECT_EQ(list.GetSampleCall("Proc"), "Proc ()");
    EXPECT_EQ(list.GetSampleCall("NoReturn"), "NoReturn ()");
    EXPECT_EQ(list.GetSampleCall("Mixed"), "string = Mixed (, \"\")");
    EXPECT_EQ(list.GetSampleCall("Nothing"), "Unknown");
}

TEST(ActionTemplateList, FindsTheActionCalledInALine)
{
    CActionTemplateList list = FromText(Actions(kMessage + Action("Proc")));
    // The name must match exactly and be followed by a parenthesis, either at the start of the
    // line or after one assignment. In "a = b = Proc()" what follows the first equals sign is not
    // yet the call. A line break at the end also prevents a match, so lines have to be passed
    // without it.
    const struct {
        const char* line;
        const char* name; // null: none
    } cases[] = {
        {"result = Dialog.Message(a)", "Dialog.Message"},
        {"  Dialog.Message ( 'x' );", "Dialog.Message"},
        {"\tx=Proc()", "Proc"},
        {"a = b = Proc()", nullptr},
        {"Proc", nullptr},
        {"Dialog.Messages()", nullptr},
        {"dialog.message()", nullptr},
        {"Proc()\n", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The marker shows that the name is written only when a call was found.
        std::string name = "unchanged";
        EXPECT_EQ(list.GetCalledActionName(c.line, name), c.name != nullptr);
        EXPECT_EQ(name, c.name ? c.name : "unchanged");
    }
}

TEST(ActionTemplateList, NameListAndReports)
{
    CActionTemplateList list = FromText(Actions(kMessage + Action("Proc")));
    EXPECT_EQ(list.GetNameList(), "Dialog.Message\r\nProc\r\n\r\n\r\nTOTAL: 2\r\n");
    // The separator follows every action, the last one included, so the total stands after a rule
    // as well.
    const std::string rule = std::string(66, '-') + "\r\n";
    // The parentheses at the end of an argument collect its defaults and stay, empty, when there
    // are none, as for Text. Style has no description, which leaves two blanks after the colon.
    EXPECT_EQ(list.GetTextReport(),
              "Action: Dialog.Message\r\n\r\nnumber Dialog.Message(string Text, number Style = 0)"
              "\r\n\r\nDescription: Shows a message.\r\nArguments:\r\n"
              "string Text (Required): The text. ()\r\n"
              "number Style:  (* Default=0 * Easy Mode Default=MB_OK)\r\n" +
                  rule + "Action: Proc\r\n\r\nnil Proc()\r\n\r\nDescription: \r\nArguments:\r\n" +
                  rule + "\r\n\r\nTOTAL: 2\r\n");
}

TEST(ActionTemplateList, HtmlReportKeepsTextsAsText)
{
    // Loading turns the escaped description into "a <b> & c", and the report has to escape it
    // again; otherwise a browser would take <b> for a tag. The default goes the same way, with its
    // quotes left as they are.
    CActionTemplateList list = FromText(Actions(Action(
        "Html.Test", "<Description>a &lt;b&gt; &amp; c</Description><ReturnValueType/><Arguments>"
                     "<Arg><Name>x</Name><Default>\"&lt;\"</Default><Required>0</Required></Arg>"
                     "</Arguments>")));
    EXPECT_EQ(list.GetHtmlReport(),
              "<!doctype html public \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n<html>\r\n<head>\r\n"
              "<title>Quillmere Corporation - Ravolin Actions Report</title>\r\n</head>\r\n"
              "<body>\r\n<h2>Html.Test</h2>\r\n<code>Html.Test(string x = \"&lt;\")</code><br>"
              "<b>Description:</b> a &lt;b&gt; &amp; c<br>\r\n<b>Arguments:</b>\r\n<br>"
              "string <b>x </b>:  (* Default=\"&lt;\")<br><hr>"
              "<br><b>TOTAL: 1</b>\r\n</body></html>\r\n");
}

// The definitions the program ships load, and each one's defaults make a call that passes its own
// checks and is recognised again in its line.
TEST(ShippedActions, LoadAndMakeValidCalls)
{
    CActionTemplateList list;
    ASSERT_TRUE(list.LoadFolder(TestSourceDir() + "/data/Data/Actions"));
    // A lower limit instead of the exact number, so that adding definitions does not break the
    // test.
    EXPECT_GE(list.GetCount(), 20);
    std::set<std::string> categories;
    for (const auto& definition : list.GetTemplates()) {
        SCOPED_TRACE(definition->m_strName);
        categories.insert(definition->GetCategory());
        // FindByName gives the first action of that name, so a later duplicate would get a
        // different pointer back and fail here.
        EXPECT_EQ(list.FindByName(definition->m_strName), definition.get()); // names are unique
        EXPECT_FALSE(definition->m_strDescription.empty());
        for (const CActionArgument& argument : definition->m_aArguments) {
            std::string message;
            // An easy mode default has to satisfy the argument's own constraints, or a newly
            // inserted action would start out with a value its own check refuses.
            EXPECT_TRUE(argument.Validate(argument.m_strEasyDefault, message))
                << argument.m_strName << ": " << message;
            // An empty text is an unusable constraint for strings and numbers; an argument without
            // limits has to say "none".
            EXPECT_NE(argument.m_strEasyConstraints, "");
        }
        CVYXAction call;
        // Goes full circle: the definition fills an action, the action writes its script line, and
        // the catalogue must find the same name in that line.
        call.InitFromTemplate(definition.get());
        std::string called;
        EXPECT_TRUE(list.GetCalledActionName(call.GetScriptTextForTemplate(definition.get()), called));
        EXPECT_EQ(called, definition->m_strName);
    }
    EXPECT_TRUE(categories.count("Dialog") && categories.count("File") && categories.count("String"));
    ASSERT_NE(list.FindByName("Dialog.Message"), nullptr);
    // Pins one complete prototype, so a change to the order, types or defaults of these arguments
    // in the data shows up here.
    EXPECT_EQ(list.FindByName("Dialog.Message")->GetPrototype(),
              "number Dialog.Message(string Title, string Text, number Type = MB_OK, "
              "number Icon = MB_ICONINFORMATION, number DefaultButton = MB_DEFBUTTON1)");
    CVYXAction call;
    call.InitFromTemplate(list.FindByName("String.Mid"));
    // The call comes from the definition alone: its result goes to a variable called result, and
    // the three arguments appear in order with their default values.
    EXPECT_EQ(call.GetScriptText(), "result = String.Mid(\"\", 1, -1)");
}

} // namespace
