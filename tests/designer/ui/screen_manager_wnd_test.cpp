#include "app/session_frame.h"
#include "designer/ui/screen_list_tree.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/wx_screen_designer_hooks.h"
#include "foundation/app_context.h"
#include "foundation/archive.h"
#include "foundation/clipboard.h"
#include "foundation/notifier.h"
#include "foundation/snapshot_undo.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "scripting/ui/design_view.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/main_frame.h"
#include "foundation/ui/main_frame_pane_factory.h"
#include "foundation/ui/no_frame_services.h"
#include "foundation/ui/wx_command_id.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <tuple>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

class ScreenManagerWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp.Path() / "project",
                 fs::copy_options::recursive);
        m_pDoc = std::make_unique<CTestDesignDoc>();
        CScreenManagerWnd::RegisterPanes();
        CMainFramePaneFactory::Register(0, [](wxWindow* parent, const CMainFramePaneFactory::SContext& context) -> wxWindow* {
            auto* frame = static_cast<CMainFrame*>(parent);
            auto* view = new CDesignView(parent, frame->GetDocument(), context.m_Frame, &frame->GetCommands());
            view->SetFocusedPanelQuery([]() -> IEditTarget* { return CScreenManagerWnd::FindFocused(); });
            return view;
        });
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_Session.Attach(*m_pFrame);
        m_Host.SetFrame(m_pFrame);
        ASSERT_TRUE(m_pDoc->OnOpenDocument((m_Temp.Path() / "project" / "Sample Product.rv2").string()));
        m_pFrame->DocumentLife().OnDocumentChanged();
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
        m_pClient = CScreenManagerWnd::FindPane(CScreenPanelModel::kClientPane);
        m_pServer = CScreenManagerWnd::FindPane(CScreenPanelModel::kServerPane);
        ASSERT_NE(m_pClient, nullptr);
        ASSERT_NE(m_pServer, nullptr);
    }

    void TearDown() override
    {
        m_pDoc->SetModifiedFlag(false);
        if (m_pFrame) {
            EXPECT_TRUE(m_pFrame->Close());
        }
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
        for (int pane : {0, static_cast<int>(MainFramePane::kClientScreens), static_cast<int>(MainFramePane::kServerScreens)})
            CMainFramePaneFactory::Register(pane, {});
        m_pDoc.reset();
    }

    bool Run(int command) { return m_Commands.Run(command, m_pFrame->GetCommandState()); }
    bool Enabled(int command) { return m_Commands.IsEnabled(command, m_pFrame->GetCommandState()); }

    // The tree's labels in order, children indented by a blank.
    static std::vector<std::string> Labels(const CScreenManagerWnd* pane)
    {
        std::vector<std::string> labels;
        CScreenListTree* tree = pane->GetTree();
        if (tree->IsEmpty())
            return labels;
        wxTreeItemIdValue lists;
        for (wxTreeItemId list = tree->GetFirstChild(tree->GetRootItem(), lists); list.IsOk();
             list = tree->GetNextChild(tree->GetRootItem(), lists)) {
            labels.push_back(tree->GetItemText(list).ToStdString());
            wxTreeItemIdValue screens;
            for (wxTreeItemId screen = tree->GetFirstChild(list, screens); screen.IsOk();
                 screen = tree->GetNextChild(list, screens))
                labels.push_back(" " + tree->GetItemText(screen).ToStdString());
        }
        return labels;
    }

    CScreenPanelItem First(CScreenManagerWnd* pane, bool screen)
    {
        CScreenListData* list = pane->GetModel().GetCollection()->front().get();
        return {list, screen ? list->m_aScreens.front().get() : nullptr};
    }

    // A person's click on the item in the pane, with the tree focused.
    void ClickItem(CScreenManagerWnd* pane, const CScreenPanelItem& item)
    {
        CScreenListTree* tree = pane->GetTree();
        tree->SetFocus();
        // The server pane shares a notebook with the client pane: its tab comes to the front once
        // its tree has the focus, and a click before that lands on the page going.
        ASSERT_TRUE(UiTest::WaitFor([tree] { return wxWindow::FindFocus() == tree && tree->IsShownOnScreen(); }))
            << "the tree with the focus and on the screen";
        const wxTreeItemId id = tree->IdOf(item);
        ASSERT_TRUE(id.IsOk());
        tree->EnsureVisible(id);
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the tree scrolled";
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(id, rect, true));
        EXPECT_TRUE(UiTest::Click(tree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2))))
            << "the click reached the tree";
        EXPECT_EQ(tree->GetSelectedItems(), std::vector<CScreenPanelItem>{item}) << "the clicked item alone selected";
    }

    void Key(int key, int modifiers = wxMOD_NONE)
    {
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(key, modifiers));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the key's events handled";
    }

    CScratchFolder m_Temp{"screens_panes"};
    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CMemoryClipboard m_Clipboard;
    ScopedService<IClipboard> m_ClipboardScope{m_Clipboard};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    // The frame the hooks work for, as the session hands it over once the frame is made.
    CSessionFrame m_Session;
    CWxScreenDesignerHooks m_Hooks{[this]() -> IFrameServices& { return m_Session.Services(); }};
    ScopedService<IScreenDesignerHooks> m_HooksScope{m_Hooks};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
    CScreenManagerWnd* m_pClient = nullptr;
    CScreenManagerWnd* m_pServer = nullptr;
};

// The screens' hooks ask the frame they were handed, not the services installed: a reload waits
// for that frame's first paint, and a theme change empties its preview pane.
TEST(WxScreenDesignerHooks, AskTheFrameTheyWereHanded)
{
    class CCountingFrame : public CNoFrameServices {
    public:
        void CallAfterFirstPaint(std::function<void()> call) override { m_aWaiting.push_back(std::move(call)); }
        wxWindow* GetPaneWindow(int paneId) override
        {
            m_aPanesAsked.push_back(paneId);
            return nullptr;
        }
        std::vector<std::function<void()>> m_aWaiting;
        std::vector<int> m_aPanesAsked;
    };
    CCountingFrame installed;
    const ScopedService<IFrameHelp> scope(installed);
    CCountingFrame handed;
    CWxScreenDesignerHooks hooks([&handed]() -> IFrameServices& { return handed; });
    hooks.ReloadScreenPanes(false);
    hooks.OnProjectThemeChanged();
    EXPECT_EQ(handed.m_aWaiting.size(), 1u);
    EXPECT_EQ(handed.m_aPanesAsked, std::vector<int>{MainFramePane::kScreenPreview});
    EXPECT_EQ(installed.m_aWaiting.size(), 0u);
    EXPECT_EQ(installed.m_aPanesAsked, std::vector<int>{});
}

TEST_F(ScreenManagerWndTest, AddMoveRenameUndoAndPasteAcrossPanes)
{
    const std::vector<std::string> loaded = Labels(m_pClient);
    ASSERT_GE(loaded.size(), 2u);
    const std::string firstScreen = loaded[1].substr(1);
    // Add: two gallery files after the first screen, so in reverse order.
    for (const char* name : {"Alpha", "Beta"})
        m_Temp.Write(std::string(name) + ".dat", "<VYX7ScreenData><Screen><Type>100</Type><Name>" +
                                                     std::string(name) + "</Name></Screen></VYX7ScreenData>");
    ClickItem(m_pClient, First(m_pClient, true));
    m_pClient->AddScreens({m_Temp.PathOf("Alpha.dat"), m_Temp.PathOf("Beta.dat")});
    std::vector<std::string> labels = Labels(m_pClient);
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels[1], " " + firstScreen);
    EXPECT_EQ(labels[2], " Beta");
    EXPECT_EQ(labels[3], " Alpha");
    EXPECT_TRUE(m_pDoc->IsModified());

    // Move: the frame's Move Up reaches the focused pane.
    ClickItem(m_pClient, {First(m_pClient, false).m_pList, m_pDoc->ScreenLists().FindScreenInList("Alpha", nullptr)});
    ASSERT_TRUE(Enabled(kListMoveUp));
    EXPECT_TRUE(Run(kListMoveUp));
    EXPECT_EQ(Labels(m_pClient)[2], " Alpha");
    EXPECT_TRUE(m_pClient->GetButton(CScreenManagerWnd::kMoveUpButton)->IsEnabled());

    // Rename through the label: F2, typed text, Enter.
    EXPECT_TRUE(Run(kScreensRename));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pClient->GetTree()->GetEditControl() != nullptr; }));
    m_pClient->GetTree()->GetEditControl()->SelectAll();
    UiTest::TypeText("Gamma");
    Key(WXK_RETURN);
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pDoc->ScreenLists().FindScreenInList("Gamma", nullptr) != nullptr; }));
    EXPECT_EQ(Labels(m_pClient)[2], " Gamma");

    // An empty Screen ID: the message, the label stays and editing starts again.
    EXPECT_TRUE(Run(kScreensRename));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pClient->GetTree()->GetEditControl() != nullptr; }));
    m_pClient->GetTree()->GetEditControl()->SelectAll();
    Key(WXK_DELETE);
    Key(WXK_RETURN);
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_Notifier.m_shown.empty(); }));
    EXPECT_EQ(m_Notifier.m_shown.back(), "Notice: Please enter a Screen ID.");
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_pClient->GetTree()->GetEditControl() != nullptr; }));
    Key(WXK_ESCAPE);
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_pClient->GetTree()->GetEditControl() == nullptr; }));
    EXPECT_EQ(Labels(m_pClient)[2], " Gamma");

    // Undo through the Edit menu's router: the rename goes.
    m_pClient->GetTree()->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return CScreenManagerWnd::FindFocused() == m_pClient; })) << "the tree focused";
    ASSERT_TRUE(Enabled(kEditUndo));
    EXPECT_TRUE(Run(kEditUndo));
    EXPECT_EQ(Labels(m_pClient)[2], " Alpha");

    // Copy in the client pane, paste in the server pane.
    ClickItem(m_pClient, First(m_pClient, true));
    EXPECT_TRUE(Run(kEditCopy));
    ClickItem(m_pServer, First(m_pServer, false));
    ASSERT_TRUE(Enabled(kEditPaste));
    EXPECT_TRUE(Run(kEditPaste));
    const std::vector<std::string> server = Labels(m_pServer);
    EXPECT_NE(std::find(server.begin(), server.end(), " " + firstScreen + " 01"), server.end());
}

// An undo that reads the lists anew makes every list and screen a new object, and one may be made
// where a freed one was: its row shows the name it has now, not the one the old object had there.
TEST_F(ScreenManagerWndTest, RowsShowTheNamesOfListsAndScreensReadAnewWhereOldOnesWere)
{
    CScreenListData& list = *m_pDoc->ClientData().m_aScreenLists.front();
    ASSERT_FALSE(list.m_aScreens.empty());
    CVYXScreenBase& screen = *list.m_aScreens.front();
    CScreenListTree* tree = m_pClient->GetTree();
    // The name changed in the object the row shows, as a new one read at its address.
    const std::tuple<std::string*, CScreenPanelItem, std::string> cases[] = {
        {&list.m_strName, {&list, nullptr}, "List read anew"},
        {&screen.m_strName, {&list, &screen}, "Screen read anew"},
    };
    for (const auto& [name, item, now] : cases) {
        SCOPED_TRACE(now);
        *name = now;
        tree->ShowRestored(nullptr);
        EXPECT_EQ(tree->GetItemText(tree->IdOf(item)).ToStdString(), now);
    }
}

// At 2,000 screens Ctrl+Z and Ctrl+Y in the tree undo and redo a rename: the rows stay (a row's
// bold mark survives), the renamed row shows each name and keeps the selection and the caret, and
// the project saves as it did before the rename, then after it.
TEST_F(ScreenManagerWndTest, CtrlZAndCtrlYAtTwoThousandScreensKeepTheRowsAndSaveAsBefore)
{
    CScreenListData& list = *m_pDoc->ClientData().m_aScreenLists.front();
    ASSERT_FALSE(list.m_aScreens.empty());
    CVYXScreenBase& original = *list.m_aScreens.front();
    for (int i = 0; list.m_aScreens.size() < 2000; ++i) {
        std::unique_ptr<CVYXScreenBase> copy;
        CArchive::CopyThrough([&](CArchive& ar) { ar.WriteObject(&original); },
                              [&](CArchive& ar) { copy = ar.ReadObjectAs<CVYXScreenBase>(); });
        ASSERT_NE(copy, nullptr);
        copy->SetDocument(m_pDoc.get());
        copy->m_strName = "Copy " + std::to_string(i);
        list.m_aScreens.push_back(std::move(copy));
    }
    list.m_bExpanded = 1;
    m_pClient->Reload();
    // The undo bases, written on workers or when first needed, come before the rename, as a while
    // after an open: one written after it would leave the pane unsure of its state, and the first
    // undo would read every screen back and drop the selection.
    CSnapshotUndo::WaitForDeferredWrites();
    m_pDoc->TakeDeferredCheckpoint();
    CScreenManagerWnd::TakeDeferredUndoBases();
    const std::string path = m_Temp.PathOf("saved.rv2");
    auto saved = [&] {
        EXPECT_TRUE(m_pDoc->OnSaveDocument(path));
        return m_Temp.Read("saved.rv2");
    };
    const std::string before = saved();
    const std::vector<std::string> labels = Labels(m_pClient);

    // The rename, through the label: F2, typed text, Enter.
    CVYXScreenBase* renamed = list.m_aScreens[1000].get();
    const std::string name = renamed->m_strName;
    ClickItem(m_pClient, {&list, renamed});
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F2));
    CScreenListTree* tree = m_pClient->GetTree();
    ASSERT_TRUE(UiTest::WaitFor([&] { return tree->GetEditControl() != nullptr; }));
    tree->GetEditControl()->SelectAll();
    ASSERT_TRUE(UiTest::CKeyDriver::Type("Renamed"));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    ASSERT_TRUE(UiTest::WaitFor([&] { return renamed->m_strName == "Renamed"; }));
    const std::string after = saved();
    ASSERT_NE(after, before);

    // Marks that a tree filled anew would not have.
    const wxTreeItemId firstRow = tree->IdOf({&list, list.m_aScreens.front().get()});
    const wxTreeItemId lastRow = tree->IdOf({&list, list.m_aScreens.back().get()});
    tree->SetItemBold(firstRow);
    tree->SetItemBold(lastRow);
    const wxTreeItemId renamedRow = tree->IdOf({&list, renamed});
    auto keepsTheCaret = [&] {
        const CScreenPanelItem item = tree->ItemOf(renamedRow);
        EXPECT_EQ(tree->GetFocusedItem(), renamedRow);
        EXPECT_TRUE(tree->IsSelected(renamedRow));
        EXPECT_EQ(m_pClient->GetModel().GetSelection(), std::vector<CScreenPanelItem>{item});
        EXPECT_EQ(m_pClient->GetModel().GetCaret(), item);
    };
    const size_t row = 1 + 1000;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tree->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == tree; }));
        ASSERT_TRUE(UiTest::CKeyDriver::Press('z', wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitFor([&] { return Labels(m_pClient)[row] == " " + name; }, std::chrono::seconds(10)));
        EXPECT_EQ(Labels(m_pClient), labels);
        EXPECT_TRUE(tree->IsBold(firstRow));
        EXPECT_TRUE(tree->IsBold(lastRow));
        keepsTheCaret();
        EXPECT_EQ(saved(), before);

        ASSERT_TRUE(UiTest::CKeyDriver::Press('y', wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitFor([&] { return Labels(m_pClient)[row] == " Renamed"; }, std::chrono::seconds(10)));
        EXPECT_TRUE(tree->IsBold(firstRow));
        EXPECT_TRUE(tree->IsBold(lastRow));
        keepsTheCaret();
        EXPECT_EQ(saved(), after);
        // The rows hold the lists and screens the model now has (an undo makes the renamed screen
        // anew).
        CScreenListData* now = m_pDoc->ClientData().m_aScreenLists.front().get();
        const CScreenPanelItem item = tree->ItemOf(tree->IdOf({now, now->m_aScreens[1000].get()}));
        EXPECT_EQ(item.m_pScreen, now->m_aScreens[1000].get());
    }
}

// F2 renames a screen under the rules of the Screen ID box of Screen Properties, which edits the
// name afterwards: it takes no more than 255 characters.
TEST_F(ScreenManagerWndTest, F2RenameTakesNoLongerAScreenIDThanItsPropertiesBox)
{
    const CScreenPanelItem first = First(m_pClient, true);
    ClickItem(m_pClient, first);
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F2));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pClient->GetTree()->GetEditControl() != nullptr; }));
    m_pClient->GetTree()->GetEditControl()->SelectAll();
    ASSERT_TRUE(UiTest::CKeyDriver::Type(wxString('n', 300)));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    ASSERT_TRUE(UiTest::WaitFor([&] { return first.m_pScreen->m_strName.front() == 'n'; }));
    EXPECT_EQ(first.m_pScreen->m_strName, std::string(255, 'n'));
    EXPECT_TRUE(m_Notifier.m_shown.empty());
}

// A Screen ID refused once the label editor has closed (a character with no place in Windows-1252,
// another screen's ID) comes back into the editor as it was typed, after the message; the screen
// keeps its name.
TEST_F(ScreenManagerWndTest, ARefusedScreenIDComesBackIntoTheLabelEditorAsTyped)
{
    m_Temp.Write("Alpha.dat", "<VYX7ScreenData><Screen><Type>100</Type><Name>Alpha</Name></Screen></VYX7ScreenData>");
    const CScreenPanelItem first = First(m_pClient, true);
    ClickItem(m_pClient, first);
    m_pClient->AddScreens({m_Temp.PathOf("Alpha.dat")});
    ASSERT_NE(m_pDoc->ScreenLists().FindScreenInList("Alpha", nullptr), nullptr);
    const std::string name = first.m_pScreen->m_strName;
    const struct {
        const char* what;
        wxString typed;
        std::string message;
    } cases[] = {
        {"a foreign character", wxString::FromUTF8("Welcome \xCE\xA9"), "U+03A9"},
        {"another screen's ID", "Alpha", "Duplicate Screen ID"},
    };
    CScreenListTree* tree = m_pClient->GetTree();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Selected without a click: a second click on the row would make a double click.
        tree->UnselectAll();
        tree->SelectItem(tree->IdOf(first));
        ASSERT_TRUE(UiTest::FocusWithKeyboard(tree));
        ASSERT_EQ(tree->GetSelectedItems(), std::vector<CScreenPanelItem>{first});
        ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F2));
        ASSERT_TRUE(UiTest::WaitFor([&] { return tree->GetEditControl() != nullptr; }));
        tree->GetEditControl()->SelectAll();
        ASSERT_TRUE(UiTest::CKeyDriver::Type(test.typed));
        m_Notifier.m_shown.clear();
        ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
        ASSERT_TRUE(UiTest::WaitFor([&] { return !m_Notifier.m_shown.empty(); }));
        EXPECT_NE(m_Notifier.m_shown.back().find(test.message), std::string::npos) << m_Notifier.m_shown.back();
        ASSERT_TRUE(UiTest::WaitFor([&] { return tree->GetEditControl() != nullptr; }))
            << "the editor did not come back";
        EXPECT_EQ(tree->GetEditControl()->GetValue(), test.typed);
        EXPECT_EQ(first.m_pScreen->m_strName, name);
        ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
        ASSERT_TRUE(UiTest::WaitFor([&] { return tree->GetEditControl() == nullptr; }));
        EXPECT_EQ(tree->GetItemText(tree->IdOf(first)), wxString(name));
    }
}

TEST_F(ScreenManagerWndTest, FrameCommandsFollowTheFocusedPaneAndAreOffWithoutOne)
{
    m_pDoc->GetDesignView()->FocusActiveEditor();
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
    for (int id : {kScreensAdd, kScreensRemove, kScreensRename, kListMoveDown})
        EXPECT_FALSE(Enabled(id)) << id;
    ClickItem(m_pClient, First(m_pClient, true));
    EXPECT_EQ(CScreenManagerWnd::FindFocused(), m_pClient);
    for (int id : {kScreensAdd, kScreensRemove, kScreensRename, kScreensProperties, kEditCopy})
        EXPECT_TRUE(Enabled(id)) << id;
    // The server pane has its own selection: none yet.
    m_pServer->GetModel().DeselectAll();
    m_pServer->GetTree()->SetFocus();
    EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == m_pServer->GetTree(); }))
        << "the focus in m_pServer->GetTree()";
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
    EXPECT_EQ(CScreenManagerWnd::FindFocused(), m_pServer);
    EXPECT_FALSE(Enabled(kScreensRemove));
    EXPECT_FALSE(Enabled(kEditCopy));
    EXPECT_TRUE(Enabled(kEditSelectAll));
    EXPECT_TRUE(Run(kEditSelectAll));
    EXPECT_TRUE(Enabled(kScreensDeselectAll));
    EXPECT_TRUE(Run(kScreensDeselectAll));
    EXPECT_TRUE(m_pServer->GetModel().GetSelection().empty());
}

TEST_F(ScreenManagerWndTest, PopupShowsShortcutsAndHelpFollowsTheSelection)
{
    ClickItem(m_pClient, First(m_pClient, true));
    std::unique_ptr<wxMenu> menu(m_pClient->GetTree()->MakeContextMenu());
    wxMenuItem* rename = menu->FindItem(WxIdOfCommand(kScreensRename));
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->GetItemLabel().AfterFirst('\t'), "F2");
    EXPECT_TRUE(rename->IsEnabled());
    EXPECT_FALSE(menu->FindItem(WxIdOfCommand(kEditPaste))->IsEnabled());
    // One screen selected: Export Language lists the screen's languages.
    wxMenuItem* first = menu->FindItem(CScreenListTree::kExportLanguageFirst);
    ASSERT_NE(first, nullptr);
    const auto& tables = First(m_pClient, true).m_pScreen->GetLanguageFiles();
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(first->GetItemLabel(), wxString(tables.front()->m_Language.m_strName));
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_EQ(m_pClient->GetTree()->GetHelpTopic(), First(m_pClient, true).m_pScreen->GetHelpTopic());
    m_pServer->GetModel().DeselectAll();
    EXPECT_EQ(m_pServer->GetTree()->GetHelpTopic(), "SERVER_SCREENS");
    ClickItem(m_pClient, First(m_pClient, false));
    EXPECT_EQ(m_pClient->GetTree()->GetHelpTopic(), "CLIENT_SCREENS");
}

TEST_F(ScreenManagerWndTest, AReloadFromTheWorkerOfADocumentJobWaitsForItsEnd)
{
    bool sawDetached = false;
    const std::string renamed = "Renamed by the job";
    m_pFrame->Builds().RunDocumentJob([&] {
        // As the importer does: the document is replaced here, the panes are told from here.
        m_pDoc->ClientData().m_aScreenLists.front()->m_strName = renamed;
        ScreenDesignerHooks().ReloadScreenPanes(true);
        ScreenDesignerHooks().ReloadScreenPanes(false);
        wxTheApp->CallAfter([&] {
            sawDetached = m_pClient->GetTree()->IsEmpty() && m_pClient->GetModel().GetSelection().empty();
        });
        return 0;
    });
    // Meanwhile the panes followed none of the screens.
    EXPECT_TRUE(sawDetached);
    // After the job: one reload, the first client screen selected.
    EXPECT_EQ(Labels(m_pClient).front(), renamed);
    ASSERT_EQ(m_pClient->GetModel().GetSelection().size(), 1u);
    EXPECT_EQ(m_pClient->GetModel().GetSelection().front(), First(m_pClient, true));
    EXPECT_EQ(m_pClient->GetModel().GetUndoCount(), 1u);
}

// The panes' undo bases are started on workers after the first paint; a document job's worker
// owns the document meanwhile, so a start that comes while one runs leaves them deferred.
TEST_F(ScreenManagerWndTest, UndoBasesAreNotStartedOnAWorkerWhileADocumentJobRuns)
{
    CSnapshotUndo::WaitForDeferredWrites();
    m_pClient->Reload();
    std::atomic<bool> called{false};
    bool startedDuringJob = true;
    m_pFrame->Builds().RunDocumentJob([&] {
        wxTheApp->CallAfter([&] {
            CScreenManagerWnd::StartDeferredUndoBases();
            startedDuringJob = CSnapshotUndo::IsAnyDeferredWriteStarted();
            called = true;
        });
        // The job lasts until the window's thread has made the call.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!called && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        return 0;
    });
    ASSERT_TRUE(called);
    EXPECT_FALSE(startedDuringJob);
    // With no job running the same call starts them.
    CScreenManagerWnd::StartDeferredUndoBases();
    EXPECT_TRUE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    CSnapshotUndo::WaitForDeferredWrites();
    EXPECT_EQ(m_pClient->GetModel().GetUndoCount(), 1u);
}

// The selection read back from the tree is the selected lists and screens in the tree's order,
// whatever order they were selected in, a list closed over its selected screens included.
TEST_F(ScreenManagerWndTest, TheSelectionComesBackInTreeOrder)
{
    const fs::path gallery = fs::path(TestSourceDir()) / "data/Screens";
    auto file = [&](const char* name) { return (gallery / name / (std::string(name) + ".dat")).string(); };
    m_pClient->SelectFirstScreen();
    m_pClient->AddScreens({file("Update Finished"), file("Progress Bars")});
    m_pClient->GetModel().AddList();
    m_pClient->AddScreens({file("Update Failed")});
    CScreenListTree* tree = m_pClient->GetTree();
    const std::vector<CScreenPanelItem> items = m_pClient->GetModel().GetItems();
    ASSERT_EQ(items.size(), 6u); // two lists of three screens and of one
    ASSERT_FALSE(items[0].IsScreen());
    ASSERT_FALSE(items[4].IsScreen());
    tree->UnselectAll();
    for (size_t index : {5u, 2u, 0u, 4u, 3u})
        tree->SelectItem(tree->IdOf(items[index]), true);
    tree->Collapse(tree->IdOf(items[0]));
    const std::vector<CScreenPanelItem> expected{items[0], items[2], items[3], items[4], items[5]};
    EXPECT_TRUE(tree->GetSelectedItems() == expected);
}

TEST_F(ScreenManagerWndTest, BothPanesWithTheirLists)
{
    auto* frame = new wxFrame(m_pFrame, wxID_ANY, "Screens panes", wxDefaultPosition, wxSize(560, 380));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (int flag : {CScreenPanelModel::kClientPane, CScreenPanelModel::kServerPane}) {
        auto* pane = new CScreenManagerWnd(frame, m_pDoc.get(), flag, m_pFrame->Services());
        pane->Reload();
        sizer->Add(pane, 1, wxEXPAND | wxALL, 4);
    }
    frame->SetSizer(sizer);
    frame->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(frame)) << "the panes' frame placed and active";
    CScreenManagerWnd* client = CScreenManagerWnd::GetPanes()[2];
    CScreenManagerWnd* server = CScreenManagerWnd::GetPanes()[3];
    // A project of some size: gallery screens in both panes, a second list on each side.
    const fs::path gallery = fs::path(TestSourceDir()) / "data/Screens";
    auto file = [&](const char* name) { return (gallery / name / (std::string(name) + ".dat")).string(); };
    client->SelectFirstScreen();
    client->AddScreens({file("Update Finished"), file("Progress Bars"), file("Update Available")});
    client->GetModel().AddList();
    client->AddScreens({file("Update Failed")});
    server->GetModel().SelectFirstScreen();
    server->AddScreens({file("Download Server Script"), file("Already At Target")});
    server->GetModel().SetExpanded(First(server, false), true);
    server->GetModel().AddList();
    server->AddScreens({file("Copy File")});
    server->GetModel().DeselectAll();
    client->GetModel().SetSelection({}, {});
    client->GetModel().SelectFirstScreen();
    // With nothing selected in the server pane only adding stays open there.
    EXPECT_FALSE(server->GetButton(CScreenManagerWnd::kRemoveButton)->IsEnabled());
    EXPECT_FALSE(server->GetButton(CScreenManagerWnd::kPropertiesButton)->IsEnabled());
    EXPECT_TRUE(server->GetButton(CScreenManagerWnd::kAddButton)->IsEnabled());
    EXPECT_TRUE(client->GetButton(CScreenManagerWnd::kPropertiesButton)->IsEnabled());
    EXPECT_TRUE(client->GetButton(CScreenManagerWnd::kMoveDownButton)->IsEnabled());
    EXPECT_FALSE(client->GetButton(CScreenManagerWnd::kMoveUpButton)->IsEnabled());
    client->GetTree()->SetFocus();
    EXPECT_TRUE(UiTest::WaitFor([client] { return wxWindow::FindFocus() == client->GetTree(); }))
        << "the focus in the client tree";
    EXPECT_FALSE(UiTest::SaveScreenshot(frame, "screens_panes").empty());
    frame->Destroy();
}

} // namespace

// End, Home and Page Down move the selection to an item out of sight: the tree scrolls to it.
// (The toolkit's tree has no page keys: a page moves by as many items as the tree shows.)
TEST_F(ScreenManagerWndTest, KeysScrollTheSelectedItemIntoView)
{
    auto* frame = new wxFrame(m_pFrame, wxID_ANY, "Screens pane", wxDefaultPosition, wxSize(300, 160));
    auto* pane = new CScreenManagerWnd(frame, m_pDoc.get(), CScreenPanelModel::kClientPane, m_pFrame->Services());
    pane->Reload();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(frame)) << "the pane's frame placed and active";
    const fs::path gallery = fs::path(TestSourceDir()) / "data/Screens";
    auto file = [&](const char* name) { return (gallery / name / (std::string(name) + ".dat")).string(); };
    pane->SelectFirstScreen();
    for (int round = 0; round < 3; ++round)
        pane->AddScreens({file("Update Finished"), file("Progress Bars"), file("Update Available")});
    CScreenListTree* tree = pane->GetTree();
    pane->SelectFirstScreen();
    // The pane hands the focus to its tree, not to the first button above it.
    pane->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([tree] { return wxWindow::FindFocus() == tree; }));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change's queued events handled";

    const auto caretShown = [tree] {
        const wxTreeItemId caret = tree->GetFocusedItem();
        wxRect rect;
        return caret.IsOk() && tree->GetBoundingRect(caret, rect, true) &&
               wxRect(tree->GetClientSize()).Contains(rect);
    };
    for (int key : {WXK_END, WXK_HOME, WXK_PAGEDOWN, WXK_END}) {
        SCOPED_TRACE(key);
        const wxTreeItemId before = tree->GetFocusedItem();
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(key));
        EXPECT_TRUE(UiTest::WaitFor([&] { return tree->GetFocusedItem() != before && caretShown(); }));
    }
    // A change that fills the tree again (the last screen moved up) leaves the caret in view, not
    // the top of a long list.
    const std::vector<std::string> before = Labels(pane);
    pane->RunCommand(kListMoveUp);
    EXPECT_NE(Labels(pane), before);
    EXPECT_TRUE(UiTest::WaitFor(caretShown));
    frame->Destroy();
    UiTest::WaitForQueuedEvents();
}

namespace {

// How far the darkest or lightest point of the button's picture stands from the button's face
// (the face is the commonest shade inside its border), in levels of luminance.
int PictureContrast(wxWindow* button)
{
    const wxRect rect = button->GetScreenRect().Deflate(4);
    const wxImage image = UiTest::CaptureScreen(rect);
    if (!image.IsOk())
        return -1;
    std::array<int, 256> counts{};
    std::vector<int> levels;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int level = (image.GetRed(x, y) * 299 + image.GetGreen(x, y) * 587 + image.GetBlue(x, y) * 114) / 1000;
            ++counts[static_cast<size_t>(level)];
            levels.push_back(level);
        }
    }
    const int face = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    int contrast = 0;
    for (int level : levels)
        contrast = std::max(contrast, std::abs(level - face));
    return contrast;
}

// GTK eases a button into its disabled look over several frames: the window is looked at once two
// paints in a row show the same pixels.
bool WaitUntilStill(wxWindow* window)
{
    wxImage last;
    return UiTest::WaitFor([window, &last] {
        if (!UiTest::Repaint({window}))
            return false;
        const wxImage now = UiTest::CaptureScreen(window->GetScreenRect());
        const bool still = now.IsOk() && last.IsOk() && now.GetSize() == last.GetSize() &&
                           std::equal(now.GetData(), now.GetData() + now.GetWidth() * now.GetHeight() * 3,
                                      last.GetData());
        last = now;
        return still;
    });
}

} // namespace

// With the first screen selected, Move Up is off (and whichever else the selection rules out);
// the pictures of the buttons that are off stay nearly as plain to see as the greyed label of a
// disabled button beside them (GTK's stock pictures, greyed by GTK alone, kept a third of that).
TEST_F(ScreenManagerWndTest, DisabledButtonsReadAsPlainlyAsADisabledLabel)
{
    m_pClient->SelectFirstScreen();
    auto* label = new wxButton(m_pClient, wxID_ANY, "Remove", wxPoint(0, 60));
    label->Disable();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
    ASSERT_TRUE(WaitUntilStill(m_pFrame)) << "the pane painted and no longer changing";
    ASSERT_FALSE(m_pClient->GetButton(CScreenManagerWnd::kMoveUpButton)->IsEnabled());
    const int labelContrast = PictureContrast(label);
    ASSERT_GT(labelContrast, 0);
    for (int id : {CScreenManagerWnd::kAddListButton, CScreenManagerWnd::kAddButton, CScreenManagerWnd::kRemoveButton,
                   CScreenManagerWnd::kPropertiesButton, CScreenManagerWnd::kMoveUpButton,
                   CScreenManagerWnd::kMoveDownButton, CScreenManagerWnd::kAdvancedButton}) {
        wxBitmapButton* button = m_pClient->GetButton(id);
        if (!button->IsEnabled()) {
            EXPECT_GE(PictureContrast(button), labelContrast * 3 / 4) << button->GetName();
        }
    }
    UiTest::SaveScreenshot(m_pClient, "screens_pane_disabled_buttons");
}
