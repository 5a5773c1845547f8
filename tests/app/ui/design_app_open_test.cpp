// A project named on the command line, opened as the program starts: the application object
// builds its document and main frame as at a real start (its own notifier's message boxes, the
// start sequence once the frame is on the screen), for a version-1.0 client project and server
// file, a project of this version, a missing file and a FIFO, all below a folder whose name has a
// space and an "é"; and thirty version-1.0 imports in a row, each through a fresh start.
#include "app/gui_session_services.h"
#include "foundation/app_context.h"
#include "foundation/ui/ansi_wx_text.h"
#include "import_v1/server_file_key.h"
#include "project/design_doc.h"
#include "shell/ui/design_app.h"
#include "shell/ui/main_frame.h"
#include "foundation/ui/modal_window_watch.h"
#include "shell/ui/welcome_dlg.h"
#include "tests/import_v1/fixture_tool/sample_fixtures.h"
#include "tests/import_v1/ui/import_dialog_answer.h"
#include "tests/support/fifo_watchdog.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace fs = std::filesystem;

namespace {

// Every dialog of a start but the import dialog (left to the test's own answer) is answered as the
// end of a session answers it: a message box with OK, a dialog with Cancel (the welcome dialog's
// Cancel keeps its first choice, a new project, whose wizard is cancelled in turn). The texts of
// the boxes and the welcome dialogs are counted.
class CStartDialogAnswers : public wxModalDialogHook {
public:
    CStartDialogAnswers() { Register(); }
    ~CStartDialogAnswers() override { Unregister(); }

    std::vector<std::string> m_aMessages;
    int m_nWelcomes = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<CImportLegacyProjectDlg*>(dialog))
            return wxID_NONE;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            m_aMessages.push_back(WxToPath(box->GetMessage()));
        m_nWelcomes += dynamic_cast<CWelcomeDlg*>(dialog) != nullptr;
        dialog->CallAfter([this] { m_Open.CancelInnermost(); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    CModalWindowWatch m_Open;
};

class DesignAppOpenTest : public testing::Test {
protected:
    void SetUp() override
    {
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        for (const char* folder : {"in é", "out é", "home"})
            fs::create_directories(m_Temp / folder);
        std::string error;
        ASSERT_TRUE(CV1SampleFixtures::WriteSamples(In(""), GetServerFileKey(), &error)) << error;
        fs::copy_file(TestSourceDir() + "/data/Samples/Sample Product/Sample Product.rv2", In("My Product.rv2"));
        m_pServices = std::make_unique<CGuiSessionServices>();
    }

    void TearDown() override
    {
        Stop();
        m_pServices.reset();
    }

    std::string In(const std::string& name) const { return (m_Temp / "in é" / name).string(); }

    // Starts the design environment as the command line names path, up to its main frame shown.
    void Start(const std::string& path)
    {
        CAppCommandLine commandLine({path});
        commandLine.Parse();
        // An application object makes itself the toolkit's one; the test program's stays that.
        wxAppConsole* const testApp = wxAppConsole::GetInstance();
        m_pApp = std::make_unique<CDesignApp>(commandLine, m_pServices->FrameSetup());
        wxAppConsole::SetInstance(testApp);
        ASSERT_TRUE(m_pApp->OnInit());
        ASSERT_TRUE(UiTest::WaitFor([this] { return Frame().IsShownOnScreen(); }, std::chrono::seconds(10)));
    }

    // Closes the main frame as the author would and lets the application go.
    void Stop()
    {
        if (!m_pApp)
            return;
        m_pApp->GetDocument()->SetModifiedFlag(false);
        EXPECT_TRUE(Frame().Close());
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(10)));
        wxAppConsole* const testApp = wxAppConsole::GetInstance();
        m_pApp->OnExit();
        m_pApp.reset();
        wxAppConsole::SetInstance(testApp);
    }

    CMainFrame& Frame() const { return *m_pApp->GetMainFrame(); }
    CDesignDoc& Doc() const { return *m_pApp->GetDocument(); }

    // Imports the version-1.0 file the command line names into output, answering the import
    // dialog as the author would; the start ends with the imported project open.
    void StartWithImport(const std::string& named, const fs::path& output)
    {
        CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
            dlg.GetClientProjectBox()->ChangeValue(PathToWx(In(CV1SampleFixtures::kProjectFileName)));
            dlg.GetServerFileBox()->ChangeValue(PathToWx(In(CV1SampleFixtures::kServerFileName)));
            Tick(dlg.GetPasswordProtectedBox(), true);
            dlg.GetPasswordBox()->ChangeValue(CV1SampleFixtures::kServerPassword);
            dlg.GetOutputProjectBox()->ChangeValue(PathToWx(output.string()));
            EXPECT_TRUE(dlg.OnOK());
        });
        ASSERT_NO_FATAL_FAILURE(Start(named));
        ASSERT_TRUE(UiTest::WaitFor([&] { return !m_Answers.m_aMessages.empty(); }, std::chrono::seconds(60)));
        EXPECT_TRUE(answer.WasAnswered());
        EXPECT_EQ(m_Answers.m_aMessages, std::vector<std::string>{"Ravolin 1.0 Project Imported Successfully."});
        EXPECT_TRUE(fs::is_regular_file(output));
        EXPECT_EQ(Doc().GetPathName(), output.string());
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(Frame().GetTitle(), PathToWx(output.filename().string()) + " - Ravolin");
        EXPECT_NE(Doc().Scripts().FindScript("2.0"), nullptr);
        EXPECT_FALSE(Frame().Builds().IsDocumentJobRunning());
        EXPECT_EQ(m_Answers.m_nWelcomes, 0);
    }

    CScratchFolder m_Scratch{"design app open \xC3\xA9"};
    const fs::path m_Temp = m_Scratch.Path();
    CScopedEnv m_Home{"HOME", (m_Temp / "home").c_str()};
    CStartDialogAnswers m_Answers;
    std::unique_ptr<CGuiSessionServices> m_pServices;
    std::unique_ptr<CDesignApp> m_pApp;
};

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(DesignAppOpenTest, AVersionOneFileNamedOnTheCommandLineIsImportedOnceTheFrameIsShown)
{
    const std::string clientBytes = Bytes(In(CV1SampleFixtures::kProjectFileName));
    const std::string serverBytes = Bytes(In(CV1SampleFixtures::kServerFileName));
    for (const char* named : {CV1SampleFixtures::kProjectFileName, CV1SampleFixtures::kServerFileName}) {
        SCOPED_TRACE(named);
        m_Answers.m_aMessages.clear();
        ASSERT_NO_FATAL_FAILURE(StartWithImport(In(named), m_Temp / "out é" / (std::string(named) + ".rv2")));
        Stop();
    }
    // What was imported is left as it was.
    EXPECT_EQ(Bytes(In(CV1SampleFixtures::kProjectFileName)), clientBytes);
    EXPECT_EQ(Bytes(In(CV1SampleFixtures::kServerFileName)), serverBytes);
}

TEST_F(DesignAppOpenTest, AProjectNamedOnTheCommandLineOpensAndIsLeftAsItWas)
{
    const std::string path = In("My Product.rv2");
    const std::string bytes = Bytes(path);
    ASSERT_NO_FATAL_FAILURE(Start(path));
    EXPECT_EQ(Doc().GetPathName(), path);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Frame().GetTitle(), "My Product.rv2 - Ravolin");
    EXPECT_TRUE(m_Answers.m_aMessages.empty());
    Stop();
    EXPECT_EQ(Bytes(path), bytes);
}

// What cannot be read is reported with its path and why, at once and without waiting on a FIFO;
// the program then starts as without a project (the welcome dialog, a new project) and makes
// nothing where the name pointed.
TEST_F(DesignAppOpenTest, AMissingFileOrAFifoNamedOnTheCommandLineIsRefusedWithItsPathAndReason)
{
    ASSERT_EQ(::mkfifo(In("pipe.rv2").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"missing.rv2", "No such file or directory."},
        {"pipe.rv2", "Not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Answers.m_aMessages.clear();
        m_Answers.m_nWelcomes = 0;
        const std::string path = In(c.name);
        CFifoWatchdog watchdog(In("pipe.rv2"));
        ASSERT_NO_FATAL_FAILURE(Start(path));
        EXPECT_FALSE(watchdog.Finish());
        EXPECT_EQ(m_Answers.m_aMessages, std::vector<std::string>{"Cannot open \"" + path + "\".\n" + c.reason});
        ASSERT_TRUE(UiTest::WaitFor([this] { return m_Answers.m_nWelcomes == 1; }, std::chrono::seconds(10)));
        // No project may open after the welcome: the look comes once the calls queued so far have run.
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(Doc().GetPathName(), "");
        Stop();
    }
    EXPECT_FALSE(fs::exists(In("missing.rv2")));
    EXPECT_TRUE(fs::is_fifo(In("pipe.rv2")));
}

// Thirty starts in a row, each importing the version-1.0 file it is given (client project and
// server file in turn) into a project of its own: every import succeeds, nothing imported before
// is lost and the files imported from stay as they were.
TEST_F(DesignAppOpenTest, ThirtyStartsInARowEachImportTheNamedVersionOneFile)
{
    const std::string clientBytes = Bytes(In(CV1SampleFixtures::kProjectFileName));
    std::vector<fs::path> outputs;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        m_Answers.m_aMessages.clear();
        const char* named = round % 2 == 0 ? CV1SampleFixtures::kProjectFileName : CV1SampleFixtures::kServerFileName;
        outputs.push_back(m_Temp / "out é" / ("Imported " + std::to_string(round) + ".rv2"));
        ASSERT_NO_FATAL_FAILURE(StartWithImport(In(named), outputs.back()));
        Stop();
    }
    for (const fs::path& output : outputs)
        EXPECT_GT(fs::file_size(output), 0u) << output;
    EXPECT_EQ(Bytes(In(CV1SampleFixtures::kProjectFileName)), clientBytes);
}
