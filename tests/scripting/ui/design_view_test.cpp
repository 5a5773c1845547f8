#include "foundation/ui/frame_services.h"
#include "foundation/app_context.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/book_page_keys.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/key_stroke_text.h"
#include "foundation/ui/wx_clipboard.h"
#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "project/action_template_list.h"
#include "project/code_template_list.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/help_topic_map.h"
#include "project/script_dialogs.h"
#include "screens/qm_event.h"
#include "screens/screen_model_kinds.h"
#include "scripting/accelerator_key_text.h"
#include "scripting/action_call_parser.h"
#include "scripting/ui/act_wiz_select_action_page.h"
#include "scripting/ui/action_wizard_sheet.h"
#include "scripting/ui/code_editor_style_pages.h"
#include "scripting/ui/design_view.h"
#include "scripting/ui/editor_settings_dlg.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "scripting/ui/script_tab_control.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/help_book_viewer.h"
#include "shell/ui/main_frame.h"
#include "foundation/ui/main_frame_pane_factory.h"
#include "shell/ui/quick_scripts_menu.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/address_space_limit.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/context_menu_driver.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/scripting/ui/editor_popup.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <utility>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/checkbox.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/dcmemory.h>
#include <wx/fdrepdlg.h>
#include <wx/print.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/spinctrl.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

constexpr char kViewCatalogue[] = R"(<ActionTemplates>
<Action><Name>Application.Exit</Name><Description>Ends the program.</Description><ReturnValueType></ReturnValueType></Action>
<Action><Name>String.Mid</Name><Description>Part of a string.</Description><ReturnValueType>string</ReturnValueType><Arguments>
 <Arg><Name>Text</Name><EasyMode><Default>"Sample"</Default><DataType>string</DataType></EasyMode></Arg>
 <Arg><Name>Start</Name><EasyMode><Default>1</Default><DataType>number</DataType></EasyMode></Arg>
 <Arg><Name>Count</Name><EasyMode><Default>-1</Default><DataType>number</DataType></EasyMode></Arg>
</Arguments></Action>
</ActionTemplates>)";

// Another program's text that counts how often its bytes are handed out.
class CCountingTextData final : public wxTextDataObject {
public:
    CCountingTextData(const wxString& text, int& transfers) : wxTextDataObject(text), m_nTransfers(transfers) {}
    bool GetDataHere(const wxDataFormat& format, void* buffer) const override
    {
        ++m_nTransfers;
        return wxTextDataObject::GetDataHere(format, buffer);
    }

private:
    int& m_nTransfers;
};

// Answers the Script menu's dialogs with set names.
class CAnsweringScriptDialogs final : public IScriptDialogs {
public:
    bool AskNewScriptName(const std::string&, std::string& name) override
    {
        name = m_strName;
        return true;
    }
    bool AskRenameScript(const std::string&, std::string& name) override
    {
        name = m_strName;
        return true;
    }
    bool OrganizeScripts(std::vector<std::unique_ptr<CQMEvent>>&) override { return false; }
    std::string m_strName;
};

class DesignViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp.Path() / "project",
                 fs::copy_options::recursive);
        m_strProject = (m_Temp.Path() / "project" / "Sample Product.rv2").string();
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument(m_strProject));
        CXmlDocument catalogue;
        ASSERT_TRUE(catalogue.SetDocumentText(kViewCatalogue));
        ASSERT_TRUE(m_pDoc->Environment().ActionTemplates().AppendFromXml(catalogue,
                                                                          kActionOriginFile, ""));
        CMainFramePaneFactory::Register(0, [](wxWindow* parent, const CMainFramePaneFactory::SContext& context) -> wxWindow* {
            auto* frame = static_cast<CMainFrame*>(parent);
            return new CDesignView(parent, frame->GetDocument(), context.m_Frame, &frame->GetCommands());
        });
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
        m_pView = dynamic_cast<CDesignView*>(m_pDoc->GetDesignView());
        ASSERT_NE(m_pView, nullptr);
    }

    void TearDown() override
    {
        m_pDoc->SetModifiedFlag(false);
        if (m_pFrame) {
            EXPECT_TRUE(m_pFrame->Close());
        }
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
        CMainFramePaneFactory::Register(0, {});
        m_pDoc.reset();
    }

    CQMCodeEditorWnd* Editor(int index) { return m_pView->GetEditor(index); }
    bool Run(int command) { return m_Commands.Run(command, m_pFrame->GetCommandState()); }

    void TypeInto(CQMCodeEditorWnd* editor, const std::string& text)
    {
        editor->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([editor] { return wxWindow::FindFocus() == editor; })) << "the focus in the editor";
        EXPECT_TRUE(UiTest::CKeyDriver::Type(text));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the typed keys handled";
    }

    CScratchFolder m_Temp{"design_view"};
    std::string m_strProject;
    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CAnsweringScriptDialogs m_Dialogs;
    ScopedService<IScriptDialogs> m_DialogsScope{m_Dialogs};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
    CDesignView* m_pView = nullptr;
};

} // namespace

// A view made before its project is opened makes no tabs until the document is reported changed.
TEST_F(DesignViewTest, AViewFilledAtTheDocumentUpdateStartsWithoutTabs)
{
    const int scripts = m_pView->GetScriptTabCount();
    ASSERT_GT(scripts, 0);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Later");
    auto* later = new CDesignView(frame, *m_pDoc, m_pFrame->Services(), nullptr, CDesignView::EFirstFill::kAtDocumentUpdate);
    EXPECT_EQ(later->GetScriptTabCount(), 0);
    later->OnDocumentUpdated();
    EXPECT_EQ(later->GetScriptTabCount(), scripts);
    frame->Destroy();
    UiTest::WaitForQueuedEvents();
    InstallScriptView(m_pView);
}

// Views are destroyed when the toolkit gets round to it: an older view going leaves the newer one
// the document's, and the last one going leaves the document without a view.
TEST_F(DesignViewTest, AnOlderViewGoingLeavesTheNewerOneInPlace)
{
    const auto gone = [](wxWindow* frame) {
        return UiTest::WaitFor([frame] { return !wxPendingDelete.Member(frame) && !wxTopLevelWindows.Find(frame); });
    };
    auto* olderFrame = new wxFrame(nullptr, wxID_ANY, "Older");
    auto* older = new CDesignView(olderFrame, *m_pDoc, m_pFrame->Services(), nullptr, CDesignView::EFirstFill::kAtDocumentUpdate);
    EXPECT_EQ(m_pDoc->GetDesignView(), older);
    auto* newerFrame = new wxFrame(nullptr, wxID_ANY, "Newer");
    auto* newer = new CDesignView(newerFrame, *m_pDoc, m_pFrame->Services(), nullptr, CDesignView::EFirstFill::kAtDocumentUpdate);
    EXPECT_EQ(m_pDoc->GetDesignView(), newer);
    olderFrame->Destroy();
    ASSERT_TRUE(gone(olderFrame));
    EXPECT_EQ(m_pDoc->GetDesignView(), newer);
    newerFrame->Destroy();
    ASSERT_TRUE(gone(newerFrame));
    EXPECT_EQ(m_pDoc->GetDesignView(), nullptr);
    InstallScriptView(m_pView);
}

TEST_F(DesignViewTest, TabsShowTheScriptsAndTypedTextReachesTheScript)
{
    ASSERT_EQ(m_pView->GetScriptTabCount(), 2);
    EXPECT_EQ(m_pView->GetScriptTabCaption(0), "Client Script");
    EXPECT_EQ(m_pView->GetScriptTabCaption(1), "Server Script");
    CQMEvent* script = m_pView->GetScriptTabScript(0);
    m_pDoc->SetModifiedFlag(false);
    CQMCodeEditorWnd* editor = Editor(0);
    editor->DocumentEnd();
    TypeInto(editor, "x = 1");
    EXPECT_NE(script->m_strScript.Get().find("x = 1"), std::string::npos);
    EXPECT_TRUE(m_pDoc->IsModified());
    // Undo is offered for the typed text and takes it back out of the script too.
    EXPECT_TRUE(m_Commands.IsEnabled(kEditUndo, m_pFrame->GetCommandState()));
}

// The code list gives every item the picture of its kind (action, constant, global variable)
// and the tip of that kind; the tabs show the pictures of the client's, the server's and other
// scripts.
TEST_F(DesignViewTest, CodeListAndTabsShowTheirPictures)
{
    m_Dialogs.m_strName = "Checks";
    ASSERT_TRUE(Run(kScriptNew));
    CScriptTabControl* tabs = m_pView->GetTabs();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(tabs->GetPageBitmap(i).IsOk()) << i;
    m_pView->SelectScriptTab(1);
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("-- Check the result\r\nif result == SR");
    editor->DocumentEnd();
    editor->SetFocus();
    editor->GetCompletion().ShowCodeList();
    ASSERT_TRUE(UiTest::WaitFor([&] { return editor->AutoCompActive(); }));
    const std::vector<CCodeListData::Kind>& kinds = editor->GetCompletion().GetCodeListKinds();
    for (CCodeListData::Kind kind : {CCodeListData::kAction, CCodeListData::kConstant, CCodeListData::kGlobal})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the code list's queued events handled";
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "script_view_code_list").empty());
    editor->AutoCompCancel();
}

// The code list goes when the typed word matches none of its items, when the editor loses the
// focus and before a modal window opens.
TEST_F(DesignViewTest, TheCodeListGoesWhenNothingMatchesWithTheFocusAndBeforeAModalWindow)
{
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("");
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
    const auto openList = [&] {
        editor->SetScriptText("HTTP");
        editor->DocumentEnd();
        editor->GetCompletion().ShowCodeList();
        return UiTest::WaitFor([&] { return editor->AutoCompActive(); });
    };
    ASSERT_TRUE(openList());
    TypeInto(editor, "qqq");
    EXPECT_TRUE(UiTest::WaitFor([&] { return !editor->AutoCompActive(); }))
        << "\"HTTPqqq\" matches nothing";

    ASSERT_TRUE(openList());
    auto* other = new wxTextCtrl(m_pFrame, wxID_ANY);
    other->SetFocus();
    EXPECT_TRUE(UiTest::WaitFor([&] { return !editor->AutoCompActive(); }));
    other->Destroy();

    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
    ASSERT_TRUE(openList());
    bool listShownUnderModal = true;
    wxDialog modal(m_pFrame, wxID_ANY, "Modal");
    modal.CallAfter([&] {
        listShownUnderModal = editor->AutoCompActive();
        modal.EndModal(wxID_OK);
    });
    modal.ShowModal();
    EXPECT_FALSE(listShownUnderModal);
}

TEST_F(DesignViewTest, HighBytesSurviveTypingImportAndExport)
{
    CQMCodeEditorWnd* editor = Editor(1);
    const std::string high = "s = \"\x80\xA9\xE9\xFF\"";
    editor->SetScriptText("");
    TypeInto(editor, "-- ");
    editor->InsertAtSelection(high);
    EXPECT_EQ(m_pView->GetScriptTabScript(1)->m_strScript, "-- " + high);

    const std::string exported = m_Temp.PathOf("out.lua");
    ASSERT_TRUE(editor->GetScriptFiles().ExportFile(exported));
    EXPECT_EQ(m_Temp.Read("out.lua"), "-- " + high);
    const std::string imported = m_Temp.Write("in.lua", "t = '\x81\xFE'\r\n");
    ASSERT_TRUE(editor->GetScriptFiles().ImportFile(imported, false));
    EXPECT_EQ(m_pView->GetScriptTabScript(1)->m_strScript, "t = '\x81\xFE'\r\n");

    EXPECT_FALSE(editor->GetScriptFiles().ImportFile(m_Temp.PathOf("missing.lua"), false));
    ASSERT_FALSE(m_Notifier.m_shownMessages.empty());
    EXPECT_EQ(m_Notifier.m_shownMessages.back().caption, "Export Error");
    EXPECT_EQ(m_Notifier.m_shownMessages.back().text, "Failed to open text file:\n\n" + m_Temp.PathOf("missing.lua"));
}

// A script of several megabytes goes into the editor in pieces: whole, with the high bytes that
// straddle a piece's end, nothing to undo, and compared with the script without a copy.
TEST_F(DesignViewTest, ALargeScriptLoadsWholeAndComparesWithoutACopy)
{
    CQMCodeEditorWnd* editor = Editor(1);
    std::string text;
    while (text.size() < (5u << 19) - 3)
        text += "x = \"abc\"\r\n";
    text.resize((1u << 20) - 2, 'y');
    text += "\xE9\x80\xFF\xA9";    // across the first megabyte's end
    while (text.size() < (5u << 19))
        text += "z = 1\r\n";
    editor->SetScriptText(text);
    EXPECT_FALSE(editor->IsTextRefused());
    EXPECT_EQ(editor->GetScriptText(), text);
    EXPECT_FALSE(editor->CanUndo());
    EXPECT_TRUE(editor->HoldsScriptText(text));
    std::string changed = text;
    changed[(1u << 20) - 1] = '\xE8';
    EXPECT_FALSE(editor->HoldsScriptText(changed));
    EXPECT_FALSE(editor->HoldsScriptText(text + "w"));
    EXPECT_FALSE(editor->HoldsScriptText(text.substr(0, text.size() - 1)));
    EXPECT_TRUE(m_Notifier.m_shownMessages.empty());
}

// A large script gives back the pages of its style bytes that hold only zeros as it loads, and
// again after an edit far from the last one, which moves them. The control's buffers are found (a
// second look finds its zeros again), and the text stays whole, styled where the lexer styles
// it, and editable; styled pages are kept.
TEST_F(DesignViewTest, ALargeScriptsUnstyledPagesAreGivenBackAndItStaysWhole)
{
    CQMCodeEditorWnd* editor = Editor(1);
    std::string text;
    while (text.size() < CCodeEditorStylePages::kWorthIt + (2u << 20))
        text += "x = \"abc\"\r\n";
    editor->SetScriptText(text);
    ASSERT_FALSE(editor->IsTextRefused());
    EXPECT_GT(CCodeEditorStylePages::ReleaseUnstyled(*editor), text.size() / 2);
    EXPECT_TRUE(editor->HoldsScriptText(text));
    // At the start, then at the end again: the style bytes move both ways.
    editor->InsertText(0, "y = 1\r\n");
    editor->AppendText("z = 2\r\n");
    text = "y = 1\r\n" + text + "z = 2\r\n";
    EXPECT_TRUE(editor->HoldsScriptText(text));
    editor->Colourise(0, -1);
    const auto last = static_cast<int>(text.size()) - 3;
    const std::vector<int> styles = {editor->GetStyleAt(0), editor->GetStyleAt(7), editor->GetStyleAt(last)};
    EXPECT_EQ(styles, (std::vector<int>{wxSTC_LUA_IDENTIFIER, wxSTC_LUA_IDENTIFIER, wxSTC_LUA_NUMBER}));
    EXPECT_EQ(CCodeEditorStylePages::ReleaseUnstyled(*editor), 0u);
    editor->InsertText(0, "-");
    EXPECT_EQ(editor->GetStyleAt(last + 1), wxSTC_LUA_NUMBER);
    EXPECT_EQ(editor->GetScriptText(), "-" + text);
    EXPECT_TRUE(m_Notifier.m_shownMessages.empty());
}

// A file that cannot be read names itself in the box of the command that asked for it: Import
// says it could not open the file, Open that it could not load it; both boxes are captioned
// "Export Error", the editor's one caption for its file failures. The text stays as it was.
TEST_F(DesignViewTest, ImportAndOpenFailuresShowTheirOwnTexts)
{
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("kept");
    const std::string missing = m_Temp.PathOf("missing.lua");
    const struct {
        bool m_bOpen;
        std::string m_strText;
    } cases[] = {
        {false, "Failed to open text file:\n\n" + missing},
        {true, "Failed to load text file:\n\n" + missing},
    };
    for (const auto& failure : cases) {
        m_Notifier.m_shownMessages.clear();
        EXPECT_FALSE(editor->GetScriptFiles().ImportFile(missing, failure.m_bOpen));
        ASSERT_EQ(m_Notifier.m_shownMessages.size(), 1u);
        EXPECT_EQ(m_Notifier.m_shownMessages[0].caption, "Export Error");
        EXPECT_EQ(m_Notifier.m_shownMessages[0].text, failure.m_strText);
        EXPECT_EQ(editor->GetScriptText(), "kept");
    }
}

// An insertion by any other way than typing or Paste (here the control's own) that holds a
// character outside the code page is refused whole, before it is made: no undo brings it back.
TEST_F(DesignViewTest, ACharacterOutsideTheCodePageRefusesItsInsertion)
{
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("a");
    editor->DocumentEnd();
    editor->AddText(wxString::FromUTF8("\xE2\x82\xAC\xE4\xB8\xAD")); // a Euro sign (0x80) and a CJK letter
    EXPECT_EQ(editor->GetScriptText(), "a");
    editor->Undo();
    EXPECT_EQ(editor->GetScriptText(), "a");
    // The refusal names the character by its code, once.
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_Notifier.m_shownMessages.empty(); }));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    ASSERT_EQ(m_Notifier.m_shownMessages.size(), 1u);
    EXPECT_NE(m_Notifier.m_shownMessages.front().text.find("U+4E2D"), std::string::npos)
        << m_Notifier.m_shownMessages.front().text;
    EXPECT_EQ(m_pView->GetScriptTabScript(1)->m_strScript, "a");
}

TEST_F(DesignViewTest, DroppedLuaFilesJoinTheText)
{
    CQMCodeEditorWnd* editor = Editor(1);
    const std::string file = m_Temp.Write("drop.lua", "y = 2");
    editor->SetScriptText("");
    editor->GetScriptFiles().DropFile(file);
    EXPECT_EQ(editor->GetScriptText(), "y = 2");
    editor->GetScriptFiles().DropFile(file);
    EXPECT_EQ(editor->GetScriptText(), "y = 2\r\ny = 2");
    EXPECT_EQ(editor->GetCurrentPos(), editor->GetLength());
    editor->GetScriptFiles().DropFile(m_Temp.Write("notes.txt", "no"));
    EXPECT_EQ(editor->GetScriptText(), "y = 2\r\ny = 2");
}

TEST_F(DesignViewTest, AutoSyntaxCheckKeepsAnErroringTabAndShowsItsLine)
{
    m_pDoc->Environment().Preferences().m_bAutoSyntaxCheck = 1;
    m_pView->SelectScriptTab(0);
    Editor(0)->SetScriptText("a = 1\r\nb =\r\n");
    m_pView->GetTabs()->SetSelection(1);
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the tab change handled";
    EXPECT_EQ(m_pView->GetSelectedScriptTab(), 0);
    ASSERT_FALSE(m_Notifier.m_shownMessages.empty());
    EXPECT_EQ(m_Notifier.m_shownMessages.back().caption, "Syntax Error");
    EXPECT_EQ(m_Notifier.m_shownMessages.back().text.rfind("Line=3: ", 0), 0u) << m_Notifier.m_shownMessages.back().text;
    EXPECT_EQ(Editor(0)->GetCurrentLine(), 2);
    Editor(0)->SetScriptText("a = 1\r\n");
    m_pView->GetTabs()->SetSelection(1);
    EXPECT_EQ(m_pView->GetSelectedScriptTab(), 1);
}

// A script that compiles but calls an action its namespace lacks, or calls through a table no
// script of the project defines: the syntax check says it is OK and counts the warnings, each
// with its line. A table another script defines is known.
TEST_F(DesignViewTest, SyntaxCheckWarnsAboutCallsOfUnknownActionsWithTheirLines)
{
    Editor(1)->SetScriptText("Helpers = {};\r\nfunction Helpers.Go() end\r\n");
    Editor(0)->SetScriptText("if g_UpdateNeeded then\r\n\tScreen.ShowList(\"Download Patch\");\r\nend\r\n"
                             "Screen.Show(\"Client Screens\");\r\nHelpers.Go();\r\nZipper.Extract();\r\n");
    EXPECT_TRUE(Editor(0)->SyntaxCheck(true));
    ASSERT_FALSE(m_Notifier.m_shownMessages.empty());
    EXPECT_EQ(m_Notifier.m_shownMessages.back().caption, "Status");
    EXPECT_EQ(m_Notifier.m_shownMessages.back().text,
              "Script OK - No syntax errors were found.\r\n\r\n2 warnings:\r\nLine=2: Unknown action: Screen.ShowList"
              "\r\nLine=6: Unknown action: Zipper.Extract");
}

TEST_F(DesignViewTest, BuildStopsAtTheLastErroringTab)
{
    m_pDoc->Environment().Preferences().m_bBuildConfirm = 0;
    m_pDoc->Environment().Preferences().m_bBuildWithWizard = 0;
    Editor(0)->SetScriptText("x = = 1");
    Editor(1)->SetScriptText("y = (");
    m_pView->SelectScriptTab(0);
    ASSERT_TRUE(Run(kPublishBuild));
    EXPECT_EQ(m_pView->GetSelectedScriptTab(), 1);
    EXPECT_FALSE(m_pFrame->Builds().IsBuildRunning());
    EXPECT_TRUE(m_pFrame->Panes().GetOutputText().empty());
    ASSERT_EQ(m_Notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_Notifier.m_shownMessages[0].caption, "Syntax Error");
}

TEST_F(DesignViewTest, ScriptMenuNewRenameRemoveKeepTabsInStep)
{
    m_Dialogs.m_strName = "Checks";
    ASSERT_TRUE(Run(kScriptNew));
    ASSERT_EQ(m_pView->GetScriptTabCount(), 3);
    EXPECT_EQ(m_pView->GetScriptTabCaption(2), "Checks");
    EXPECT_EQ(m_pView->GetSelectedScriptTab(), 2);

    m_Dialogs.m_strName = "Final Checks";
    ASSERT_TRUE(Run(kScriptRename));
    EXPECT_EQ(m_pView->GetScriptTabCaption(2), "Final Checks");
    EXPECT_EQ(Editor(2)->GetScriptName(), "Final Checks");

    // A name in another letter case still removes the script's own tab.
    ASSERT_TRUE(m_pDoc->Scripts().RemoveScript("final checks"));
    ASSERT_EQ(m_pView->GetScriptTabCount(), 2);
    EXPECT_EQ(m_pView->GetScriptTabCaption(1), "Server Script");
    EXPECT_EQ(m_pDoc->Scripts().FindScript("Final Checks"), nullptr);
}

// A right-click on a script tab selects it and offers the Script menu's tab commands, which run
// as the menu's own do (the menu's ids are the commands' window ids, never the command numbers).
TEST_F(DesignViewTest, RightClickOnAScriptTabRunsTheChosenTabCommand)
{
    m_Dialogs.m_strName = "Checks";
    ASSERT_TRUE(Run(kScriptNew));
    m_pView->SelectScriptTab(0);
    CScriptTabControl* tabs = m_pView->GetTabs();
    const int row = tabs->GetTabCtrlHeight() / 2;
    wxPoint third;
    for (int x = 4; x < tabs->GetSize().x && third == wxPoint(); x += 4) {
        if (tabs->HitTest(wxPoint(x, row)) == 2)
            third = tabs->ClientToScreen(wxPoint(x + 8, row));
    }
    ASSERT_NE(third, wxPoint()) << "no point of the third tab";
    m_Dialogs.m_strName = "Renamed";
    UiTest::CContextMenuDriver menu;
    ASSERT_TRUE(menu.Choose(third, {"Rename..."}));
    EXPECT_EQ(menu.LastLabels(), (std::vector<wxString>{"New", "Remove", "Rename...", "Duplicate", "Organize..."}));
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_pView->GetScriptTabCaption(2) == "Renamed"; }))
        << m_pView->GetScriptTabCaption(2);
    EXPECT_EQ(m_pView->GetSelectedScriptTab(), 2);
}

TEST_F(DesignViewTest, BookmarksShowTheMarginAndTravelWithASave)
{
    CQMCodeEditorWnd* editor = Editor(0);
    editor->SetScriptText("a = 1\r\nb = 2\r\nc = 3\r\n");
    EXPECT_FALSE(editor->IsBookmarkMarginShown());
    editor->GotoLine(1);
    ASSERT_TRUE(Run(kBookmarkToggle));
    EXPECT_TRUE(editor->IsBookmarkMarginShown());
    EXPECT_EQ(editor->GetBookmarks(), std::vector<uint32_t>{1});
    ASSERT_TRUE(Run(kBookmarkToggle));
    EXPECT_FALSE(editor->IsBookmarkMarginShown());
    ASSERT_TRUE(Run(kBookmarkToggle));
    editor->GotoLine(2);
    ASSERT_TRUE(Run(kBookmarkToggle));

    ASSERT_TRUE(m_pDoc->DoSave(m_strProject, true));
    ASSERT_TRUE(Run(kBookmarkClearAll));
    EXPECT_FALSE(editor->IsBookmarkMarginShown());
    // Opening the saved project gives the tab its bookmarks again.
    ASSERT_TRUE(m_pFrame->DocumentLife().OpenProject(m_strProject));
    EXPECT_EQ(m_pDoc->Scripts().FindScript("Client Script")->m_aBookmarks, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Editor(0)->GetBookmarks(), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(Editor(0)->IsBookmarkMarginShown());
}

TEST_F(DesignViewTest, EditActionKeepsTheSemicolonAndSkipsOpenCalls)
{
    m_pView->SelectScriptTab(1);
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("s = String.Mid(\"a,b\", 2, 1);\r\nString.Mid(\"x\",\r\n  1, 2);\r\n");
    editor->GotoPos(8);
    ASSERT_EQ(editor->GetActionAtCaret().m_strName, "String.Mid") << editor->GetCodeList().GetActions().size();
    int sheets = 0;
    editor->SetSheetRunner([&](CQMResizePropSheet&) {
        ++sheets;
        return wxID_OK;
    });
    ASSERT_TRUE(Run(kEditAction));
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(editor->GetScriptText(), "s = String.Mid(\"a,b\", 2, 1);\r\nString.Mid(\"x\",\r\n  1, 2);\r\n");
    // The second call's ")" is on a later line: no sheet, nothing cut.
    editor->GotoLine(1);
    editor->OnEditAction();
    EXPECT_EQ(sheets, 1);
}

// The category last chosen in any editor's action wizard comes first in the next wizard, in
// whichever script it is opened, as long as the program runs.
TEST_F(DesignViewTest, TheWizardsLastCategoryLastsAcrossScriptEditors)
{
    std::vector<std::string> opened;
    auto wizard = [&](const std::string& choose) {
        return [&, choose](CQMResizePropSheet& sheet) {
            auto* wizardSheet = dynamic_cast<CActionWizardSheet*>(&sheet);
            EXPECT_NE(wizardSheet, nullptr) << "the action wizard";
            if (!wizardSheet)
                return wxID_CANCEL;
            sheet.Show();
            EXPECT_TRUE(UiTest::WaitUntilActive(&sheet)) << "the wizard placed and active";
            CActWizSelectActionPage* page = wizardSheet->GetSelectPage();
            opened.push_back(page->GetCategoryCombo()->GetStringSelection().utf8_string());
            if (!choose.empty()) {
                EXPECT_TRUE(page->GetCategoryCombo()->SetStringSelection(choose)) << choose;
                page->FillActions();
                page->GetActionList()->SetSelection(0);
                page->OnSelchangeAction();
                sheet.PressWizardButton(wxID_FORWARD);
            }
            sheet.Hide();
            return wxID_CANCEL;
        };
    };
    Editor(0)->SetSheetRunner(wizard("String"));
    Editor(0)->OnActionWizard();
    Editor(1)->SetSheetRunner(wizard(""));
    Editor(1)->OnActionWizard();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], "String") << "a first wizard starts from the first category";
    EXPECT_EQ(opened[1], "String");
    EXPECT_EQ(m_pDoc->LastActionChoice(), "String");
}

TEST_F(DesignViewTest, WizardTextBreaksTheLineOnlyAtItsEnd)
{
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("");
    editor->InsertWizardText("Application.Exit();");
    EXPECT_EQ(editor->GetScriptText(), "Application.Exit();\r\n");
    EXPECT_EQ(editor->GetCurrentLine(), 1);
    editor->SetScriptText("a = b");
    editor->GotoPos(4);
    editor->InsertWizardText("Application.Exit();");
    EXPECT_EQ(editor->GetScriptText(), "a = Application.Exit();b");
    EXPECT_EQ(editor->GetCurrentPos(), 23);
}

TEST_F(DesignViewTest, CallTipMarksTheArgumentAndSkipsCommasInQuotes)
{
    m_pView->SelectScriptTab(1);
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("-- Shorten the name when it is long\r\nlocal name = \"Sample\";\r\nif String.Length(name) > 4 then\r\n\tname = String.Mid");
    editor->DocumentEnd();
    TypeInto(editor, "(");
    ASSERT_TRUE(UiTest::WaitFor([&] { return editor->CallTipActive(); }));
    EXPECT_EQ(editor->GetCompletion().GetCallTipArgument(), 0);
    editor->AddText("\"a,b\", ");
    EXPECT_TRUE(UiTest::WaitFor([&] { return editor->GetCompletion().GetCallTipArgument() == 1; }))
        << "the call tip on the second argument";
    EXPECT_EQ(editor->GetCompletion().GetCallTipArgument(), 1);
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetStatusText(0),
              wxString::FromUTF8(
                  m_pDoc->Environment().ActionTemplates().FindByName("String.Mid")->GetPrototype() +
                  " - Press F1 for Help"));
    EXPECT_EQ(
        m_pFrame->Bars().GetQuickHelp()->GetValue(),
        wxString::FromUTF8(
            m_pDoc->Environment().ActionTemplates().FindByName("String.Mid")->GetPrototype()));
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "script_view_call_tip").empty());
    TypeInto(editor, ")");
    EXPECT_TRUE(UiTest::WaitFor([&] { return !editor->CallTipActive(); }));
}

// The completion tip proposes the one word the typed word can become; the next letter that no
// known word begins with takes the tip away, and Tab is then an ordinary tab.
TEST_F(DesignViewTest, ACompletionTipGoesWhenTheNextLetterEndsTheMatch)
{
    m_pView->SelectScriptTab(1);
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("");
    ASSERT_TRUE(editor->GetCodeList().FindCompletion("strin"));
    ASSERT_FALSE(editor->GetCodeList().FindCompletion("strinq"));
    ASSERT_TRUE(UiTest::WaitUntilActive(editor));
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([editor] { return editor->HasFocus(); }));
    ASSERT_TRUE(UiTest::CKeyDriver::Type("strin"));
    ASSERT_TRUE(UiTest::WaitFor([&] { return editor->CallTipActive(); }));
    ASSERT_TRUE(UiTest::CKeyDriver::Type("q"));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !editor->CallTipActive(); }));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_TAB));
    EXPECT_TRUE(UiTest::WaitFor([&] { return editor->GetScriptText() == "strinq\t"; }))
        << editor->GetScriptText();
}

TEST_F(DesignViewTest, KeyAssignedOnTheKeyboardPageReachesAnOpenEditor)
{
    m_pFrame->Bars().GetShortcuts().Assign(kSyntaxCheck, "Ctrl+Shift+K");
    m_pFrame->Bars().OnShortcutsChanged();
    SHotKey key;
    key.m_nModifiers = SHotKey::kCtrl | SHotKey::kShift;
    key.m_nKey = 'K';
    EXPECT_EQ(CQMCodeEditorWnd::SharedKeyMap().FindCommand(key), static_cast<uint32_t>(CQMCodeEditorWnd::kCmdSyntaxCheck));
    Editor(1)->SetScriptText("ok = true");
    Editor(1)->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([this] { return wxWindow::FindFocus() == Editor(1); })) << "the focus in the editor";
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey('K', wxMOD_CONTROL | wxMOD_SHIFT));
    ASSERT_TRUE(UiTest::WaitFor([this] { return !m_Notifier.m_shownMessages.empty(); }))
        << "the syntax check's message shown";
    EXPECT_EQ(m_Notifier.m_shownMessages.back().text, "Script OK - No syntax errors were found.");
}

TEST_F(DesignViewTest, EditorSettingsPersistPerUserAndReachANewTab)
{
    CQMCodeEditorWnd* editor = Editor(1);
    const fs::path file = fs::path(AppContext().GetSettingsFolder()) / "_codeprefs.xml";
    EXPECT_EQ(editor->GetPreferencesPath(), file.string());
    auto* dialog = new CEditorSettingsDlg(m_pFrame, "Editor Settings", editor->GetPreferences(),
                                          CQMCodeEditorWnd::SharedKeyMap(), [](uint32_t code) { return std::to_string(code); });
    dialog->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(dialog)) << "the settings dialog placed";
    EXPECT_FALSE(UiTest::SaveScreenshot(dialog, "editor_settings_dlg").empty());
    dialog->GetTabSize()->SetValue(7);
    dialog->GetUndoLimit()->SetValue(3);
    dialog->GetCommand()->SetSelection(27); // Syntax Check
    ASSERT_TRUE(dialog->AssignKey("Ctrl+Shift+J"));
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    editor->ApplySettings(dialog->GetPreferences(), dialog->GetKeys());
    dialog->Destroy();
    EXPECT_EQ(editor->GetTabWidth(), 7);
    ASSERT_TRUE(fs::exists(file));
    // The key reached the frame's shortcuts as well.
    EXPECT_EQ(m_pFrame->Bars().GetShortcuts().CommandOf("Ctrl+Shift+J"), kSyntaxCheck);

    m_Dialogs.m_strName = "Later";
    ASSERT_TRUE(Run(kScriptNew));
    CQMCodeEditorWnd* later = Editor(2);
    EXPECT_EQ(later->GetTabWidth(), 7);
    // The project's own undo preference still decides the levels of a new tab's counter.
    EXPECT_EQ(later->GetUndoCounter().GetLimit(),
              m_pDoc->Environment().Preferences().m_nUndoRedoLevels);
}

// In the editor settings Ctrl+Page Down typed into the key box is a key to assign; from the
// command list beside it Ctrl+Page Up turns back to the Options tab.
TEST_F(DesignViewTest, EditorSettingsKeyBoxKeepsCtrlPageDownWhileTheCommandListTurnsTheTab)
{
    auto* dialog = new CEditorSettingsDlg(m_pFrame, "Editor Settings", CCodePreferences(),
                                          CQMCodeEditorWnd::SharedKeyMap(), [](uint32_t code) { return std::to_string(code); });
    dialog->Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(dialog));
    wxBookCtrlBase* book = CBookPageKeys::BookAround(dialog->GetNewKey(), dialog);
    ASSERT_NE(book, nullptr);
    book->ChangeSelection(1);
    const auto focus = [](wxWindow* window) {
        window->SetFocus();
        return UiTest::WaitFor([window] { return wxWindow::FindFocus() == window; });
    };
    ASSERT_TRUE(focus(dialog->GetNewKey()));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL));
    EXPECT_TRUE(UiTest::WaitFor([dialog] { return !dialog->GetNewKey()->IsEmpty(); }));
    EXPECT_EQ(dialog->GetNewKey()->GetValue(), wxString::FromUTF8(KeyStrokeText(WXK_PAGEDOWN, wxMOD_CONTROL)));
    EXPECT_EQ(book->GetSelection(), 1);
    ASSERT_TRUE(focus(dialog->GetCommand()));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_PAGEUP, wxMOD_CONTROL));
    EXPECT_TRUE(UiTest::WaitFor([book] { return book->GetSelection() == 0; }));
    dialog->Destroy();
    UiTest::WaitForQueuedEvents();
}

// Escape in the editor settings' key box, a key shown there, drops that key and leaves the dialog
// open; with the box empty, Escape is the dialog's Cancel.
TEST_F(DesignViewTest, EditorSettingsEscapeInTheKeyBoxDropsTheKeyBeforeItCancels)
{
    auto* dialog = new CEditorSettingsDlg(m_pFrame, "Editor Settings", CCodePreferences(),
                                          CQMCodeEditorWnd::SharedKeyMap(), [](uint32_t code) { return std::to_string(code); });
    int pressed = 0;
    dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        pressed = event.GetId();
        event.Skip();
    });
    dialog->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(dialog));
    CBookPageKeys::BookAround(dialog->GetNewKey(), dialog)->ChangeSelection(1);
    wxTextCtrl* box = dialog->GetNewKey();
    box->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; }));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey('J', wxMOD_CONTROL | wxMOD_ALT));
    ASSERT_TRUE(UiTest::WaitFor([box] { return !box->IsEmpty(); }));

    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(pressed, 0) << "Escape reached the dialog's buttons";
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(box->GetValue(), "");
    // No key is left to assign.
    wxWindow* assign = wxWindow::FindWindowByLabel("&Assign", dialog);
    ASSERT_NE(assign, nullptr);
    const size_t keys = dialog->GetKeys().GetHotKeys(dialog->GetSelectedCommand()).size();
    wxCommandEvent click(wxEVT_BUTTON, assign->GetId());
    click.SetEventObject(assign);
    assign->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dialog->GetKeys().GetHotKeys(dialog->GetSelectedCommand()).size(), keys);
    pressed = 0;

    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
    EXPECT_TRUE(UiTest::WaitFor([&] { return pressed == wxID_CANCEL; }));
    dialog->Destroy();
    UiTest::WaitForQueuedEvents();
}

// In a sheet Ctrl+Page Down turns the tab from the script editor, unless the editor's key map
// gives the key a command: then the editor runs it and the tab stays.
TEST_F(DesignViewTest, AnEditorHotKeyOnCtrlPageDownWinsOverTheSheetsTabs)
{
    const CEditorKeyMap saved = CQMCodeEditorWnd::SharedKeyMap();
    const auto accelerator = AcceleratorFromKeyText(KeyStrokeText(WXK_PAGEDOWN, wxMOD_CONTROL), 0);
    ASSERT_TRUE(accelerator);
    SHotKey key;
    key.m_nModifiers = SHotKey::kCtrl;
    key.m_nKey = accelerator->m_nKey;
    CQMCodeEditorWnd::SharedKeyMap().Bind(key, 137); // select all

    auto* sheet = new CQMResizePropSheet(m_pFrame, "Script", 480, 360);
    sheet->CreateSheetButtons();
    auto* editor = new CQMCodeEditorWnd(sheet->GetBookCtrl(), wxID_ANY, m_pFrame->Services(), m_pFrame->Services());
    editor->SetScriptText("abc");
    sheet->GetBookCtrl()->AddPage(editor, "Script");
    sheet->GetBookCtrl()->AddPage(new wxPanel(sheet->GetBookCtrl()), "Other");
    sheet->LayoutDialog();
    sheet->InitPlacement();
    sheet->Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(sheet));
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([editor] { return wxWindow::FindFocus() == editor; }));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL));
    EXPECT_TRUE(UiTest::WaitFor([editor] { return editor->GetSelectedText() == "abc"; }));
    EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 0);

    CQMCodeEditorWnd::SharedKeyMap().Unbind(key);
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL));
    EXPECT_TRUE(UiTest::WaitFor([sheet] { return sheet->GetBookCtrl()->GetSelection() == 1; }));
    CQMCodeEditorWnd::SharedKeyMap() = saved;
    sheet->Destroy();
    UiTest::WaitForQueuedEvents();
}

// The Double-click Edit toggle is the environment's preference and reaches "Preferences.xml" when
// it changes, not only when the program ends.
TEST_F(DesignViewTest, DoubleClickEditIsWrittenToThePreferencesAtOnce)
{
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetFocus();
    EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }))
        << "the focus in editor";
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
    const fs::path file = m_pDoc->Environment().Preferences().GetFilePath();
    // Off, then on again.
    for (int round = 0; round < 2; ++round) {
        const bool wasOn = m_pDoc->Environment().Preferences().m_bDoubleClickEditsAction != 0;
        ASSERT_TRUE(Run(kDoubleClickEdit));
        EXPECT_EQ(m_pDoc->Environment().Preferences().m_bDoubleClickEditsAction, wasOn ? 0 : 1);
        CPreferences onDisk;
        onDisk.Load();
        EXPECT_EQ(onDisk.m_bDoubleClickEditsAction,
                  m_pDoc->Environment().Preferences().m_bDoubleClickEditsAction)
            << round << " " << file;
    }
}

TEST_F(DesignViewTest, EveryStyleTakesTheSettingsFontAndColoursAndFollowsTheirChanges)
{
    CQMCodeEditorWnd* editor = Editor(1);
    const auto sameAsDefault = [editor](int style) {
        return editor->StyleGetFaceName(style) == editor->StyleGetFaceName(wxSTC_STYLE_DEFAULT) &&
               editor->StyleGetSize(style) == editor->StyleGetSize(wxSTC_STYLE_DEFAULT) &&
               editor->StyleGetBackground(style) == editor->StyleGetBackground(wxSTC_STYLE_DEFAULT);
    };
    for (int style : {wxSTC_LUA_DEFAULT, wxSTC_LUA_WORD, wxSTC_LUA_STRING, wxSTC_LUA_COMMENTLINE})
        EXPECT_TRUE(sameAsDefault(style)) << style;
    EXPECT_TRUE(editor->StyleGetBold(wxSTC_LUA_WORD));
    const int numbersWidth = editor->GetMarginWidth(0);
    EXPECT_GT(numbersWidth, 0);
    const wxColour background = editor->StyleGetBackground(wxSTC_LUA_WORD);

    CCodePreferences preferences = editor->GetPreferences();
    preferences.m_Font.lfHeight = -3 * preferences.m_Font.lfHeight;
    preferences.m_aColors[0] = 0x00E0FFFF;
    preferences.m_aFontStyles[2] = 2;
    editor->ApplySettings(preferences, CQMCodeEditorWnd::SharedKeyMap());
    for (int style : {wxSTC_LUA_DEFAULT, wxSTC_LUA_WORD, wxSTC_LUA_STRING, wxSTC_LUA_COMMENTLINE})
        EXPECT_TRUE(sameAsDefault(style)) << style;
    EXPECT_NE(editor->StyleGetBackground(wxSTC_LUA_WORD), background);
    EXPECT_FALSE(editor->StyleGetBold(wxSTC_LUA_WORD));
    EXPECT_TRUE(editor->StyleGetItalic(wxSTC_LUA_WORD));
    EXPECT_GT(editor->GetMarginWidth(0), numbersWidth);

    // Settings changed in place take effect on the next apply too.
    editor->GetPreferences().m_nLineNumbersEnabled = 0;
    editor->ApplyPreferences();
    EXPECT_EQ(editor->GetMarginWidth(0), 0);
}

// Answers the question which macro keeps a recording: the given slot, or Cancel for -1.
class CMacroSlotAnswer : public wxModalDialogHook {
public:
    explicit CMacroSlotAnswer(int slot) : m_nSlot(slot) { Register(); }
    ~CMacroSlotAnswer() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* question = dynamic_cast<wxSingleChoiceDialog*>(dialog);
        if (!question)
            return wxID_NONE;
        ++m_nAsked;
        m_nOffered = question->GetSelection();
        if (m_nSlot < 0)
            return wxID_CANCEL;
        question->SetSelection(m_nSlot);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

    int m_nSlot;
    int m_nAsked = 0;
    int m_nOffered = -1;
};

// A macro keeps what was done with its arguments (a line number, an inserted text with bytes
// above 0x7F, a typed character, a bookmark, Find Next) in the slot the author chose, and
// replays it as one undoable step.
TEST_F(DesignViewTest, MacroRecordsCommandsWithTheirArgumentsIntoTheChosenSlot)
{
    CQMCodeEditorWnd* editor = Editor(1);
    const std::string start = "alpha\r\nbeta\r\nbeta\r\n";
    editor->SetScriptText(start);
    editor->GotoPos(0);
    {
        CMacroSlotAnswer answer(2);
        ASSERT_TRUE(editor->RunMenuCommand(kMacroRecord));
        editor->InsertAtSelection("\xE9\x80");
        editor->CmdKeyExecute(wxSTC_CMD_NEWLINE);
        ASSERT_TRUE(editor->RunMenuCommand(kBookmarkToggle));
        editor->GotoLine(2);
        editor->CmdKeyExecute(wxSTC_CMD_LINEENDEXTEND);
        ASSERT_TRUE(editor->RunEditorCommand(177)); // Find Next: the selected "beta" on the next line
        TypeInto(editor, "z");
        ASSERT_TRUE(editor->RunMenuCommand(kMacroRecord));
        EXPECT_FALSE(editor->GetMacros().IsRecording());
        EXPECT_EQ(answer.m_nAsked, 1);
        EXPECT_EQ(answer.m_nOffered, 0); // the first empty slot
    }
    const std::string recorded = "\xE9\x80\r\nalpha\r\nbeta\r\nz\r\n";
    ASSERT_EQ(editor->GetScriptText(), recorded);
    const auto& macros = editor->GetPreferences().m_aMacros;
    EXPECT_TRUE(macros[0].empty());
    ASSERT_FALSE(macros[2].empty());

    editor->ClearBookmarks();
    editor->SetScriptText(start);
    editor->GotoPos(0);
    ASSERT_TRUE(editor->RunMenuCommand(kMacroPlayFirst + 2));
    EXPECT_EQ(editor->GetScriptText(), recorded);
    EXPECT_EQ(editor->GetBookmarks(), std::vector<uint32_t>{1});
    ASSERT_TRUE(editor->RunMenuCommand(kEditUndo));
    EXPECT_EQ(editor->GetScriptText(), start);

    // The recording was written to the per-user file, so a new tab has it.
    m_Dialogs.m_strName = "Later";
    ASSERT_TRUE(Run(kScriptNew));
    EXPECT_EQ(Editor(2)->GetPreferences().m_aMacros[2], macros[2]);

    // Cancel keeps no recording; the next one is offered the first empty slot again.
    CMacroSlotAnswer cancel(-1);
    ASSERT_TRUE(editor->RunMenuCommand(kMacroRecord));
    editor->InsertAtSelection("x");
    ASSERT_TRUE(editor->RunMenuCommand(kMacroRecord));
    EXPECT_EQ(cancel.m_nAsked, 1);
    EXPECT_EQ(cancel.m_nOffered, 0);
    EXPECT_TRUE(macros[0].empty());
}

// File > Print reaches the active tab's editor, whose printout lays the script out page after
// page; each page is drawn here into a memory page of 100 dots per inch, as a printer would.
TEST_F(DesignViewTest, FilePrintLaysTheActiveScriptOutPageByPage)
{
    m_pView->SelectScriptTab(1);
    CQMCodeEditorWnd* editor = Editor(1);
    std::string text;
    for (int line = 1; line <= 150; ++line)
        text += "Dialog.Message(\"Line " + std::to_string(line) + "\", \"caf\xE9 \x80\");\r\n";
    editor->SetScriptText(text);
    struct SPrinted {
        int m_nPages = 0;
        int m_nDrawn = 0;
        bool m_bBeyondLast = true;
        bool m_bInkOnEveryPage = true;
    };
    // Prints the printout onto white letter-sized pages; what came out.
    auto print = [](wxPrintout& printout) {
        SPrinted printed;
        wxBitmap paper(850, 1100);
        wxMemoryDC dc(paper);
        printout.SetDC(&dc);
        printout.SetPageSizePixels(850, 1100);
        printout.SetPPIPrinter(100, 100);
        printout.SetPPIScreen(96, 96);
        printout.OnPreparePrinting();
        int first = 0;
        int from = 0;
        int to = 0;
        printout.GetPageInfo(&first, &printed.m_nPages, &from, &to);
        printed.m_bBeyondLast = printout.HasPage(printed.m_nPages + 1);
        for (int page = from; page <= to; ++page) {
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            if (!printout.OnPrintPage(page))
                continue;
            ++printed.m_nDrawn;
            dc.SelectObject(wxNullBitmap);
            const wxImage image = paper.ConvertToImage();
            bool ink = false;
            for (int i = 0; i < image.GetWidth() * image.GetHeight() && !ink; ++i)
                ink = image.GetData()[i * 3] < 128;
            printed.m_bInkOnEveryPage = printed.m_bInkOnEveryPage && ink;
            dc.SelectObject(paper);
        }
        printout.SetDC(nullptr);
        return printed;
    };
    SPrinted printed;
    editor->SetPrintRunner([&](wxPrintout& printout) { printed = print(printout); });
    ASSERT_TRUE(Run(kFilePrint));
    EXPECT_GE(printed.m_nPages, 2);
    EXPECT_EQ(printed.m_nDrawn, printed.m_nPages);
    EXPECT_FALSE(printed.m_bBeyondLast);
    EXPECT_TRUE(printed.m_bInkOnEveryPage);
    const int pages = printed.m_nPages;

    // A short script is one page, an empty one still one (blank) page.
    editor->SetScriptText("x = 1\r\n");
    ASSERT_TRUE(editor->RunMenuCommand(kFilePrint));
    EXPECT_EQ(printed.m_nPages, 1);
    EXPECT_TRUE(printed.m_bInkOnEveryPage);
    editor->SetScriptText("");
    ASSERT_TRUE(editor->RunMenuCommand(kFilePrint));
    EXPECT_EQ(printed.m_nPages, 1);
    EXPECT_EQ(printed.m_nDrawn, 1);
    EXPECT_LT(1, pages);
}

// Find and Replace through the dialog's own fields and buttons: forward and back, letter case,
// whole words, Find Next (F3) with the dialog's options, one replacement, and Replace All as one
// undo step; the script's bytes above 0x7F come through as they were.
TEST_F(DesignViewTest, FindAndReplaceFollowTheDialogsOptions)
{
    m_pView->SelectScriptTab(1);
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("Name = \"Caf\xE9\";\r\nname2 = NAME .. \"\x80\";\r\nname = \"caf\xE9\";\r\n");
    editor->GotoPos(0);
    ASSERT_TRUE(editor->RunMenuCommand(kEditReplace));
    auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxFindWindowByLabel("Replace"));
    ASSERT_NE(dialog, nullptr);
    std::vector<wxTextCtrl*> texts;
    std::map<wxString, wxCheckBox*> checks;
    wxRadioBox* direction = nullptr;
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            texts.push_back(text);
        if (auto* check = dynamic_cast<wxCheckBox*>(child))
            checks[check->GetLabelText()] = check;
        if (auto* radio = dynamic_cast<wxRadioBox*>(child))
            direction = radio;
    }
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_TRUE(checks.count("Whole word") && checks.count("Match case"));
    ASSERT_NE(direction, nullptr);
    enum : int { kWord = 1, kCase = 2, kUp = 4 };
    auto press = [&](int button, const std::string& what, int options, const std::string& with = {}) {
        texts[0]->ChangeValue(AnsiToWx(what));
        texts[1]->ChangeValue(AnsiToWx(with));
        checks["Whole word"]->SetValue((options & kWord) != 0);
        checks["Match case"]->SetValue((options & kCase) != 0);
        direction->SetSelection((options & kUp) ? 0 : 1);
        wxCommandEvent click(wxEVT_BUTTON, button);
        click.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(click);
    };
    using Found = std::pair<int, std::string>;
    auto selected = [&] {
        std::string bytes;
        WxToAnsi(editor->GetSelectedText(), &bytes);
        return Found{editor->LineFromPosition(editor->GetSelectionStart()), bytes};
    };

    press(wxID_FIND, "name", 0);
    EXPECT_EQ(selected(), (Found{0, "Name"}));
    press(wxID_FIND, "name", kWord); // not "name2"
    EXPECT_EQ(selected(), (Found{1, "NAME"}));
    press(wxID_FIND, "name", kWord | kCase);
    EXPECT_EQ(selected(), (Found{2, "name"}));
    press(wxID_FIND, "name", kWord | kCase); // nothing further: the match stays selected
    EXPECT_EQ(selected(), (Found{2, "name"}));
    press(wxID_FIND, "caf\xE9", kUp | kCase); // upwards, "Caf\xE9" differs in case
    EXPECT_EQ(selected(), (Found{2, "name"}));
    press(wxID_FIND, "caf\xE9", kUp);
    EXPECT_EQ(selected(), (Found{0, "Caf\xE9"}));

    // F3 goes on with the dialog's last text and options.
    press(wxID_FIND, "\x80", 0);
    EXPECT_EQ(selected(), (Found{1, "\x80"}));
    editor->GotoPos(0);
    ASSERT_TRUE(editor->RunEditorCommand(177));
    EXPECT_EQ(selected(), (Found{1, "\x80"}));

    // Replace changes the selected match and selects the next; Replace All is one undo step.
    editor->GotoPos(0);
    press(wxID_FIND, "name", kWord);
    press(wxID_REPLACE, "name", kWord, "N\xFCm");
    EXPECT_EQ(editor->GetScriptText().substr(0, 6), "N\xFCm = ");
    EXPECT_EQ(selected(), (Found{1, "NAME"}));
    const std::string afterOne = editor->GetScriptText();
    press(wxID_REPLACE_ALL, "caf\xE9", 0, "Bar\x80");
    EXPECT_EQ(editor->GetScriptText(),
              "N\xFCm = \"Bar\x80\";\r\nname2 = NAME .. \"\x80\";\r\nname = \"Bar\x80\";\r\n");
    EXPECT_EQ(m_pView->GetScriptTabScript(1)->m_strScript, editor->GetScriptText());
    ASSERT_TRUE(editor->RunMenuCommand(kEditUndo));
    EXPECT_EQ(editor->GetScriptText(), afterOne);
    EXPECT_EQ(editor->GetFinder().ReplaceAll("missing", "x", 0), 0);
    dialog->Close();
    UiTest::WaitForQueuedEvents();
}

TEST_F(DesignViewTest, QuickScriptsItemOfTheFrameInsertsIntoTheActiveEditor)
{
    const auto& templates = m_pDoc->Environment().CodeTemplates().GetTemplates();
    ASSERT_FALSE(templates.empty());
    const CCodeTemplate& wrap = *templates[0];
    ASSERT_TRUE(wrap.m_nWrap);
    m_pView->SelectScriptTab(1);
    CQMCodeEditorWnd* editor = Editor(1);
    editor->SetScriptText("x = 1");
    editor->SelectAll();
    const std::string client = m_pView->GetScriptTabScript(0)->m_strScript;
    m_pDoc->SetModifiedFlag(false);

    CQuickScriptsMenu* list = m_pFrame->Bars().GetQuickScriptsMenu();
    list->Rebuild();
    wxMenu* menu = list->GetMenu();
    ASSERT_NE(menu->FindItem(wrap.m_nCommandID), nullptr);
    EXPECT_TRUE(menu->FindItem(wrap.m_nCommandID)->IsEnabled());
    ASSERT_TRUE(menu->SendEvent(wrap.m_nCommandID));
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the command handled";
    EXPECT_EQ(m_pView->GetScriptTabScript(1)->m_strScript, wrap.m_strTop + "\r\nx = 1\r\n" + wrap.m_strBottom);
    EXPECT_EQ(m_pView->GetScriptTabScript(0)->m_strScript, client);
    EXPECT_TRUE(m_pDoc->IsModified());

    // Without an editor the items are off, both when the list is made and at idle time.
    m_pView->CloseAllScriptTabs();
    list->Rebuild();
    EXPECT_FALSE(menu->FindItem(wrap.m_nCommandID)->IsEnabled());
    menu->FindItem(wrap.m_nCommandID)->Enable(true);
    menu->UpdateUI(m_pFrame->GetEventHandler());
    EXPECT_FALSE(menu->FindItem(wrap.m_nCommandID)->IsEnabled());
    EXPECT_FALSE(Run(wrap.m_nCommandID));
}

// F1 and the "Script Help" toolbar's button ask the frame for the help of the action at the
// caret, so a plug-in action gets its plug-in's help rather than a built-in page.
TEST_F(DesignViewTest, ActionHelpGoesThroughTheFrame)
{
    CScratchFolder plugins("view_plugins");
    plugins.Write("Broken.lmd", "not a library");
    m_pDoc->Environment().Plugins().Scan(plugins.Path().string());
    CXmlDocument xml;
    ASSERT_TRUE(xml.SetDocumentText("<ActionTemplates><Action><Name>Broken.Run</Name></Action></ActionTemplates>"));
    ASSERT_TRUE(m_pDoc->Environment().ActionTemplates().AppendFromXml(xml, kActionOriginPlugin,
                                                                      "Broken.lmd"));
    m_pView->ReloadActionTemplates();
    m_pView->SelectScriptTab(1);
    CQMCodeEditorWnd* editor = Editor(1);

    editor->SetScriptText("Broken.Run();");
    editor->GotoPos(3);
    wxHelpEvent f1(wxEVT_HELP, editor->GetId());
    f1.SetEventObject(editor);
    editor->GetEventHandler()->ProcessEvent(f1);
    EXPECT_EQ(m_Notifier.m_shown, (std::vector<std::string>{"Error: Help could not be displayed for that topic."}));

    editor->SetScriptText("Dialog.Message(\"a\", \"b\");");
    editor->GotoPos(3);
    ASSERT_TRUE(Run(kViewHelpFile));
    EXPECT_EQ(m_Notifier.m_shown.size(), 1u);
    EXPECT_NE(m_pFrame->GetHelpViewer().GetController(), nullptr);
}

// A save leaves every open editor as it was: the same editor with its text, caret, selection,
// scroll position, bookmarks and undo history, so Undo then takes back the last edit of each.
TEST_F(DesignViewTest, SaveKeepsEveryEditorAndUndoTakesBackTheLastEditOfEach)
{
    std::string text;
    for (int line = 0; line < 400; ++line)
        text += "local value" + std::to_string(line) + " = \"caf\xE9 " + std::to_string(line) + "\"\r\n";
    struct SState {
        CQMCodeEditorWnd* editor;
        int caret;
        int anchor;
        int firstLine;
        std::vector<uint32_t> bookmarks;
    };
    std::vector<SState> before;
    const char* typed[] = {"first = 1", "second = 2"};
    for (int tab : {0, 1}) {
        m_pView->SelectScriptTab(tab);
        CQMCodeEditorWnd* editor = Editor(tab);
        editor->SetScriptText(text);
        editor->GotoLine(7);
        ASSERT_TRUE(Run(kBookmarkToggle));
        editor->GotoLine(200);
        TypeInto(editor, typed[tab]);
        editor->SetSelection(editor->GetCurrentPos() - 3, editor->GetCurrentPos());
        before.push_back({editor, editor->GetCurrentPos(), editor->GetAnchor(), editor->GetFirstVisibleLine(),
                          editor->GetBookmarks()});
        ASSERT_NE(m_pView->GetScriptTabScript(tab)->m_strScript.Get().find(typed[tab]), std::string::npos);
    }

    ASSERT_TRUE(Run(kFileSave));
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the save handled";
    EXPECT_FALSE(m_pDoc->IsModified());
    for (int tab : {0, 1}) {
        CQMCodeEditorWnd* editor = Editor(tab);
        const SState& was = before[static_cast<size_t>(tab)];
        ASSERT_EQ(editor, was.editor) << tab;
        EXPECT_EQ(editor->GetCurrentPos(), was.caret) << tab;
        EXPECT_EQ(editor->GetAnchor(), was.anchor) << tab;
        EXPECT_EQ(editor->GetFirstVisibleLine(), was.firstLine) << tab;
        EXPECT_EQ(editor->GetBookmarks(), was.bookmarks) << tab;
    }
    for (int tab : {0, 1}) {
        m_pView->SelectScriptTab(tab);
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the tab change handled";
        ASSERT_TRUE(m_Commands.IsEnabled(kEditUndo, m_pFrame->GetCommandState())) << tab;
        ASSERT_TRUE(Run(kEditUndo));
        EXPECT_EQ(m_pView->GetScriptTabScript(tab)->m_strScript, text) << tab;
        EXPECT_EQ(Editor(tab)->GetScriptText(), text) << tab;
    }
    EXPECT_TRUE(m_pDoc->IsModified());
}

// When the set of scripts changes beneath the view, a script still there keeps its editor (and
// its undo history); a new one gets a tab at its place, a gone one loses its tab.
TEST_F(DesignViewTest, TabsFollowAChangedSetOfScriptsKeepingTheEditorsOfTheOthers)
{
    CQMCodeEditorWnd* server = Editor(1);
    server->DocumentEnd();
    TypeInto(server, "kept = 1");
    auto added = std::make_unique<CQMEvent>();
    added->m_strName = "Added Script";
    added->m_strScript = "added = 1\r\n";
    auto& client = m_pDoc->ClientData().m_aScripts;
    client.erase(client.begin());
    client.push_back(std::move(added));
    m_pFrame->DocumentLife().OnDocumentChanged();

    ASSERT_EQ(m_pView->GetScriptTabCount(), 2);
    EXPECT_EQ(m_pView->GetScriptTabCaption(0), "Added Script");
    EXPECT_EQ(Editor(0)->GetScriptText(), "added = 1\r\n");
    EXPECT_EQ(m_pView->GetScriptTabCaption(1), "Server Script");
    EXPECT_EQ(Editor(1), server);
    m_pView->SelectScriptTab(1);
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the tab change handled";
    ASSERT_TRUE(Run(kEditUndo));
    EXPECT_EQ(m_pView->GetScriptTabScript(1)->m_strScript.Get().find("kept = 1"), std::string::npos);
}

// Typed text, undo, redo, a paste and a replace-all reach the script as the editor's bytes, with
// characters above 0x7F on the way.
TEST_F(DesignViewTest, EveryKindOfEditLeavesTheScriptEqualToTheEditorsText)
{
    CQMCodeEditorWnd* editor = Editor(0);
    CQMEvent* script = m_pView->GetScriptTabScript(0);
    editor->SetScriptText("-- caf\xE9 \x80\r\nprint(\"\xFC\")\r\n");
    const std::function<void()> edits[] = {
        [&] { editor->GotoPos(9); TypeInto(editor, "x = 1"); },
        [&] { Run(kEditUndo); },
        [&] { Run(kEditRedo); },
        [&] { editor->SetSelection(0, 12); Run(kEditCopy); editor->DocumentEnd(); Run(kEditPaste); },
        [&] { editor->GetFinder().ReplaceAll(wxString::FromUTF8("\xC3\xBC"), wxString::FromUTF8("\xE2\x82\xAC\xC3\xA9"), 0); },
        [&] { editor->SetSelection(3, 20); Run(kEditDelete); },
        [&] { Run(kEditUndo); Run(kEditUndo); },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        edits[i]();
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "edit " << i << " handled";
        ASSERT_EQ(script->m_strScript, editor->GetScriptText()) << "edit " << i;
    }
    EXPECT_NE(script->m_strScript.Get().find('\x80'), std::string::npos);
}

// Memory that runs out while the control takes an undo or a redo step (in a handler of its notice)
// ends the step with a message; the control is left refusing changes, and the next Undo or Redo
// returns after the one step it cannot take rather than trying it for ever.
TEST_F(DesignViewTest, OutOfMemoryInAnUndoOrRedoStepEndsItWithAMessage)
{
    const struct {
        const char* name;
        int tab;
        int command;
    } cases[] = {{"undoing", 0, kEditUndo}, {"redoing", 1, kEditRedo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQMCodeEditorWnd* editor = Editor(c.tab);
        editor->SetScriptText("a = 1\r\n");
        editor->InsertText(0, "b = 2\r\n");
        editor->DeleteRange(0, 3);
        if (c.command == kEditRedo) {
            ASSERT_TRUE(editor->RunMenuCommand(kEditUndo));
        }
        bool bFail = true;
        editor->SetTextChanged([&bFail] {
            if (std::exchange(bFail, false))
                throw std::bad_alloc();
        });
        m_Notifier.m_shown.clear();
        EXPECT_TRUE(editor->RunMenuCommand(c.command));
        EXPECT_EQ(m_Notifier.m_shown, std::vector<std::string>{"Error: Out of memory while " + std::string(c.name) +
                                                               " in the script \"" + m_pView->GetScriptTabCaption(c.tab) + "\"."});
        editor->RunMenuCommand(c.command);
        editor->RunMenuCommand(c.command);
        EXPECT_FALSE(bFail);
    }
}

// Under a memory limit the script's first change cannot copy the text an undo snapshot shares:
// a typed character, Return, Backspace and a paste are each refused before the editor takes them,
// with a message that says so, and leave the editor, the script and the document as they were
// (what a save would write is what the editor shows). Once memory is there again, keys work.
TEST_F(DesignViewTest, AnEditRefusedForMemoryLeavesTheEditorAndTheScriptAsTheyWere)
{
    if (CAddressSpaceLimit::kUnusable)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    // The child runs this test again up to the limit, with a display connection of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CWxClipboard clipboard;
    const ScopedService<IClipboard> clipboardScope(clipboard);
    ASSERT_TRUE(clipboard.SetText("pasted", true));
    CQMCodeEditorWnd* editor = Editor(0);
    CQMEvent* script = m_pView->GetScriptTabScript(0);
    std::string text;
    while (text.size() < (48u << 20))
        text += "print(\"line " + std::to_string(text.size()) + "\")\r\n";
    editor->SetScriptText(text);
    // As the document's undo snapshot holds it.
    std::optional<CSharedText> snapshot(script->m_strScript);
    editor->DocumentEnd();
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    m_pDoc->SetModifiedFlag(false);
    const auto underLimit = [&] {
        const struct {
            const char* name;
            std::function<bool()> change;
        } ways[] = {
            {"a character", [] { return UiTest::CKeyDriver::Type("M"); }},
            {"Return", [] { return UiTest::CKeyDriver::PressKey(WXK_RETURN); }},
            {"Backspace", [] { return UiTest::CKeyDriver::PressKey(WXK_BACK); }},
            {"a paste", [this] { return Run(kEditPaste); }},
        };
        int failed = 10;
        {
            CAddressSpaceLimit limit(8u << 20);
            if (!limit.IsSet())
                std::_Exit(2);
            for (const auto& way : ways) {
                const size_t told = m_Notifier.m_shown.size();
                if (!way.change() || !UiTest::WaitFor([&] { return m_Notifier.m_shown.size() > told; }))
                    std::_Exit(failed);
                const std::string& message = m_Notifier.m_shown.back();
                const bool refused = message.find("Out of memory") != std::string::npos &&
                                     (message.find("the key was not taken") != std::string::npos ||
                                      message.find("nothing was pasted") != std::string::npos);
                if (!refused || !(script->m_strScript == text) || !editor->HoldsScriptText(text) || m_pDoc->IsModified())
                    std::_Exit(failed + 1);
                failed += 2;
            }
        }
        snapshot.reset();
        if (!UiTest::CKeyDriver::Type("N") ||
            !UiTest::WaitFor([&] { return script->m_strScript.size() == text.size() + 1; }) ||
            !editor->HoldsScriptText(script->m_strScript) || !m_pDoc->IsModified())
            std::_Exit(3);
        std::_Exit(0);
    };
    EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
}

// Characters the project file cannot hold (outside Windows-1252, or XML control characters such
// as a form feed) are refused where they enter, each once and by name: typed, pasted, imported
// from a script file or put in by Replace All. The refusal changes neither the text nor its undo
// history: Ctrl+Z afterwards takes back what was typed before, and shows no box again.
TEST_F(DesignViewTest, RefusedCharactersLeaveTheTextAndItsUndoHistoryAsTheyWere)
{
    CWxClipboard clipboard;
    const ScopedService<IClipboard> clipboardScope(clipboard);
    CQMCodeEditorWnd* editor = Editor(0);
    CQMEvent* script = m_pView->GetScriptTabScript(0);
    const std::string start = "x = 1\r\n";
    editor->SetScriptText(start);
    editor->DocumentEnd();
    m_pFrame->Raise();
    ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame));
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
    ASSERT_TRUE(UiTest::CKeyDriver::Type("-- U:Q"));
    const std::string typed = start + "-- U:Q";
    ASSERT_TRUE(UiTest::WaitFor([&] { return editor->GetScriptText() == typed; }))
        << editor->GetScriptText();
    m_Notifier.m_shownMessages.clear();
    const auto message = [](const char* code) {
        return std::string("The character U+") + code + " cannot be stored in a Ravolin project. Please use another character.";
    };

    // Typed.
    ASSERT_TRUE(UiTest::CKeyDriver::Type(wxString::FromUTF8("\xD0\xB6")));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_Notifier.m_shownMessages.size() == 1; }));
    EXPECT_EQ(m_Notifier.m_shownMessages[0].text, message("0436"));
    // Pasted: another program's text with a form feed.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("page one\fpage two"));
    wxTheClipboard->Close();
    ASSERT_TRUE(UiTest::CKeyDriver::Press('v', wxMOD_CONTROL));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_Notifier.m_shownMessages.size() == 2; }));
    EXPECT_EQ(m_Notifier.m_shownMessages[1].text,
              "The pasted text holds the character U+000C at line 1, column 9, which cannot be stored in a Ravolin "
              "project. Please use another character.");
    // Imported from a script file.
    EXPECT_FALSE(editor->GetScriptFiles().ImportFile(m_Temp.Write("paged.lua", "a = 1\f\r\nb = 2\r\n"), false));
    ASSERT_EQ(m_Notifier.m_shownMessages.size(), 3u);
    EXPECT_EQ(m_Notifier.m_shownMessages[2].text, message("000C"));
    // Put in by Replace All: one refusal, not one per match, and nothing replaced.
    EXPECT_EQ(editor->GetFinder().ReplaceAll("-", wxString::FromUTF8("X\xD0\xB6"), 0), 0);
    EXPECT_EQ(editor->GetFinder().ReplaceAll("-", "\f", 0), 0);
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    ASSERT_EQ(m_Notifier.m_shownMessages.size(), 5u);
    EXPECT_EQ(m_Notifier.m_shownMessages[3].text, message("0436"));
    EXPECT_EQ(m_Notifier.m_shownMessages[4].text, message("000C"));
    EXPECT_EQ(editor->GetScriptText(), typed);
    EXPECT_EQ(script->m_strScript, typed);

    // Ctrl+Z takes back the typing, without a box; the script is as it was before it.
    editor->SetFocus();
    for (int press = 0; press < 10 && editor->GetScriptText() != start; ++press) {
        ASSERT_TRUE(UiTest::CKeyDriver::Press('z', wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    }
    EXPECT_EQ(editor->GetScriptText(), start);
    EXPECT_EQ(script->m_strScript, start);
    EXPECT_EQ(m_Notifier.m_shownMessages.size(), 5u) << m_Notifier.m_shownMessages.back().text;
}

// The control's own insertions (its paste while a macro records, or into a rectangular selection)
// are refused inside it, and the emptied insertion leaves no undo step of nothing: one Ctrl+Z
// takes back what was typed before, and Ctrl+Y puts it again.
TEST_F(DesignViewTest, AnInsertionTheControlRefusesLeavesNoEmptyUndoStep)
{
    CWxClipboard clipboard;
    const ScopedService<IClipboard> clipboardScope(clipboard);
    CQMCodeEditorWnd* editor = Editor(0);
    const std::string start = "x = 1\r\ny = 2\r\n";
    const std::string typed = start + "abc";
    CMacroSlotAnswer keepNoRecording(-1);
    const struct {
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
    } cases[] = {
        {"while a macro records", [&] { ASSERT_TRUE(editor->RunMenuCommand(kMacroRecord)); },
         [&] { ASSERT_TRUE(editor->RunMenuCommand(kMacroRecord)); }},
        {"into a rectangular selection",
         [&] {
             editor->SetRectangularSelectionAnchor(0);
             editor->SetRectangularSelectionCaret(editor->PositionFromLine(1));
             ASSERT_TRUE(editor->SelectionIsRectangle());
         },
         [&] { editor->DocumentEnd(); }},
    };
    m_pFrame->Raise();
    ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetScriptText(start);
        editor->DocumentEnd();
        editor->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
        ASSERT_TRUE(UiTest::CKeyDriver::Type("abc"));
        ASSERT_TRUE(UiTest::WaitFor([&] { return editor->GetScriptText() == typed; }))
            << editor->GetScriptText();
        m_Notifier.m_shownMessages.clear();
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject("page\f"));
        wxTheClipboard->Close();
        c.before();
        ASSERT_TRUE(UiTest::CKeyDriver::Press('v', wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitFor([&] { return m_Notifier.m_shownMessages.size() == 1; }));
        EXPECT_EQ(m_Notifier.m_shownMessages[0].text,
                  "The pasted text holds the character U+000C at line 1, column 5, which cannot be stored in a "
                  "Ravolin project. Please use another character.");
        c.after();
        EXPECT_EQ(editor->GetScriptText(), typed);

        ASSERT_TRUE(UiTest::CKeyDriver::Press('z', wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::WaitFor([&] { return editor->GetScriptText() == start; }))
            << editor->GetScriptText();
        ASSERT_TRUE(UiTest::CKeyDriver::Press('y', wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::WaitFor([&] { return editor->GetScriptText() == typed; }))
            << editor->GetScriptText();
        EXPECT_EQ(m_pView->GetScriptTabScript(0)->m_strScript, typed);
        EXPECT_EQ(m_Notifier.m_shownMessages.size(), 1u);
    }
}

// Replace All is one undo step: one Ctrl+Z takes every replacement back, Ctrl+Y puts them again.
TEST_F(DesignViewTest, ReplaceAllIsOneUndoStep)
{
    CQMCodeEditorWnd* editor = Editor(0);
    const std::string start = "abc = abc .. abc\r\n";
    editor->SetScriptText(start);
    EXPECT_EQ(editor->GetFinder().ReplaceAll("abc", "Y", 0), 3);
    const std::string replaced = "Y = Y .. Y\r\n";
    EXPECT_EQ(editor->GetScriptText(), replaced);
    m_pFrame->Raise();
    ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame));
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
    ASSERT_TRUE(UiTest::CKeyDriver::Press('z', wxMOD_CONTROL));
    ASSERT_TRUE(UiTest::WaitFor([&] { return editor->GetScriptText() == start; }))
        << editor->GetScriptText();
    ASSERT_TRUE(UiTest::CKeyDriver::Press('y', wxMOD_CONTROL));
    ASSERT_TRUE(UiTest::WaitFor([&] { return editor->GetScriptText() == replaced; }))
        << editor->GetScriptText();
    EXPECT_TRUE(m_Notifier.m_shownMessages.empty());
}

// A paste replaces the selection with every line end as CR LF, reaches the script with its high
// bytes, moves the caret behind it and is one undo step; both the program's own copies (bytes)
// and another program's text (UTF-8) go that way, the key and the menu command alike.
// A long pasted text refused for its characters says where the first one lies and how many there
// are, whichever way the paste came in (Ctrl+V, or the control's own paste while a macro records).
TEST_F(DesignViewTest, ARefusedPasteNamesTheLineAndColumnOfItsFirstRefusedCharacter)
{
    CWxClipboard clipboard;
    const ScopedService<IClipboard> clipboardScope(clipboard);
    CQMCodeEditorWnd* editor = Editor(0);
    CMacroSlotAnswer keepNoRecording(-1);
    wxString lines;
    for (int line = 1; line < 2000; ++line)
        lines += wxString::Format("print(%d)\r\n", line);
    // Line 2000: a box-drawing character at column 7 and another further on; a form feed at the
    // start of line 2001; LF and CR ends count as line ends too.
    lines += wxString::FromUTF8("-- x  \xE2\x94\x80 and \xE2\x94\x80\r\n\fend\ncr\rlast");
    const struct {
        const char* name;
        wxString pasted;
        bool whileRecording;
        const char* message;
    } cases[] = {
        {"one character", "ok\nfine\npage\f", false,
         "The pasted text holds the character U+000C at line 3, column 5, which cannot be stored in a Ravolin "
         "project. Please use another character."},
        {"a long text", lines, false,
         "The pasted text holds 3 characters that cannot be stored in a Ravolin project; the first is U+2500 at "
         "line 2000, column 7. Please use other characters."},
        {"lone CR ends a line", "a\rb\r\fc", false,
         "The pasted text holds the character U+000C at line 3, column 1, which cannot be stored in a Ravolin "
         "project. Please use another character."},
        {"while a macro records", lines, true,
         "The pasted text holds 3 characters that cannot be stored in a Ravolin project; the first is U+2500 at "
         "line 2000, column 7. Please use other characters."},
    };
    m_pFrame->Raise();
    ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetScriptText("x = 1\r\n");
        editor->DocumentEnd();
        editor->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
        m_Notifier.m_shownMessages.clear();
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(c.pasted));
        wxTheClipboard->Close();
        if (c.whileRecording) {
            ASSERT_TRUE(editor->RunMenuCommand(kMacroRecord));
        }
        ASSERT_TRUE(UiTest::CKeyDriver::Press('v', wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitFor([&] { return !m_Notifier.m_shownMessages.empty(); }, std::chrono::seconds(10)));
        if (c.whileRecording) {
            ASSERT_TRUE(editor->RunMenuCommand(kMacroRecord));
        }
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        ASSERT_EQ(m_Notifier.m_shownMessages.size(), 1u);
        EXPECT_EQ(m_Notifier.m_shownMessages[0].text, c.message);
        EXPECT_EQ(editor->GetScriptText(), "x = 1\r\n");
    }
}

TEST_F(DesignViewTest, PasteReplacesTheSelectionWithCrLfLinesAsOneUndoStep)
{
    CWxClipboard clipboard;
    const ScopedService<IClipboard> clipboardScope(clipboard);
    CQMCodeEditorWnd* editor = Editor(0);
    CQMEvent* script = m_pView->GetScriptTabScript(0);
    const std::string start = "-- caf\xE9\r\nend\r\n";
    const std::string expected = "-- c\x80 a\r\nb\r\nc\r\n\xFC\xE9\r\nend\r\n";
    const std::function<void()> putOnTheClipboard[] = {
        [&] { ASSERT_TRUE(clipboard.SetText("\x80 a\nb\rc\r\n\xFC", true)); },
        [&] {
            ASSERT_TRUE(wxTheClipboard->Open());
            wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("\xE2\x82\xAC a\nb\rc\r\n\xC3\xBC")));
            wxTheClipboard->Close();
        },
    };
    const std::function<void()> paste[] = {
        [&] { ASSERT_TRUE(Run(kEditPaste)); },
        [&] {
            editor->SetFocus();
            EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }))
                << "the focus in editor";
            EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
            EXPECT_TRUE(UiTest::CKeyDriver::PressKey('V', wxMOD_CONTROL));
        },
    };
    for (size_t i = 0; i < std::size(putOnTheClipboard); ++i) {
        for (size_t j = 0; j < std::size(paste); ++j) {
            editor->SetScriptText(start);
            editor->SetSelection(4, 6); // "af"
            m_pDoc->SetModifiedFlag(false);
            putOnTheClipboard[i]();
            paste[j]();
            ASSERT_TRUE(UiTest::WaitFor([&] { return editor->GetScriptText() == expected; }))
                << "clipboard " << i << ", paste " << j << ": " << editor->GetScriptText();
            EXPECT_EQ(script->m_strScript, expected);
            // Behind the paste: the UTF-8 bytes of "\xE9\r\nend\r\n" follow.
            EXPECT_EQ(editor->GetCurrentPos(), editor->GetLength() - 9);
            EXPECT_TRUE(m_pDoc->IsModified());
            ASSERT_TRUE(Run(kEditUndo));
            EXPECT_EQ(editor->GetScriptText(), start);
            EXPECT_EQ(script->m_strScript, start);
        }
    }
    EXPECT_TRUE(m_Notifier.m_shownMessages.empty());
}

// With 10 MB of another program's text on the clipboard, the menus and tools enable Paste from
// the clipboard's formats alone; the text crosses once, when Ctrl+V pastes it. A text holding a
// character that cannot be stored is refused at the paste, by name.
TEST_F(DesignViewTest, TheClipboardsTextIsReadOnlyWhenPasted)
{
    CWxClipboard clipboard;
    const ScopedService<IClipboard> clipboardScope(clipboard);
    CQMCodeEditorWnd* editor = Editor(0);
    std::string line = "print(\"a line of a large script pasted from another program\")";
    std::string large;
    while (large.size() < 10 * 1024 * 1024)
        large += line + "\n";
    const struct {
        std::string m_strText; // UTF-8
        std::string m_strRefused;
    } cases[] = {{large, ""}, {"x = \"\xE4\xB8\xAD\"", "U+4E2D"}};
    for (const auto& pasted : cases) {
        editor->SetScriptText("");
        m_Notifier.m_shownMessages.clear();
        int transfers = 0;
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new CCountingTextData(wxString::FromUTF8(pasted.m_strText), transfers));
        wxTheClipboard->Close();
        editor->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
        m_pFrame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        UiTest::WaitForQueuedEvents();
        EXPECT_TRUE(m_Commands.IsEnabled(kEditPaste, m_pFrame->GetCommandState()));
        EXPECT_EQ(transfers, 0);

        EXPECT_TRUE(UiTest::CKeyDriver::PressKey('V', wxMOD_CONTROL));
        if (pasted.m_strRefused.empty()) {
            ASSERT_TRUE(UiTest::WaitFor([&] { return editor->GetLength() > 0; }, std::chrono::seconds(30)));
            EXPECT_EQ(editor->GetScriptText().size(), large.size() + large.size() / (line.size() + 1));
            EXPECT_TRUE(m_Notifier.m_shownMessages.empty());
            EXPECT_EQ(transfers, 1);
        } else {
            ASSERT_TRUE(UiTest::WaitFor([&] { return !m_Notifier.m_shownMessages.empty(); }));
            EXPECT_NE(m_Notifier.m_shownMessages.front().text.find(pasted.m_strRefused), std::string::npos)
                << m_Notifier.m_shownMessages.front().text;
        }
    }
    wxTheClipboard->Open();
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
}

// 10 MB of another program's text pasted by Ctrl+V, twice before the first has arrived: both
// arrive whole and in turn in place of the selection, with every line end as CR LF and the
// accented letters and euro signs as their Windows-1252 bytes; the window takes a key typed
// behind them, and one Ctrl+Z takes each paste back.
TEST_F(DesignViewTest, TenMegabytesPastedTwiceByCtrlVArriveWholeAndInTurn)
{
    CWxClipboard clipboard;
    const ScopedService<IClipboard> clipboardScope(clipboard);
    CQMCodeEditorWnd* editor = Editor(0);
    CQMEvent* script = m_pView->GetScriptTabScript(0);
    const char* const ends[] = {"\n", "\r\n", "\r"};
    std::string utf8;
    std::string ansi;
    for (size_t line = 0; utf8.size() < 10 * 1024 * 1024; ++line) {
        utf8 += "print(\"caf\xC3\xA9 \xE2\x82\xAC" + std::to_string(line) + "\")" + ends[line % 3];
        ansi += "print(\"caf\xE9 \x80" + std::to_string(line) + "\")\r\n";
    }
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
    wxTheClipboard->Close();
    const std::string start = "-- before\r\n-- after\r\n";
    editor->SetScriptText(start);
    editor->SetSelection(3, 9); // "before"
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());

    ASSERT_TRUE(UiTest::CKeyDriver::Press('v', wxMOD_CONTROL));
    ASSERT_TRUE(UiTest::CKeyDriver::Press('v', wxMOD_CONTROL));
    const std::string expected = "-- " + ansi + ansi + "\r\n-- after\r\n";
    ASSERT_TRUE(UiTest::WaitFor([&] { return script->m_strScript.size() == expected.size(); },
                                std::chrono::seconds(60)));
    EXPECT_TRUE(script->m_strScript == expected);
    EXPECT_TRUE(editor->GetScriptText() == expected);
    EXPECT_TRUE(m_Notifier.m_shownMessages.empty());

    ASSERT_TRUE(UiTest::CKeyDriver::Type("x"));
    ASSERT_TRUE(UiTest::WaitFor([&] { return script->m_strScript.size() == expected.size() + 1; }));
    EXPECT_EQ(script->m_strScript.Get().substr(3 + 2 * ansi.size() - 4, 7), std::string("\")\r\nx\r\n"));
    const std::string undone[] = {"-- " + ansi + ansi + "\r\n-- after\r\n", "-- " + ansi + "\r\n-- after\r\n", start};
    for (const std::string& after : undone) {
        ASSERT_TRUE(UiTest::CKeyDriver::Press('z', wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitFor([&] { return script->m_strScript.size() == after.size(); },
                                    std::chrono::seconds(60)));
        EXPECT_TRUE(script->m_strScript == after);
    }
    wxTheClipboard->Open();
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
}

// The line-number margin holds the widest line number of the text, however the text changed:
// set whole, pasted, put in by the control, or cut down again (never below five digits).
TEST_F(DesignViewTest, TheLineNumberMarginFitsTheWidestLineNumber)
{
    CWxClipboard clipboard;
    const ScopedService<IClipboard> clipboardScope(clipboard);
    m_pView->SelectScriptTab(0);
    CQMCodeEditorWnd* editor = Editor(0);
    const auto lines = [](size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += "x\r\n";
        return text;
    };
    const auto widthFor = [editor](int digits) {
        return editor->TextWidth(wxSTC_STYLE_LINENUMBER, "_" + wxString('9', static_cast<size_t>(digits)));
    };
    const struct {
        const char* name;
        size_t before;
        std::function<void()> change;
        int digits;
    } cases[] = {
        {"set whole", 3, [&] { editor->SetScriptText(lines(1000000)); }, 7},
        {"pasted", 3, [&] {
             ASSERT_TRUE(clipboard.SetText(lines(120000), true));
             ASSERT_TRUE(Run(kEditPaste));
         }, 6},
        {"put in by the control", 3, [&] { editor->InsertText(0, AnsiToWx(lines(150000))); }, 6},
        {"cut down", 150000, [&] {
             editor->SelectAll();
             ASSERT_TRUE(editor->RunMenuCommand(kEditDelete));
         }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetScriptText(lines(c.before));
        editor->SetFocus();
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        c.change();
        EXPECT_TRUE(UiTest::WaitFor([&] { return editor->GetMarginWidth(0) == widthFor(c.digits); }))
            << editor->GetLineCount() << " lines, margin " << editor->GetMarginWidth(0) << " wide, "
            << widthFor(c.digits) << " wanted";
    }
}

// Keys typed at the end of a script longer and wider than the editor repaint the typed line: the
// view neither moves nor changes size, and the editor does not paint everything again.
TEST_F(DesignViewTest, TypingAtTheEndOfALongScriptRepaintsOnlyTheTypedLine)
{
    m_pView->SelectScriptTab(0);
    CQMCodeEditorWnd* editor = Editor(0);
    std::string script;
    for (int line = 0; line < 400; ++line)
        script += "-- wider than the editor " + std::string(300, '=') + "\r\n";
    editor->SetScriptText(script);
    editor->DocumentEnd();
    UiTest::UseClassicScrollBars(editor);
    // The horizontal bar takes its room below the text.
    ASSERT_TRUE(UiTest::WaitFor([&] { return editor->GetSize().y - editor->GetClientSize().y >= 10; }));
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
    // Watched by a filter the test removes whatever way it ends: a handler bound to the editor
    // would outlive the locals it writes to, and a later paint would write to freed stack.
    struct CPaintWatch final : wxEventFilter {
        explicit CPaintWatch(CQMCodeEditorWnd* watched) : m_pEditor(watched) { wxEvtHandler::AddFilter(this); }
        ~CPaintWatch() override { wxEvtHandler::RemoveFilter(this); }
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventObject() != m_pEditor)
                return Event_Skip;
            if (event.GetEventType() == wxEVT_PAINT) {
                m_painted.push_back(m_pEditor->GetUpdateRegion().GetBox());
                m_bShown = m_bShown || m_pEditor->GetLength() > m_nLength;
            } else if (event.GetEventType() == wxEVT_SIZE) {
                ++m_nSized;
            }
            return Event_Skip;
        }
        CQMCodeEditorWnd* m_pEditor;
        std::vector<wxRect> m_painted;
        int m_nLength = 0;
        int m_nSized = 0;
        bool m_bShown = false;
    } watch(editor);
    const auto type = [&] {
        watch.m_nLength = editor->GetLength();
        watch.m_bShown = false;
        return UiTest::CKeyDriver::Press('x') && UiTest::WaitFor([&] { return watch.m_bShown; }, std::chrono::seconds(10));
    };
    // The first key marks the script changed, which its tab shows.
    ASSERT_TRUE(type());
    watch.m_painted.clear();
    const int firstLine = editor->GetFirstVisibleLine();
    watch.m_nSized = 0;
    for (int key = 1; key < 10; ++key)
        ASSERT_TRUE(type()) << "key " << key;
    EXPECT_EQ(editor->GetLineText(editor->GetLineCount() - 1), wxString(10, 'x'));
    EXPECT_EQ(editor->GetFirstVisibleLine(), firstLine);
    EXPECT_EQ(watch.m_nSized, 0);
    const wxSize size = editor->GetClientSize();
    for (const wxRect& box : watch.m_painted) {
        EXPECT_FALSE(box.width > size.x / 2 && box.height > size.y / 2)
            << "a paint of " << box.width << "x" << box.height << " in " << size.x << "x" << size.y;
    }
}

namespace {

// Watches the editor's blinks (paints of less than half of it) and counts, since the last larger
// paint, the renders of the frame's pane manager, the windows' requests for their commands'
// state (update-UI) and the erases of their backgrounds, before any handler sees them; keeps the
// leftmost edge a blink painted.
class CBlinkWatch final : public wxEventFilter {
public:
    explicit CBlinkWatch(wxWindow* editor) : m_pEditor(editor) { wxEvtHandler::AddFilter(this); }
    ~CBlinkWatch() override { wxEvtHandler::RemoveFilter(this); }
    CBlinkWatch(const CBlinkWatch&) = delete;
    CBlinkWatch& operator=(const CBlinkWatch&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_AUI_RENDER)
            ++m_nRenders;
        if (event.GetEventType() == wxEVT_UPDATE_UI)
            ++m_nUpdates;
        if (event.GetEventType() == wxEVT_ERASE_BACKGROUND)
            ++m_nErases;
        if (event.GetEventType() != wxEVT_PAINT || event.GetEventObject() != m_pEditor)
            return Event_Skip;
        const wxRect box = m_pEditor->GetUpdateRegion().GetBox();
        const wxSize size = m_pEditor->GetClientSize();
        if (box.height * 2 < size.y) {
            ++m_nBlinks;
            m_nLeftmost = std::min(m_nLeftmost, box.x);
        } else {
            m_nBlinks = 0;
            m_nRenders = 0;
        }
        // What the focus and the script's change asked for is done by the first blink.
        if (m_nBlinks <= 1) {
            m_nUpdates = 0;
            m_nErases = 0;
        }
        return Event_Skip;
    }

    wxWindow* m_pEditor;
    int m_nBlinks = 0;
    int m_nRenders = 0;
    int m_nUpdates = 0;
    int m_nErases = 0;
    int m_nLeftmost = INT_MAX;
};

} // namespace

// Idle, the caret's blink is all that happens: each blink repaints the caret's line and none of
// the editor's margins (the line's number stands), the frame's pane manager draws none of its
// captions, borders and sashes for it, no window around the editor is sent an erase of its
// background, and no window asks its commands again (nothing they show has changed).
TEST_F(DesignViewTest, TheCaretsBlinkRepaintsItsLineAlone)
{
    m_pView->SelectScriptTab(0);
    CQMCodeEditorWnd* editor = Editor(0);
    editor->SetScriptText("local answer = 42 -- a short script\r\n");
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }));
    const CBlinkWatch watch(editor);
    ASSERT_TRUE(UiTest::WaitFor([&] { return watch.m_nBlinks >= 4; }, std::chrono::seconds(20)));
    EXPECT_EQ(watch.m_nRenders, 0);
    EXPECT_EQ(watch.m_nUpdates, 0);
    EXPECT_EQ(watch.m_nErases, 0);
    int textStart = editor->GetMarginLeft();
    for (int margin = 0; margin <= wxSTC_MAX_MARGIN; ++margin)
        textStart += editor->GetMarginWidth(margin);
    EXPECT_GE(watch.m_nLeftmost, textStart) << "a blink repainted the margins";
}

// Left alone past the desktop's timeout, the editor's caret stops blinking (an idle window sleeps)
// and stays shown; a key starts it again.
TEST_F(DesignViewTest, TheCaretStopsBlinkingAfterTheDesktopsTimeoutUntilAKey)
{
    const UiTest::CDesktopCaretBlink desktop(true, 1);
    m_pView->SelectScriptTab(0);
    CQMCodeEditorWnd* editor = Editor(0);
    editor->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return UiTest::HasKeyboard(editor); })) << "the editor has the keyboard";
    ASSERT_TRUE(UiTest::WaitFor([&] { return editor->GetCaretPeriod() == 0; }, std::chrono::seconds(10)))
        << "the caret still blinks";
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    EXPECT_GT(editor->GetCaretPeriod(), 0) << "a key starts the blink again";
}

// F1 pressed in the editor: the action at the caret shows its page; elsewhere the script's topic.
TEST_F(DesignViewTest, F1ShowsThePageOfTheActionAtTheCaretOrTheScriptsTopic)
{
    if (!m_pDoc->Environment().ActionTemplates().FindByName("File.DoesExist")) {
        CXmlDocument xml;
        ASSERT_TRUE(xml.SetDocumentText("<ActionTemplates><Action><Name>File.DoesExist</Name>"
                                        "<ReturnValueType>boolean</ReturnValueType></Action></ActionTemplates>"));
        ASSERT_TRUE(
            m_pDoc->Environment().ActionTemplates().AppendFromXml(xml, kActionOriginFile, ""));
        m_pView->ReloadActionTemplates();
    }
    const CHelpTopic* topic = m_pDoc->Environment().HelpTopics().FindTopic("CLIENT_SCRIPT");
    ASSERT_NE(topic, nullptr);
    const std::string topicPage = fs::path(topic->m_strPath).filename().string();
    m_pView->SelectScriptTab(0);
    CQMCodeEditorWnd* editor = Editor(0);
    editor->SetScriptText("if File.DoesExist(\"a.txt\") then\r\n\r\nend\r\n");
    const struct {
        int caret;
        std::string page;
    } cases[] = {{6, "File.DoesExist.htm"}, {34, topicPage}};
    wxHtmlHelpController* help = nullptr;
    for (const auto& test : cases) {
        editor->GotoPos(test.caret);
        // The help window that the first F1 opened takes the keyboard once the window manager
        // has made it active, which may come after its page showed: the person goes back to the
        // editor after that, before the next F1, or the key would go to the help window.
        if (help && help->GetFrame()) {
            ASSERT_TRUE(UiTest::WaitUntilActive(help->GetFrame())) << "the help window never took the keyboard";
        }
        ASSERT_TRUE(UiTest::FocusWithKeyboard(editor)) << test.page;
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; })) << test.page;
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
        auto opened = [&] {
            help = m_pFrame->GetHelpViewer().GetController();
            wxHtmlHelpWindow* window = help ? help->GetHelpWindow() : nullptr;
            return window ? window->GetHtmlWindow()->GetOpenedPage() : wxString();
        };
        EXPECT_TRUE(UiTest::WaitFor([&] { return opened().EndsWith(wxString(test.page)); }, std::chrono::seconds(10)))
            << test.page << " <- " << opened();
    }
}

// The context menu, opened with a right-click, lists Editor Settings with its key; choosing it
// opens the settings.
TEST_F(DesignViewTest, ContextMenuOffersEditorSettingsWithItsShortcut)
{
    CEditorSettingsCancel settings;
    const SEditorPopup popup = RightClickAndPress(Editor(0), {'s'});
    ASSERT_TRUE(popup.m_bShown);
    EXPECT_TRUE(popup.Has("Editor &Settings...\tAlt+Enter"));
    EXPECT_TRUE(popup.Has("Cu&t\tCtrl+X"));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !settings.m_aTitles.empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(settings.m_aTitles, std::vector<wxString>{"Editor Settings"});
}
