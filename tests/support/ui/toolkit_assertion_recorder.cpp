#include "tests/support/ui/toolkit_assertion_recorder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <mutex>
#include <wx/debug.h>
#include <wx/string.h>

namespace {

std::mutex g_Lock;
std::vector<UiTest::ToolkitAssertion> g_Seen;
int g_OutsideTests = 0;

// Called by the toolkit on whichever thread asserted; GoogleTest takes failures from any thread.
void RecordAssertion(const wxString& file, int line, const wxString& function,
                     const wxString& condition, const wxString& message)
{
    UiTest::ToolkitAssertion assertion{file.utf8_string(), line, function.utf8_string(),
                                       condition.utf8_string(), message.utf8_string()};
    const std::string text = UiTest::DescribeToolkitAssertion(assertion);
    const bool inTest = testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    {
        const std::lock_guard<std::mutex> lock(g_Lock);
        g_Seen.push_back(std::move(assertion));
        if (!inTest)
            ++g_OutsideTests;
    }
    if (!inTest) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    ADD_FAILURE_AT(file.utf8_string().c_str(), line) << text;
}

} // namespace

namespace UiTest {

void FailTestsOnToolkitAssertions()
{
    wxSetAssertHandler(RecordAssertion);
}

std::vector<ToolkitAssertion> ToolkitAssertions()
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    return g_Seen;
}

int ToolkitAssertionsOutsideTests()
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    return g_OutsideTests;
}

std::string DescribeToolkitAssertion(const ToolkitAssertion& assertion)
{
    std::string text = "toolkit assertion at " + assertion.file + ":" +
                       std::to_string(assertion.line);
    if (!assertion.function.empty())
        text += " in " + assertion.function + "()";
    text += ": \"" + assertion.condition + "\"";
    if (!assertion.message.empty())
        text += ": " + assertion.message;
    return text;
}

} // namespace UiTest
