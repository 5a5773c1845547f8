// main() of the UI test programs. The test list is read without a display (test discovery lists
// the tests at build time), so wx starts only when tests are to run; each test then gets a fresh
// XDG_CONFIG_HOME, so "AppData.ini" and the preferences of one test never reach another, and the
// run a home folder of its own. A window manager runs on the display while the tests do. A toolkit
// assertion fails the test that is running, or the run when it fires outside any test.
#include "foundation/app_context.h"
#include "foundation/ui/deferred_write_rule_app.h"
#include "foundation/ui/focus_ring.h"
#include "foundation/ui/single_line_box_paste.h"
#include "foundation/ui/tool_tip_close.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/test_window_manager.h"
#include "tests/support/ui/toolkit_assertion_recorder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

std::filesystem::path g_Root;

class CFreshConfigHome : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::filesystem::path home =
            g_Root / (std::string(test.test_suite_name()) + "." + test.name());
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
        std::filesystem::create_directories(home, ec);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        AppContext().SetSettingsFolder(CAppContext::DefaultSettingsFolder());
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const CScratchFolder root("ui-test");
    g_Root = root.Path();
    // The default documents, projects and output folders lie under the home folder: the run
    // gets one of its own, so no test makes folders in the account's home.
    const std::filesystem::path home = g_Root / "home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    testing::UnitTest::GetInstance()->listeners().Append(new CFreshConfigHome);

    // GTK's own settings (the file chooser keeps its state there) stay in memory, out of the
    // account's settings and without a session bus.
    setenv("GSETTINGS_BACKEND", "memory", 0);
    CTestWindowManager windowManager;
    windowManager.Start(g_Root);
    UiTest::FailTestsOnToolkitAssertions();
    // The handlers under test are held to the program's rules, as the program's own are.
    wxApp::SetInstance(new CDeferredWriteRuleApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "The windowing toolkit could not start (is DISPLAY set?)\n");
        return 1;
    }
    wxInitAllImageHandlers();
    // The windows under test show their focus as the program's do.
    CFocusRing::ShowOnControls();
    // Pastes into boxes and tooltips follow the program's rules.
    CSingleLineBoxPaste::Install();
    CToolTipClose::BeforeModalDialogs();
    // Tests close their frames; the toolkit must not take the last one's closing as the end.
    wxTheApp->SetExitOnFrameDelete(false);
    int result = 0;
    {
        // One loop for the whole run, so that pumping events always has an active loop.
        wxGUIEventLoop loop;
        wxEventLoopActivator activator(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return UiTest::ToolkitAssertionsOutsideTests() > 0 ? 1 : result;
}
