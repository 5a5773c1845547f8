// The event script panels and the "Actions" page in a sheet of their own: a tab per event, the
// syntax check that keeps a tab or the page, the question before a Cancel, texts and bookmarks
// back into the events, and the editor settings file the panels use.
#include "foundation/ui/no_frame_services.h"
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "project/action_template_list.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/qm_event.h"
#include "project/screen_list_data.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "scripting/ui/script_editor_dlg.h"
#include "scripting/ui/script_multi_tabs_page.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/main_frame_command_table.h"
#include "shell/ui/help_book_viewer.h"
#include "foundation/ui/help_topic_binding.h"
#include "shell/ui/main_frame.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "tests/scripting/hot_key.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/recording_frame_services.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/scripting/ui/editor_popup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<CQMEvent> Event(const std::string& name, const std::string& args, const std::string& script)
{
    auto event = std::make_unique<CQMEvent>();
    event->m_strName = name;
    event->m_strArgs = args;
    event->m_strScript = script;
    return event;
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Moves a tab control to its next tab as the author does: with the keyboard on its tab row (the
// toolkit lets a handler veto only what a person does, not a programmed selection).
void NextTab(wxBookCtrlBase* tabs)
{
    tabs->SetFocus();
    EXPECT_TRUE(UiTest::WaitFor([tabs] { return wxWindow::FindFocus() == tabs; })) << "the focus in the tab row";
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RIGHT));
    // The tab is turned, or the turn refused, by the key's events: callers check which.
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the key's events handled";
}

// Presses a button of the sheet as a click does.
void Press(wxDialog* sheet, int id)
{
    wxWindow* button = sheet->FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the event's queued work handled";
}

class EventScriptPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        m_pDoc = std::make_unique<CTestDesignDoc>();
        m_pDoc->Environment().Preferences().m_bAutoSyntaxCheck = 0;
        m_pDoc->Environment().Preferences().m_bConfirmScriptCancel = 1;
        m_Events.push_back(Event("On Preload", "", "-- preload\r\nx = 1"));
        m_Events.push_back(Event("On Next", "e_Button", "Screen.Next();"));
        m_Events.push_back(Event("On Back", "", "Screen.Back();"));
        m_Help = [this](const std::string& key) {
            m_aTopics.push_back(key);
            return true;
        };
        m_HelpScope.emplace(m_Help);
    }

    void TearDown() override
    {
        CloseSheet();
        m_HelpScope.reset();
    }

    // The sheet with the Actions page and, behind it, a second page to leave to.
    CScriptMultiTabsPage* OpenSheet(CScriptMultiTabsPage::EventList& events)
    {
        m_pSheet = new CQMResizePropSheet(nullptr, "Screen Properties", 640, 480);
        m_pSheet->CreateSheetButtons();
        m_pPage = new CScriptMultiTabsPage(m_pSheet->GetBookCtrl(), *m_pDoc, *m_pFrame, *m_pFrame, events);
        m_pSheet->GetBookCtrl()->AddPage(m_pPage, CScriptMultiTabsPage::kCaption);
        m_pSheet->GetBookCtrl()->AddPage(new wxPanel(m_pSheet->GetBookCtrl()), "Style");
        m_pPage->SetHelpTopic("STATIC_TEXT_ACTIONS");
        m_pSheet->LayoutDialog();
        m_pSheet->InitPlacement();
        m_pSheet->Show();
        // Buttons are pressed once the new window has settled: pressed at once, OK or Cancel
        // now and then left it on the screen.
        EXPECT_TRUE(UiTest::WaitUntilActive(m_pSheet)) << "the sheet placed and active";
        return m_pPage;
    }

    void CloseSheet()
    {
        if (!m_pSheet)
            return;
        m_pSheet->Destroy();
        m_pSheet = nullptr;
        m_pPage = nullptr;
        UiTest::WaitForQueuedEvents();
    }

    CQMCodeEditorWnd* Editor(int tab) { return m_pPage->GetPanel(tab)->GetEditor(); }

    // Opens the sheet in front and gives the first event's editor the keyboard, its caret at the
    // end, so that real key presses type there; null when the sheet or the editor does not get it.
    CQMCodeEditorWnd* FocusFirstEditorAtItsEnd()
    {
        OpenSheet(m_Events);
        if (!UiTest::WaitUntilActive(m_pSheet))
            return nullptr;
        CQMCodeEditorWnd* editor = Editor(0);
        editor->SetFocus();
        editor->DocumentEnd();
        return UiTest::WaitFor([editor] { return editor->HasFocus(); }) ? editor : nullptr;
    }

    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    std::unique_ptr<CDesignDoc> m_pDoc;
    CScriptMultiTabsPage::EventList m_Events;
    CQMResizePropSheet* m_pSheet = nullptr;
    CScriptMultiTabsPage* m_pPage = nullptr;
    std::vector<std::string> m_aTopics;
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
    // The frame the page is handed: none, unless a test opens one.
    CNoFrameServices m_NoFrame;
    IFrameServices* m_pFrame = &m_NoFrame;
};

} // namespace

TEST_F(EventScriptPageTest, ThreeEventsGiveThreeTabsTheFirstSelected)
{
    CScriptMultiTabsPage* page = OpenSheet(m_Events);
    wxNotebook* tabs = page->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), 3u);
    EXPECT_EQ(tabs->GetPageText(0), "On Preload");
    EXPECT_EQ(tabs->GetPageText(1), "On Next");
    EXPECT_EQ(tabs->GetPageText(2), "On Back");
    EXPECT_EQ(tabs->GetSelection(), 0);
    EXPECT_EQ(Editor(0)->GetScriptText(), "-- preload\r\nx = 1");
    // The variables line, "None" when the event has none, and the quick-help line as the tip box.
    EXPECT_EQ(page->GetPanel(0)->GetVariables()->GetValue(), "None");
    EXPECT_EQ(page->GetPanel(1)->GetVariables()->GetValue(), "e_Button");
    EXPECT_EQ(page->GetPanel(0)->GetQuickHelp()->GetValue(), CQMCodeEditorWnd::kIdleTip);
    // Help and F1 of the sheet show the page's topic.
    Press(m_pSheet, wxID_HELP);
    EXPECT_EQ(m_aTopics, std::vector<std::string>{"STATIC_TEXT_ACTIONS"});
    m_pSheet->SetSize(720, 520);
    EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pSheet)) << "the resized sheet settled";
    UiTest::SaveScreenshot(m_pSheet, "event_script_page");
    EXPECT_TRUE(m_Notifier.m_shownMessages.empty());
}

TEST_F(EventScriptPageTest, ASyntaxErrorKeepsItsTabAndThePageWhileAutoSyntaxCheckIsOn)
{
    m_Events[0]->m_strScript = "if then";
    m_pDoc->Environment().Preferences().m_bAutoSyntaxCheck = 1;
    CScriptMultiTabsPage* page = OpenSheet(m_Events);
    NextTab(page->GetTabs());
    EXPECT_EQ(page->GetTabs()->GetSelection(), 0);
    ASSERT_EQ(m_Notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_Notifier.m_shownMessages[0].caption, "Syntax Error");
    // The editor with the error has the keyboard, its caret on the line.
    EXPECT_EQ(wxWindow::FindFocus(), Editor(0));
    // Neither another page of the sheet nor OK leaves it.
    NextTab(m_pSheet->GetBookCtrl());
    EXPECT_EQ(m_pSheet->GetBookCtrl()->GetSelection(), 0);
    Press(m_pSheet, wxID_OK);
    EXPECT_TRUE(m_pSheet->IsShown());
    EXPECT_EQ(m_Notifier.m_shownMessages.size(), 3u);

    // Mended, the script lets the tab go; the kept index follows.
    Editor(0)->SetScriptText("if x then end");
    NextTab(page->GetTabs());
    EXPECT_EQ(page->GetTabs()->GetSelection(), 1);
    EXPECT_EQ(page->GetTabIndex(), 1);

    // Without the preference the author goes where he likes.
    m_pDoc->Environment().Preferences().m_bAutoSyntaxCheck = 0;
    Editor(1)->SetScriptText("if then");
    NextTab(page->GetTabs());
    EXPECT_EQ(page->GetTabs()->GetSelection(), 2);
    Editor(2)->SetScriptText("if then");
    NextTab(m_pSheet->GetBookCtrl());
    EXPECT_EQ(m_pSheet->GetBookCtrl()->GetSelection(), 1);
    EXPECT_EQ(m_Notifier.m_shownMessages.size(), 3u);
}

TEST_F(EventScriptPageTest, CancelAsksAfterAnEditAndNoKeepsTheSheet)
{
    OpenSheet(m_Events);
    // Nothing changed: Cancel closes without a question.
    Press(m_pSheet, wxID_CANCEL);
    EXPECT_FALSE(m_pSheet->IsShown());
    EXPECT_TRUE(m_Notifier.m_askedMessages.empty());
    CloseSheet();

    OpenSheet(m_Events);
    // A change of letters' case alone is a change; the question comes from any page on top.
    Editor(1)->SetScriptText("screen.next();");
    m_pSheet->GetBookCtrl()->SetSelection(1);
    m_Notifier.m_answers = {NotifyAnswer::No, NotifyAnswer::Yes};
    Press(m_pSheet, wxID_CANCEL);
    ASSERT_EQ(m_Notifier.m_askedMessages.size(), 1u);
    EXPECT_EQ(m_Notifier.m_askedMessages[0].caption, "Confirm");
    EXPECT_TRUE(m_pSheet->IsShown());
    // Closing the window is a Cancel too.
    m_Notifier.m_answers.push_front(NotifyAnswer::No);
    m_pSheet->Close();
    UiTest::WaitForQueuedEvents();
    EXPECT_TRUE(m_pSheet->IsShown());
    Press(m_pSheet, wxID_CANCEL);
    EXPECT_EQ(m_Notifier.m_askedMessages.size(), 3u);
    EXPECT_FALSE(m_pSheet->IsShown());
    CloseSheet();

    m_pDoc->Environment().Preferences().m_bConfirmScriptCancel = 0;
    OpenSheet(m_Events);
    Editor(2)->SetScriptText("-- changed");
    Press(m_pSheet, wxID_CANCEL);
    EXPECT_FALSE(m_pSheet->IsShown());
    EXPECT_EQ(m_Notifier.m_askedMessages.size(), 3u);
}

TEST_F(EventScriptPageTest, TextsAndBookmarksGoBackIntoTheEventsWhenThePageGoes)
{
    m_Events[2]->m_aBookmarks = {0};
    CScriptMultiTabsPage* page = OpenSheet(m_Events);
    page->SetTabIndex(1);
    EXPECT_EQ(page->GetTabs()->GetSelection(), 1);
    Editor(0)->SetScriptText("a = 1\r\nb = 2\r\nc = 3");
    Editor(0)->GotoLine(2);
    Editor(0)->ToggleBookmark();
    EXPECT_EQ(Editor(2)->GetBookmarks(), std::vector<uint32_t>{0});
    Editor(2)->ClearBookmarks();
    CloseSheet();
    EXPECT_EQ(m_Events[0]->m_strScript, "a = 1\r\nb = 2\r\nc = 3");
    EXPECT_EQ(m_Events[0]->m_aBookmarks, std::vector<uint32_t>{2});
    EXPECT_TRUE(m_Events[2]->m_aBookmarks.empty());
    EXPECT_EQ(m_Events[1]->m_strScript, "Screen.Next();");

    // The bookmarks come back with the page; a kept index beyond the events shows the first tab.
    page = OpenSheet(m_Events);
    EXPECT_EQ(Editor(0)->GetBookmarks(), std::vector<uint32_t>{2});
    page->SetTabIndex(7);
    EXPECT_EQ(page->GetTabIndex(), 0);
}

TEST_F(EventScriptPageTest, EveryOneOfThirtyFiveEventsGetsItsTabAndItsText)
{
    CScriptMultiTabsPage::EventList events;
    for (int i = 0; i < 35; ++i)
        events.push_back(Event("Event " + std::to_string(i + 1), "", "-- " + std::to_string(i + 1)));
    CScriptMultiTabsPage* page = OpenSheet(events);
    ASSERT_EQ(page->GetTabs()->GetPageCount(), 35u);
    EXPECT_EQ(page->GetTabs()->GetPageText(34), "Event 35");
    Editor(34)->SetScriptText("last = true");
    Editor(31)->ToggleBookmark();
    CloseSheet();
    EXPECT_EQ(events[34]->m_strScript, "last = true");
    EXPECT_EQ(events[31]->m_aBookmarks, std::vector<uint32_t>{0});
    EXPECT_EQ(events[30]->m_strScript, "-- 31");
}

// A tab's editor is made when the tab is first shown, laid out in it; a tab never shown leaves
// its event's script and bookmarks as they were.
TEST_F(EventScriptPageTest, ATabMakesItsEditorWhenFirstShownAndAnUnshownOneKeepsItsEvent)
{
    m_Events[1]->m_strScript = "-- caf\xE9\r\nScreen.Next();";
    m_Events[1]->m_aBookmarks = {1};
    CScriptMultiTabsPage* page = OpenSheet(m_Events);
    auto panel = [page](size_t tab) { return dynamic_cast<CScriptEditorDlg*>(page->GetTabs()->GetPage(tab)); };
    ASSERT_NE(panel(0)->GetEditor(), nullptr);
    EXPECT_EQ(panel(1)->GetEditor(), nullptr);
    EXPECT_EQ(panel(2)->GetEditor(), nullptr);

    page->GetTabs()->SetSelection(2);
    ASSERT_TRUE(UiTest::WaitFor([&] { return panel(2)->GetEditor() && panel(2)->GetEditor()->IsShownOnScreen(); }));
    EXPECT_EQ(panel(2)->GetEditor()->GetScriptText(), m_Events[2]->m_strScript);
    EXPECT_GT(panel(2)->GetEditor()->GetSize().GetHeight(), panel(2)->GetSize().GetHeight() / 2);
    EXPECT_EQ(panel(1)->GetEditor(), nullptr);

    CloseSheet();
    EXPECT_EQ(m_Events[1]->m_strScript, "-- caf\xE9\r\nScreen.Next();");
    EXPECT_EQ(m_Events[1]->m_aBookmarks, std::vector<uint32_t>{1});
    EXPECT_TRUE(m_Notifier.m_shownMessages.empty());
}

TEST_F(EventScriptPageTest, CancelLeavesTheProjectByteIdenticalAndOkKeepsTheEdit)
{
    CScratchFolder temp("event_page");
    fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", temp.Path() / "project",
             fs::copy_options::recursive);
    ASSERT_TRUE(m_pDoc->OnOpenDocument((temp.Path() / "project" / "Sample Product.rv2").string()));
    CVYXScreenBase* screen = nullptr;
    for (const auto& list : m_pDoc->ClientData().m_aScreenLists) {
        for (const auto& candidate : list->m_aScreens) {
            if (!screen && !candidate->m_aEvents.empty())
                screen = candidate.get();
        }
    }
    ASSERT_NE(screen, nullptr);
    const std::string before = temp.PathOf("before.rv2");
    const std::string after = temp.PathOf("after.rv2");
    ASSERT_TRUE(m_pDoc->SaveProject(before, false));

    // The owner hands the page copies of the screen's events and takes them back on OK only.
    auto runSheet = [&](int button) {
        CScriptMultiTabsPage::EventList copies;
        for (const auto& event : screen->m_aEvents) {
            copies.push_back(Event(event->m_strName, event->m_strArgs, event->m_strScript));
            copies.back()->m_aBookmarks = event->m_aBookmarks;
        }
        OpenSheet(copies);
        Editor(0)->SetScriptText("-- edited on the Actions page\r\nx = 1");
        Editor(0)->GotoLine(1);
        Editor(0)->ToggleBookmark();
        EXPECT_EQ(Editor(0)->GetBookmarks(), std::vector<uint32_t>{1});
        m_Notifier.m_standingAnswer = NotifyAnswer::Yes;
        Press(m_pSheet, button);
        EXPECT_FALSE(m_pSheet->IsShown()) << button;
        const bool ok = button == wxID_OK && !m_pSheet->IsShown();
        CloseSheet();
        if (ok)
            screen->m_aEvents = std::move(copies);
    };
    runSheet(wxID_CANCEL);
    ASSERT_TRUE(m_pDoc->SaveProject(after, false));
    EXPECT_EQ(FileBytes(after), FileBytes(before));

    runSheet(wxID_OK);
    EXPECT_EQ(screen->m_aEvents[0]->m_strScript, "-- edited on the Actions page\r\nx = 1");
    EXPECT_EQ(screen->m_aEvents[0]->m_aBookmarks, std::vector<uint32_t>{1});
}

TEST_F(EventScriptPageTest, PanelsReadTheShippedSettingsUntilThePerUserCopyExistsAndWriteOnlyThatCopy)
{
    const fs::path shipped = fs::path(TestSourceDir()) / "data" / "Data" / "_codeprefs.xml";
    const std::string shippedBytes = FileBytes(shipped);
    const fs::path perUser = fs::path(AppContext().GetSettingsFolder()) / "Data" / "_codeprefs.xml";
    const fs::path tabsFile = fs::path(AppContext().GetSettingsFolder()) / "_codeprefs.xml";
    OpenSheet(m_Events);
    CQMCodeEditorWnd* editor = Editor(0);
    EXPECT_EQ(editor->GetPreferencesPath(), perUser.string());
    CCodePreferences preferences = editor->GetPreferences();
    preferences.m_nUndoLimit = 7;
    preferences.m_aWindowOptions[15] = 6;
    editor->ApplySettings(preferences, CQMCodeEditorWnd::SharedKeyMap());
    EXPECT_EQ(FileBytes(shipped), shippedBytes);
    EXPECT_FALSE(fs::exists(tabsFile));
    ASSERT_TRUE(fs::exists(perUser));
    CloseSheet();

    // The next panel starts from the per-user copy.
    OpenSheet(m_Events);
    EXPECT_EQ(Editor(1)->GetPreferences().m_nUndoLimit, 7);
    EXPECT_EQ(Editor(1)->GetTabWidth(), 6);
}

TEST_F(EventScriptPageTest, AddCodeOffersTheTemplatesInOrderAndNothingWithoutThem)
{
    CScriptMultiTabsPage* page = OpenSheet(m_Events);
    CScriptEditorDlg* panel = page->GetPanel(2);
    std::unique_ptr<wxMenu> menu(panel->CreateAddCodeMenu());
    ASSERT_EQ(menu->GetMenuItemCount(), panel->GetCodeTemplates().GetTemplates().size());
    ASSERT_GE(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), CScriptEditorDlg::kFirstCodeTemplateId);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "If Statement");
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), CScriptEditorDlg::kFirstCodeTemplateId + 1);
    panel->GetEditor()->SetScriptText("go()");
    panel->InsertChosenTemplate(CScriptEditorDlg::kFirstCodeTemplateId);
    // Wrapping nothing, the template goes in above the caret's line.
    EXPECT_EQ(panel->GetScriptText(), "if (condition) then\r\nend\r\ngo()");
    // One undo step takes it out again.
    panel->GetEditor()->RunMenuCommand(MainFrameCommand::kEditUndo);
    EXPECT_EQ(panel->GetScriptText(), "go()");
    // No choice inserts nothing.
    panel->InsertChosenTemplate(wxID_NONE);
    EXPECT_EQ(panel->GetScriptText(), "go()");
    // The other drop-down buttons open the editor's own sub-menus; Advanced has the registry
    // imports among them.
    std::unique_ptr<wxMenu> advanced(panel->GetEditor()->GetContextMenu().CreateAdvancedMenu());
    const auto commandOf = [&](size_t position) {
        return CCodeEditorContextMenu::CommandOfMenuId(advanced->FindItemByPosition(position)->GetId());
    };
    std::vector<int> commands;
    for (size_t i = 0; i < advanced->GetMenuItemCount(); ++i)
        commands.push_back(commandOf(i));
    EXPECT_NE(std::find(commands.begin(), commands.end(), MainFrameCommand::kImportRegistryValues), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), MainFrameCommand::kImportRegFile), commands.end());
    EXPECT_EQ(commands.back(), MainFrameCommand::kFilePrint);
    // A chosen item runs its command: Clear All of the bookmarks.
    std::unique_ptr<wxMenu> bookmarks(panel->GetEditor()->GetContextMenu().CreateBookmarksMenu());
    panel->GetEditor()->ToggleBookmark();
    ASSERT_FALSE(panel->GetEditor()->GetBookmarks().empty());
    EXPECT_TRUE(panel->GetEditor()->RunMenuCommand(
        CCodeEditorContextMenu::CommandOfMenuId(bookmarks->FindItemByPosition(1)->GetId())));
    EXPECT_TRUE(panel->GetEditor()->GetBookmarks().empty());
    CloseSheet();

    m_pDoc->Environment().Folders().m_strCodeTemplatesFile =
        TestSourceDir() + "/data/Data/missing_templates.xml";
    page = OpenSheet(m_Events);
    menu.reset(page->GetPanel(0)->CreateAddCodeMenu());
    EXPECT_EQ(menu->GetMenuItemCount(), 0u);
    page->GetPanel(0)->InsertChosenTemplate(CScriptEditorDlg::kFirstCodeTemplateId);
    EXPECT_EQ(Editor(0)->GetScriptText(), "-- preload\r\nx = 1");
}

TEST_F(EventScriptPageTest, APanelWithoutTheVariablesLineShowsItsLabelText)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Panel", wxDefaultPosition, wxSize(600, 400));
    auto* panel = new CScriptEditorDlg(*m_pDoc, m_NoFrame, m_NoFrame);
    panel->SetEvent(m_Events[1].get());
    panel->SetScriptText("x = 1");
    panel->SetShowVariables(false, "Runs when the button is clicked.");
    ASSERT_TRUE(panel->Create(frame));
    frame->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(frame)) << "the frame placed";
    EXPECT_FALSE(panel->GetVariables()->IsShown());
    EXPECT_EQ(panel->GetVariablesLabel()->GetLabel(), "Runs when the button is clicked.");
    EXPECT_EQ(panel->GetScriptText(), "x = 1");
    EXPECT_EQ(panel->GetEditorText(), std::optional<std::string>("x = 1"));
    frame->Destroy();
    UiTest::WaitForQueuedEvents();
}

TEST_F(EventScriptPageTest, ThePanelsEditorTakesTheFramesShortcuts)
{
    CMainFrameCommandTable commands;
    auto* frame = new CMainFrame(*m_pDoc, commands);
    m_pFrame = &frame->Services();
    CQMCodeEditorWnd::SharedKeyMap() = CEditorKeyMap();
    ASSERT_TRUE(frame->Bars().GetShortcuts().Assign(MainFrameCommand::kBookmarkToggle, "Ctrl+F9"));
    OpenSheet(m_Events);
    // Toggle Bookmark is the editor's command 204; F9 is virtual key 0x78.
    EXPECT_EQ(CQMCodeEditorWnd::SharedKeyMap().FindCommand(Key(SHotKey::kCtrl, 0x78)), 204u);
    CloseSheet();
    m_pDoc->SetModifiedFlag(false);
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
}

// The Action Help button asks the frame the page was handed, not the services installed.
TEST_F(EventScriptPageTest, ActionHelpGoesToTheFrameThePageWasHanded)
{
    CRecordingFrameServices installed;
    const ScopedService<IFrameHelp> scope(installed);
    CRecordingFrameServices handed;
    m_pFrame = &handed;
    CXmlDocument xml;
    ASSERT_TRUE(xml.SetDocumentText("<ActionTemplates><Action><Name>File.DoesExist</Name>"
                                    "<ReturnValueType>boolean</ReturnValueType></Action></ActionTemplates>"));
    ASSERT_TRUE(m_pDoc->Environment().ActionTemplates().AppendFromXml(xml, kActionOriginFile, ""));
    m_Events[0]->m_strScript = "if File.DoesExist(\"a.txt\") then end";
    CScriptMultiTabsPage* page = OpenSheet(m_Events);
    CScriptEditorDlg* panel = page->GetPanel(0);
    panel->GetEditor()->GotoPos(6);
    panel->ShowHelpOfActionAtCaret();
    EXPECT_EQ(handed.m_aActionHelp, std::vector<std::string>{"File.DoesExist"});
    EXPECT_EQ(installed.m_aActionHelp, std::vector<std::string>{});
    CloseSheet();
}

// In the Screen Properties sheet, F1 on an action call in an event's editor shows the action's
// page, not the page's topic; the editor's context menu reaches Editor Settings.
TEST_F(EventScriptPageTest, F1AndTheContextMenuInAnEventsEditor)
{
    CMainFrameCommandTable commands;
    auto* frame = new CMainFrame(*m_pDoc, commands);
    m_pFrame = &frame->Services();
    CXmlDocument xml;
    ASSERT_TRUE(xml.SetDocumentText("<ActionTemplates><Action><Name>File.DoesExist</Name>"
                                    "<ReturnValueType>boolean</ReturnValueType></Action></ActionTemplates>"));
    ASSERT_TRUE(m_pDoc->Environment().ActionTemplates().AppendFromXml(xml, kActionOriginFile, ""));
    m_Events[0]->m_strScript = "if File.DoesExist(\"a.txt\") then end";
    OpenSheet(m_Events);
    CQMCodeEditorWnd* editor = Editor(0);
    editor->GotoPos(6);
    editor->SetFocus();
    EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == editor; }))
        << "the focus in editor";
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the focus change handled";
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
    auto opened = [frame] {
        wxHtmlHelpController* help = frame->GetHelpViewer().GetController();
        wxHtmlHelpWindow* window = help ? help->GetHelpWindow() : nullptr;
        return window ? window->GetHtmlWindow()->GetOpenedPage() : wxString();
    };
    EXPECT_TRUE(UiTest::WaitFor([&] { return opened().EndsWith("File.DoesExist.htm"); }, std::chrono::seconds(10)))
        << opened();
    EXPECT_EQ(m_aTopics, std::vector<std::string>{});

    EXPECT_TRUE(UiTest::WaitUntilActive(m_pSheet)) << "the sheet active again";
    CEditorSettingsCancel settings;
    const SEditorPopup popup = RightClickAndPress(editor, {'s'});
    ASSERT_TRUE(popup.m_bShown);
    EXPECT_TRUE(popup.Has("Editor &Settings...\tAlt+Enter"));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !settings.m_aTitles.empty(); }, std::chrono::seconds(10)));

    CloseSheet();
    m_pDoc->SetModifiedFlag(false);
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
}

// Characters of other keyboards typed with real key presses: each one lands in the script and no
// key lookup raises an assertion (the window tests fail on one).
TEST_F(EventScriptPageTest, AccentedAndCurrencyCharactersTypeIntoTheScript)
{
    CQMCodeEditorWnd* editor = FocusFirstEditorAtItsEnd();
    ASSERT_NE(editor, nullptr);
    const wxString typed = wxString::FromUTF8("\xC3\xA9 \xC3\xB1 \xE2\x82\xAC \xC3\x9F");
    ASSERT_TRUE(UiTest::CKeyDriver::Type(typed));
    EXPECT_TRUE(UiTest::WaitFor([&] { return editor->GetText().EndsWith(typed); }, std::chrono::seconds(10)))
        << editor->GetText();
    EXPECT_EQ(editor->GetText(), wxString("-- preload\r\nx = 1") + typed);
}

// A letter without a place in the script's code page, typed right after a word: the completion
// that looks at the caret's line while the letter is still shown must not fail on it. The letter
// is refused by name and taken out; the rest of the line stays.
TEST_F(EventScriptPageTest, ALetterTheScriptCannotHoldIsRefusedAndTakenOutAfterAWord)
{
    CQMCodeEditorWnd* editor = FocusFirstEditorAtItsEnd();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(UiTest::CKeyDriver::Type(" Scr"));
    ASSERT_TRUE(UiTest::WaitFor([&] { return editor->GetText() == "-- preload\r\nx = 1 Scr"; }))
        << editor->GetText();
    ASSERT_TRUE(UiTest::CKeyDriver::Type(wxString::FromUTF8("\xD0\xB6")));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_Notifier.m_shown.empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(m_Notifier.m_shown, std::vector<std::string>{"Error: The character U+0436 cannot be stored in a "
                                                           "Ravolin project. Please use another character."});
    EXPECT_TRUE(UiTest::WaitFor([&] { return editor->GetText() == "-- preload\r\nx = 1 Scr"; }))
        << editor->GetText();
}
