/*
 * Turns wx assertions and GLib errors, criticals and warnings into test failures. One handler per
 * toolkit translates its arguments into a ToolkitAssertion and hands it to Record, which stores it
 * and then fails the running test or, with none running, counts and prints it. The stored list and
 * the count share one mutex, because an assertion may come from any thread.
 */
#include "tests/support/ui/toolkit_assertion_recorder.h"

#include <cstdio>
#include <cstdlib>
#include <glib.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <utility>
#include <wx/debug.h>
#include <wx/string.h>

namespace {

std::mutex g_Lock;
std::vector<UiTest::ToolkitAssertion> g_Seen;
int g_OutsideTests = 0;

// Fails the running test with the assertion, or counts it against the run when no test runs.
// Called on whichever thread asserted; GoogleTest takes failures from any thread.
void Record(UiTest::ToolkitAssertion assertion)
{
    // The text, file and line are copied first, because the assertion is moved into the list
    // before they are used.
    const std::string text = UiTest::DescribeToolkitAssertion(assertion);
    const std::string file = assertion.file;
    const int line = assertion.line;
    const bool inTest = testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    {
        // Held for this block alone: reporting the failure below runs GoogleTest's listeners, and
        // one that read the list would deadlock on a held lock.
        const std::lock_guard<std::mutex> lock(g_Lock);
        g_Seen.push_back(std::move(assertion));
        if (!inTest)
            ++g_OutsideTests;
    }
    if (!inTest) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    // GoogleTest reports a failure without a file as one at an "unknown file".
    ADD_FAILURE_AT(file.empty() ? nullptr : file.c_str(), file.empty() ? -1 : line) << text;
}

void RecordAssertion(const wxString& file, int line, const wxString& function,
                     const wxString& condition, const wxString& message)
{
    Record({file.utf8_string(), line, function.utf8_string(), condition.utf8_string(),
            message.utf8_string()});
}

// GLib gives a negative length for a null-terminated value and a byte count otherwise: "abc" with
// length 2 yields "ab".
std::string FieldText(const GLogField& field)
{
    const char* value = static_cast<const char*>(field.value);
    if (!value)
        return {};
    return field.length < 0 ? std::string(value) : std::string(value, size_t(field.length));
}

const char* LevelName(GLogLevelFlags level)
{
    // The level is a set of flags that may hold further bits, so single bits are tested, the
    // gravest first.
    if (level & G_LOG_LEVEL_ERROR)
        return "ERROR";
    if (level & G_LOG_LEVEL_CRITICAL)
        return "CRITICAL";
    return "WARNING";
}

UiTest::ToolkitAssertion FromLogFields(GLogLevelFlags level, const GLogField* fields, gsize count)
{
    UiTest::ToolkitAssertion assertion;
    // Kept when no GLIB_DOMAIN field comes, so that a warning then reads "GLib-unnamed-WARNING".
    std::string domain = "GLib-unnamed";
    for (gsize i = 0; i < count; ++i) {
        const std::string key = fields[i].key;
        if (key == "MESSAGE")
            assertion.message = FieldText(fields[i]);
        else if (key == "GLIB_DOMAIN")
            domain = FieldText(fields[i]);
        else if (key == "CODE_FILE")
            assertion.file = FieldText(fields[i]);
        else if (key == "CODE_LINE")
            assertion.line = std::atoi(FieldText(fields[i]).c_str());
        else if (key == "CODE_FUNC")
            assertion.function = FieldText(fields[i]);
    }
    // Joined after the loop, since the domain may stand anywhere among the fields.
    assertion.condition = domain + "-" + LevelName(level);
    return assertion;
}

// GLib's writer for every message of the toolkit and its libraries. Criticals and warnings are
// assertions; the lower levels (messages, information, debugging) go on to GLib's own writer.
GLogWriterOutput RecordLogMessage(GLogLevelFlags level, const GLogField* fields, gsize count,
                                  gpointer)
{
    const int failing = G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING;
    if (!(level & failing))
        return g_log_writer_default(level, fields, count, nullptr);
    Record(FromLogFields(level, fields, count));
    // Handled keeps GLib from trying its fallback writer; after an ERROR it still aborts the
    // program.
    return G_LOG_WRITER_HANDLED;
}

} // namespace

namespace UiTest {

void FailTestsOnToolkitAssertions()
{
    wxSetAssertHandler(RecordAssertion);
    g_log_set_writer_func(RecordLogMessage, nullptr, nullptr);
}

std::vector<ToolkitAssertion> ToolkitAssertions()
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    // Copied under the lock, so the caller can walk the result while other threads record.
    return g_Seen;
}

int ToolkitAssertionsOutsideTests()
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    return g_OutsideTests;
}

std::string DescribeToolkitAssertion(const ToolkitAssertion& assertion)
{
    // Empty parts drop out, the line number along with the file. In full: toolkit assertion at
    // a.cpp:12 in f(): "x > 0": bad.
    std::string text = "toolkit assertion";
    if (!assertion.file.empty())
        text += " at " + assertion.file + ":" + std::to_string(assertion.line);
    if (!assertion.function.empty())
        text += " in " + assertion.function + "()";
    text += ": \"" + assertion.condition + "\"";
    if (!assertion.message.empty())
        text += ": " + assertion.message;
    return text;
}

} // namespace UiTest
