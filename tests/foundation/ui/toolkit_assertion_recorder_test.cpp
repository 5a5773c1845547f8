// The window tests' assertion handler: a toolkit assertion fails the running test with its place
// and text, and the run goes on (no message box waits for an answer).
#include "tests/support/ui/toolkit_assertion_recorder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/menu.h>

namespace {

// An item id above the toolkit's 16-bit limit, as a menu built from raw command numbers used.
constexpr int kIdAboveToolkitLimit = 43092;

TEST(ToolkitAssertionRecorder, PlantedAssertionFailsTheTestWithItsPlaceAndText)
{
    const size_t before = UiTest::ToolkitAssertions().size();
    int line = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            line = __LINE__ + 1;
            wxFAIL_MSG("planted for the handler's test");
        },
        "planted for the handler's test");
    const std::vector<UiTest::ToolkitAssertion> seen = UiTest::ToolkitAssertions();
    ASSERT_EQ(seen.size(), before + 1);
    const UiTest::ToolkitAssertion& assertion = seen.back();
    EXPECT_EQ(assertion.file, __FILE__);
    EXPECT_EQ(assertion.line, line);
    EXPECT_EQ(assertion.condition, "\"Assert failure\"");
    EXPECT_EQ(assertion.message, "planted for the handler's test");
    EXPECT_NE(assertion.function.find("TestBody"), std::string::npos) << assertion.function;
}

TEST(ToolkitAssertionRecorder, FailedConditionNamesTheConditionInTheFailure)
{
    const int items = 0;
    EXPECT_NONFATAL_FAILURE(wxASSERT_MSG(items > 0, "the list is empty"),
                            "\"items > 0\": the list is empty");
}

TEST(ToolkitAssertionRecorder, MenuItemIdAboveTheToolkitLimitFailsTheTest)
{
    wxMenu menu;
    EXPECT_NONFATAL_FAILURE(menu.Append(kIdAboveToolkitLimit, "Bring to Front"),
                            "invalid itemid value");
    // The run went on: the menu still answers.
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
}

} // namespace
