/*
 * Compares the script text BuildPreamble makes from a message with exact strings. The two ids
 * become local declarations, and the properties become the fields of one table in the order they
 * were added.
 */
#include "screens/ctrl_event_message.h"
#include "screens/ctrl_message_script.h"
#include "screens/qm_event.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

TEST(CtrlMessageScript, StringValuesCannotEndOrBreakTheirLiteral)
{
    struct Case {
        // A std::string, because one case holds a NUL in the middle and a plain C string would end
        // there.
        std::string text;
        const char* quoted;
    };
    // A line feed or carriage return on its own becomes a decimal escape, \010 or \013, while the
    // pair becomes \r\n. Decimal escapes have three digits so that a digit after them is not
    // absorbed: NUL followed by "1" gives \0001, which reads back as \000 and then 1.
    const Case cases[] = {
        {"", "\"\""},
        {"plain text", "\"plain text\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"it's", "\"it\\'s\""},
        {"C:\\dir\\", "\"C:\\\\dir\\\\\""},
        {"a\\\"", "\"a\\\\\\\"\""},
        {"line1\r\nline2\nline3\r", "\"line1\\r\\nline2\\010line3\\013\""},
        {"\t\a\b\f\v", "\"\\t\\a\\b\\012\\011\""},
        {std::string("nul\0" "1", 5), "\"nul\\0001\""},
        {"\x1b\x7f", "\"\\027\\127\""},
        {"caf\xe9 \x80", "\"caf\xe9 \x80\""},
        {"\"); os.execute(\"rm -rf /\"); --", "\"\\\"); os.execute(\\\"rm -rf /\\\"); --\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        CCtrlEventMessage message(1, kCtrlMsgClicked);
        message.AddProperty(kCtrlPropString, "Text", c.text);
        EXPECT_EQ(CCtrlMessageScript::BuildPreamble(message),
                  std::string("local e_CtrlID=1; local e_MsgID=110;local e_Details={Text = ") +
                      c.quoted + ";};");
    }
}

TEST(CtrlMessageScript, PreambleDeclaresTheMessage)
{
    // Without properties e_Details is nil rather than an empty table.
    CCtrlEventMessage plain(1300, kCtrlMsgClicked);
    EXPECT_EQ(CCtrlMessageScript::BuildPreamble(plain),
              "local e_CtrlID=1300; local e_MsgID=110;local e_Details=nil;");

    CCtrlEventMessage combo(502, kCtrlMsgSelectionChanged);
    // Numbers and booleans are written bare, and only string properties are quoted and escaped.
    combo.AddNumberProperty("CurSel", -1);
    combo.AddProperty(kCtrlPropString, "Text", "He said \"go\"\r\n");
    combo.AddBoolProperty("Checked", true);
    EXPECT_EQ(CCtrlMessageScript::BuildPreamble(combo),
              "local e_CtrlID=502; local e_MsgID=130;local e_Details={CurSel = -1;"
              "Text = \"He said \\\"go\\\"\\r\\n\";Checked = true;};");

    EXPECT_EQ(CCtrlMessageScript::EventTitle("Welcome", "On Ctrl Message"),
              "Welcome > On Ctrl Message");
}
