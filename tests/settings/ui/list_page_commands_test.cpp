// The list pages' shared commands: the popup's captions and states, and keys pressed in a list.
#include "project/server_file_location.h"
#include "foundation/list_popup_menus.h"
#include "foundation/main_frame_command_ids.h"
#include "settings/ui/list_page_commands.h"
#include "settings/ui/update_server_list_ctrl.h"
#include "foundation/ui/no_frame_services.h"
#include "foundation/ui/wx_command_id.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

using namespace MainFrameCommand;

// With no frame open, each label is checked with its tab part, the key that wxWidgets shows beside
// the caption: Add carries Insert, Move Up carries Alt+Up and Properties has none.
TEST(ListPageCommands, PopupShowsTheKeysAndThePagesStates)
{
    // Just Add and Undo pass, so the same menu has to hold enabled and disabled items: Add comes
    // out enabled, Move Up greyed.
    const auto enabled = [](int command) { return command == kListAdd || command == kEditUndo; };
    CNoFrameServices noFrame;
    std::unique_ptr<wxMenu> menu = CListPageCommands::CreatePopup(ListPopupMenus::kManager, noFrame, enabled);
    // wxMenu counts separators as items, so adding or removing one changes this number too.
    ASSERT_EQ(menu->GetMenuItemCount(), 16u);
    wxMenuItem* add = menu->FindItem(WxIdOfCommand(kListAdd));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetItemLabel(), "&Add...\tInsert");
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_EQ(menu->FindItem(WxIdOfCommand(kListMoveUp))->GetItemLabel(), "&Move Up\tAlt+Up");
    EXPECT_FALSE(menu->FindItem(WxIdOfCommand(kListMoveUp))->IsEnabled());
    EXPECT_EQ(menu->FindItem(WxIdOfCommand(kListProperties))->GetItemLabel(), "Pr&operties");

    std::unique_ptr<wxMenu> languages = CListPageCommands::CreatePopup(ListPopupMenus::kLanguages, noFrame, enabled);
    ASSERT_EQ(languages->GetMenuItemCount(), 9u);
    EXPECT_EQ(languages->FindItem(WxIdOfCommand(ListPopupMenus::kSetDefault))->GetItemLabel(), "Se&t Default");
}

// While the frame the list was handed is open its keys are the ones in force: Add has moved from
// Insert to Ctrl+I.
TEST(ListPageCommands, PopupAndKeysFollowTheOpenFramesShortcuts)
{
    // Plays an open frame with its own key table. Its two lookups have to agree: command to key
    // gives the captions, key to command gives the meaning of a press.
    class CMovedAddKey : public CNoFrameServices {
    public:
        wxWindow* GetFrameWindow() override { return &m_Frame; }
        std::vector<std::string> ShortcutKeysOf(int command) override
        {
            return command == kListAdd ? std::vector<std::string>{"Ctrl+I"} : std::vector<std::string>{};
        }
        int CommandOfShortcut(const std::string& key) override { return key == "Ctrl+I" ? kListAdd : 0; }
        wxWindow m_Frame;
    } frame;
    // No enable check is passed, as this test reads only the captions.
    std::unique_ptr<wxMenu> menu = CListPageCommands::CreatePopup(ListPopupMenus::kManager, frame, {});
    EXPECT_EQ(menu->FindItem(WxIdOfCommand(kListAdd))->GetItemLabel(), "&Add...\tCtrl+I");
    // The frame names no key for Move Up, so the caption has no tab part at all instead of falling
    // back to Alt+Up.
    EXPECT_EQ(menu->FindItem(WxIdOfCommand(kListMoveUp))->GetItemLabel(), "&Move Up");
    wxKeyEvent ctrlI(wxEVT_KEY_DOWN);
    ctrlI.m_keyCode = 'I';
    ctrlI.SetControlDown(true);
    EXPECT_EQ(CListPageCommands::CommandOfKey(ListPopupMenus::kManager, frame, ctrlI), kListAdd);
    wxKeyEvent insert(wxEVT_KEY_DOWN);
    insert.m_keyCode = WXK_INSERT;
    // Insert means nothing while this frame is open: its answer of 0 stands and the usual key does
    // not step in.
    EXPECT_EQ(CListPageCommands::CommandOfKey(ListPopupMenus::kManager, frame, insert), 0);
}

TEST(ListPageCommands, KeysInTheListRunThePagesCommandsWhenAllowed)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Servers", wxDefaultPosition, wxSize(420, 220));
    frame->Show();
    // The first window of a program is shown again once the window manager has told the toolkit
    // the size of its frame: the list goes in after that, and the keys once the frame has them.
    ASSERT_TRUE(UiTest::WaitUntilActive(frame));
    std::vector<std::unique_ptr<CServerFileLocation>> servers;
    for (int i = 0; i < 3; ++i)
        servers.push_back(std::make_unique<CServerFileLocation>());
    auto* list = new CUpdateServerListCtrl(frame);
    list->m_strColumnNames = {"Name", "Location", "Type"};
    // The list works on this vector itself, so the vector has to outlive the frame that owns the
    // list.
    list->GetModel().Bind(servers);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();
    list->Setup();
    std::vector<int> ran;
    // The lambda below reads this by reference, which lets the test permit Move Down between two
    // presses without attaching again.
    bool moveAllowed = false;
    CNoFrameServices noFrame;
    // The run callback only records the command, so Move Down and Delete leave the three rows as
    // they are and the final selection stays predictable.
    CListPageCommands::Attach(
        list, ListPopupMenus::kManager, noFrame,
        [&](int command) { return command != kListMoveDown || moveAllowed; },
        [&](int command) { ran.push_back(command); });
    list->SetFocus();
    list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The focus may sit in a child window of the list instead of the list itself, so either
    // counts.
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() && (wxWindow::FindFocus() == list ||
                                                                      wxWindow::FindFocus()->GetParent() == list); }));

    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_INSERT));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN, wxMOD_ALT)); // not allowed now: nothing runs
    // The refused press has to be fully handled before the flag changes, or it could still be
    // allowed and run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the keys' events handled";
    EXPECT_EQ(ran, std::vector<int>{kListAdd});
    moveAllowed = true;
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN, wxMOD_ALT));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DELETE));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN)); // the list's own key: moves the selection
    // Row 0 was selected, and Alt+Down and Delete went to the commands, so only the plain Down
    // moves the selection, from row 0 to row 1.
    EXPECT_TRUE(UiTest::WaitFor([&] { return ran.size() >= 3 && list->GetSelectedRows() == std::vector<size_t>{1}; }));
    EXPECT_EQ(ran, (std::vector<int>{kListAdd, kListMoveDown, kEditDelete}));
    // A top-level window is deleted later, from the event loop. Waiting for that keeps the records
    // and the captured locals alive as long as the list can use them.
    frame->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); })) << "the frame gone";
}
