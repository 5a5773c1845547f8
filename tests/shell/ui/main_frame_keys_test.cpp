// A key of a frame command that no window answers reaches the window with the focus.
#include "foundation/app_context.h"
#include "project/design_doc.h"
#include "screens/screen_model_kinds.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

using namespace MainFrameCommand;

// Insert is the list pages' key; in the main frame, where nothing answers it, it still reaches
// the window with the focus.
TEST(ListPageCommands, AFrameKeyNoWindowAnswersReachesTheFocusedWindow)
{
    RegisterScreenModelKinds();
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    CRecordingNotifier notifier;
    ScopedService<INotifier> notifierScope{notifier};
    CWxDesignDocHost host;
    ScopedService<IDesignDocHost> hostScope{host};
    CMainFrameCommandTable commands;
    CDesignDoc doc;
    auto* frame = new CMainFrame(doc, commands);
    frame->Show();
    frame->ShowPane(MainFramePane::kOutput, true);
    frame->Raise();
    wxWindow* output = frame->GetPaneWindow(MainFramePane::kOutput);
    ASSERT_NE(output, nullptr);
    int inserts = 0;
    output->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_INSERT)
            ++inserts;
        event.Skip();
    });
    output->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == output; }, std::chrono::seconds(5)));
    ASSERT_FALSE(commands.HasHandler(kListAdd));
    wxUIActionSimulator().Char(WXK_INSERT);
    EXPECT_TRUE(UiTest::WaitFor([&] { return inserts == 1; }, std::chrono::seconds(5)));

    doc.SetModifiedFlag(false);
    frame->Close();
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
}
