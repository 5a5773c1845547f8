// File > New with the wizard switched on, walked with the keyboard to Finish; the project is saved
// with Save As and then built by the program from the command line without a display.
#include "app/project_wizard_window_services.h"
#include "foundation/app_context.h"
#include "foundation/child_process.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "settings/new_project_wizard.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"
#include "settings/ui/project_wizard_page.h"
#include "settings/ui/wx_project_wizard_sheet_view.h"
#include "foundation/main_frame_command_ids.h"
#include "project/new_project_wizard_hooks.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

// The program's host, except that Save As answers with the test's path instead of asking.
class CSaveAsHost final : public IDesignDocHost {
public:
    bool IsBuildMode() const override { return m_host.IsBuildMode(); }
    bool HasMainWindow() const override { return m_host.HasMainWindow(); }
    void SetStatusText(const std::string& text) override { m_host.SetStatusText(text); }
    void SetAutosaveTimer(int minutes) override { m_host.SetAutosaveTimer(minutes); }
    void AddToRecentFileList(const std::string& path) override { m_host.AddToRecentFileList(path); }
    bool AskSaveAsPath(const std::string&, std::string& path) override
    {
        // The suggested name is ignored and the answer counts as confirmed, so m_strPath has to be
        // set before Save As runs.
        path = m_strPath;
        return true;
    }
    IScriptView* GetDesignView() override { return m_host.GetDesignView(); }
    // The wrapped host needs the frame for its window work, and the frame is created after the
    // host is registered, so it is handed over in a separate step.
    void SetFrame(CMainFrame* frame) { m_host.SetFrame(frame); }

    std::string m_strPath;

private:
    CWxDesignDocHost m_host;
};

// The program this tree builds (a dependency of this test program).
fs::path BuiltProgram()
{
    return TestBuildPath("program");
}

// Runs a program to its end and returns its exit code, or -1 when it could not be started. Normal
// and error output go into the same string, so a failed check can print the whole log.
int RunProgram(const std::vector<std::string>& argv, std::string* output)
{
    CChildProcess child;
    child.SetOutputSinks([output](std::string_view chunk) { output->append(chunk); },
                         [output](std::string_view chunk) { output->append(chunk); });
    if (child.Start(argv, "") != 0)
        return -1;
    child.Wait(nullptr);
    return child.GetExitCode();
}

} // namespace

// The order matters: the folders and services come first, then the document and frame, then the
// wizard. The project is saved and the frame closed before the second program builds from the
// saved file.
TEST(NewProjectFromMainFrameTest, KeyboardWalkToFinishMakesAProjectThatBuildsHeadless)
{
    RegisterScreenModelKinds();
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    CScratchFolder folder{"wizard_file_new"};
    // Whatever folder the program derives from the home folder stays inside the test's own.
    CScopedEnv home("HOME", folder.PathOf("home").c_str());
    fs::create_directories(folder.PathOf("home"));
    // The sample is opened from a copy, so nothing the test does to the open project can reach the
    // source tree.
    fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", folder.PathOf("sample"),
             fs::copy_options::recursive);
    CRecordingNotifier notifier;
    const ScopedService<INotifier> notifierScope(notifier);
    CSaveAsHost host;
    host.m_strPath = folder.PathOf("Rocket.rv2");
    const ScopedService<IDesignDocHost> hostScope(host);
    CMainFrameCommandTable commands;
    auto doc = std::make_unique<CTestDesignDoc>();
    ASSERT_TRUE(doc->OnOpenDocument(folder.PathOf("sample/Sample Product.rv2")));
    doc->Environment().Preferences().m_bShowProjWizard = 1;
    // The wizard is expected to take this folder over as the new project's output folder; it is
    // compared after Finish and again used to find the built client.
    doc->Environment().Preferences().m_strClientOutputFolder = folder.PathOf("output");
    doc->Environment().Preferences().Save();
    auto* frame = new CMainFrame(*doc, commands);
    host.SetFrame(frame);
    frame->Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(frame)) << "the main frame placed";

    // The test keeps the view because the timer below reaches the open wizard window through it.
    CWxProjectWizardSheetView view([frame] { return frame; }, ProjectWizardWindowServices());
    CNewProjectWizard wizard([&doc] { return doc.get(); }, &view);
    const ScopedService<INewProjectWizard> wizardScope(wizard);
    std::vector<int> road;
    wxTimer driver;
    // File > New does not return while the wizard is open, so the walk has to run from a timer
    // inside the wizard's own modal loop.
    driver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        CProjectWizardDlg* window = view.GetWindow();
        // Ticks that come before the wizard is in its modal loop do nothing, and the next tick
        // tries again.
        if (!window || !window->IsModal())
            return;
        // Stopped before the first wait: the waits below handle events, and another tick would
        // start a second walk inside this one.
        driver.Stop();
        // The product's name typed into its box, then Enter presses Next (Finish on the summary).
        auto* product = dynamic_cast<wxTextCtrl*>(
            window->FindWindowByName("What is your &product's name or title?", window));
        ASSERT_NE(product, nullptr);
        // The page gives its first field the keyboard in a call of its own; the test's focus comes
        // after it.
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        product->SetFocus();
        product->SelectAll();
        EXPECT_TRUE(UiTest::WaitFor([product] { return wxWindow::FindFocus() == product; }))
            << "the focus in the product's name";
        EXPECT_TRUE(UiTest::CKeyDriver::Type("Rocket"));
        // The keys arrive as events, so the walk goes on only when the whole name is in the box.
        EXPECT_TRUE(UiTest::WaitFor([&] { return product->GetValue() == "Rocket"; })) << "the product's name typed";
        // The limit ends the walk if the pages ever form a loop; the expected road of 16 pages
        // fits within it.
        for (int guard = 0; guard < 20; ++guard) {
            CProjectWizardPage* page = window->GetShownPage();
            road.push_back(page->GetPageId());
            if (road.back() == kPageFinished) {
                UiTest::SaveScreenshot(window, "project_wizard_from_file_new");
                // Alt+F presses Finish, which ends the modal loop, so the handler returns at once
                // and leaves the window alone.
                EXPECT_TRUE(UiTest::CKeyDriver::PressKey('f', wxMOD_ALT));
                return;
            }
            EXPECT_TRUE(UiTest::CKeyDriver::PressKey('n', wxMOD_ALT));
            // A page that refuses Next stays shown. The wait then runs out, and the last entry of
            // the road names the page that refused.
            if (!UiTest::WaitFor([&] { return window->GetShownPage() != page; }))
                break;
        }
        // Stuck on a page: the run ends without a project, and the test says where.
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        window->FindWindow(wxID_CANCEL)->ProcessWindowEvent(cancel);
    });
    driver.Start(50);
    // Returns only after the wizard has closed, so the checks below see its final result.
    ASSERT_TRUE(commands.Run(kFileNew, frame->GetCommandState()));
    // Needed when the wizard never opened, as the handler then had no chance to stop the timer.
    driver.Stop();
    // The road includes the first page and the summary, so 16 pages mean 15 presses of Next.
    EXPECT_EQ(road.size(), 16u);
    ASSERT_FALSE(road.empty());
    EXPECT_EQ(road.back(), kPageFinished);
    // The message is read only when the check fails, which is when the list has a first entry.
    EXPECT_TRUE(notifier.m_shown.empty()) << notifier.m_shown.front();
    EXPECT_EQ(doc->SessionVars().GetValue("%ProductName%"), "Rocket");
    // The short name is derived from the typed product name, in lower case: Rocket gives rocket.
    EXPECT_EQ(doc->ProjectData().m_BuildData.m_strSvrShortName, "rocket");
    // Finish leaves the project without a path; the file first exists after Save As.
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(doc->ProjectData().m_BuildData.m_strCliFolder, folder.PathOf("output"));

    ASSERT_TRUE(commands.Run(kFileSaveAs, frame->GetCommandState()));
    ASSERT_TRUE(fs::exists(host.m_strPath));
    // With the flag cleared, the document no longer counts as modified when the frame closes.
    doc->SetModifiedFlag(false);
    frame->Close(true);
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); })) << "the frame closed";

    // Taken away only after the last window is gone, since this process needed the display until
    // then. The child process inherits the environment without it.
    CScopedEnv noDisplay("DISPLAY", nullptr);
    std::string log;
    EXPECT_EQ(RunProgram({BuiltProgram().string(), "/BUILD", host.m_strPath, "/STDOUT"}, &log), 0) << log;
    // An exit code of 0 is not enough: the client has to lie in the output folder set in the
    // preferences before the wizard ran.
    EXPECT_TRUE(fs::exists(fs::path(folder.PathOf("output")) / "RavolinClient.exe")) << log;
}
