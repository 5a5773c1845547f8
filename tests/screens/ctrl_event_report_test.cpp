/*
 * Runs EscapeScriptText over a table of texts: quotes, backslashes and the listed control
 * characters must come out as two-character escapes, while the byte 0xE9 passes through unchanged.
 */
#include "screens/ctrl_event_report.h"

#include <gtest/gtest.h>

TEST(CtrlEventReport, EscapeScriptText)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"a\\\"b", "a\\\\\\\"b"}, // backslash doubled first, then the quote escaped
        {"it's", "it\\'s"},
        {"1\r\n2", "1\\r\\n2"},
        {"lone\rcr and\nlf", "lone\\rcr and\\nlf"},
        {"\n\r", "\\n\\r"},
        {"\t\a\b", "\\t\\a\\b"},
        {"caf\xe9", "caf\xe9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeScriptText(c.text), c.expected) << c.text;
}
