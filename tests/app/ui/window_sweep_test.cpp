// The sweep of the main frame as the program puts it together, over the sample project: its
// script view, screens panes and preview (shard 0 with the client screens in front, shard 1 with
// the server screens), every accelerator of its menus and every key of its shortcut table.
#include "app/gui_session_services.h"
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "shell/main_frame_command_ids.h"
#include "shell/main_frame_command_table.h"
#include "shell/ui/help_topic_binding.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/ui/window_sweep.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <wx/accel.h>

namespace fs = std::filesystem;

namespace {

class AppWindowSweepShard : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        fs::create_directories(m_Temp / "home");
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp / "project",
                 fs::copy_options::recursive);
        CHelpTopicBinding::SetHandler([](const std::string&) { return true; });
        m_pServices = std::make_unique<CGuiSessionServices>();
        m_pDoc = std::make_unique<CDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument((m_Temp / "project" / "Sample Product.rv2").string()));
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        CGuiSessionServices::FrameSetup()(*m_pFrame);
        m_pFrame->OnDocumentChanged();
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
    }

    void TearDown() override
    {
        if (g_pMainFrame) {
            m_pDoc->SetModifiedFlag(false);
            EXPECT_TRUE(m_pFrame->Close());
        }
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(10)));
        m_pDoc.reset();
        m_pServices.reset();
        CHelpTopicBinding::SetHandler({});
        std::printf("app sweep: %s\n", m_Sweep.Summary().c_str());
    }

    std::vector<wxAcceleratorEntry> CommandKeys()
    {
        std::vector<wxAcceleratorEntry> keys;
        for (const CShortcut& shortcut : m_pFrame->GetShortcuts().GetShortcuts()) {
            wxAcceleratorEntry entry;
            EXPECT_TRUE(entry.FromString("\t" + wxString::FromUTF8(shortcut.m_strKey))) << shortcut.m_strKey;
            keys.push_back(entry);
        }
        return keys;
    }

    CScratchFolder m_scratch{"app sweep \xC3\xA9"};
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
    UiTest::CWindowSweep m_Sweep;
};

} // namespace

TEST_P(AppWindowSweepShard, TheComposedFrameTakesMenusKeysAndText)
{
    using namespace MainFrameCommand;
    m_pFrame->ShowPane(GetParam() == 0 ? MainFramePane::kClientScreens : MainFramePane::kServerScreens, true);
    m_pFrame->ShowPane(MainFramePane::kOutput, true);
    m_Sweep.SetCommandKeys(CommandKeys());
    EXPECT_TRUE(m_Sweep.Sweep(m_pFrame, "app_frame_" + std::to_string(GetParam())));
    EXPECT_GT(m_Sweep.Counts().accelerators, 0);
    EXPECT_TRUE(m_pFrame->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Shards, AppWindowSweepShard, testing::Values(0, 1));
