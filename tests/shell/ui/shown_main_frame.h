#pragma once
// A main frame shown over an empty project with the Output pane open, as the frame tests that
// drive it by keys need it; closed, unmodified, when the test ends.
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
#include <wx/toplevel.h>

class ShownMainFrame : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        m_pFrame = new CMainFrame(m_Doc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        m_pFrame->Show();
        m_pFrame->Panes().ShowPane(MainFramePane::kOutput, true);
    }

    void TearDown() override
    {
        m_Doc.SetModifiedFlag(false);
        m_pFrame->Close();
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
    }

    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    CTestDesignDoc m_Doc;
    CMainFrame* m_pFrame = nullptr;
};
