#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "project/new_project_wizard_hooks.h"
#include "screens/screen_model_kinds.h"
#include "shell/main_frame_command_ids.h"
#include "shell/ui/hh_ctrl.h"
#include "shell/project_file_properties.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/hover_image_button.h"
#include "shell/ui/log_edit.h"
#include "shell/ui/project_file_properties_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/start_sequence.h"
#include "shell/ui/welcome_dlg.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/shell/ui/harness/ui_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <wx/aui/auibar.h>
#include <fstream>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

// Answers every box with its default and keeps the texts, so no modal box blocks a test.
class CAnsweringNotifier : public INotifier {
public:
    void Show(const std::string& caption, const std::string& text) override
    {
        m_aTexts.push_back(caption + ": " + text);
    }
    NotifyAnswer Ask(const std::string& caption, const std::string& text,
                     NotifyAnswer defaultAnswer) override
    {
        m_aTexts.push_back(caption + ": " + text);
        return m_Answer.value_or(defaultAnswer);
    }
    std::optional<NotifyAnswer> m_Answer;
    std::vector<std::string> m_aTexts;
};

class MainFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(RV_SOURCE_DIR "/data");
        char name[] = "/tmp/rv-frame \xC3\xA9 XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_Temp = name;
        fs::copy(fs::path(RV_SOURCE_DIR) / "data/Samples/Sample Product", m_Temp,
                 fs::copy_options::recursive);
        m_strProject = (m_Temp / "Sample Product.rv2").string();
        SetNotifier(&m_Notifier);
        SetDesignDocHost(&m_Host);
        m_pDoc = std::make_unique<CDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument(m_strProject));
    }

    void TearDown() override
    {
        if (m_pFrame)
            CloseFrame();
        m_pDoc.reset();
        SetDesignDocHost(nullptr);
        SetNotifier(nullptr);
        fs::remove_all(m_Temp);
    }

    CMainFrame* OpenFrame()
    {
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_pFrame->RestoreWindowPlacement();
        m_pFrame->Show();
        UiTest::PumpEvents(std::chrono::milliseconds(300));
        return m_pFrame;
    }

    void CloseFrame()
    {
        m_pDoc->SetModifiedFlag(false);
        EXPECT_TRUE(m_pFrame->Close());
        m_pFrame = nullptr;
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5)));
    }

    bool ToolbarShown(const wxString& name)
    {
        wxAuiPaneInfo& pane = m_pFrame->GetAuiManager().GetPane("Toolbar" + name);
        return pane.IsOk() && pane.IsShown();
    }

    fs::path m_Temp;
    std::string m_strProject;
    CAnsweringNotifier m_Notifier;
    CWxDesignDocHost m_Host;
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
};

} // namespace

TEST_F(MainFrameTest, FirstStartShowsTheDefaultArrangement)
{
    OpenFrame();
    EXPECT_TRUE(m_pFrame->IsPaneShown(MainFramePane::kClientScreens));
    EXPECT_TRUE(m_pFrame->IsPaneShown(MainFramePane::kServerScreens));
    EXPECT_TRUE(m_pFrame->IsPaneShown(MainFramePane::kScreenPreview));
    EXPECT_FALSE(m_pFrame->IsPaneShown(MainFramePane::kOutput));
    EXPECT_FALSE(m_pFrame->IsPaneShown(MainFramePane::kHelp));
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
    EXPECT_TRUE(m_pFrame->IsPaneShown(MainFramePane::kOutput));
    EXPECT_TRUE(m_pFrame->IsPaneShown(MainFramePane::kHelp));
    EXPECT_EQ(m_pFrame->GetHelpPane()->GetCurrentPage(), "/Introduction/Introduction.htm");
    m_pFrame->AppendOutputLine("Output line");
    m_pFrame->SetSize(100, 80, 900, 650);
    UiTest::PumpEvents(std::chrono::milliseconds(200));
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "main_frame_output_help").empty());
    const wxRect before = m_pFrame->GetRect();
    CloseFrame();

    OpenFrame();
    EXPECT_TRUE(m_pFrame->IsPaneShown(MainFramePane::kOutput));
    EXPECT_TRUE(m_pFrame->IsPaneShown(MainFramePane::kHelp));
    EXPECT_EQ(m_pFrame->GetRect().GetSize(), before.GetSize());
    ASSERT_TRUE(m_Commands.Run(kViewMessages, m_pFrame->GetCommandState()));
    EXPECT_FALSE(m_pFrame->IsPaneShown(MainFramePane::kOutput));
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
    m_pFrame->SetAutosaveTimer(15);
    EXPECT_EQ(m_pFrame->GetAutosaveInterval(), 900000);
    m_pFrame->SetAutosaveTimer(0);
    EXPECT_EQ(m_pFrame->GetAutosaveInterval(), 0);
}

TEST_F(MainFrameTest, BuildRunsOnAWorkerAndFillsOutputWhileTheWindowAnswers)
{
    OpenFrame();
    m_pDoc->m_Preferences.m_bBuildConfirm = 0;
    ASSERT_TRUE(m_Commands.Run(kPublishBuild, m_pFrame->GetCommandState()));
    EXPECT_TRUE(m_pFrame->IsPaneShown(MainFramePane::kOutput));
    const bool running = m_pFrame->IsBuildRunning();
    if (running) {
        // The document belongs to the build: its commands are off, the window's are not.
        const CCommandState state = m_pFrame->GetCommandState();
        EXPECT_FALSE(m_Commands.IsEnabled(kFileOpen, state));
        EXPECT_FALSE(m_Commands.IsEnabled(kPublishBuild, state));
        EXPECT_TRUE(m_Commands.IsEnabled(kViewHelp, state));
        int answered = 0;
        m_pFrame->CallAfter([&] { ++answered; });
        EXPECT_TRUE(UiTest::WaitFor([&] { return answered == 1; }, std::chrono::seconds(5)));
    }
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_pFrame->IsBuildRunning(); }, std::chrono::seconds(120)));
    EXPECT_EQ(m_pDoc->m_nPublishWizardFlag, 0);
    const wxString output = m_pFrame->GetOutputText();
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
    SetNewProjectWizard(&wizard);
    OpenFrame();
    m_pDoc->m_Preferences.m_bShowProjWizard = 1;
    ASSERT_TRUE(m_Commands.Run(kFileNew, m_pFrame->GetCommandState()));
    SetNewProjectWizard(nullptr);
    EXPECT_EQ(m_pDoc->GetPathName(), "");
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_pFrame->GetTitle(), "Untitled - Ravolin");
}

TEST_F(MainFrameTest, FreshStartWithoutAProjectShowsTheWelcomeDialog)
{
    ASSERT_TRUE(m_pDoc->OnNewDocument());
    m_pDoc->m_Preferences.m_nStartupOption = 0;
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
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5)));
}

TEST_F(MainFrameTest, NamedProjectSkipsTheWelcome)
{
    m_pDoc->m_Preferences.m_nStartupOption = 0;
    m_pDoc->m_Preferences.m_bAutoSaveEnabled = 1;
    m_pDoc->m_Preferences.m_nAutoSaveInterval = 15;
    OpenFrame();
    CStartSequence::Run(*m_pFrame, *m_pDoc, m_Commands, true);
    EXPECT_EQ(m_pFrame->GetAutosaveInterval(), 900000);
    EXPECT_EQ(wxTopLevelWindows.size(), 1u);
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
    EXPECT_EQ(m_pDoc->m_ProjectData.m_strProjFileAuthor, "Ren\xE9");
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(MainFrameTest, HelpContentsShowsTheIntroductionInTheHelpPane)
{
    OpenFrame();
    ASSERT_TRUE(m_Commands.Run(kHelpContents, m_pFrame->GetCommandState()));
    EXPECT_TRUE(m_pFrame->IsPaneShown(MainFramePane::kHelp));
    EXPECT_EQ(m_pFrame->GetHelpPane()->GetCurrentPage(), "/Introduction/Introduction.htm");
    EXPECT_FALSE(m_pFrame->ShowTopic("NO_SUCH_TOPIC"));
    EXPECT_FALSE(m_pFrame->GetHelpPane()->NavigateChm("/../../etc/passwd"));
    EXPECT_EQ(m_pFrame->GetHelpPane()->GetCurrentPage(), "/Introduction/Introduction.htm");
}

TEST_F(MainFrameTest, AboutShowsTheVersion)
{
    OpenFrame();
    CAboutDlg dialog(m_pFrame, "3.0.0.0", RV_SOURCE_DIR "/data/Icons/ravolin-48.png");
    auto* version = dynamic_cast<wxStaticText*>(dialog.FindWindow(1308));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetLabel(), "Version: 3.0.0.0");
    dialog.Show();
    EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "about").empty());
}

TEST_F(MainFrameTest, EveryTopicKeyAndBuiltInActionOpensAPageOfTheBook)
{
    OpenFrame();
    ASSERT_FALSE(m_pDoc->m_HelpTopics.GetTopics().empty());
    for (const CHelpTopic& topic : m_pDoc->m_HelpTopics.GetTopics())
        EXPECT_TRUE(m_pFrame->ShowTopic(topic.m_strID)) << topic.m_strID << " " << topic.m_strPath;
    int actions = 0;
    for (const auto& action : m_pDoc->m_ActionTemplates.GetTemplates()) {
        const std::string page = m_pDoc->m_HelpTopics.GetActionHelpUrl(action->m_strName, m_pDoc->m_ActionTemplates);
        if (page.empty())
            continue;
        ++actions;
        EXPECT_TRUE(m_pFrame->GetHelpPane()->NavigateChm(page)) << page;
    }
    EXPECT_GT(actions, 0);
    m_pFrame->ShowActionHelpInPane("File.DoesExist");
    EXPECT_EQ(m_pFrame->GetHelpPane()->GetCurrentPage(), "/Program_Reference/Actions/File.DoesExist.htm");
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "help_action_page").empty());
}

TEST_F(MainFrameTest, ClosingDuringABuildAsksAndStopsItBeforeClosing)
{
    OpenFrame();
    m_pDoc->m_Preferences.m_bBuildConfirm = 0;
    ASSERT_TRUE(m_Commands.Run(kPublishBuild, m_pFrame->GetCommandState()));
    if (!m_pFrame->IsBuildRunning())
        GTEST_SKIP() << "the build ended before the window could be closed";
    m_Notifier.m_Answer = NotifyAnswer::No;
    EXPECT_FALSE(m_pFrame->Close());
    EXPECT_EQ(m_Notifier.m_aTexts.back(), "Confirm: A build is running. Stop the build and close Ravolin?");
    m_Notifier.m_Answer = NotifyAnswer::Yes;
    m_pDoc->SetModifiedFlag(false);
    // The frame closes by itself once the stopped build has ended.
    m_pFrame->Close();
    m_pFrame = nullptr;
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(120)));
    EXPECT_EQ(m_pDoc->m_nPublishWizardFlag, 0);
}

TEST_F(MainFrameTest, OutputPaneIsTheLogBox)
{
    OpenFrame();
    auto* log = dynamic_cast<CLogEdit*>(m_pFrame->FindWindow(MainFramePane::kOutput));
    ASSERT_NE(log, nullptr);
    m_pFrame->AppendOutputLine("Building");
    log->ReplaceLastLine("Built");
    EXPECT_EQ(m_pFrame->GetOutputText(), "Built\n");
}
