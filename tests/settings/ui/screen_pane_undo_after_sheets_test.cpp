// A settings sheet that rewrites every screen (Project > Theme, the Languages sheet) ends what the
// screens panes could undo or redo: Ctrl+Z and Ctrl+Y in a pane afterwards bring back no screen
// older than the sheet's change, so the saved file is what the panes and the sheet showed.
#include "app/session_frame.h"
#include "app/settings_sheet_pages.h"
#include "designer/ui/rv_appearance_theme_page.h"
#include "designer/ui/screen_list_tree.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/wx_screen_designer_hooks.h"
#include "foundation/app_context.h"
#include "foundation/clipboard.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/frame_services.h"
#include "foundation/ui/main_frame_pane_factory.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"
#include "scripting/ui/design_view.h"
#include "settings/ui/language_manager.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/settings_sheet_runner.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/bookctrl.h>
#include <wx/choice.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

// Drives a real main frame on a copy of a sample project, with the screens panes, undo keys and
// settings sheets wired as in the program. Each test leaves a redo step in the client pane, lets a
// sheet change the project with OK, then checks that the pane's history is empty and the saved
// bytes stay put. RemoveAndUndo, RunSheetWithOK and ExpectUndoAndRedoLeaveTheSheetsChange must run
// in that order, because the last one proves little unless a redo step existed before the sheet.
// The helpers share the document, the frame and the client pane that SetUp creates.
class ScreenPaneUndoAfterSheetsTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        // The project is opened from a scratch copy, so nothing the test does to it reaches the
        // sample in the source tree.
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp.Path() / "project",
                 fs::copy_options::recursive);
        // The page factory is shared by the whole process, so pages registered by an earlier test
        // are dropped before these are added.
        CSettingsSheetPageFactory::Clear();
        RegisterSettingsSheetPages();
        m_pDoc = std::make_unique<CTestDesignDoc>();
        CScreenManagerWnd::RegisterPanes();
        // The pane makers are registered before the frame is constructed. This one casts its
        // parent to CMainFrame, so pane 0 may only be created directly under the main frame.
        CMainFramePaneFactory::Register(0, [](wxWindow* parent, const CMainFramePaneFactory::SContext& context) -> wxWindow* {
            auto* frame = static_cast<CMainFrame*>(parent);
            auto* view = new CDesignView(parent, frame->GetDocument(), context.m_Frame, &frame->GetCommands());
            // Gives the frame's edit commands the screens pane that has the focus as their target.
            // PressCtrl relies on this route to reach the pane's undo history.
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
        // This 0 counts screens panes and is unrelated to the frame pane 0 registered above, which
        // holds the design view.
        m_pClient = CScreenManagerWnd::FindPane(0);
        ASSERT_NE(m_pClient, nullptr);
    }

    void TearDown() override
    {
        // The sheets and undo steps leave the document modified; clearing the flag lets the frame
        // close with no unsaved changes to settle.
        m_pDoc->SetModifiedFlag(false);
        if (m_pFrame) {
            EXPECT_TRUE(m_pFrame->Close());
        }
        // A closed wxWidgets frame is destroyed later, from the event loop. The frame refers to
        // the document, so the document may be released only once no top-level window is left.
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
        // Empty makers replace the registered ones, since the registrations would otherwise
        // outlast this fixture.
        for (int pane : {0, static_cast<int>(MainFramePane::kClientScreens), static_cast<int>(MainFramePane::kServerScreens)})
            CMainFramePaneFactory::Register(pane, {});
        CSettingsSheetPageFactory::Clear();
        m_pDoc.reset();
    }

    std::string Saved(const std::string& name)
    {
        const std::string path = (m_Temp.Path() / name).string();
        EXPECT_TRUE(m_pDoc->SaveProject(path, false));
        // Binary mode keeps line ends untranslated, so two results compare equal only when the
        // files match byte for byte.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::vector<std::string> ClientScreenNames() const
    {
        std::vector<std::string> names;
        // The pane's items are not all screens, so the others are skipped. The names keep the
        // pane's order, and comparing two results therefore also catches a moved screen.
        for (const CScreenPanelItem& item : m_pClient->GetModel().GetItems()) {
            if (item.IsScreen())
                names.push_back(item.m_pScreen->m_strName);
        }
        return names;
    }

    // The tree has the keyboard: the frame's Ctrl+Z and Ctrl+Y reach the pane.
    void FocusClientTree()
    {
        m_pFrame->Raise();
        ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame));
        m_pClient->GetTree()->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == m_pClient->GetTree(); }));
    }

    // Ctrl+key pressed in the tree; waits until the pane's screens are as the key leaves them.
    void PressCtrl(char key)
    {
        // Focus is taken anew for each key, because a sheet shown in between can have taken it
        // from the tree.
        FocusClientTree();
        ASSERT_TRUE(UiTest::CKeyDriver::Press(key, wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    }

    // A screen removed in the pane and brought back with Ctrl+Z: the pane can redo the removal.
    void RemoveAndUndo()
    {
        CScreenListData* list = m_pClient->GetModel().GetCollection()->front().get();
        ASSERT_FALSE(list->m_aScreens.empty());
        // The name is copied before the removal and must be unique in the pane: with screens A, B,
        // C, removing C has to bring its count to 0, and Ctrl+Z back to 1.
        m_strRemoved = list->m_aScreens.back()->m_strName;
        m_pClient->GetModel().SetSelection({{list, list->m_aScreens.back().get()}}, {});
        m_pClient->GetModel().Remove();
        const std::vector<std::string> left = ClientScreenNames();
        ASSERT_EQ(std::count(left.begin(), left.end(), m_strRemoved), 0);
        PressCtrl('z');
        ASSERT_TRUE(UiTest::WaitFor([&] {
            const std::vector<std::string> names = ClientScreenNames();
            return std::count(names.begin(), names.end(), m_strRemoved) == 1;
        })) << "Ctrl+Z in the pane brings the screen back";
        // Without a redo step here, finding none after the sheet would prove nothing.
        ASSERT_TRUE(m_pClient->GetModel().CanRedo());
    }

    // Runs the sheet, changes it with change and answers OK.
    void RunSheetWithOK(ESettingsSheet sheet, int startPage, const std::function<void(CQMResizePropSheet&)>& change)
    {
        // Stands in for the modal loop: the sheet is shown, changed and hidden in one call, and
        // the returned id counts as the user's answer. The runner is declared before its scope, so
        // it outlives its registration.
        const CSettingsSheetRunner::ModalRunner runner = [&](CQMResizePropSheet& shown) {
            shown.Show();
            UiTest::WaitForQueuedEvents();
            change(shown);
            shown.Hide();
            return static_cast<int>(wxID_OK);
        };
        const ScopedService<const CSettingsSheetRunner::ModalRunner> runnerScope(runner);
        EXPECT_TRUE(CSettingsSheetRunner::Run(m_pFrame, *m_pDoc, m_pFrame->Services(), sheet, startPage));
    }

    // After the sheet: neither Ctrl+Y nor Ctrl+Z in the pane changes a screen, and the file
    // saved then is the one saved right after the sheet.
    void ExpectUndoAndRedoLeaveTheSheetsChange()
    {
        // Taken before any key is pressed, as the reference for both later saves. Names alone
        // would miss a change inside a screen, such as its style; the bytes show it.
        const std::string afterSheet = Saved("after_sheet.rv2");
        const std::vector<std::string> shown = ClientScreenNames();
        EXPECT_FALSE(m_pClient->GetModel().CanRedo());
        EXPECT_FALSE(m_pClient->GetModel().CanUndo());
        PressCtrl('y');
        EXPECT_EQ(ClientScreenNames(), shown) << "Ctrl+Y redid a removal made before the sheet";
        PressCtrl('z');
        EXPECT_EQ(ClientScreenNames(), shown);
        EXPECT_EQ(Saved("after_keys.rv2"), afterSheet) << "the saved file is not what the sheet left";
        // A change in the pane after the sheet is undone back to the sheet's state, no further.
        RemoveAndUndo();
        EXPECT_EQ(Saved("after_new_undo.rv2"), afterSheet);
    }

    CScratchFolder m_Temp{"pane_undo_sheets"};
    CRecordingNotifier m_Notifier;
    // Each service is declared before the scope that installs it. Members are destroyed in reverse
    // order, so the scope ends while its service still exists.
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CMemoryClipboard m_Clipboard;
    ScopedService<IClipboard> m_ClipboardScope{m_Clipboard};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    // The frame the hooks work for, as the session hands it over once the frame is made.
    CSessionFrame m_Session;
    // The lambda asks the session at each call, because no frame exists yet when this member is
    // constructed.
    CWxScreenDesignerHooks m_Hooks{[this]() -> IFrameServices& { return m_Session.Services(); }};
    ScopedService<IScreenDesignerHooks> m_HooksScope{m_Hooks};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    // Not owned here: closing the frame in TearDown leads wxWidgets to destroy it, and its panes
    // with it.
    CMainFrame* m_pFrame = nullptr;
    CScreenManagerWnd* m_pClient = nullptr;
    std::string m_strRemoved;
};

} // namespace

TEST_F(ScreenPaneUndoAfterSheetsTest, AnotherThemeEndsThePanesUndoAndRedo)
{
    RemoveAndUndo();
    // The theme must differ from the current one, since choosing the same theme again is not
    // applied. A project on "Ravolin Slate" gets "Ravolin Default"; any other gets "Ravolin
    // Slate".
    const std::string theme = m_pDoc->GetProjectThemeName() == "Ravolin Slate" ? "Ravolin Default" : "Ravolin Slate";
    RunSheetWithOK(ESettingsSheet::kProjectSettings, 2, [&](CQMResizePropSheet& sheet) {
        auto* page = dynamic_cast<CRVAppearanceThemePage*>(sheet.GetBookCtrl()->GetPage(2));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->GetCombo()->SetStringSelection(AnsiToWx(theme)));
        // Selecting in a wxChoice from code sends no event, so the page is told of the new choice
        // directly.
        page->RefreshPicture();
    });
    ASSERT_EQ(m_pDoc->GetProjectThemeName(), theme);
    ExpectUndoAndRedoLeaveTheSheetsChange();
}

TEST_F(ScreenPaneUndoAfterSheetsTest, AnAddedLanguageEndsThePanesUndoAndRedo)
{
    RemoveAndUndo();
    const size_t languages = m_pDoc->Languages().List().size();
    RunSheetWithOK(ESettingsSheet::kLanguages, 0, [&](CQMResizePropSheet& sheet) {
        auto* page = dynamic_cast<CLanguageManager*>(sheet.GetBookCtrl()->GetPage(0));
        ASSERT_NE(page, nullptr);
        // Adds the first installed language whose name the project lacks, then leaves the lambda,
        // so the list grows by exactly one, for example from 2 to 3. FAIL is reached only when the
        // project already has them all.
        for (const auto& module : m_pDoc->Environment().LanguageMaps().GetLanguages()) {
            const bool inProject =
                std::any_of(m_pDoc->Languages().List().begin(), m_pDoc->Languages().List().end(),
                            [&](const auto& each) { return each->m_strName == module->m_strName; });
            if (!inProject) {
                page->GetEditor().Add(*module);
                return;
            }
        }
        FAIL() << "no installed language is missing from the project";
    });
    ASSERT_EQ(m_pDoc->Languages().List().size(), languages + 1);
    ExpectUndoAndRedoLeaveTheSheetsChange();
}
