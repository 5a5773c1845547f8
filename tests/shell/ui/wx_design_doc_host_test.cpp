// The document's host serves the frame it was given, from the UI thread and from a worker alike,
// and stops as the frame goes.
#include "foundation/app_context.h"
#include "foundation/main_frame_command_table.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <thread>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

namespace {

class WxDesignDocHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
    }

    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    CTestDesignDoc m_Doc;
};

TEST_F(WxDesignDocHostTest, ServesTheFrameItWasGivenUntilTheFrameGoes)
{
    auto* frame = new CMainFrame(m_Doc, m_Commands);
    // Not given yet: the host has no main window and shows nothing.
    EXPECT_FALSE(m_Host.HasMainWindow());
    m_Host.SetStatusText("before");
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(), "before");

    m_Host.SetFrame(frame);
    EXPECT_TRUE(m_Host.HasMainWindow());
    m_Host.SetStatusText("given");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "given");
    m_Host.SetAutosaveTimer(3);
    EXPECT_EQ(frame->DocumentLife().GetAutosaveInterval(), 3 * 60 * 1000);

    // From a worker, as a document working on the build thread asks: the answer at once, the
    // status line on the UI thread.
    bool hasWindow = false;
    std::thread worker([&] {
        hasWindow = m_Host.HasMainWindow();
        m_Host.SetStatusText("from a worker");
    });
    worker.join();
    EXPECT_TRUE(hasWindow);
    EXPECT_TRUE(UiTest::WaitFor([frame] { return frame->GetStatusBar()->GetStatusText() == "from a worker"; }));

    m_Doc.SetModifiedFlag(false);
    frame->Close();
    ASSERT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
    EXPECT_FALSE(m_Host.HasMainWindow());
    // Nothing reaches the frame that went.
    m_Host.SetStatusText("after");
    m_Host.AddToRecentFileList("/nowhere/after.rv2");
}

} // namespace
