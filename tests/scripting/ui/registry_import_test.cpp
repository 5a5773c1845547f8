/*
 * Drives the import of registry content into a script through a real main frame, a copied sample
 * project and the code editor inside its design view. The store is either one kept in memory or
 * Wine prefix files written to a scratch folder. Commands find it through a scoped service, while
 * the browser dialog is handed its store directly. Messages go to a recording notifier, so a test
 * compares the exact text a user would see. The browser runs modally and is answered from inside
 * its own loop.
 */
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "platform/memory_registry_store.h"
#include "platform/wine_registry_store.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "scripting/registry_source.h"
#include "scripting/ui/design_view.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "scripting/ui/registry_import_dlg.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/help_topic_binding.h"
#include "shell/ui/main_frame.h"
#include "foundation/ui/main_frame_pane_factory.h"
#include "foundation/ui/wx_command_id.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/modal_dialog_answer.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

// Answers the registry browser once it is shown modally and its hives are in; the answer must end it.
class CBrowserAnswer : public CModalDialogAnswer<CRegistryImportDlg> {
public:
    explicit CBrowserAnswer(Answer answer) : CModalDialogAnswer(std::move(answer), HivesAreIn) {}

private:
    // Counts direct children of the root and does not descend, so the answer waits until at least
    // one hive is listed.
    static bool HivesAreIn(CRegistryImportDlg& dialog)
    {
        wxTreeCtrl* tree = dialog.GetTree();
        return tree->GetChildrenCount(tree->GetRootItem(), false) > 0;
    }
};

// Compares direct children by exact text and gives the first match. A missing text gives an
// invalid id, which shows up as a failed expectation in the caller.
wxTreeItemId Child(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text)
{
    // The cookie carries the position from GetFirstChild to GetNextChild, so both calls must share
    // this variable.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie)) {
        if (tree->GetItemText(item) == text)
            return item;
    }
    return {};
}

// Keeps the order of the tree, so comparing the result with a list checks sorting as well as
// content, and an unread branch shows its placeholder here.
std::vector<wxString> ChildTexts(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    std::vector<wxString> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
        texts.push_back(tree->GetItemText(item));
    return texts;
}

class RegistryImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        // The document opens a copy, which keeps anything it writes out of the source tree.
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp.Path() / "project",
                 fs::copy_options::recursive);
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument((m_Temp.Path() / "project" / "Sample Product.rv2").string()));
        // Must be registered before the frame is built, because the frame's panes come from this
        // factory. The cast holds only while the parent passed in is the main frame itself. The
        // view is a child window, so wx deletes it together with its parent.
        CMainFramePaneFactory::Register(0, [](wxWindow* parent, const CMainFramePaneFactory::SContext& context) -> wxWindow* {
            auto* frame = static_cast<CMainFrame*>(parent);
            return new CDesignView(parent, frame->GetDocument(), context.m_Frame, &frame->GetCommands());
        });
        // Held as a raw pointer because wx destroys a top-level frame itself once it is closed.
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        m_pFrame->Show();
        // A failed ASSERT here skips the test body, but TearDown still runs and has to cope with a
        // half-built fixture.
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the main frame placed";
        auto* view = dynamic_cast<CDesignView*>(m_pDoc->GetDesignView());
        ASSERT_NE(view, nullptr);
        m_pEditor = view->GetEditor(0);
        ASSERT_NE(m_pEditor, nullptr);

        // The explicit length keeps the terminating zero as part of the data: "d" and the zero
        // make 2 bytes. The one-argument string constructor would stop at the zero. The empty
        // value name stands for the key's default value, and the key was not created beforehand,
        // so setting the value has to make it.
        ASSERT_TRUE(m_Store.RegSetValue(HKEY_CURRENT_USER, "Software\\Acme", "", REG_SZ, std::string("d\0", 2)));
        ASSERT_TRUE(m_Store.RegSetValue(HKEY_CURRENT_USER, "Software\\Acme\\Tools", "Path", REG_SZ, std::string("C:\\t\0", 5)));
        // A sub key below Tools, so that Tools has something a non-recursive import must leave
        // out.
        ASSERT_TRUE(m_Store.RegCreateKey(HKEY_CURRENT_USER, "Software\\Acme\\Tools\\Deep"));
        ASSERT_TRUE(m_Store.RegCreateKey(HKEY_CURRENT_USER, "Software\\Zeta"));
    }

    void TearDown() override
    {
        // The tests edit scripts, so the modified flag is cleared before Close, which has to
        // succeed with nobody there to answer a question.
        m_pDoc->SetModifiedFlag(false);
        if (m_pFrame) {
            EXPECT_TRUE(m_pFrame->Close());
        }
        // Close merely schedules the deletion of the frame. The document is released after the
        // window list is empty, because the frame and its view were built on it.
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
        // The factory table outlives the fixture, so the entry is replaced by an empty one.
        CMainFramePaneFactory::Register(0, {});
        m_pDoc.reset();
    }

    // Updating the menus first lets the item take its current state and help text. A missing item
    // gives a marker text, so the comparison fails instead of dereferencing null.
    wxString MenuHelp(int command) const
    {
        m_pFrame->GetMenuBar()->UpdateMenus();
        wxMenuItem* item = m_pFrame->GetMenuBar()->FindItem(WxIdOfCommand(command));
        return item ? item->GetHelp() : wxString("<no item>");
    }

    CScratchFolder m_Temp{"registry_import"};
    CRecordingNotifier m_Notifier;
    // Declared after the notifier it installs, so it is destroyed first and the service does not
    // outlast its object. The host below follows the same order.
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMemoryRegistryStore m_Store;
    CMainFrameCommandTable m_Commands;
    // Owned here, but released by hand in TearDown because it has to go after the frame.
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
    CQMCodeEditorWnd* m_pEditor = nullptr;
};

} // namespace

TEST_F(RegistryImportTest, WithoutAPrefixImportRegistryValuesIsOffAndSaysWhy)
{
    // This folder is not created, so the store has no prefix to read.
    CWineRegistryStore noPrefix(m_Temp.Path() / "no prefix");
    {
        // The inner block ends this registration before the memory store is installed below. The
        // frame and the command table stay the same, so a change in the command's state can come
        // from the store alone.
        ScopedService<CRegistryStore> source(noPrefix);
        EXPECT_FALSE(m_Commands.IsEnabled(kImportRegistryValues, m_pFrame->GetCommandState()));
        EXPECT_TRUE(m_Commands.IsEnabled(kImportRegFile, m_pFrame->GetCommandState()));
        EXPECT_EQ(MenuHelp(kImportRegistryValues), kNoWinePrefixText);
        // Reached by its key all the same: the reason, and nothing else happens.
        const std::string before = m_pEditor->GetScriptText();
        // True means the command was handled, even though all it did was show the reason.
        EXPECT_TRUE(m_pEditor->RunEditorCommand(CQMCodeEditorWnd::kCmdImportRegistry));
        EXPECT_EQ(m_Notifier.m_shown, std::vector<std::string>{std::string("Notice: ") + kNoWinePrefixText});
        EXPECT_EQ(m_pEditor->GetScriptText(), before);
        // The main frame is the one window left, so no browser was opened.
        EXPECT_TRUE(wxTopLevelWindows.size() == 1);
    }
    ScopedService<CRegistryStore> source(m_Store);
    EXPECT_TRUE(m_Commands.IsEnabled(kImportRegistryValues, m_pFrame->GetCommandState()));
    // With a usable store the reason gives way to the help text from the command table.
    EXPECT_EQ(MenuHelp(kImportRegistryValues), m_Commands.Find(kImportRegistryValues)->m_strHelp);
}

TEST_F(RegistryImportTest, AWineFileThatDoesNotParseIsReportedAndTheOthersServe)
{
    m_Temp.Write("prefix/system.reg", "WINE REGISTRY Version 2\n[Software\\\\Classes\\\\.txt] 1\n@=\"txtfile\"\n");
    m_Temp.Write("prefix/user.reg", "WINE REGISTRY Version 2\n[Software] 1\n\"x\"=dword:zz\n");
    CWineRegistryStore store(m_Temp.Path() / "prefix");
    CRegistryImportDlg::ReadStore(m_pFrame, store);
    ASSERT_EQ(m_Notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_Notifier.m_shownMessages[0].caption, "Error");
    EXPECT_EQ(m_Notifier.m_shownMessages[0].text, "Failed to read the Wine registry file \"" +
                                                       (m_Temp.Path() / "prefix" / "user.reg").string() +
                                                       "\": line 3: a dword: value is not one to eight hexadecimal digits.");
    // A file that failed still counts as read, otherwise the same error would come back on each
    // use.
    EXPECT_FALSE(store.NeedsReading());
    HKEY key = 0;
    // This key is stored as Software\Classes\.txt in system.reg, so opening it shows both that the
    // good file was loaded and that its classes appear under this root.
    EXPECT_EQ(store.RegOpenKey(HKEY_CLASSES_ROOT, ".txt", &key), ERROR_SUCCESS);
    EXPECT_EQ(store.RegCloseKey(key), ERROR_SUCCESS);
    // Read again only when a file changed: nothing more to say.
    CRegistryImportDlg::ReadStore(m_pFrame, store);
    EXPECT_EQ(m_Notifier.m_shownMessages.size(), 1u);
}

TEST_F(RegistryImportTest, RegFileAndRegistryValuesGoInAtTheCaretAsOneUndoStep)
{
    ScopedService<CRegistryStore> source(m_Store);
    m_pEditor->SetScriptText("first\r\nlast");
    // Lines count from zero, so the caret goes to the start of "last" and the import lands between
    // the two lines.
    m_pEditor->GotoLine(1);
    // The file holds a\\b, the escaped form of a\b, and the script line has to escape it again.
    // The key path has single backslashes in the file and doubled ones in the script.
    const std::string reg = m_Temp.Write("in.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Acme]\r\n\"Name\"=\"a\\\\b\"\r\n");
    m_pEditor->ImportRegFile(reg);
    const std::string imported = m_pEditor->GetScriptText();
    EXPECT_NE(imported.find("first\r\n\r\n--Imported from REG file: " + reg + "\r\n"
                            "Registry.SetValue(HKEY_CURRENT_USER,\"Software\\\\Acme\",\"Name\",\"a\\\\b\",REG_SZ);\r\nlast"),
              std::string::npos)
        << imported;
    EXPECT_TRUE(m_Notifier.m_shown.empty());
    // One undo must remove the blank line, the heading and the call together.
    ASSERT_TRUE(m_pEditor->RunMenuCommand(kEditUndo));
    EXPECT_EQ(m_pEditor->GetScriptText(), "first\r\nlast");

    // A file that fails still gives what was made, then says why.
    const std::string bad = m_Temp.Write("bad.reg", "not a registry file\r\nsecond line\r\n");
    m_pEditor->ImportRegFile(bad);
    EXPECT_EQ(m_Notifier.m_shown, std::vector<std::string>{"Error: Failed to import REG file:\r\nCould not identify .REG file format."});

    // Hive 2 is HKEY_CURRENT_USER, counted from zero in the browser's list. The next 2 asks for
    // keys and values alike. Without recursion the import stops at the direct sub key: Tools is
    // created, but its Path value and the key Deep are absent, as "last" follows at once.
    m_pEditor->ImportRegistryValues(2, "Software\\Acme", 2, false);
    EXPECT_NE(m_pEditor->GetScriptText().find("first\r\n\r\n-- Values imported from the Registry:\r\n"
                                              "Registry.CreateKey(HKEY_CURRENT_USER, \"Software\\\\Acme\");\r\n"
                                              "Registry.SetValue(HKEY_CURRENT_USER, \"Software\\\\Acme\", \"\", \"d\", REG_SZ);\r\n"
                                              "Registry.CreateKey(HKEY_CURRENT_USER, \"Software\\\\Acme\\\\Tools\");\r\nlast"),
              std::string::npos)
        << m_pEditor->GetScriptText();
    ASSERT_TRUE(m_pEditor->RunMenuCommand(kEditUndo));
    EXPECT_EQ(m_pEditor->GetScriptText(), "first\r\nlast");
}

TEST_F(RegistryImportTest, BrowserFillsBranchesWhenTheyOpenAndReturnsTheChoice)
{
    std::vector<std::string> topics;
    const CHelpTopicBinding::Handler help = [&](const std::string& key) {
        topics.push_back(key);
        return true;
    };
    // Registers the handler object above, which therefore has to outlive this scope.
    const ScopedService<const CHelpTopicBinding::Handler> helpScope(help);
    CRegistryImportDlg dialog(m_pFrame, m_Store);
    dialog.SetImportMode(2);
    std::string shot;
    // The picture and OK come from the dialog's own loop once it has painted what was chosen.
    wxTimer finish;
    // Bound before the dialog runs and started at the end of the answer below. Help is pressed
    // before OK because OK ends the dialog.
    finish.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        shot = UiTest::SaveScreenshotOfArea({m_pFrame, &dialog}, "registry_import_dlg");
        wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
        dialog.FindWindow(wxID_HELP)->ProcessWindowEvent(help);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.FindWindow(wxID_OK)->ProcessWindowEvent(ok);
    });
    // Runs inside ShowModal once the hives are listed, and leaves the ending to the timer.
    CBrowserAnswer answer([&](CRegistryImportDlg& dlg) {
        wxTreeCtrl* tree = dlg.GetTree();
        const wxTreeItemId root = tree->GetRootItem();
        EXPECT_EQ(ChildTexts(tree, root), (std::vector<wxString>{"HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG",
                                                                 "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"}));
        // OK with nothing chosen keeps the dialog.
        tree->UnselectAll();
        // Accept refuses without a selection, and the notice is the one message recorded so far.
        EXPECT_FALSE(dlg.Accept());
        EXPECT_EQ(m_Notifier.m_shown, std::vector<std::string>{"Notice: Please select a key."});

        // An unread key holds its first sub key as placeholder; opening it reads the branch,
        // sorted, each key with sub keys holding "TEMP".
        const wxTreeItemId user = Child(tree, root, "HKEY_CURRENT_USER");
        EXPECT_EQ(ChildTexts(tree, user), std::vector<wxString>{"Software"});
        // Nothing is stored under this hive yet, so it has no placeholder and cannot be opened.
        EXPECT_FALSE(tree->ItemHasChildren(Child(tree, root, "HKEY_LOCAL_MACHINE")));
        // Expand fills the branch before it returns, so the children can be read on the next line.
        tree->Expand(user);
        const wxTreeItemId software = Child(tree, user, "Software");
        EXPECT_EQ(ChildTexts(tree, software), std::vector<wxString>{"TEMP"});
        tree->Expand(software);
        EXPECT_EQ(ChildTexts(tree, software), (std::vector<wxString>{"Acme", "Zeta"}));
        const wxTreeItemId acme = Child(tree, software, "Acme");
        EXPECT_EQ(ChildTexts(tree, acme), std::vector<wxString>{"TEMP"});
        tree->Expand(acme);
        // Selecting a key that has no child yet gives it its placeholder when it has sub keys.
        ASSERT_TRUE(m_Store.RegCreateKey(HKEY_LOCAL_MACHINE, "Late"));
        // The key was added after the hive was listed as empty, so the selection has to look at
        // the store again.
        tree->SelectItem(Child(tree, root, "HKEY_LOCAL_MACHINE"));
        EXPECT_EQ(ChildTexts(tree, Child(tree, root, "HKEY_LOCAL_MACHINE")), std::vector<wxString>{"Late"});
        // Moves the selection back, since OK returns whatever is selected.
        tree->SelectItem(acme);
        EXPECT_EQ(dlg.GetFullPath(acme), "HKEY_CURRENT_USER\\Software\\Acme");

        auto* values = dynamic_cast<wxRadioButton*>(dlg.FindWindowByLabel("&Values only"));
        auto* recurse = dynamic_cast<wxCheckBox*>(dlg.FindWindowByLabel("&Recurse sub keys"));
        ASSERT_TRUE(values && recurse);
        // Setting one radio button clears the others of its group, which takes the mode from the 2
        // set above to 1.
        values->SetValue(true);
        recurse->SetValue(true);
        finish.StartOnce(400);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_TRUE(answer.WasAnswered());
    EXPECT_FALSE(shot.empty());
    EXPECT_EQ(topics, std::vector<std::string>{"IMPORT_REGISTRY_VALUES"});
    // The choice comes back split: the hive as its index and the path without the hive's name.
    EXPECT_EQ(dialog.GetHive(), 2);
    EXPECT_EQ(dialog.GetKeyPath(), "Software\\Acme");
    EXPECT_EQ(dialog.GetImportMode(), 1);
    EXPECT_TRUE(dialog.GetRecurse());

    // A hive itself: its index and an empty path.
    CRegistryImportDlg second(m_pFrame, m_Store);
    CBrowserAnswer hive([&](CRegistryImportDlg& dlg) {
        dlg.GetTree()->SelectItem(Child(dlg.GetTree(), dlg.GetTree()->GetRootItem(), "HKEY_LOCAL_MACHINE"));
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dlg.FindWindow(wxID_OK)->ProcessWindowEvent(ok);
    });
    EXPECT_EQ(second.ShowModal(), wxID_OK);
    EXPECT_EQ(second.GetHive(), 3);
    EXPECT_EQ(second.GetKeyPath(), "");
    // A new dialog starts from mode 0 without recursion, so the choices made in the first one are
    // not carried over.
    EXPECT_EQ(second.GetImportMode(), 0);
    EXPECT_FALSE(second.GetRecurse());
}
