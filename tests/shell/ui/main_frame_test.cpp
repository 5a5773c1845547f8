#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "foundation/preferences.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/new_project_wizard_hooks.h"
#include "screens/screen_model_kinds.h"
#include "shell/frame_themes.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/project_file_properties.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/customize_commands_page.h"
#include "shell/ui/customize_dlg.h"
#include "shell/ui/customize_keyboard_page.h"
#include "shell/ui/customize_theme_page.h"
#include "shell/ui/customize_toolbars_page.h"
#include "shell/ui/file_tool_dlg.h"
#include "shell/ui/help_book_viewer.h"
#include "shell/ui/hh_ctrl.h"
#include "foundation/ui/hover_image_button.h"
#include "foundation/ui/log_edit.h"
#include "shell/ui/main_frame.h"
#include "foundation/ui/main_frame_pane_factory.h"
#include "foundation/ui/no_frame_services.h"
#include "shell/ui/project_file_properties_dlg.h"
#include "shell/ui/quick_scripts_menu.h"
#include "shell/ui/screens_notebook.h"
#include "shell/ui/start_sequence.h"
#include "shell/ui/welcome_dlg.h"
#include "foundation/ui/wx_command_id.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/outside_tool.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/test_window_manager.h"
#include "tests/support/ui/message_box_taker.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <gtk/gtk.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <fstream>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

// Clicks the left button where the pointer is, and waits until the click has reached the program
// and what it queued has run: the window manager takes each click first and acts on it (focus,
// stacking) before it passes it on. False when the click never comes.
bool ClickAndWaitForIt()
{
    bool released = false;
    const guint signal = g_signal_lookup("button-release-event", GTK_TYPE_WIDGET);
    const gulong hook = g_signal_add_emission_hook(
        signal, 0,
        +[](GSignalInvocationHint*, guint, const GValue*, gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return TRUE;
        },
        &released, nullptr);
    UiTest::ClickButton(wxMOUSE_BTN_LEFT);
    const bool arrived = UiTest::WaitFor([&released] { return released; });
    g_signal_remove_emission_hook(signal, hook);
    return arrived && UiTest::WaitForQueuedEvents();
}

class MainFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp,
                 fs::copy_options::recursive);
        m_strProject = (m_Temp / "Sample Product.rv2").string();
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument(m_strProject));
    }

    void TearDown() override
    {
        if (m_pFrame)
            CloseFrame();
        m_pDoc.reset();
    }

    CMainFrame* OpenFrame()
    {
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        m_pFrame->RestoreWindowPlacement();
        m_pFrame->Show();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
        return m_pFrame;
    }

    void CloseFrame()
    {
        m_pDoc->SetModifiedFlag(false);
        EXPECT_TRUE(m_pFrame->Close());
        m_pFrame = nullptr;
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
    }

    bool ToolbarShown(const wxString& name)
    {
        wxAuiPaneInfo& pane = m_pFrame->GetAuiManager().GetPane("Toolbar" + name);
        return pane.IsOk() && pane.IsShown();
    }

    CScratchFolder m_scratch{"frame \xC3\xA9"};
    const fs::path m_Temp = m_scratch.Path();
    std::string m_strProject;
    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
};

} // namespace

TEST_F(MainFrameTest, FirstStartShowsTheDefaultArrangement)
{
    OpenFrame();
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kClientScreens));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kServerScreens));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kScreenPreview));
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kOutput));
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kHelp));
    // The closed Help pane shows its first page when it is first shown, not at start.
    EXPECT_TRUE(m_pFrame->Panes().HelpPane().GetCurrentPage().empty());
    EXPECT_TRUE(ToolbarShown("Standard"));
    for (const char* hidden : {"File", "Edit", "Bookmarks", "Macros", "Script Help"})
        EXPECT_FALSE(ToolbarShown(hidden)) << hidden;
    // Default placement: 800 x 600 centred in the 1280 x 1024 screen of the test server.
    const wxRect rect = m_pFrame->GetRect();
    EXPECT_EQ(rect.width, 800);
    EXPECT_EQ(rect.height, 600);
    EXPECT_EQ(m_pFrame->GetTitle(), "Sample Product.rv2 - Ravolin");
    wxMenuBar* bar = m_pFrame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 8u);
    EXPECT_EQ(bar->GetMenuLabelText(0), "File");
    EXPECT_EQ(bar->GetMenuLabelText(7), "Help");
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "main_frame_first_start").empty());
}

TEST_F(MainFrameTest, TogglesShowPanesAndARestartRestoresLayoutAndPlacement)
{
    OpenFrame();
    ASSERT_TRUE(m_Commands.Run(kViewMessages, m_pFrame->GetCommandState()));
    ASSERT_TRUE(m_Commands.Run(kViewHelp, m_pFrame->GetCommandState()));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kOutput));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kHelp));
    EXPECT_EQ(m_pFrame->Panes().HelpPane().GetCurrentPage(), "/Introduction/Introduction.htm");
    m_pFrame->Panes().AppendOutputLine("Output line");
    m_pFrame->SetSize(100, 80, 900, 650);
    ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the frame did not settle at its new size";
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "main_frame_output_help").empty());
    const wxRect before = m_pFrame->GetRect();
    CloseFrame();

    OpenFrame();
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kOutput));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kHelp));
    EXPECT_EQ(m_pFrame->GetRect().GetSize(), before.GetSize());
    ASSERT_TRUE(m_Commands.Run(kViewMessages, m_pFrame->GetCommandState()));
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kOutput));
}

// The Output and Help panes are built when first needed; until then nothing of theirs is lost.
TEST_F(MainFrameTest, OutputWrittenBeforeThePaneOpensIsInItWhenItOpens)
{
    OpenFrame();
    m_pFrame->Panes().AppendOutputLine("First line");
    m_pFrame->Panes().AppendOutputLine("Second line");
    // Nothing may show the pane: the look comes once whatever the lines queued has run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kOutput));
    // Written to or asked for, the closed pane stays out of sight.
    EXPECT_FALSE(m_pFrame->Panes().GetPaneWindow(MainFramePane::kOutput)->IsShownOnScreen());
    ASSERT_TRUE(m_Commands.Run(kViewMessages, m_pFrame->GetCommandState()));
    auto* log = dynamic_cast<CLogEdit*>(m_pFrame->Panes().GetPaneWindow(MainFramePane::kOutput));
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(UiTest::WaitFor([log] { return log->IsShownOnScreen(); })) << "the Output pane never showed";
    EXPECT_EQ(log->GetValue(), "First line\nSecond line\n");
    EXPECT_EQ(m_pFrame->Panes().GetOutputText(), "First line\nSecond line\n");
}

TEST_F(MainFrameTest, HelpPaneShowsItsHomePageWhenFirstShownHoweverItIsOpened)
{
    const struct {
        const char* name;
        std::function<void(CMainFrame&)> open;
    } ways[] = {
        {"View menu", [this](CMainFrame& frame) { m_Commands.Run(kViewHelp, frame.GetCommandState()); }},
        {"caller", [](CMainFrame& frame) { frame.Panes().ShowPane(MainFramePane::kHelp, true); }},
        // A caller that asks for the pane first builds it without a page; showing it still goes home.
        {"asked for first", [this](CMainFrame& frame) {
             EXPECT_TRUE(frame.Panes().HelpPane().GetCurrentPage().empty());
             m_Commands.Run(kViewHelp, frame.GetCommandState());
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        OpenFrame();
        way.open(*m_pFrame);
        EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kHelp));
        CHHCtrl* pane = &m_pFrame->Panes().HelpPane();
        EXPECT_TRUE(UiTest::WaitFor([pane] { return pane->IsShownOnScreen(); })) << "the Help pane never showed";
        EXPECT_EQ(pane->GetCurrentPage(), "/Introduction/Introduction.htm");
        EXPECT_TRUE(pane->GetHtmlWindow()->GetOpenedPage().EndsWith("/Introduction/Introduction.htm"))
            << pane->GetHtmlWindow()->GetOpenedPage();
        CloseFrame();
        // Each way starts from the first-start layout.
        AppContext().WriteProfileString("DockingPaneLayouts", "NormalLayout", "");
    }
}

// A pane moved elsewhere comes back there, shown or closed; a closed one is built when shown.
TEST_F(MainFrameTest, SavedLayoutRestoresTheOutputAndHelpPanesWhereverTheyWere)
{
    const struct {
        int pane;
        int toggle;
        int direction; // none: floating
        bool shownAtClose;
    } cases[] = {
        {MainFramePane::kOutput, kViewMessages, wxAUI_DOCK_RIGHT, true},
        {MainFramePane::kOutput, kViewMessages, wxAUI_DOCK_RIGHT, false},
        {MainFramePane::kOutput, kViewMessages, wxAUI_DOCK_NONE, false},
        {MainFramePane::kHelp, kViewHelp, wxAUI_DOCK_BOTTOM, true},
        {MainFramePane::kHelp, kViewHelp, wxAUI_DOCK_BOTTOM, false},
        {MainFramePane::kHelp, kViewHelp, wxAUI_DOCK_NONE, true},
    };
    const char* names[] = {"Output", "Help"};
    for (const auto& c : cases) {
        const char* name = names[c.pane == MainFramePane::kHelp];
        SCOPED_TRACE(std::string(name) + (c.shownAtClose ? " shown" : " closed"));
        AppContext().WriteProfileString("DockingPaneLayouts", "NormalLayout", "");
        OpenFrame();
        m_pFrame->Panes().ShowPane(c.pane, true);
        wxAuiPaneInfo& moved = m_pFrame->GetAuiManager().GetPane(name);
        if (c.direction == wxAUI_DOCK_NONE)
            moved.Float().FloatingPosition(300, 300).FloatingSize(320, 240);
        else
            moved.Direction(c.direction).Layer(2);
        m_pFrame->GetAuiManager().Update();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame->Panes().GetPaneWindow(c.pane))) << "the moved pane did not settle";
        const wxRect placed = m_pFrame->Panes().GetPaneWindow(c.pane)->GetRect();
        if (!c.shownAtClose)
            m_pFrame->Panes().ShowPane(c.pane, false);
        CloseFrame();

        OpenFrame();
        EXPECT_EQ(m_pFrame->Panes().IsPaneShown(c.pane), c.shownAtClose);
        if (!c.shownAtClose) {
            ASSERT_TRUE(m_Commands.Run(c.toggle, m_pFrame->GetCommandState()));
        }
        wxWindow* window = m_pFrame->Panes().GetPaneWindow(c.pane);
        ASSERT_TRUE(UiTest::WaitUntilPlaced(window)) << "the restored pane did not settle";
        const wxAuiPaneInfo& restored = m_pFrame->GetAuiManager().GetPane(name);
        EXPECT_EQ(restored.IsFloating(), c.direction == wxAUI_DOCK_NONE);
        if (!restored.IsFloating()) {
            EXPECT_EQ(restored.dock_direction, c.direction);
        }
        EXPECT_TRUE(window->IsShownOnScreen());
        EXPECT_EQ(window->GetRect(), placed);
        if (c.pane == MainFramePane::kHelp)
            EXPECT_EQ(m_pFrame->Panes().HelpPane().GetCurrentPage(), "/Introduction/Introduction.htm");
        else
            EXPECT_NE(dynamic_cast<CLogEdit*>(window), nullptr);
        CloseFrame();
    }
}

// A help book that is not there is told at start, once, whether the pane is ever shown or not.
TEST_F(MainFrameTest, MissingHelpBookIsToldAtStartOnce)
{
    m_pDoc->Environment().Folders().m_strHelpFile = (m_Temp / "No Docs" / "Ravolin.chm").string();
    OpenFrame();
    const std::vector<std::string> told = {
        "Error: Cannot find the \"" + m_pDoc->Environment().Folders().m_strHelpFile +
        "\" file. Check to see that the file exists on your disk. "
        "If it doesn't, you need to reinstall it."};
    EXPECT_EQ(m_Notifier.m_shown, told);
    ASSERT_TRUE(m_Commands.Run(kViewHelp, m_pFrame->GetCommandState()));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kHelp));
    EXPECT_TRUE(m_pFrame->Panes().HelpPane().GetCurrentPage().empty());
    EXPECT_EQ(m_Notifier.m_shown, told);
}

TEST_F(MainFrameTest, PlacementSavedOffEveryDisplayIsPulledBack)
{
    AppContext().WriteProfileString("Settings", "Window Position", "5000,4000,900,700,0");
    OpenFrame();
    const wxRect rect = m_pFrame->GetRect();
    EXPECT_EQ(rect.GetSize(), wxSize(800, 600));
    EXPECT_LT(rect.x, 1280);
    EXPECT_LT(rect.y, 1024);
}

TEST_F(MainFrameTest, AutosaveTimerFollowsTheMinutes)
{
    OpenFrame();
    m_pFrame->DocumentLife().SetAutosaveTimer(15);
    EXPECT_EQ(m_pFrame->DocumentLife().GetAutosaveInterval(), 900000);
    m_pFrame->DocumentLife().SetAutosaveTimer(0);
    EXPECT_EQ(m_pFrame->DocumentLife().GetAutosaveInterval(), 0);
}

TEST_F(MainFrameTest, BuildRunsOnAWorkerAndFillsOutputWhileTheWindowAnswers)
{
    OpenFrame();
    m_pDoc->Environment().Preferences().m_bBuildConfirm = 0;
    ASSERT_TRUE(m_Commands.Run(kPublishBuild, m_pFrame->GetCommandState()));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kOutput));
    const bool running = m_pFrame->Builds().IsBuildRunning();
    if (running) {
        // The document asks the controller: its screens' binary form is the build's meanwhile.
        EXPECT_TRUE(m_pDoc->IsBuildRunning());
        // The document belongs to the build: its commands are off, the window's are not.
        const CCommandState state = m_pFrame->GetCommandState();
        EXPECT_FALSE(m_Commands.IsEnabled(kFileOpen, state));
        EXPECT_FALSE(m_Commands.IsEnabled(kPublishBuild, state));
        EXPECT_TRUE(m_Commands.IsEnabled(kViewHelp, state));
        int answered = 0;
        m_pFrame->CallAfter([&] { ++answered; });
        EXPECT_TRUE(UiTest::WaitFor([&] { return answered == 1; }));
    }
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_pFrame->Builds().IsBuildRunning(); }, std::chrono::seconds(120)));
    EXPECT_FALSE(m_pDoc->IsBuildRunning());
    const wxString output = m_pFrame->Panes().GetOutputText();
    EXPECT_FALSE(output.empty());
    EXPECT_TRUE(fs::exists(m_Temp / "Output" / "Sample Product Update.exe")) << output;
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "main_frame_build").empty());
}

namespace {

class CFinishingWizard : public INewProjectWizard {
public:
    void LoadTemplates(std::vector<std::unique_ptr<CProjectTemplateData>>&) override {}
    int Run(void*) override { return 0; }
};

} // namespace

TEST_F(MainFrameTest, FileNewRunsTheWizardAndShowsAnUntitledProject)
{
    CFinishingWizard wizard;
    {
        const ScopedService<INewProjectWizard> wizardScope(wizard);
        OpenFrame();
        m_pDoc->Environment().Preferences().m_bShowProjWizard = 1;
        ASSERT_TRUE(m_Commands.Run(kFileNew, m_pFrame->GetCommandState()));
    }
    EXPECT_EQ(m_pDoc->GetPathName(), "");
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_pFrame->GetTitle(), "Untitled - Ravolin");
}

// The question before a modified project is left names its file as the title bar does, though
// the name is not Windows-1252.
TEST_F(MainFrameTest, TheSaveQuestionNamesAUtf8FileAsTheTitleBarDoes)
{
    const fs::path renamed = m_Temp / "caf\xC3\xA9_project.rv2";
    fs::copy_file(m_strProject, renamed);
    ASSERT_TRUE(m_pDoc->OnOpenDocument(renamed.string()));
    OpenFrame();
    EXPECT_EQ(m_pFrame->GetTitle(), wxString::FromUTF8("caf\xC3\xA9_project.rv2 - Ravolin"));
    m_pDoc->SetModifiedFlag(true);
    UiTest::CMessageBoxTaker taker(wxID_CANCEL);
    EXPECT_FALSE(m_pFrame->DocumentLife().SaveModified());
    ASSERT_EQ(taker.m_aTexts.size(), 1u);
    EXPECT_EQ(taker.m_aTexts[0], wxString::FromUTF8("Save changes to caf\xC3\xA9_project.rv2?"));
}

TEST_F(MainFrameTest, FreshStartWithoutAProjectShowsTheWelcomeDialog)
{
    ASSERT_TRUE(m_pDoc->OnNewDocument());
    m_pDoc->Environment().Preferences().m_nStartupOption = 0;
    OpenFrame();
    bool welcomed = false;
    // Once the modal dialog has been shown and painted.
    wxTimer later;
    later.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* welcome = dynamic_cast<CWelcomeDlg*>(window);
            if (!welcome)
                continue;
            welcomed = true;
            EXPECT_FALSE(UiTest::SaveScreenshot(welcome, "fresh_start_welcome").empty());
            wxCommandEvent exit(wxEVT_BUTTON, welcome->GetButton(CWelcomeDlg::kExit)->GetId());
            welcome->GetButton(CWelcomeDlg::kExit)->ProcessWindowEvent(exit);
        }
    });
    later.StartOnce(500);
    CStartSequence::Run(*m_pFrame, *m_pDoc, m_Commands, false);
    EXPECT_TRUE(welcomed);
    // Exit closes the main window.
    m_pFrame = nullptr;
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
}

// As the program starts: the welcome dialog asked for before the frame is on the screen. Under a
// window manager it must still open in front of the frame, with the keyboard focus, and a click on
// the frame behind it must not take the focus away.
TEST_F(MainFrameTest, WelcomeOpensInFrontWithTheFocus)
{
    if (!CTestWindowManager::IsRunning())
        RV_MISSING_TOOL() << "no window manager runs on the test display (openbox)";
    ASSERT_TRUE(m_pDoc->OnNewDocument());
    m_pDoc->Environment().Preferences().m_nStartupOption = 0;
    m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
    m_Host.SetFrame(m_pFrame);
    m_pFrame->RestoreWindowPlacement();
    bool checked = false, ended = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        CWelcomeDlg* welcome = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            welcome = welcome ? welcome : dynamic_cast<CWelcomeDlg*>(window);
        if (!welcome || checked || !welcome->IsShownOnScreen())
            return;
        checked = true;
        EXPECT_TRUE(UiTest::WaitFor([&] { return welcome->IsActive(); }));
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(focus && wxGetTopLevelParent(focus) == welcome);
        EXPECT_FALSE(m_pFrame->IsActive());
        // A click on the frame where the dialog does not cover it: bottom left, in the status bar.
        const wxRect frame = m_pFrame->GetScreenRect();
        UiTest::MovePointer(wxPoint(frame.GetLeft() + 20, frame.GetBottom() - 10));
        EXPECT_TRUE(ClickAndWaitForIt()) << "the click on the frame never reached the program";
        EXPECT_TRUE(welcome->IsActive());
        EXPECT_FALSE(m_pFrame->IsActive());
        EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "welcome_in_front_of_the_frame").empty());
        wxCommandEvent exit(wxEVT_BUTTON, welcome->GetButton(CWelcomeDlg::kExit)->GetId());
        welcome->GetButton(CWelcomeDlg::kExit)->ProcessWindowEvent(exit);
    });
    poll.Start(50);
    CStartSequence::CallWhenMapped(*m_pFrame, [&] {
        CStartSequence::Run(*m_pFrame, *m_pDoc, m_Commands, false);
        ended = true;
    });
    m_pFrame->Show();
    EXPECT_TRUE(UiTest::WaitFor([&] { return ended; }, std::chrono::seconds(20)));
    poll.Stop();
    EXPECT_TRUE(checked);
    m_pFrame = nullptr;
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
}

// Work a start leaves for after the frame's first paint (the undo bases of a large project) waits
// for that paint, in the order it was left; later work runs at the next turn of the loop.
TEST_F(MainFrameTest, WorkLeftForAfterTheFirstPaintWaitsForItInOrder)
{
    m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
    m_Host.SetFrame(m_pFrame);
    std::vector<int> ran;
    m_pFrame->CallAfterFirstPaint([&ran] { ran.push_back(1); });
    m_pFrame->CallAfterFirstPaint([&ran] { ran.push_back(2); });
    // Nothing may run before the paint: the look comes once the calls queued so far have run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_TRUE(ran.empty());
    m_pFrame->Show();
    ASSERT_TRUE(UiTest::WaitFor([&ran] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    m_pFrame->CallAfterFirstPaint([&ran] { ran.push_back(3); });
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_TRUE(UiTest::WaitFor([&ran] { return ran.size() == 3; }));
}

TEST_F(MainFrameTest, NamedProjectSkipsTheWelcome)
{
    m_pDoc->Environment().Preferences().m_nStartupOption = 0;
    m_pDoc->Environment().Preferences().m_bAutoSaveEnabled = 1;
    m_pDoc->Environment().Preferences().m_nAutoSaveInterval = 15;
    OpenFrame();
    CStartSequence::Run(*m_pFrame, *m_pDoc, m_Commands, true);
    EXPECT_EQ(m_pFrame->DocumentLife().GetAutosaveInterval(), 900000);
    EXPECT_EQ(wxTopLevelWindows.size(), 1u);
}

// A character typed into a box of File Properties that the project cannot store keeps the dialog
// at OK, and the keyboard goes into that box with its text selected, not to OK.
TEST_F(MainFrameTest, FilePropertiesRefusingACharacterPutsTheFocusIntoItsBox)
{
    OpenFrame();
    CProjectFilePropertiesDlg dialog(m_pFrame, CProjectFileProperties::FromDocument(*m_pDoc));
    auto* box = dynamic_cast<wxTextCtrl*>(dialog.GetField("&Author:"));
    ASSERT_NE(box, nullptr);
    box->ChangeValue("Ann");
    dialog.Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(&dialog));
    box->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; }));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    ASSERT_TRUE(UiTest::CKeyDriver::Type(wxString::FromUTF8("\xCE\xA9")));
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    ASSERT_TRUE(UiTest::Click(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_TRUE(dialog.IsShown()) << "OK ended the dialog";
    EXPECT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; })) << "the focus is elsewhere";
    long from = 0, to = 0;
    box->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, box->GetLastPosition());
    dialog.Hide();
}

TEST_F(MainFrameTest, FileProperties_CancelLeavesTheProjectByteIdenticalAndOkApplies)
{
    OpenFrame();
    const std::string before = m_Temp / "before.rv2", after = m_Temp / "after.rv2";
    ASSERT_TRUE(m_pDoc->SaveProject(before, false));
    {
        CProjectFilePropertiesDlg dialog(m_pFrame, CProjectFileProperties::FromDocument(*m_pDoc));
        dialog.GetField("&Author:")->SetValue("Somebody Else");
        dialog.Show();
        EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "file_properties").empty());
        dialog.Hide();
        // Cancel: the copy is dropped.
    }
    ASSERT_TRUE(m_pDoc->SaveProject(after, false));
    std::ifstream a(before, std::ios::binary), b(after, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));

    CProjectFilePropertiesDlg dialog(m_pFrame, CProjectFileProperties::FromDocument(*m_pDoc));
    EXPECT_EQ(dialog.GetField("&Filename:")->GetValue(), wxString::FromUTF8(m_strProject));
    dialog.GetField("&Author:")->SetValue(wxString::FromUTF8("Ren\xC3\xA9"));
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    dialog.GetProperties().ApplyTo(*m_pDoc);
    EXPECT_EQ(m_pDoc->ProjectData().m_strProjFileAuthor, "Ren\xE9");
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(MainFrameTest, HelpContentsOpensTheBookWithItsContentsAndIndex)
{
    OpenFrame();
    EXPECT_EQ(m_pFrame->GetHelpViewer().GetController(), nullptr); // not loaded at start
    ASSERT_TRUE(m_Commands.Run(kHelpContents, m_pFrame->GetCommandState()));
    wxHtmlHelpController* help = m_pFrame->GetHelpViewer().GetController();
    ASSERT_NE(help, nullptr);
    wxHtmlHelpWindow* window = help->GetHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetHtmlWindow()->GetOpenedPage().EndsWith("Introduction/Introduction.htm"))
        << window->GetHtmlWindow()->GetOpenedPage();
    const wxHtmlHelpData* data = window->GetData();
    ASSERT_GT(data->GetContentsArray().size(), 200u);
    EXPECT_EQ(data->GetContentsArray()[0].name, "Ravolin Help"); // the book, then its folders
    EXPECT_EQ(data->GetContentsArray()[1].name, "Introduction");
    EXPECT_GT(data->GetIndexArray().size(), 200u);
    wxTopLevelWindow* frame = help->GetFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetSize(60, 40, 900, 600);
    ASSERT_TRUE(UiTest::WaitUntilPlaced(frame)) << "the help window was not placed";
    // The contents follow the page: the book's own entry opens the introduction, and shows its
    // chapters.
    wxTreeCtrl* tree = window->GetTreeCtrl();
    ASSERT_TRUE(UiTest::WaitFor([tree] { return tree->GetSelection().IsOk(); })) << "no entry of the contents is selected";
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "Ravolin Help");
    EXPECT_TRUE(tree->IsExpanded(tree->GetSelection()));
    ASSERT_TRUE(m_pFrame->ShowTopic("WHATS_NEW"));
    EXPECT_TRUE(UiTest::WaitFor([tree] { return tree->GetItemText(tree->GetSelection()) == "What's New"; }))
        << "the contents show \"" << tree->GetItemText(tree->GetSelection()) << "\"";
    ASSERT_TRUE(m_pFrame->ShowTopic("CONTENTS"));
    EXPECT_FALSE(UiTest::SaveScreenshot(frame, "help_window_contents").empty());

    EXPECT_FALSE(m_pFrame->ShowTopic("NO_SUCH_TOPIC"));
    EXPECT_FALSE(m_pFrame->GetHelpViewer().DisplayTopic("/../../etc/passwd"));
    EXPECT_TRUE(window->GetHtmlWindow()->GetOpenedPage().EndsWith("Introduction/Introduction.htm"));
    // The Help pane keeps to the book's pages too.
    EXPECT_FALSE(m_pFrame->Panes().HelpPane().NavigateChm("/../../etc/passwd"));
}

TEST_F(MainFrameTest, F1ShowsTheContentsPage)
{
    OpenFrame();
    ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame)) << "the frame never became the active window";
    m_pFrame->SetFocus();
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pFrame->GetHelpViewer().GetController() != nullptr; }));
    const wxString page = m_pFrame->GetHelpViewer().GetController()->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
    EXPECT_TRUE(page.EndsWith("Introduction/Introduction.htm")) << page;
}

// Help opened by F1, closed by the close key and opened again: each new help window opens on the
// book's chapters, and comes up without a toolkit message (its toolbar included).
TEST_F(MainFrameTest, HelpOpenedAgainAfterItsWindowClosedOpensOnTheChaptersAgain)
{
    OpenFrame();
    const auto helpFrame = [this]() -> wxTopLevelWindow* {
        wxHtmlHelpController* help = m_pFrame->GetHelpViewer().GetController();
        return help ? help->GetFrame() : nullptr;
    };
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        m_pFrame->Raise();
        ASSERT_TRUE(UiTest::WaitFor([&] { return m_pFrame->IsActive(); }));
        ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
        ASSERT_TRUE(UiTest::WaitFor([&] { return helpFrame() && helpFrame()->IsActive(); }));
        ASSERT_TRUE(UiTest::WaitUntilPlaced(helpFrame()));
        wxTreeCtrl* tree = m_pFrame->GetHelpViewer().GetController()->GetHelpWindow()->GetTreeCtrl();
        wxTreeItemIdValue cookie;
        const wxTreeItemId book = tree->GetFirstChild(tree->GetRootItem(), cookie);
        ASSERT_TRUE(book.IsOk());
        EXPECT_EQ(tree->GetItemText(book), "Ravolin Help");
        EXPECT_TRUE(tree->IsExpanded(book));
        ASSERT_TRUE(UiTest::CKeyDriver::PressWindowManagerKey(WXK_F4, wxMOD_ALT));
        ASSERT_TRUE(UiTest::WaitFor([&] { return !helpFrame(); }));
    }
}

TEST_F(MainFrameTest, AboutShowsTheVersion)
{
    OpenFrame();
    CAboutDlg dialog(m_pFrame, "3.0.0.0", TestSourceDir() + "/data/Icons/ravolin-48.png");
    auto* version = dynamic_cast<wxStaticText*>(dialog.FindWindow(1308));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetLabel(), "Version: 3.0.0.0");
    dialog.Show();
    EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "about").empty());
}

TEST_F(MainFrameTest, EveryTopicKeyAndBuiltInActionOpensAPageOfTheBook)
{
    OpenFrame();
    ASSERT_FALSE(m_pDoc->Environment().HelpTopics().GetTopics().empty());
    for (const CHelpTopic& topic : m_pDoc->Environment().HelpTopics().GetTopics())
        EXPECT_TRUE(m_pFrame->ShowTopic(topic.m_strID)) << topic.m_strID << " " << topic.m_strPath;
    ASSERT_TRUE(m_Commands.Run(kViewHelp, m_pFrame->GetCommandState()));
    int actions = 0;
    for (const auto& action : m_pDoc->Environment().ActionTemplates().GetTemplates()) {
        const std::string page = m_pDoc->Environment().HelpTopics().GetActionHelpUrl(
            action->m_strName, m_pDoc->Environment().ActionTemplates());
        if (page.empty())
            continue;
        ++actions;
        EXPECT_TRUE(m_pFrame->Panes().HelpPane().NavigateChm(page)) << page;
    }
    EXPECT_GT(actions, 0);
    m_pFrame->Panes().ShowActionHelpInPane("File.DoesExist");
    EXPECT_EQ(m_pFrame->Panes().HelpPane().GetCurrentPage(), "/Program_Reference/Actions/File.DoesExist.htm");
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "help_action_page").empty());
}

TEST_F(MainFrameTest, ClosingDuringABuildAsksAndStopsItBeforeClosing)
{
    OpenFrame();
    m_pDoc->Environment().Preferences().m_bBuildConfirm = 0;
    // A pre-build program that the build waits for keeps it running while the window is closed.
    CRVBuildData& build = m_pDoc->ProjectData().m_BuildData;
    build.m_strPreBuildProg = "/bin/sleep";
    build.m_strPreBuildCmdLine = "2";
    build.m_bPreBuildWait = 1;
    ASSERT_TRUE(m_Commands.Run(kPublishBuild, m_pFrame->GetCommandState()));
    ASSERT_TRUE(m_pFrame->Builds().IsBuildRunning());
    m_Notifier.m_answers = {NotifyAnswer::No};
    EXPECT_FALSE(m_pFrame->Close());
    ASSERT_FALSE(m_Notifier.m_asked.empty());
    EXPECT_EQ(m_Notifier.m_asked.back(), "Confirm: A build is running. Stop the build and close Ravolin?");
    m_Notifier.m_answers = {NotifyAnswer::Yes};
    m_pDoc->SetModifiedFlag(false);
    // The frame closes by itself once the stopped build has ended.
    m_pFrame->Close();
    m_pFrame = nullptr;
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(120)));
    EXPECT_FALSE(m_pDoc->IsBuildRunning());
}

TEST_F(MainFrameTest, OutputPaneIsTheLogBox)
{
    OpenFrame();
    auto* log = dynamic_cast<CLogEdit*>(m_pFrame->Panes().GetPaneWindow(MainFramePane::kOutput));
    ASSERT_NE(log, nullptr);
    m_pFrame->Panes().AppendOutputLine("Building");
    log->ReplaceLastLine("Built");
    EXPECT_EQ(m_pFrame->Panes().GetOutputText(), "Built\n");
}

namespace {

wxMenuItem* MenuItemOf(wxFrame* frame, int command)
{
    return frame->GetMenuBar()->FindItem(WxIdOfCommand(command));
}

} // namespace

TEST_F(MainFrameTest, KeyboardPageChangesAShortcutThatTheNextStartRestores)
{
    OpenFrame();
    CCustomizeDlg* dialog = m_pFrame->Bars().CreateCustomizeDlg();
    CCustomizeKeyboardPage* keyboard = dialog->GetKeyboardPage();
    keyboard->SelectCategory(1); // Edit
    ASSERT_TRUE(keyboard->SelectCommand(kEditPreferences));
    // A key pressed in the box is named there, not typed.
    dialog->GetBookCtrl()->SetSelection(dialog->GetBookCtrl()->FindPage(keyboard));
    dialog->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(dialog)) << "the dialog never became the active window";
    keyboard->GetNewKeyBox()->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == keyboard->GetNewKeyBox(); }))
        << "the key box never took the focus";
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey('J', wxMOD_CONTROL | wxMOD_ALT));
    EXPECT_TRUE(UiTest::WaitFor([&] { return keyboard->GetEnteredKey() == "Alt+Ctrl+J"; }))
        << keyboard->GetEnteredKey();
    EXPECT_EQ(keyboard->GetNewKeyBox()->GetValue(), "Alt+Ctrl+J");
    keyboard->EnterKey("ctrl+shift+k");
    EXPECT_EQ(keyboard->GetAssignedToText(), "Unassigned");
    ASSERT_TRUE(keyboard->AssignEnteredKey());
    // A key another command has moves over, and says whose it was.
    ASSERT_TRUE(keyboard->SelectCommand(kEditRedo));
    keyboard->EnterKey("Ctrl+O");
    EXPECT_EQ(keyboard->GetAssignedToText(), "Assigned to: Open...");
    ASSERT_TRUE(keyboard->AssignEnteredKey());
    // Undo's second key is removed.
    ASSERT_TRUE(keyboard->SelectCommand(kEditUndo));
    ASSERT_EQ(keyboard->GetKeysList()->GetCount(), 2u);
    keyboard->GetKeysList()->SetSelection(1);
    ASSERT_TRUE(keyboard->RemoveSelectedKey());
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_FALSE(UiTest::SaveScreenshot(dialog, "customize_keyboard").empty());
    dialog->Destroy();
    EXPECT_EQ(MenuItemOf(m_pFrame, kEditPreferences)->GetItemLabelText(), "Preferences...");
    CloseFrame();
    // A hand-edited entry naming no key is dropped at the next start; the others stay.
    const int count = std::stoi(AppContext().GetProfileString("Accel", "Count", "0"));
    ASSERT_GT(count, 0);
    ASSERT_TRUE(AppContext().WriteProfileStrings(
        "Accel", {{"Count", std::to_string(count + 1)}, {"Accel" + std::to_string(count), "32775,Ctrl+NoSuchKey"}}));

    OpenFrame();
    std::unique_ptr<wxAcceleratorEntry> accel(MenuItemOf(m_pFrame, kEditPreferences)->GetAccel());
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->ToRawString(), "Ctrl+Shift+K");
    // Redo's menu item keeps its first key; the new one is its second.
    EXPECT_EQ(m_pFrame->Bars().GetShortcuts().KeysOf(kEditRedo), (std::vector<std::string>{"Ctrl+Y", "Ctrl+O"}));
    accel.reset(MenuItemOf(m_pFrame, kFileOpen)->GetAccel());
    EXPECT_EQ(accel, nullptr);
    EXPECT_EQ(m_pFrame->Bars().GetShortcuts().KeysOf(kEditUndo), (std::vector<std::string>{"Ctrl+Z"}));
    EXPECT_EQ(m_pFrame->Bars().GetShortcuts().KeysOf(kEditDelete), (std::vector<std::string>{"Delete"}));
    // A command in two menus keeps both texts and shows its key in both.
    wxMenu* tools = m_pFrame->GetMenuBar()->GetMenu(6);
    const wxMenuItem* settings = tools->FindItem(tools->FindItem("Editor Settings..."));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetItemLabel(), "&Editor Settings...\tAlt+Enter");

    // The key runs the command.
    int preferences = 0;
    m_Commands.Install(kEditPreferences, [&] { ++preferences; });
    ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame)) << "the frame never became the active window";
    m_pFrame->SetFocus();
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey('K', wxMOD_CONTROL | wxMOD_SHIFT));
    EXPECT_TRUE(UiTest::WaitFor([&] { return preferences == 1; }));
    m_Commands.Install(kEditPreferences, nullptr);
}

namespace {

// The bar's buttons as window ids, 0 for a separator.
std::vector<int> IdsOf(const wxAuiToolBar* bar)
{
    std::vector<int> ids;
    for (size_t i = 0; bar && i < bar->GetToolCount(); ++i) {
        const wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
        ids.push_back(tool->GetKind() == wxITEM_SEPARATOR ? 0 : tool->GetId());
    }
    return ids;
}

// The toolbar's buttons as the bar shows them when it is shown (a hidden bar is made then).
std::vector<int> ToolsOf(CMainFrame* frame, const wxString& toolbar)
{
    const std::vector<CMainFrameToolbar>& toolbars = CMainFrameCommandTable::GetToolbars();
    for (size_t i = 0; i < toolbars.size(); ++i) {
        if (toolbars[i].m_strName == toolbar)
            return IdsOf(frame->Bars().GetToolbar(i));
    }
    return {};
}

// The toolbar the frame shows now in the pane of that name; null when the pane shows none.
wxAuiToolBar* ShownToolbar(CMainFrame* frame, const wxString& toolbar)
{
    const wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("Toolbar" + toolbar);
    auto* bar = pane.IsOk() && pane.IsShown() ? wxDynamicCast(pane.window, wxAuiToolBar) : nullptr;
    return bar && bar->IsShown() ? bar : nullptr;
}

// Command ids as the window ids of their buttons.
std::vector<int> Buttons(std::vector<int> commands)
{
    for (int& id : commands)
        id = id == 0 ? 0 : WxIdOfCommand(id);
    return commands;
}

int MenuIndexOf(const char* title)
{
    const std::vector<std::string>& titles = CMainFrameCommandTable::GetMenuTitles();
    for (size_t i = 0; i < titles.size(); ++i) {
        std::string plain = titles[i];
        std::erase(plain, '&');
        if (plain == title)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// The Commands page puts a command on a toolbar, moves it (by its button and by its key),
// takes one off; the next start shows the toolbars so arranged; Reset and Reset All bring the
// defaults back, which the start after that shows too.
TEST_F(MainFrameTest, ToolbarButtonsArrangedInTheCommandsPageSurviveARestart)
{
    const std::vector<int> defaultFile = Buttons({kFileNew, kFileOpen, kFileSave, kFilePrint});
    const std::vector<int> arranged = Buttons({kFileNew, kAbout, kFileOpen, kFileSave});
    const std::vector<int> defaultHelp = Buttons({kQuickHelpEdit, kViewHelpFile});
    const std::vector<int> quickHelpOnly = Buttons({kQuickHelpEdit});
    OpenFrame();
    ASSERT_EQ(ToolsOf(m_pFrame, "File"), defaultFile);
    wxTextCtrl* quickHelp = m_pFrame->Bars().GetQuickHelp();
    CCustomizeDlg* dialog = m_pFrame->Bars().CreateCustomizeDlg();
    CCustomizeCommandsPage* page = dialog->GetCommandsPage();
    dialog->GetBookCtrl()->SetSelection(dialog->GetBookCtrl()->FindPage(page));
    dialog->Show();
    // Alt+L below goes to the dialog: it must be the active window.
    ASSERT_TRUE(UiTest::WaitUntilActive(dialog)) << "the dialog never became the active window";

    page->SelectToolbar(1); // "File"
    page->SelectCategory(MenuIndexOf("Help"));
    ASSERT_TRUE(page->SelectCommand(kAbout));
    page->SelectButton(2);
    ASSERT_TRUE(page->AddCommand()); // after Save
    EXPECT_EQ(ToolsOf(m_pFrame, "File"), Buttons({kFileNew, kFileOpen, kFileSave, kAbout, kFilePrint}));
    EXPECT_EQ(page->GetSelectedButton(), 3);
    ASSERT_TRUE(page->MoveButton(-1));
    EXPECT_EQ(page->GetSelectedButton(), 2);
    // Move Left by its key, with the focus in the buttons list.
    page->GetButtonsList()->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == page->GetButtonsList(); }))
        << "the buttons list never took the focus";
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey('L', wxMOD_ALT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return page->GetSelectedButton() == 1; }));
    EXPECT_EQ(ToolsOf(m_pFrame, "File"), Buttons({kFileNew, kAbout, kFileOpen, kFileSave, kFilePrint}));
    page->SelectButton(4);
    ASSERT_TRUE(page->RemoveButton());
    EXPECT_EQ(ToolsOf(m_pFrame, "File"), arranged);
    EXPECT_FALSE(page->MoveButton(1)); // the last button
    // The quick-help box stays on its toolbar, the same window, when that toolbar changes.
    page->SelectToolbar(11);
    page->SelectButton(1);
    ASSERT_TRUE(page->RemoveButton());
    EXPECT_EQ(ToolsOf(m_pFrame, "Script Help"), quickHelpOnly);
    page->SelectButton(0);
    EXPECT_FALSE(page->RemoveButton());
    EXPECT_EQ(m_pFrame->Bars().GetQuickHelp(), quickHelp);
    page->SelectToolbar(1);
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_FALSE(UiTest::SaveScreenshot(dialog, "customize_commands").empty());
    dialog->Destroy();
    CloseFrame();

    OpenFrame();
    EXPECT_EQ(ToolsOf(m_pFrame, "File"), arranged);
    EXPECT_EQ(ToolsOf(m_pFrame, "Script Help"), quickHelpOnly);
    dialog = m_pFrame->Bars().CreateCustomizeDlg();
    page = dialog->GetCommandsPage();
    // "Standard", untouched.
    EXPECT_EQ(static_cast<size_t>(page->GetButtonsList()->GetItemCount()),
              CMainFrameCommandTable::GetToolbars()[0].m_aCommands.size());
    page->SelectToolbar(1);
    EXPECT_EQ(page->GetButtonsList()->GetItemText(1), "About Ravolin...");
    page->ResetToolbar();
    EXPECT_EQ(ToolsOf(m_pFrame, "File"), defaultFile);
    dialog->GetToolbarsPage()->ResetAll();
    EXPECT_EQ(ToolsOf(m_pFrame, "Script Help"), defaultHelp);
    EXPECT_NE(m_pFrame->Bars().GetQuickHelp(), nullptr);
    dialog->Destroy();
    CloseFrame();

    OpenFrame();
    EXPECT_EQ(ToolsOf(m_pFrame, "File"), defaultFile);
    EXPECT_EQ(ToolsOf(m_pFrame, "Script Help"), defaultHelp);
}

TEST_F(MainFrameTest, ToolbarsAndThemesPagesTakeEffectAtOnce)
{
    OpenFrame();
    CCustomizeDlg* dialog = m_pFrame->Bars().CreateCustomizeDlg();
    CCustomizeToolbarsPage* toolbars = dialog->GetToolbarsPage();
    ASSERT_EQ(toolbars->GetList()->GetCount(), 12u);
    EXPECT_TRUE(toolbars->GetList()->IsChecked(0));
    EXPECT_FALSE(toolbars->GetList()->IsChecked(2));
    toolbars->ShowToolbar(2, true); // "Edit"
    EXPECT_TRUE(ToolbarShown("Edit"));
    dialog->Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(dialog)) << "the dialog was not placed";
    EXPECT_FALSE(UiTest::SaveScreenshot(dialog, "customize_toolbars").empty());

    CCustomizeThemePage* themes = dialog->GetThemePage();
    EXPECT_EQ(themes->GetGuiTheme(), 0);
    EXPECT_EQ(themes->GetPaneTheme(), 0);
    themes->ChooseGuiTheme(1);
    themes->ChoosePaneTheme(3);
    dialog->GetBookCtrl()->SetSelection(dialog->GetBookCtrl()->FindPage(themes));
    ASSERT_TRUE(UiTest::WaitUntilPlaced(themes)) << "the themes page was not placed";
    EXPECT_FALSE(UiTest::SaveScreenshot(dialog, "customize_themes").empty());
    // Closing the dialog does not take the themes back.
    dialog->Close();
    dialog->Destroy();
    EXPECT_EQ(m_pDoc->Environment().Preferences().m_nGUIPaintTheme, 1);
    EXPECT_EQ(m_pDoc->Environment().Preferences().m_nDockingPaneTheme, 3);
    CPreferences saved;
    saved.Load();
    EXPECT_EQ(saved.m_nGUIPaintTheme, 1);
    EXPECT_EQ(saved.m_nDockingPaneTheme, 3);
    wxAuiPaneInfo& standard = m_pFrame->GetAuiManager().GetPane("ToolbarStandard");
    EXPECT_TRUE(standard.window->HasFlag(wxAUI_TB_GRIPPER));
    EXPECT_TRUE(standard.window->HasFlag(wxAUI_TB_PLAIN_BACKGROUND));
    EXPECT_TRUE(m_pFrame->GetAuiManager().GetPane(CScreensNotebook::kPaneName).HasGripper());
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "main_frame_themed").empty());

    // An index outside the list is the first entry.
    m_pDoc->Environment().Preferences().m_nGUIPaintTheme = 7;
    m_pFrame->Bars().ApplyThemes();
    EXPECT_FALSE(standard.window->HasFlag(wxAUI_TB_GRIPPER));
}

// A hidden toolbar shown later holds the buttons its layout has, arranged while it was hidden
// included, in the theme's look, laid out in the frame: shown from the Toolbars page, and at the
// next start from the saved layout alone.
TEST_F(MainFrameTest, AToolbarFirstShownLaterHoldsItsArrangedButtons)
{
    constexpr int kBookmarks = 3;
    const std::vector<int> arranged = Buttons({kBookmarkToggle, kAbout, kBookmarkClearAll, 0, kBookmarkFirst,
                                               kBookmarkPrevious, kBookmarkNext, kBookmarkLast});
    m_pDoc->Environment().Preferences().m_nGUIPaintTheme = 1; // the theme with grippers
    OpenFrame();
    ASSERT_EQ(ShownToolbar(m_pFrame, "Bookmarks"), nullptr);
    CCustomizeDlg* dialog = m_pFrame->Bars().CreateCustomizeDlg();
    CCustomizeCommandsPage* page = dialog->GetCommandsPage();
    page->SelectToolbar(kBookmarks);
    page->SelectCategory(MenuIndexOf("Help"));
    ASSERT_TRUE(page->SelectCommand(kAbout));
    page->SelectButton(0);
    ASSERT_TRUE(page->AddCommand());
    dialog->GetToolbarsPage()->ShowToolbar(kBookmarks, true);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "shown from the page" : "shown by the saved layout");
        wxAuiToolBar* bar = ShownToolbar(m_pFrame, "Bookmarks");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(IdsOf(bar), arranged);
        EXPECT_TRUE(bar->HasFlag(wxAUI_TB_GRIPPER));
        EXPECT_GE(bar->GetSize().GetWidth(), bar->GetBestSize().GetWidth());
        EXPECT_FALSE(bar->AcceptsFocusFromKeyboard());
        if (start == 0) {
            dialog->Destroy();
            CloseFrame();
            OpenFrame();
        }
    }
}

// A toolbar is made in the theme of the preferences; it must look as one made otherwise and
// then restyled into that theme: the same flags, gripper and room in the layout.
TEST_F(MainFrameTest, ToolbarsMadeInAThemeMatchThoseRestyledIntoIt)
{
    struct SBar {
        long m_nStyle;
        bool m_bPaneGripper;
        wxSize m_BestSize;
    };
    const auto bars = [this] {
        std::vector<SBar> all;
        wxAuiPaneInfoArray& panes = m_pFrame->GetAuiManager().GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i) {
            if (panes.Item(i).IsToolbar())
                all.push_back({panes.Item(i).window->GetWindowStyleFlag(), panes.Item(i).HasGripper(),
                               panes.Item(i).best_size});
        }
        return all;
    };
    for (int theme = 0; theme < static_cast<int>(CFrameThemes::GuiThemeLabels().size()); ++theme) {
        SCOPED_TRACE(theme);
        // No saved layout: the sizes are the bars' own.
        AppContext().WriteProfileString("DockingPaneLayouts", "NormalLayout", "");
        m_pDoc->Environment().Preferences().m_nGUIPaintTheme = theme;
        OpenFrame();
        // The hidden bars too, made as when they are first shown.
        for (size_t i = 0; i < CMainFrameCommandTable::GetToolbars().size(); ++i)
            ASSERT_NE(m_pFrame->Bars().GetToolbar(i), nullptr);
        const std::vector<SBar> made = bars();
        ASSERT_EQ(made.size(), 12u);
        m_pDoc->Environment().Preferences().m_nGUIPaintTheme = theme == 0 ? 1 : 0;
        m_pFrame->Bars().ApplyThemes();
        m_pDoc->Environment().Preferences().m_nGUIPaintTheme = theme;
        m_pFrame->Bars().ApplyThemes();
        const std::vector<SBar> restyled = bars();
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(made[i].m_nStyle, restyled[i].m_nStyle);
            EXPECT_EQ(made[i].m_bPaneGripper, restyled[i].m_bPaneGripper);
            EXPECT_EQ(made[i].m_BestSize, restyled[i].m_BestSize);
        }
        CloseFrame();
    }
}

TEST_F(MainFrameTest, ClientAndServerScreensAreTabsOfOnePane)
{
    OpenFrame();
    wxAuiNotebook* tabs = dynamic_cast<wxAuiNotebook*>(
        m_pFrame->GetAuiManager().GetPane(CScreensNotebook::kPaneName).window);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPageText(0), "Client Screens");
    EXPECT_EQ(tabs->GetPageText(1), "Server Screens");
    EXPECT_EQ(tabs->GetSelection(), 0);
    EXPECT_EQ(tabs->GetPage(0), m_pFrame->Panes().GetPaneWindow(MainFramePane::kClientScreens));
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "main_frame_screens_tabs").empty());
    // The pane's caption is the front tab's, also on the next start, whose layout was saved with
    // the other tab in front.
    const auto caption = [this] {
        return m_pFrame->GetAuiManager().GetPane(CScreensNotebook::kPaneName).caption;
    };
    EXPECT_EQ(caption(), "Client Screens");
    tabs->SetSelection(1);
    EXPECT_EQ(caption(), "Server Screens");
    CloseFrame();
    OpenFrame();
    tabs = dynamic_cast<wxAuiNotebook*>(m_pFrame->GetAuiManager().GetPane(CScreensNotebook::kPaneName).window);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(caption(), tabs->GetPageText(static_cast<size_t>(tabs->GetSelection())));

    ASSERT_TRUE(m_Commands.Run(kViewServerScreens, m_pFrame->GetCommandState()));
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kServerScreens));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kClientScreens));
    EXPECT_EQ(tabs->GetPageCount(), 1u);
    ASSERT_TRUE(m_Commands.Run(kViewClientScreens, m_pFrame->GetCommandState()));
    EXPECT_FALSE(m_pFrame->GetAuiManager().GetPane(CScreensNotebook::kPaneName).IsShown());
    ASSERT_TRUE(m_Commands.Run(kViewServerScreens, m_pFrame->GetCommandState()));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kServerScreens));
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kClientScreens));
    CloseFrame();

    // The next start has the same tabs open.
    OpenFrame();
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kServerScreens));
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kClientScreens));
    ASSERT_TRUE(m_Commands.Run(kViewClientScreens, m_pFrame->GetCommandState()));
    tabs = dynamic_cast<wxAuiNotebook*>(m_pFrame->GetAuiManager().GetPane(CScreensNotebook::kPaneName).window);
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPageText(0), "Client Screens");
    EXPECT_EQ(tabs->GetSelection(), 0);

    // Both closed stay closed, and one shown again comes alone.
    ASSERT_TRUE(m_Commands.Run(kViewClientScreens, m_pFrame->GetCommandState()));
    ASSERT_TRUE(m_Commands.Run(kViewServerScreens, m_pFrame->GetCommandState()));
    CloseFrame();
    OpenFrame();
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kClientScreens));
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kServerScreens));
    ASSERT_TRUE(m_Commands.Run(kViewServerScreens, m_pFrame->GetCommandState()));
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kServerScreens));
    EXPECT_FALSE(m_pFrame->Panes().IsPaneShown(MainFramePane::kClientScreens));
}

TEST_F(MainFrameTest, QuickScriptsMenuListsTheCodeTemplatesInOrder)
{
    OpenFrame();
    const auto& templates = m_pDoc->Environment().CodeTemplates().GetTemplates();
    ASSERT_GT(templates.size(), 2u);
    wxMenu* menu = m_pFrame->Bars().GetQuickScriptsMenu()->GetMenu();
    EXPECT_EQ(menu->FindItem(WxIdOfCommand(kQuickScripts)), nullptr); // the placeholder is hidden
    ASSERT_EQ(menu->GetMenuItemCount(), templates.size());
    for (size_t i = 0; i < templates.size(); ++i) {
        const wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetId(), 20000 + static_cast<int>(i));
        EXPECT_EQ(item->GetItemLabelText(), AnsiToWx(templates[i]->m_strName));
        // No script view is open in this test, so no editor takes a template: the items are off.
        EXPECT_FALSE(item->IsEnabled());
    }
    // Opening the menu again makes the same list, not a second one.
    m_pFrame->Bars().GetQuickScriptsMenu()->Rebuild();
    EXPECT_EQ(menu->GetMenuItemCount(), templates.size());

    // Without templates the list is empty.
    CCodeTemplateList none;
    wxMenu bare;
    bare.Append(WxIdOfCommand(kQuickScripts), "Quick scripts");
    CQuickScriptsMenu empty(&bare, none, {});
    EXPECT_EQ(bare.GetMenuItemCount(), 0u);

    // With an editor that takes them, the items are on.
    wxMenu withEditor;
    CQuickScriptsMenu list(&withEditor, m_pDoc->Environment().CodeTemplates(), [] { return true; });
    ASSERT_GT(withEditor.GetMenuItemCount(), 0u);
    EXPECT_TRUE(withEditor.FindItemByPosition(0)->IsEnabled());
}

// Without an address there is nothing to check: a notice says where the address is set.
TEST_F(MainFrameTest, CheckForUpdateWithoutAnAddressSaysWhereToSetIt)
{
    OpenFrame();
    ASSERT_EQ(AppContext().GetProfileString("Updates", "CheckURL", ""), "");
    ASSERT_TRUE(m_Commands.Run(kCheckForUpdate, m_pFrame->GetCommandState()));
    EXPECT_TRUE(UiTest::WaitFor([this] { return !m_Notifier.m_shown.empty(); })) << "no notice came";
    EXPECT_EQ(m_Notifier.m_shown, (std::vector<std::string>{
                                      "Notice: No update address is set (AppData.ini, section "
                                      "Updates, key CheckURL)."}));
}

// Dialogs open over the frame that opened them, centred on it.
TEST_F(MainFrameTest, DialogsOpenCentredOnTheFrame)
{
    OpenFrame();
    const wxPoint frameCentre = m_pFrame->GetScreenRect().GetPosition() +
                                wxPoint(m_pFrame->GetSize().x / 2, m_pFrame->GetSize().y / 2);
    std::vector<std::unique_ptr<wxDialog>> dialogs;
    dialogs.emplace_back(new CFileToolDlg(m_pFrame, CFileToolValues::kMd5));
    dialogs.emplace_back(
        new CProjectFilePropertiesDlg(m_pFrame, CProjectFileProperties::FromDocument(*m_pDoc)));
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->GetTitle().utf8_string());
        EXPECT_EQ(dialog->GetParent(), m_pFrame);
        dialog->Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(dialog.get())) << "the dialog was not placed";
        const wxRect rect = dialog->GetScreenRect();
        const wxPoint centre = rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
        // The window manager's decorations move a window by a few pixels.
        EXPECT_LT(std::abs(centre.x - frameCentre.x), 40) << centre.x << " " << frameCentre.x;
        EXPECT_LT(std::abs(centre.y - frameCentre.y), 40) << centre.y << " " << frameCentre.y;
        dialog->Hide();
    }
}

// Tab stops that draw no focus of their own (a pane not built yet, the help page) show it.
TEST_F(MainFrameTest, FocusShowsOnPanesThatDrawNoneOfTheirOwn)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Focus", wxPoint(50, 50), wxSize(420, 240));
    auto* help = new CHHCtrl(frame);
    CNoFrameServices noFrame;
    wxWindow* placeholder = CMainFramePaneFactory::Create(-1, frame, {*m_pDoc, noFrame}, "Scripts");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(placeholder, 1, wxEXPAND);
    sizer->Add(help, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    help->GetHtmlWindow()->SetPage("<p>Help text</p>");
    // The focus moves inside the active window only.
    ASSERT_TRUE(UiTest::WaitUntilActive(frame)) << "the frame never became the active window";
    auto cornerOf = [](wxWindow* window, const std::string& name) {
        const wxImage picture(wxString::FromUTF8(UiTest::SaveScreenshot(window, name)), wxBITMAP_TYPE_PNG);
        return picture.IsOk() ? wxColour(picture.GetRed(0, 0), picture.GetGreen(0, 0), picture.GetBlue(0, 0))
                              : wxColour();
    };
    const struct {
        wxWindow* holder;
        wxWindow* target;
        wxWindow* other; // holds the focus before
        const char* name;
    } stops[] = {{placeholder, placeholder, help->GetHtmlWindow(), "focus_placeholder_pane"},
                 {help, help->GetHtmlWindow(), placeholder, "focus_help_pane"}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name);
        stop.other->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == stop.other; })) << "the focus never moved away";
        // The ring's repaint is queued by the focus change.
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        const wxColour before = cornerOf(stop.holder, std::string(stop.name) + "_without");
        stop.target->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == stop.target; })) << "the focus never came";
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        const wxColour after = cornerOf(stop.holder, stop.name);
        EXPECT_TRUE(before.IsOk() && after.IsOk());
        EXPECT_NE(before, after) << "the focus shows no ring";
    }
    frame->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
}

// A table wider than the pane is not cut off: the page scrolls sideways.
TEST_F(MainFrameTest, HelpPaneScrollsAWideTableSideways)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Help", wxPoint(50, 50), wxSize(260, 300));
    auto* pane = new CHHCtrl(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    ASSERT_TRUE(UiTest::WaitUntilPlaced(frame)) << "the frame was not placed";
    wxHtmlWindow* html = pane->GetHtmlWindow();
    html->SetPage("<table border=\"1\"><tr><th>Name</th><th>Description</th></tr><tr>"
                  "<td><tt>Registry.SetValue(HKEY_CURRENT_USER,\"Software\\\\Example\")</tt></td>"
                  "<td>Sets a value of the registry, or empties it.</td></tr></table>");
    EXPECT_TRUE(UiTest::WaitFor([html] { return html->HasScrollbar(wxHORIZONTAL); })) << "no sideways scroll bar came";
    EXPECT_GT(html->GetVirtualSize().x, html->GetClientSize().x);
    EXPECT_TRUE(html->HasScrollbar(wxHORIZONTAL));
    UiTest::SaveScreenshot(frame, "help_pane_wide_table");
    frame->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
}

TEST_F(MainFrameTest, HelpPaneFollowsLinksWithinTheBookOnly)
{
    OpenFrame();
    CHHCtrl* pane = &m_pFrame->Panes().HelpPane();
    ASSERT_TRUE(pane->NavigateChm("/Introduction/Whats_New.htm"));
    auto click = [&](const wxString& href) {
        wxHtmlLinkEvent event(pane->GetHtmlWindow()->GetId(), wxHtmlLinkInfo(href));
        event.SetEventObject(pane->GetHtmlWindow());
        pane->GetHtmlWindow()->GetEventHandler()->ProcessEvent(event);
    };
    click("../Introduction/Introduction.htm");
    EXPECT_EQ(pane->GetCurrentPage(), "/Introduction/Introduction.htm");
    // A file outside the book is not shown, however it is named.
    for (const char* outside : {"/etc/passwd", "../../../../../../etc/passwd", "../../Data/_help_map.xml"}) {
        click(outside);
        EXPECT_EQ(pane->GetCurrentPage(), "/Introduction/Introduction.htm") << outside;
    }
}
