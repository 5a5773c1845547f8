// Version-1.0 projects imported again and again into the design environment as the program puts it
// together: the script view shows the open project's scripts and the screens panes its screens
// while the import's steps run on their worker, and each import leaves the imported project open.
#include "app/gui_session_services.h"
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "import_v1/server_file_key.h"
#include "project/design_doc.h"
#include "project/design_view.h"
#include "shell/main_frame_command_table.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/import_v1/fixture_tool/sample_fixtures.h"
#include "tests/import_v1/ui/import_dialog_answer.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <wx/textctrl.h>

namespace fs = std::filesystem;

namespace {

class SessionImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        for (const char* folder : {"in é", "tmp", "out é", "home"})
            fs::create_directories(m_Temp / folder);
        std::string error;
        ASSERT_TRUE(CV1SampleFixtures::WriteSamples((m_Temp / "in é").string(), GetServerFileKey(), &error))
            << error;
        m_pServices = std::make_unique<CGuiSessionServices>();
        m_pDoc = std::make_unique<CDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        m_pDoc->m_Preferences.m_strTempFilesFolder = (m_Temp / "tmp").string();
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        CGuiSessionServices::FrameSetup()(*m_pFrame);
        m_pFrame->OnDocumentChanged();
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitFor([this] { return m_pFrame->IsShownOnScreen(); }, std::chrono::seconds(5)));
        UiTest::PumpEvents(std::chrono::milliseconds(200));
    }

    void TearDown() override
    {
        if (m_pFrame) {
            m_pDoc->SetModifiedFlag(false);
            EXPECT_TRUE(m_pFrame->Close());
            EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5)));
        }
        m_pDoc.reset();
        m_pServices.reset();
    }

    std::string InPath(const char* name) const { return (m_Temp / "in é" / name).string(); }

    int ScriptTabs()
    {
        IDesignView* view = m_Host.GetDesignView();
        return view ? view->GetScriptTabCount() : 0;
    }

    CScratchFolder m_scratch{"session import \xC3\xA9"};
    const fs::path m_Temp = m_scratch.Path();
    CScopedEnv m_Home{"HOME", (m_Temp / "home").c_str()};
    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    std::unique_ptr<CGuiSessionServices> m_pServices;
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
};

} // namespace

// The open routine that File > Open ends in and that a version-1.0 file named on the command line
// is handed to at start, thirty times over, client project and server file in turn: every import
// succeeds, the frame stays whole, and the project open afterwards is the one just saved.
TEST_F(SessionImportTest, ImportsThirtyTimesInARowWhileTheWindowsShowTheOpenProject)
{
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        ASSERT_GT(ScriptTabs(), 0);
        const bool client = round % 2 == 0;
        const std::string opened = InPath(client ? CV1SampleFixtures::kProjectFileName
                                                 : CV1SampleFixtures::kServerFileName);
        const fs::path output = m_Temp / "out é" / ("Imported " + std::to_string(round) + ".rv2");
        CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
            dlg.GetClientProjectBox()->ChangeValue(PathToWx(InPath(CV1SampleFixtures::kProjectFileName)));
            dlg.GetServerFileBox()->ChangeValue(PathToWx(InPath(CV1SampleFixtures::kServerFileName)));
            Tick(dlg.GetPasswordProtectedBox(), true);
            dlg.GetPasswordBox()->ChangeValue(CV1SampleFixtures::kServerPassword);
            dlg.GetOutputProjectBox()->ChangeValue(PathToWx(output.string()));
            EXPECT_TRUE(dlg.OnOK());
        });
        m_Notifier.m_shown.clear();
        ASSERT_TRUE(m_pFrame->OpenProject(opened));
        EXPECT_TRUE(answer.WasAnswered());
        EXPECT_EQ(m_Notifier.m_shown, std::vector<std::string>{"Ravolin: Ravolin 1.0 Project Imported Successfully."});
        EXPECT_TRUE(fs::is_regular_file(output));
        EXPECT_EQ(m_pDoc->GetPathName(), output.string());
        EXPECT_FALSE(m_pDoc->IsModified());
        EXPECT_EQ(m_pFrame->GetTitle(), PathToWx(output.filename().string()) + " - Ravolin");
        ASSERT_NE(m_pDoc->FindScript("2.0"), nullptr);
        EXPECT_TRUE(m_pFrame->IsEnabled());
        EXPECT_FALSE(m_pFrame->IsDocumentJobRunning());
        UiTest::PumpEvents();
    }
    // The temporary folder of the imports is empty again.
    EXPECT_TRUE(fs::is_empty(m_Temp / "tmp"));
    UiTest::SaveScreenshot(m_pFrame, "session_import_thirty_times");
}
