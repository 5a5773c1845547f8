// main() of the UI test programs. The test list is read without a display (test discovery lists
// the tests at build time), so wx starts only when tests are to run; each test then gets fresh XDG
// folders, so "AppData.ini", the preferences and the recent files of one test never reach another,
// and the run a home folder of its own. A window manager runs on the display while the tests do, and a
// first framed window comes and goes before them; without either the run fails. A toolkit
// assertion fails the test that is running, or the run when it fires outside any test.
#include "foundation/app_context.h"
#include "foundation/ui/deferred_write_rule_app.h"
#include "foundation/ui/focus_ring.h"
#include "foundation/ui/single_line_box_paste.h"
#include "foundation/ui/tool_tip_close.h"
#include "foundation/ui/withdrawn_frame_extents.h"
#include "tests/support/isolated_home.h"
#include "tests/support/test_run_result.h"
#include "tests/support/ui/test_window_manager.h"
#include "tests/support/ui/toolkit_assertion_recorder.h"
#include "tests/support/ui/ui_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

std::filesystem::path g_Root;

class CFreshXdgFolders : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& test) override
    {
        CIsolatedHome::UseXdgFoldersBelow(g_Root / (std::string(test.test_suite_name()) + "." + test.name()));
        AppContext().SetSettingsFolder(CAppContext::DefaultSettingsFolder());
    }
};

// The toolkit learns the window manager's frames from the first window it sees framed, and sizes
// and places every later window by what it learnt: the first test of a run would otherwise meet
// a toolkit that guesses, unlike every test after it. A framed window shown, made active by the
// window manager and gone again prepares the display as an earlier test would, and proves that
// the window manager handles windows.
bool ShowAndCloseAFramedWindow()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Display check", wxDefaultPosition, wxSize(320, 240));
    frame->Show();
    const bool active = UiTest::WaitUntilActive(frame);
    const bool framed = UiTest::WaitFor([frame] { return frame->GetSize() != frame->GetClientSize(); });
    frame->Destroy();
    const bool gone = UiTest::WaitFor([] { return wxTopLevelWindows.IsEmpty(); });
    if (!active || !framed || !gone) {
        std::fprintf(stderr, "The test display is not ready: a first window was %s\n",
                     !active ? "not made active by the window manager"
                     : !framed ? "not framed by the window manager" : "not closed");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // The default documents, projects and output folders lie under the home folder: the run
    // gets one of its own, so no test makes folders in the account's home.
    const CIsolatedHome home;
    g_Root = home.Root();
    testing::UnitTest::GetInstance()->listeners().Append(new CFreshXdgFolders);

    // GTK's own settings (the file chooser keeps its state there) stay in memory, out of the
    // account's settings and without a session bus.
    setenv("GSETTINGS_BACKEND", "memory", 0);
    CTestWindowManager windowManager;
    if (!windowManager.Start(g_Root))
        return 1;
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
    // Frames are sized as the program's are, whatever window was hidden before.
    CWithdrawnFrameExtents::Ignore();
    // Tests close their frames; the toolkit must not take the last one's closing as the end.
    wxTheApp->SetExitOnFrameDelete(false);
    int result = 0;
    {
        // One loop for the whole run, so that pumping events always has an active loop.
        wxGUIEventLoop loop;
        wxEventLoopActivator activator(&loop);
        result = ShowAndCloseAFramedWindow() ? RUN_ALL_TESTS() : 1;
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return UiTest::ToolkitAssertionsOutsideTests() > 0 ? 1 : TestRunExitCode(result);
}
