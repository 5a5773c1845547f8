// The frame services of the main frame: in force from the frame's construction until it goes,
// speaking for that frame, and never taking away services a test installed after it.
#include "foundation/app_context.h"
#include "foundation/ui/frame_help.h"
#include "foundation/ui/frame_services.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_services.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/toplevel.h>

using namespace MainFrameCommand;

class MainFrameServicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
    }

    // Closes the frame unchanged and waits until the toolkit has destroyed it.
    static testing::AssertionResult CloseAndWait(CMainFrame* frame, CDesignDoc& doc)
    {
        doc.SetModifiedFlag(false);
        frame->Close();
        if (!UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }))
            return testing::AssertionFailure() << "the main frame did not go";
        return testing::AssertionSuccess();
    }

    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    CTestDesignDoc m_Doc;
};

TEST_F(MainFrameServicesTest, TheFrameSpeaksForItselfUntilItGoes)
{
    auto* frame = new CMainFrame(m_Doc, m_Commands);
    IFrameServices& services = frame->Services();
    EXPECT_EQ(&FrameHelp(), static_cast<IFrameHelp*>(&services));
    EXPECT_EQ(services.GetFrameWindow(), frame);
    EXPECT_EQ(services.GetCommandText(kEditCopy), "&Copy");
    EXPECT_EQ(services.ShortcutKeysOf(kEditCopy), std::vector<std::string>{"Ctrl+C"});
    EXPECT_EQ(services.CommandOfShortcut("Ctrl+X"), kEditCut);
    EXPECT_EQ(services.GetPaneWindow(MainFramePane::kOutput), frame->Panes().GetPaneWindow(MainFramePane::kOutput));
    services.AppendOutputLine("first line");
    EXPECT_TRUE(frame->Panes().GetOutputText().Contains("first line"));
    int runs = 0;
    bool allowed = false;
    services.InstallCommand(kListMoveUp, [&] { ++runs; }, [&] { return allowed; });
    EXPECT_FALSE(m_Commands.Run(kListMoveUp, frame->GetCommandState()));
    allowed = true;
    EXPECT_TRUE(m_Commands.Run(kListMoveUp, frame->GetCommandState()));
    EXPECT_EQ(runs, 1);
    services.InstallCommand(kListMoveUp, {}, {});
    EXPECT_FALSE(m_Commands.HasHandler(kListMoveUp));

    ASSERT_TRUE(CloseAndWait(frame, m_Doc));
    EXPECT_EQ(dynamic_cast<CMainFrameServices*>(&FrameHelp()), nullptr);
}

// The editors hand their hot keys back for their own commands only: those commands lose their
// old keys, and a key offered for any other command is not taken.
TEST_F(MainFrameServicesTest, ReplacingShortcutsTouchesOnlyTheGivenCommands)
{
    auto* frame = new CMainFrame(m_Doc, m_Commands);
    const std::vector<std::string> saveKeys = frame->Services().ShortcutKeysOf(kFileSave);
    frame->Services().ReplaceShortcuts({kEditCopy, kEditCut},
                                       {{kEditCopy, "Ctrl+Shift+C"}, {kFileSave, "Ctrl+Shift+J"}});
    EXPECT_EQ(frame->Bars().GetShortcuts().KeysOf(kEditCopy), std::vector<std::string>{"Ctrl+Shift+C"});
    EXPECT_TRUE(frame->Bars().GetShortcuts().KeysOf(kEditCut).empty());
    EXPECT_EQ(frame->Bars().GetShortcuts().KeysOf(kFileSave), saveKeys);
    EXPECT_EQ(frame->Bars().GetShortcuts().CommandOf("Ctrl+Shift+J"), 0);
    ASSERT_TRUE(CloseAndWait(frame, m_Doc));
}

// The toolkit destroys frames when it gets round to it, not in the order they were made: an older
// frame going leaves the newer frame's help in force.
TEST_F(MainFrameServicesTest, AnOlderFrameGoingLeavesTheNewerFramesServices)
{
    auto* older = new CMainFrame(m_Doc, m_Commands);
    CMainFrameCommandTable newerCommands;
    auto* newer = new CMainFrame(m_Doc, newerCommands);
    m_Doc.SetModifiedFlag(false);
    older->Close();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxTopLevelWindows.size() == 1 && wxTopLevelWindows.front() == newer; }));
    EXPECT_EQ(&FrameHelp(), static_cast<IFrameHelp*>(&newer->Services()));
    ASSERT_TRUE(CloseAndWait(newer, m_Doc));
    EXPECT_EQ(dynamic_cast<CMainFrameServices*>(&FrameHelp()), nullptr);
}
