// The list pages' shared commands: the popup's captions and states, keys pressed in a list, and
// a key of a command that no window answers reaching the window with the focus.
#include "foundation/app_context.h"
#include "project/design_doc.h"
#include "project/server_file_location.h"
#include "screens/screen_model_kinds.h"
#include "foundation/list_popup_menus.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/list_page_commands.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/update_server_list_ctrl.h"
#include "foundation/ui/wx_command_id.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

using namespace MainFrameCommand;

// Checks the commands that list pages share at three levels: the popup menu built for them, the
// keys pressed in a list, and the main frame around them. The popup test needs no window, since it
// passes a predicate and reads captions and enabled states straight off the menu. The two key
// tests show a real frame, give one window the focus and send simulated keystrokes. Those keys
// arrive through the event loop, so both tests wait for the focus before sending and for the
// effect afterwards.
TEST(ListPageCommands, PopupShowsTheKeysAndThePagesStates)
{
    const auto enabled = [](int command) { return command == kListAdd || command == kEditUndo; };
    std::unique_ptr<wxMenu> menu = CListPageCommands::CreatePopup(ListPopupMenus::kManager, enabled);
    ASSERT_EQ(menu->GetMenuItemCount(), 16u);
    wxMenuItem* add = menu->FindItem(WxIdOfCommand(kListAdd));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetItemLabel(), "&Add...\tInsert");
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_EQ(menu->FindItem(WxIdOfCommand(kListMoveUp))->GetItemLabel(), "&Move Up\tAlt+Up");
    EXPECT_FALSE(menu->FindItem(WxIdOfCommand(kListMoveUp))->IsEnabled());
    EXPECT_EQ(menu->FindItem(WxIdOfCommand(kListProperties))->GetItemLabel(), "Pr&operties");

    std::unique_ptr<wxMenu> languages = CListPageCommands::CreatePopup(ListPopupMenus::kLanguages, enabled);
    ASSERT_EQ(languages->GetMenuItemCount(), 9u);
    EXPECT_EQ(languages->FindItem(WxIdOfCommand(ListPopupMenus::kSetDefault))->GetItemLabel(), "Se&t Default");
}

// Attaches the commands to a three-row list and records what runs, so one vector shows which keys
// became commands and in what order.
TEST(ListPageCommands, KeysInTheListRunThePagesCommandsWhenAllowed)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Servers", wxDefaultPosition, wxSize(420, 220));
    std::vector<std::unique_ptr<CServerFileLocation>> servers;
    for (int i = 0; i < 3; ++i)
        servers.push_back(std::make_unique<CServerFileLocation>());
    auto* list = new CUpdateServerListCtrl(frame);
    list->m_strColumnNames = {"Name", "Location", "Type"};
    list->GetModel().Bind(servers);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND);
    frame->SetSizer(sizer);
    list->Setup();
    std::vector<int> ran;
    // Captured by reference, so changing it later alters the answer for Move Down without
    // attaching again.
    bool moveAllowed = false;
    CListPageCommands::Attach(
        list, ListPopupMenus::kManager,
        [&](int command) { return command != kListMoveDown || moveAllowed; },
        [&](int command) { ran.push_back(command); });
    frame->Show();
    frame->Raise();
    list->SetFocus();
    list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The focus may rest on the list or on a child window inside it, so either counts; keys sent
    // earlier could go elsewhere.
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() && (wxWindow::FindFocus() == list ||
                                                                      wxWindow::FindFocus()->GetParent() == list); }));

    wxUIActionSimulator keys;
    keys.Char(WXK_INSERT);
    keys.Char(WXK_DOWN, wxMOD_ALT); // not allowed now: nothing runs
    ASSERT_TRUE(UiTest::WaitFor([&] { return !ran.empty(); }, std::chrono::seconds(5)));
    // Lets the refused Alt+Down be handled while moveAllowed is still false; handled after the
    // change, it would add a second kListMoveDown.
    UiTest::PumpEvents();
    moveAllowed = true;
    keys.Char(WXK_DOWN, wxMOD_ALT);
    keys.Char(WXK_DELETE);
    keys.Char(WXK_DOWN); // the list's own key: moves the selection
    // Plain Down adds nothing to the vector, so its effect is read from the selection, which goes
    // from row 0 to row 1.
    EXPECT_TRUE(UiTest::WaitFor([&] { return ran.size() >= 3 && list->GetSelectedRows() == std::vector<size_t>{1}; },
                                std::chrono::seconds(5)));
    EXPECT_EQ(ran, (std::vector<int>{kListAdd, kListMoveDown, kEditDelete}));
    // Destroy defers the deletion, so events are pumped while the servers and the captured locals
    // still exist.
    frame->Destroy();
    UiTest::PumpEvents();
}

// Insert is the list pages' key; in the main frame, where nothing answers it, it still reaches
// the window with the focus.
TEST(ListPageCommands, AFrameKeyNoWindowAnswersReachesTheFocusedWindow)
{
    RegisterScreenModelKinds();
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    CRecordingNotifier notifier;
    // The notifier and host are declared before the document, so they outlive it when the locals
    // are destroyed in reverse order.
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
        // Counting must not consume the key, so the event continues to its usual handling.
        event.Skip();
    });
    output->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == output; }, std::chrono::seconds(5)));
    // The premise of the test: with a handler installed, Insert would have a command to run.
    ASSERT_FALSE(commands.HasHandler(kListAdd));
    wxUIActionSimulator().Char(WXK_INSERT);
    EXPECT_TRUE(UiTest::WaitFor([&] { return inserts == 1; }, std::chrono::seconds(5)));

    // Leaves no changes for the closing frame to ask about.
    doc.SetModifiedFlag(false);
    frame->Close();
    // The frame was built on the local document and command table, so it has to be gone before
    // they are.
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
}
