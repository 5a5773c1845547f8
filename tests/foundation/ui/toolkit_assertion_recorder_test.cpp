// The window tests' assertion handler: a toolkit assertion fails the running test with its place
// and text, and the run goes on (no message box waits for an answer). GTK's and GLib's criticals
// and warnings fail it the same way.
#include "foundation/ui/toolkit_assertion_log.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/toolkit_assertion_recorder.h"

#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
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

// A widget of GTK's own, held for the test and destroyed after it.
class CGtkLabel {
public:
    CGtkLabel() : m_pWidget(gtk_label_new("Name")) { g_object_ref_sink(m_pWidget); }
    ~CGtkLabel() { g_object_unref(m_pWidget); }
    CGtkLabel(const CGtkLabel&) = delete;
    CGtkLabel& operator=(const CGtkLabel&) = delete;
    GtkWidget* Get() const { return m_pWidget; }

private:
    GtkWidget* m_pWidget;
};

TEST(ToolkitAssertionRecorder, GtkCriticalsAndWarningsFailTheTestWithTheirDomainAndText)
{
    const CGtkLabel label;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string condition;
        std::string text;
    };
    const Case cases[] = {
        {"a wrong size given to a widget",
         [&] { gtk_widget_set_size_request(label.Get(), -1, -2); }, "Gtk-CRITICAL",
         "gtk_widget_set_size_request: assertion 'height >= -1' failed"},
        {"a property the widget does not have",
         [&] { g_object_set(label.Get(), "no-such-property", 1, nullptr); }, "GLib-GObject-",
         "has no property named 'no-such-property'"},
        {"a warning of the toolkit", [] { g_log("Gtk", G_LOG_LEVEL_WARNING, "planted warning"); },
         "Gtk-WARNING", "planted warning"},
        {"a widget given less than its least size",
         [] {
             g_log("Gtk", G_LOG_LEVEL_WARNING, "for_size smaller than min-size (6 < 14) while measuring "
                                               "gadget (node check, owner GtkCheckButton)");
         },
         "Gtk-WARNING", "for_size smaller than min-size (6 < 14)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = UiTest::ToolkitAssertions().size();
        EXPECT_NONFATAL_FAILURE(c.act(), c.text);
        const std::vector<UiTest::ToolkitAssertion> seen = UiTest::ToolkitAssertions();
        ASSERT_EQ(seen.size(), before + 1);
        EXPECT_EQ(seen.back().condition.rfind(c.condition, 0), 0u) << seen.back().condition;
        EXPECT_NE(seen.back().message.find(c.text), std::string::npos) << seen.back().message;
    }
}

TEST(ToolkitAssertionRecorder, StructuredWarningFailsTheTestAtItsPlace)
{
    int line = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            line = __LINE__ + 1;
            g_log_structured("Gdk", G_LOG_LEVEL_WARNING, "CODE_LINE", G_STRINGIFY(__LINE__),
                             "CODE_FILE", __FILE__, "CODE_FUNC", G_STRFUNC, "MESSAGE",
                             "planted with its place");
        },
        "\"Gdk-WARNING\": planted with its place");
    const UiTest::ToolkitAssertion assertion = UiTest::ToolkitAssertions().back();
    EXPECT_EQ(assertion.file, __FILE__);
    EXPECT_EQ(assertion.line, line);
    EXPECT_NE(assertion.function.find("TestBody"), std::string::npos) << assertion.function;
}

// Messages below a warning are the toolkit's information: printed, not failed.
TEST(ToolkitAssertionRecorder, InformationIsPrintedWithoutFailing)
{
    const size_t before = UiTest::ToolkitAssertions().size();
    testing::internal::CaptureStderr();
    g_log("Gtk", G_LOG_LEVEL_MESSAGE, "planted message");
    g_log("Gtk", G_LOG_LEVEL_DEBUG, "planted debugging line");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(UiTest::ToolkitAssertions().size(), before);
    EXPECT_NE(err.find("planted message"), std::string::npos) << err;
}

// The shipped program's handler: the assertion goes to stderr and the state folder's log, no box
// opens, and the code after the assertion runs.
TEST(ToolkitAssertionLog, AssertionIsLoggedWithItsPlaceAndTheProgramGoesOn)
{
    const CScratchFolder scratch("assertion-log");
    const wxAssertHandler_t recorder = InstallToolkitAssertionLog(scratch.Path());
    testing::internal::CaptureStderr();
    wxMenu menu;
    menu.Append(kIdAboveToolkitLimit, "Bring to Front");
    const bool wentOn = menu.GetMenuItemCount() == 1;
    const std::string err = testing::internal::GetCapturedStderr();
    wxSetAssertHandler(recorder);
    EXPECT_TRUE(wentOn);
    const std::string log = scratch.Read("assertions.log");
    EXPECT_NE(log.find("invalid itemid value"), std::string::npos) << log;
    // The toolkit's own source file and line, where the id was refused.
    EXPECT_NE(log.find("menucmn.cpp:"), std::string::npos) << log;
    EXPECT_EQ(err, log);
}

} // namespace
