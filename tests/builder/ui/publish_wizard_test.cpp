// The publish wizard run by Publish > Build from the main frame, on the sample project: its three
// pages, the build on a worker while the frame keeps off the document, Cancel before and during
// the build, and the signing password asked before the build.
#include "builder/client_executable_steps.h"
#include "builder/ui/build_settings_upload_page.h"
#include "builder/ui/publish_wizard.h"
#include "builder/ui/publish_wizard_building_status.h"
#include "builder/ui/publish_wizard_output_page.h"
#include "builder/ui/publish_wizard_upload_page.h"
#include "foundation/app_context.h"
#include "project/bc_var.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/upload_location.h"
#include "screens/screen_model_kinds.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/log_edit.h"
#include "foundation/ui/wx_notifier.h"
#include "foundation/ui/frame_services.h"
#include "shell/ui/main_frame.h"
#include "builder/ui/upload_location_list_ctrl.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/builder/external_tool.h"
#include "tests/support/files_containing.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/support/outside_tool.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
// After msgdlg.h, which it builds on.
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

// A limit and not a delay: the waits end as soon as their condition holds, so only a failing run
// spends the whole minute.
constexpr auto kBuildTimeout = std::chrono::seconds(60);

// Runs the real main frame and the real wizard on a copy of the sample project. SetUp gives the
// frame a runner that queues m_Script and then enters the wizard's modal loop, so a test's script
// acts from inside that loop. RunWizard returns only when the wizard has closed, after which the
// test reads m_nResult, the document and the scratch folders.
class PublishWizardTest : public testing::Test {
protected:
    void SetUp() override
    {
        // What Finish opens is written down instead of opened.
        const std::string opener = m_Opener.Write("xdg-open", "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
        // The script has to be executable to be run as a program in place of the desktop's opener.
        fs::permissions(opener, fs::perms::owner_all);
        // The scratch folder goes in front of the old PATH, so its xdg-open is found before an
        // installed one, while the shell's other tools are still found behind it.
        m_pPath = std::make_unique<CScopedEnv>("PATH", (m_Opener.Path().string() + ":" + std::getenv("PATH")).c_str());
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        // The build writes its output beside the project, so the test works on a copy and leaves
        // the sample in the source tree as it is.
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Project.Path(),
                 fs::copy_options::recursive);
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument(m_Project.PathOf("Sample Product.rv2")));
        // Makes Publish > Build open the wizard. The test of the direct build sets this back to 0.
        m_pDoc->Environment().Preferences().m_bBuildWithWizard = 1;
        CRVBuildData& build = Build();
        // The sample's own upload locations are replaced by two known ones: a copy into m_Servers,
        // which the tests can look into, and an FTP location that is switched off.
        build.m_aUploadLocations.clear();
        auto copy = std::make_unique<CUploadLocation>();
        copy->m_strID = "Local Folder";
        copy->m_nUploadMethod = CUploadLocation::MethodCopy;
        copy->m_strLocation = m_Servers.Path().string();
        build.m_aUploadLocations.push_back(std::move(copy));
        auto ftp = std::make_unique<CUploadLocation>();
        ftp->m_strID = "Unused FTP";
        ftp->m_strLocation = "ftp.invalid/updates";
        ftp->m_strPassword = "ftp secret";
        // With uploading off the build must pass this location over. The first test checks that
        // its date stays 0 and its password stays in the document.
        ftp->m_bUpload = 0;
        build.m_aUploadLocations.push_back(std::move(ftp));
        // The changes above are part of the setup. Clearing the flag lets a test tell later
        // whether the wizard changed the document.
        m_pDoc->SetModifiedFlag(false);
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        // The runner gets the frame's build data and passes it on to the wizard, keeping the
        // result for the test as well as returning it to the frame.
        m_pFrame->Builds().SetPublishWizard([this](CRVBuildData& copy) {
            m_nResult = CPublishWizard::RunPublishWizard(m_pFrame, *m_pDoc, &copy, m_pFrame->Services(), m_pFrame->Services(), [this](CPublishWizard& wizard) {
                m_pWizard = &wizard;
                // Queued before RunWizard, because that call blocks. The wizard's own event loop
                // then runs the script with the window already up.
                wizard.CallAfter([this] { m_Script(*m_pWizard); });
                return wizard.RunWizard();
            });
            // The wizard is over at this point, so the pointer must not be used again; a null here
            // also tells a test that the wizard has gone.
            m_pWizard = nullptr;
            return m_nResult;
        });
        m_pFrame->Show();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the main frame placed";
        // Stands in for the program's help: the topic's key is noted down, so a test can compare
        // which topics the Help button asked for.
        m_Help = [this](const std::string& key) {
            m_Topics.push_back(key);
            return true;
        };
        // Installed only now, after m_Help has been filled, and taken away first in TearDown.
        m_HelpScope.emplace(m_Help);
    }

    void TearDown() override
    {
        m_HelpScope.reset();
        // A changed document could make the closing frame ask whether to save, and there is no one
        // here to answer.
        m_pDoc->SetModifiedFlag(false);
        // A test may have closed the frame itself, and then m_pFrame points to a deleted window.
        // The list of top-level windows is asked instead of the pointer.
        if (!wxTopLevelWindows.empty())
            m_pFrame->Close(true);
        // The frame is deleted by the event loop some time after Close. It was built on the
        // document, so the document may go only once no window is left.
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
        m_pDoc.reset();
    }

    CRVBuildData& Build() { return m_pDoc->ProjectData().m_BuildData; }

    // The build's pre-build program waits until ReleaseBuild().
    void HoldBuildUntilGo()
    {
        // The script looks for a file named "go" in its own folder every 0.05 seconds, 1200 times
        // at most. That is about 60 seconds, after which it ends by itself, so a test that never
        // releases it does not hang for ever.
        const std::string hold = m_Opener.Write("hold.sh", "#!/bin/sh\nfor i in $(seq 1200); do\n"
                                                           "  [ -e \"$(dirname \"$0\")/go\" ] && exit 0\n"
                                                           "  sleep 0.05\ndone\n");
        fs::permissions(hold, fs::perms::owner_all);
        Build().m_strPreBuildProg = hold;
        // Makes the build wait for the program to end; without it the script would run beside the
        // build and hold nothing up.
        Build().m_bPreBuildWait = 1;
    }
    // Only the file's existence counts, so it is empty. It has to be in m_Opener, the folder where
    // hold.sh was written and looks for it.
    void ReleaseBuild() { m_Opener.Write("go", ""); }

    // Publish > Build, with the wizard driven by script from inside its modal loop.
    void RunWizard(std::function<void(CPublishWizard&)> script)
    {
        // The script is stored before the command runs, because the command opens the wizard and
        // the queued call reads m_Script while this function is still waiting.
        m_Script = std::move(script);
        ASSERT_TRUE(m_Commands.Run(kPublishBuild, m_pFrame->GetCommandState()));
    }

    std::string SavedProject(const std::string& name)
    {
        // Returns the text of a saved copy, so that comparing two of them covers whatever the
        // project file holds without naming its fields.
        EXPECT_TRUE(m_pDoc->SaveProject(m_Project.PathOf(name), false));
        return m_Project.Read(name);
    }

    // The build's log grows with the wizard, wraps a long line so that its end is in sight, and
    // its text can be copied out.
    static void ExpectLogGrowsWrapsAndCopies(CPublishWizard& wizard)
    {
        CLogEdit* log = wizard.GetBuildingPage()->GetLog();
        // The 300 letters have no space among them, so wrapping between words alone could not keep
        // the line inside the box. With the words around them the text is 332 characters long.
        const wxString reason = "Reason: " + wxString('x', 300) + " Operation not permitted";
        log->AppendLine(reason);
        const wxSize before = log->GetSize();
        wizard.SetSize(wizard.GetSize() + wxSize(300, 200));
        // The window grows by 300 and 200 pixels, and the log has to take more than 200 and 100 of
        // them. The slack leaves room for the layout's own spacing.
        EXPECT_TRUE(UiTest::WaitFor([&] { return log->GetSize().x > before.x + 200; }))
            << log->GetSize().x << " " << before.x;
        EXPECT_GT(log->GetSize().y, before.y + 100);
        log->ShowPosition(log->GetLastPosition());
        const long end = log->GetLastPosition() - 1;  // the last character of the reason
        // Counts back from the end by the length less one, which for this text of 332 characters
        // is 331 positions.
        const long start = end - long(reason.length()) + 1;
        // The box lays its lines out again at the new width, and scrolls, after the resize.
        EXPECT_TRUE(UiTest::WaitFor([&] {
            // A larger y means the end sits on a lower line than the start, so the text has
            // wrapped. An x inside the client width means the end has not run out of sight to the
            // right.
            return log->PositionToCoords(end).y > log->PositionToCoords(start).y &&
                   log->PositionToCoords(end).x < log->GetClientSize().x;
        })) << "the long line laid out again wrapped inside the box";
        // Read anew after the wait, so that a failure below reports where the line stands and not
        // only that time ran out.
        const wxPoint first = log->PositionToCoords(start);
        const wxPoint last = log->PositionToCoords(end);
        EXPECT_GT(last.y, first.y) << "the long line wraps";
        EXPECT_LT(last.x, log->GetClientSize().x) << "its end is inside the box";
        UiTest::SaveScreenshot(&wizard, "publish_wizard_log_grown");
        // Copying all of the text and finding the reason in it in one piece also shows that the
        // wrapping is only drawn: no line break was put into the text.
        log->SelectAll();
        ASSERT_TRUE(log->CanCopy());
        log->Copy();
        wxTextDataObject copied;
        // The clipboard has to be open for GetData, and it is closed straight after, since an open
        // clipboard is kept from other users.
        ASSERT_TRUE(wxTheClipboard->Open());
        EXPECT_TRUE(wxTheClipboard->GetData(copied));
        wxTheClipboard->Close();
        EXPECT_NE(copied.GetText().Find(reason), wxNOT_FOUND);
    }

    static wxString Status(CPublishWizard& wizard)
    {
        return wizard.GetBuildingPage()->GetStatus()->GetLabel();
    }

    CScratchFolder m_Opener{"wizard_opener"};
    std::unique_ptr<CScopedEnv> m_pPath;
    CScratchFolder m_Project{"wizard_project"};
    CScratchFolder m_Servers{"wizard_servers"};
    CRecordingNotifier m_Notifier;
    // Declared after the notifier it installs, so it is destroyed before it and the service does
    // not outlive the object behind it. The same order is kept for the host below.
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
    // Set only while the wizard runs, from the start of the runner's callback until
    // RunPublishWizard has returned.
    CPublishWizard* m_pWizard = nullptr;
    std::function<void(CPublishWizard&)> m_Script;
    // The value -1 means that no wizard ran. The tests expect 0 after a finished build, and 1000
    // after a cancelled wizard or an aborted build.
    int32_t m_nResult = -1;
    std::vector<std::string> m_Topics;
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

// Answers the password box once it is open, with OK and the text or with Cancel.
void AnswerPasswordBox(wxWindow* from, const wxString& text, bool ok)
{
    // To be called before the press that opens the box, since that press does not return until the
    // box is answered. The queued call looks for the box in the box's own loop, and queues itself
    // again if it is not there yet. The text is captured by value because the caller's argument
    // may be gone by then.
    from->CallAfter([from, text, ok] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* box = wxDynamicCast(window, wxPasswordEntryDialog)) {
                box->SetValue(text);
                // The box receives the event its button would send, which ends its modal loop with
                // that answer. No mouse or keyboard is involved, so the box need not be in front.
                wxCommandEvent press(wxEVT_BUTTON, ok ? wxID_OK : wxID_CANCEL);
                press.SetEventObject(box->FindWindow(press.GetId()));
                box->GetEventHandler()->ProcessEvent(press);
                // Ends the chain: without this return the function would queue itself again and
                // answer the next password box as well.
                return;
            }
        }
        AnswerPasswordBox(from, text, ok);
    });
}

} // namespace

// Goes through the whole wizard once. What can be seen only during the build is stored in two
// flags and checked at the end with the files, the topics and the document, when the wizard has
// closed.
TEST_F(PublishWizardTest, BuildsTheSampleToAFileCopyLocationAndCloseKeepsTheResult)
{
    bool autosaveSkipped = false;
    bool documentCommandsOff = false;
    // The pre-build program holds the build until the checks made while it runs are done: the
    // sample alone builds faster than those checks can start.
    HoldBuildUntilGo();
    RunWizard([&](CPublishWizard& wizard) {
        auto* output = wizard.GetOutputPage();
        EXPECT_EQ(wizard.GetShownPage(), output);
        EXPECT_EQ(output->GetFileNameBox()->GetValue(), "Sample Product Update.exe");
        EXPECT_TRUE(output->GetPrefixBox()->IsEnabled()); // never built before
        EXPECT_FALSE(output->GetChangeButton()->IsEnabled());
        UiTest::SaveScreenshot(&wizard, "publish_wizard_output");
        // Help is pressed on each of the three pages, and the three topic keys are compared at the
        // end in this order.
        wizard.Press(wxID_HELP);
        // An empty client file name keeps the page.
        output->GetFileNameBox()->ChangeValue("");
        wizard.Press(wxID_FORWARD);
        EXPECT_EQ(wizard.GetShownPage(), output);
        EXPECT_EQ(m_Notifier.m_shown.back(), "Notice: Please enter a Ravolin client filename.");
        output->GetFileNameBox()->ChangeValue("Sample Product Update.exe");
        wizard.Press(wxID_FORWARD);

        auto* upload = wizard.GetUploadPage();
        ASSERT_EQ(wizard.GetShownPage(), upload);
        EXPECT_EQ(wizard.FindWindow(wxID_FORWARD)->GetLabel(), "B&uild");
        // The location that is switched off is listed too, so the author can see it and turn it
        // on.
        EXPECT_EQ(upload->GetLocations()->GetList()->GetItemCount(), 2);
        UiTest::SaveScreenshot(&wizard, "publish_wizard_upload");
        wizard.Press(wxID_HELP);
        wizard.Press(wxID_FORWARD);

        auto* building = wizard.GetBuildingPage();
        ASSERT_EQ(wizard.GetShownPage(), building);
        EXPECT_FALSE(wizard.FindWindow(wxID_BACKWARD)->IsEnabled());
        // While the build runs: its log fills, the document commands are off, autosave waits.
        EXPECT_TRUE(UiTest::WaitFor([&] { return building->IsBuilding() && !building->GetLog()->IsEmpty(); },
                                    kBuildTimeout));
        // Asks for the state as a menu would, with the frame's present command state. Saving is
        // the example of a command that must be off while the worker reads the document.
        documentCommandsOff = !m_Commands.IsEnabled(kFileSave, m_pFrame->GetCommandState());
        // With a changed document, a missing autosave cannot be put down to there being nothing to
        // save.
        m_pDoc->SetModifiedFlag(true);
        // The timer is never started. It only lends its id to the event, which is handled at once
        // by the next line but one, so the test does not have to wait for the real interval.
        wxTimer autosave(m_pFrame, CFrameDocumentLife::kAutosaveTimerId);
        wxTimerEvent tick(autosave);
        m_pFrame->GetEventHandler()->ProcessEvent(tick);
        autosaveSkipped = !fs::exists(m_Project.Path() / "Autosave");
        // Only now may the build go on; everything above needed it to be running still.
        ReleaseBuild();
        EXPECT_TRUE(UiTest::WaitFor([&] { return building->HasBuilt(); }, kBuildTimeout));
        EXPECT_EQ(Status(wizard), "Finished!") << building->GetLog()->GetValue();
        EXPECT_EQ(wizard.GetTitle(), "Publish Wizard - Finished");
        EXPECT_EQ(building->GetGauge()->GetValue(), building->GetGauge()->GetRange());
        EXPECT_EQ(wizard.FindWindow(wxID_CANCEL)->GetLabel(), "Close");
        EXPECT_TRUE(building->GetOpenFolderCheck()->IsEnabled());
        UiTest::SaveScreenshot(&wizard, "publish_wizard_finished");
        // Done on the finished page, where no new log lines from the build can move the positions
        // the helper measures.
        ExpectLogGrowsWrapsAndCopies(wizard);
        wizard.Press(wxID_HELP);
        // The Cancel button reads "Close" by now. Pressing it gives the result 0 and not 1000,
        // since there is a finished build to keep.
        wizard.Press(wxID_CANCEL);
    });
    EXPECT_EQ(m_nResult, 0);
    EXPECT_TRUE(documentCommandsOff);
    EXPECT_TRUE(autosaveSkipped);
    EXPECT_FALSE(m_pFrame->Builds().IsBuildRunning());
    EXPECT_EQ(m_Topics, (std::vector<std::string>{"PUBLISH_WIZ_OUTPUT", "PUBLISH_WIZ_UPLOAD", "PUBLISH_WIZ_FINISHED"}));
    EXPECT_TRUE(fs::exists(m_Servers.Path() / "sampleproduct.ts1"));
    EXPECT_TRUE(fs::exists(m_Project.Path() / "Output" / "Sample Product Update.exe"));
    // Close after a build keeps what the build wrote into the document.
    EXPECT_EQ(Build().m_bBuiltBefore, 1u);
    ASSERT_EQ(Build().m_aUploadLocations.size(), 2u);
    // Only the location that was used gets a date; the one switched off stays at 0, as checked
    // below.
    EXPECT_NE(Build().m_aUploadLocations[0]->m_nLastUploadDate, 0u);
    EXPECT_EQ(Build().m_aUploadLocations[1]->m_bUpload, 0u);
    EXPECT_EQ(Build().m_aUploadLocations[1]->m_nLastUploadDate, 0u);
    EXPECT_EQ(Build().m_aUploadLocations[1]->m_strPassword, "ftp secret");
    EXPECT_TRUE(m_pDoc->IsModified());
}

// Finish opens the folder and the report the build wrote, named as the build named them: a setting
// changed after the build does not send it elsewhere.
TEST_F(PublishWizardTest, FinishOpensTheFolderAndReportTheBuildWrote)
{
    // The output folder is given through a variable, so the same setting can lead to another
    // folder later. The build sees "Built".
    Build().m_aVars.push_back(std::make_unique<CBCVar>("#OUTDIR#", m_Project.PathOf("Built")));
    Build().m_strCliFolder = "#OUTDIR#";
    RunWizard([&](CPublishWizard& wizard) {
        wizard.Press(wxID_FORWARD);
        ASSERT_EQ(wizard.GetShownPage(), wizard.GetUploadPage());
        wizard.Press(wxID_FORWARD);
        auto* building = wizard.GetBuildingPage();
        ASSERT_EQ(wizard.GetShownPage(), building);
        EXPECT_TRUE(UiTest::WaitFor([&] { return building->HasBuilt(); }, kBuildTimeout));
        EXPECT_EQ(Status(wizard), "Finished!") << building->GetLog()->GetValue();
        // From here on "#OUTDIR#" leads to "Elsewhere". A Finish that worked the folder out again
        // from the settings would open that one, and the comparison at the end would fail.
        Build().m_aVars.back()->SetValue(m_Project.PathOf("Elsewhere"));
        building->GetOpenFolderCheck()->SetValue(true);
        building->GetShowReportCheck()->SetValue(true);
        // On the finished page the forward button acts as Finish: it closes the wizard and opens
        // what the two boxes ask for.
        wizard.Press(wxID_FORWARD);
    });
    EXPECT_EQ(m_nResult, 0);
    EXPECT_TRUE(fs::exists(m_Project.Path() / "Built" / "Sample Product Publish Report.htm"));
    // Each opening is a job of its own: the two may start in either order.
    const std::string folder = m_Project.PathOf("Built") + "\n";
    const std::string report = m_Project.PathOf("Built/Sample Product Publish Report.htm") + "\n";
    EXPECT_TRUE(UiTest::WaitFor([&] {
        const std::string opened = m_Opener.Read("opened");
        // The whole list is compared, so a path opened twice or one that was not asked for fails
        // as well.
        return opened == folder + report || opened == report + folder;
    })) << m_Opener.Read("opened");
}

// Finish closes the wizard at once while a slow desktop tries to open the folder and the report;
// when the opener gives up, the author is told which of them could not be opened and why.
TEST_F(PublishWizardTest, FinishClosesAtOnceAndSaysWhenTheDesktopCouldNotOpen)
{
    // Replaces the opener from SetUp with one that notes its argument, then waits for the file
    // "release", at most 600 times 0.05 seconds, about 30 seconds. It then ends with code 3, so
    // opening fails in any case.
    const std::string opener = m_Opener.Write(
        "xdg-open", "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\n"
                    "n=0; while [ ! -e \"$(dirname \"$0\")/release\" ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\nexit 3\n");
    fs::permissions(opener, fs::perms::owner_all);
    RunWizard([&](CPublishWizard& wizard) {
        wizard.Press(wxID_FORWARD);
        wizard.Press(wxID_FORWARD);
        auto* building = wizard.GetBuildingPage();
        ASSERT_EQ(wizard.GetShownPage(), building);
        EXPECT_TRUE(UiTest::WaitFor([&] { return building->HasBuilt(); }, kBuildTimeout));
        building->GetOpenFolderCheck()->SetValue(true);
        building->GetShowReportCheck()->SetValue(true);
        wizard.Press(wxID_FORWARD);
    });
    EXPECT_EQ(m_nResult, 0);
    // The wizard is gone while both openers still run: nothing has been said yet.
    EXPECT_EQ(m_pWizard, nullptr);
    // Both openers wait for "release", which has not been written, so a message at this point
    // would mean a failure was reported before it happened.
    EXPECT_TRUE(m_Notifier.m_shownMessages.empty());
    m_Opener.Write("release", "");
    // One message is due for the folder and one for the report, since both openers end with an
    // error.
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_Notifier.m_shownMessages.size() == 2; }, std::chrono::seconds(20)))
        << m_Notifier.m_shownMessages.size();
    std::vector<std::string> texts;
    for (const auto& message : m_Notifier.m_shownMessages) {
        EXPECT_EQ(message.caption, "Error");
        texts.push_back(message.text);
    }
    // The two openers run side by side and may report in either order, so the texts are sorted
    // before they are compared.
    std::sort(texts.begin(), texts.end());
    const std::string output = m_Project.PathOf("Output");
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Failed to open output folder:\r\n\r\nNo program is set to open " + output + ".",
                         "Failed to open publish report:\r\n\r\nNo program is set to open " + output +
                             "/Sample Product Publish Report.htm."}));
}

// Edits the first page, cancels, and compares the project as saved before and after, so a change
// left behind in any saved setting shows up.
TEST_F(PublishWizardTest, CancelOnTheOutputPageLeavesTheProjectAsItWas)
{
    // Set before the first copy is saved, so that both copies contain it and only the wizard can
    // make them differ.
    Build().m_bBuiltBefore = 1;
    const std::string before = SavedProject("before.rv2");
    RunWizard([&](CPublishWizard& wizard) {
        // Built before: the prefix changes only through Change.
        EXPECT_FALSE(wizard.GetOutputPage()->GetPrefixBox()->IsEnabled());
        EXPECT_TRUE(wizard.GetOutputPage()->GetChangeButton()->IsEnabled());
        wizard.GetOutputPage()->GetFolderBox()->ChangeValue("/somewhere/else");
        wizard.GetOutputPage()->GetFileNameBox()->ChangeValue("Other.exe");
        wizard.Press(wxID_CANCEL);
    });
    EXPECT_EQ(m_nResult, 1000);
    // Nothing is being built on this page, so Cancel closes the wizard without the question about
    // aborting.
    EXPECT_TRUE(m_Notifier.m_askedMessages.empty());
    EXPECT_EQ(SavedProject("after.rv2"), before);
    EXPECT_FALSE(m_pDoc->IsModified());
}

// Keys alone: the first page starts in its first box (not the Browse button beside it), Next is
// the default button, so Enter there goes on to the upload page, whose list then has the keyboard.
TEST_F(PublishWizardTest, EnterInTheFirstBoxGoesOnAsNextDoes)
{
    RunWizard([&](CPublishWizard& wizard) {
        auto* output = wizard.GetOutputPage();
        // The focus arrives with the window's events, after the script has begun, so it is waited
        // for and not read once.
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == output->GetFolderBox(); }));
        EXPECT_EQ(wizard.GetDefaultItem(), wizard.FindWindow(wxID_FORWARD));
        // A real key press, which goes to whatever has the keyboard. That is why the focus and the
        // default button are checked first.
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
        EXPECT_TRUE(UiTest::WaitFor([&] { return wizard.GetShownPage() == wizard.GetUploadPage(); }));
        EXPECT_EQ(wizard.GetDefaultItem(), wizard.FindWindow(wxID_FORWARD)) << "Build is the default there";
        wxWindow* focus = nullptr;
        EXPECT_TRUE(UiTest::WaitFor([&] {
            focus = wxWindow::FindFocus();
            // Any control of the upload page will do, except a button: the keyboard should be in
            // the list and not on one of the commands beside it.
            return focus && !wxDynamicCast(focus, wxButton) && wizard.GetUploadPage()->IsDescendant(focus);
        }));
        wizard.Press(wxID_CANCEL);
    });
    EXPECT_EQ(m_nResult, 1000);
}

// Presses Cancel three times: answered No, the build goes on; answered Yes, it is stopped; and
// once it has stopped, the last press closes the wizard.
TEST_F(PublishWizardTest, YesToTheAbortQuestionStopsTheBuild)
{
    // The pre-build program runs until the build is stopped.
    Build().m_strPreBuildProg = "/bin/sleep";
    // Sleeps for 30 seconds, long enough for both questions to be asked while the build is
    // certainly still held by the program.
    Build().m_strPreBuildCmdLine = "30";
    Build().m_bPreBuildWait = 1;
    RunWizard([&](CPublishWizard& wizard) {
        wizard.Press(wxID_FORWARD);
        wizard.Press(wxID_FORWARD);
        auto* building = wizard.GetBuildingPage();
        ASSERT_TRUE(UiTest::WaitFor([&] { return building->IsBuilding(); }, kBuildTimeout));
        // The answers are used in this order, one for each question.
        m_Notifier.m_answers = {NotifyAnswer::No, NotifyAnswer::Yes};
        wizard.Press(wxID_CANCEL);
        ASSERT_EQ(m_Notifier.m_askedMessages.size(), 1u);
        EXPECT_EQ(m_Notifier.m_askedMessages[0].text, "Are you sure you want to abort the build?");
        EXPECT_EQ(m_Notifier.m_askedMessages[0].caption, "Confirm");
        // After No the worker must still be at work, which also means the next press asks again.
        EXPECT_TRUE(building->IsBuilding());
        wizard.Press(wxID_CANCEL);
        // Yes only asks the build to stop. The wizard stays until the worker has ended, and then
        // shows how it ended.
        EXPECT_TRUE(wizard.IsShown());
        EXPECT_TRUE(UiTest::WaitFor([&] { return building->HasBuilt(); }, kBuildTimeout));
        EXPECT_EQ(Status(wizard), "Build aborted.");
        // An aborted build has no finished output to show, so there is nothing for Finish to open.
        EXPECT_FALSE(building->GetOpenFolderCheck()->IsEnabled());
        UiTest::SaveScreenshot(&wizard, "publish_wizard_aborted");
        wizard.Press(wxID_CANCEL);
    });
    EXPECT_EQ(m_nResult, 1000);
    // The flag stays 0, so the next run of the wizard still treats the project as one that was
    // never built.
    EXPECT_EQ(Build().m_bBuiltBefore, 0u);
}

// An author slower than the build: the question is answered Yes only after the build ended by
// itself. The answer no longer counts: the wizard stays, showing the build's own result.
TEST_F(PublishWizardTest, YesAfterTheBuildEndedByItselfKeepsTheWizardAndTheResult)
{
    Build().m_strPreBuildProg = "/bin/sleep";
    // One second is long enough for Cancel to be pressed during the build, and short enough for
    // the build to end while the question waits for its answer.
    Build().m_strPreBuildCmdLine = "1";
    Build().m_bPreBuildWait = 1;
    // Gives its Yes only once the build is over, which puts the two events in the wanted order
    // however fast the machine is.
    struct CSlowAuthor final : CRecordingNotifier {
        NotifyAnswer Ask(const std::string& caption, const std::string& text, NotifyAnswer defaultAnswer) override
        {
            // Called for its record of the question, which the test counts later. The answer it
            // returns is dropped.
            CRecordingNotifier::Ask(caption, text, defaultAnswer);
            EXPECT_TRUE(UiTest::WaitFor([this] { return building && building->HasBuilt(); }, kBuildTimeout));
            return NotifyAnswer::Yes;
        }
        // Null until the script has reached the building page; the wait in Ask allows for that.
        CPublishWizardBuildingStatus* building = nullptr;
    } author;
    // Takes the place of the fixture's notifier for this test. Being declared after the author, it
    // is removed before the author is destroyed.
    ScopedService<INotifier> authorScope{author};
    RunWizard([&](CPublishWizard& wizard) {
        wizard.Press(wxID_FORWARD);
        wizard.Press(wxID_FORWARD);
        author.building = wizard.GetBuildingPage();
        // Cancel asks its question only while a build runs, so the press has to wait until one
        // does.
        ASSERT_TRUE(UiTest::WaitFor([&] { return author.building->IsBuilding(); }, kBuildTimeout));
        wizard.Press(wxID_CANCEL);
        ASSERT_EQ(author.m_askedMessages.size(), 1u);
        EXPECT_TRUE(wizard.IsShown());
        EXPECT_EQ(Status(wizard), "Finished!") << author.building->GetLog()->GetValue();
        wizard.Press(wxID_CANCEL);
    });
    // The result is that of a finished build: the late Yes did not turn it into 1000.
    EXPECT_EQ(m_nResult, 0);
}

// The program's own boxes, which say whether a question is open and how often one was asked.
class CQuestionWatchingNotifier final : public CWxNotifier {
public:
    NotifyAnswer Ask(const std::string& caption, const std::string& text, NotifyAnswer defaultAnswer) override
    {
        const SOpen open(*this);
        return CWxNotifier::Ask(caption, text, defaultAnswer);
    }
    // Counted in the same way as Ask, so m_nAsked covers both kinds of question and the flag is
    // right whichever one the program uses.
    NotifyAnswer AskWithdrawable(const std::string& caption, const std::string& text, NotifyAnswer defaultAnswer,
                                 CWorkerQuestion& question) override
    {
        const SOpen open(*this);
        return CWxNotifier::AskWithdrawable(caption, text, defaultAnswer, question);
    }

    // Counts the questions begun and is never set back, so asking again after a question closed by
    // itself would show as 2.
    int m_nAsked = 0;
    // True just as long as a question's call has not returned. The watching timer reads it while
    // that call runs its own event loop.
    bool m_bOpen = false;

private:
    // The destructor clears the flag on each way out of the question, whether it was answered or
    // withdrawn. It does not keep a former value, so it reckons with one question at a time.
    struct SOpen {
        explicit SOpen(CQuestionWatchingNotifier& notifier) : m_Notifier(notifier)
        {
            ++m_Notifier.m_nAsked;
            m_Notifier.m_bOpen = true;
        }
        ~SOpen() { m_Notifier.m_bOpen = false; }
        CQuestionWatchingNotifier& m_Notifier;
    };
};

// The question is on screen when the build ends by itself: the question closes by itself, the
// build keeps its own result and the wizard stays to show it.
TEST_F(PublishWizardTest, TheAbortQuestionClosesByItselfWhenTheBuildEnds)
{
    // The build must not end before the question is on screen, so it is held until the timer has
    // seen the box.
    HoldBuildUntilGo();
    CQuestionWatchingNotifier boxes;
    boxes.SetOwner(m_pFrame);
    ScopedService<INotifier> boxesScope{boxes};
    // A copy of what the box showed, because the box itself is gone by the time the checks are
    // made.
    struct SSeen {
        wxString title, message;
        int defaultId = wxID_NONE;
    };
    std::optional<SSeen> seen;
    bool stayedOpen = false;
    RunWizard([&](CPublishWizard& wizard) {
        wizard.Press(wxID_FORWARD);
        wizard.Press(wxID_FORWARD);
        auto* building = wizard.GetBuildingPage();
        ASSERT_TRUE(UiTest::WaitFor([&] { return building->IsBuilding(); }, kBuildTimeout));
        // The Cancel button is clicked with the mouse below, so the wizard has to be in front to
        // receive the click.
        ASSERT_TRUE(UiTest::WaitUntilActive(&wizard));
        // Runs inside the question's own loop: looks at the box, then lets the build end. A box
        // still open well after the build ended is closed with Escape, so that the test ends.
        std::chrono::steady_clock::time_point askedAt, endedAt;
        wxTimer watch;
        watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const auto now = std::chrono::steady_clock::now();
            // The timer already ticks before the question is asked and may tick after it has
            // closed; neither has anything to look at.
            if (!boxes.m_bOpen)
                return;
            // A time point that was never set equals the clock's zero value, which serves here as
            // the mark for "not yet".
            if (askedAt == std::chrono::steady_clock::time_point{})
                askedAt = now;
            if (!seen) {
                for (wxWindow* window : wxTopLevelWindows) {
                    auto* box = wxDynamicCast(window, wxGenericMessageDialog);
                    // The type alone is not enough: the box must already run modally and be shown
                    // before its texts are taken and the screenshot is made.
                    if (box && box->IsModal() && box->IsShown()) {
                        auto* defaultButton = box->GetDefaultItem();
                        seen = SSeen{box->GetTitle(), box->GetMessage(),
                                     defaultButton ? defaultButton->GetId() : int(wxID_NONE)};
                        UiTest::SaveScreenshot(box, "publish_wizard_abort_question");
                    }
                }
                // Gives the box 30 seconds to appear. After that the build is released even if
                // nothing was found, so the test goes on to its checks and fails there. The limit
                // is below the 60 seconds for which the script holds the build.
                if (!seen && now - askedAt < std::chrono::seconds(30))
                    return;
                ReleaseBuild();
            }
            if (!building->HasBuilt())
                return;
            if (endedAt == std::chrono::steady_clock::time_point{})
                endedAt = now;
            // The box should close shortly after the build has ended. Only when it is still there
            // 30 seconds later does the timer step in.
            if (now - endedAt < std::chrono::seconds(30))
                return;
            stayedOpen = true;
            // Stopped before the key is pressed, so that the next tick does not press Escape a
            // second time.
            watch.Stop();
            EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
        });
        // Ticks every 30 milliseconds, also in the question's own loop, which is what lets the
        // test look at a box that blocks the script.
        watch.Start(30);
        wxWindow* cancel = wizard.FindWindow(wxID_CANCEL);
        // Aims at the middle of the button: its corner on the screen plus half its size.
        EXPECT_TRUE(UiTest::Click(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2,
                                  wxMOUSE_BTN_LEFT, kBuildTimeout));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !boxes.m_bOpen && building->HasBuilt(); }, kBuildTimeout));
        // The checks below read what the timer's handler writes, so it is stopped first.
        watch.Stop();
        EXPECT_EQ(boxes.m_nAsked, 1);
        EXPECT_FALSE(stayedOpen) << "the question stayed on screen after the build ended";
        EXPECT_TRUE(seen) << "the question was not seen as the program's own box";
        if (seen) {
            EXPECT_EQ(seen->title, "Confirm");
            EXPECT_EQ(seen->message, "Are you sure you want to abort the build?");
            // No is the default, so that Enter pressed without thinking does not throw the build
            // away.
            EXPECT_EQ(seen->defaultId, wxID_NO);
        }
        EXPECT_TRUE(wizard.IsShown());
        EXPECT_EQ(wizard.GetShownPage(), building);
        EXPECT_EQ(Status(wizard), "Finished!") << building->GetLog()->GetValue();
        EXPECT_EQ(wizard.FindWindow(wxID_CANCEL)->GetLabel(), "Close");
        wizard.Press(wxID_CANCEL);
    });
    EXPECT_EQ(m_nResult, 0);
    // The document keeps the result of the build that ended by itself, with no trace of the open
    // question.
    EXPECT_EQ(Build().m_nLastBuildResult, 0);
}

// The first Close is refused while the build is being stopped; the frame closes later without
// being told again.
TEST_F(PublishWizardTest, ClosingTheFrameDuringTheBuildAsksStopsItAndThenCloses)
{
    Build().m_strPreBuildProg = "/bin/sleep";
    Build().m_strPreBuildCmdLine = "30";
    Build().m_bPreBuildWait = 1;
    RunWizard([&](CPublishWizard& wizard) {
        wizard.Press(wxID_FORWARD);
        wizard.Press(wxID_FORWARD);
        auto* building = wizard.GetBuildingPage();
        ASSERT_TRUE(UiTest::WaitFor([&] { return building->IsBuilding(); }, kBuildTimeout));
        m_Notifier.m_answers = {NotifyAnswer::Yes};
        // Close returns false when the window refuses. The worker still uses the document here, so
        // the frame may not go yet, even though the answer was Yes.
        EXPECT_FALSE(m_pFrame->Close());
        ASSERT_EQ(m_Notifier.m_askedMessages.size(), 1u);
        EXPECT_EQ(m_Notifier.m_askedMessages[0].text, "A build is running. Stop the build and close Ravolin?");
        EXPECT_TRUE(UiTest::WaitFor([&] { return building->HasBuilt(); }, kBuildTimeout));
    });
    EXPECT_EQ(m_nResult, 1000);
    // The script has pressed nothing to end the wizard or the frame, so both must have closed by
    // themselves after the build. TearDown then finds no window and leaves m_pFrame alone.
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
}

// The password typed into the box signs the client of that build and is written nowhere;
// cancelling the box builds nothing and keeps the upload page.
TEST_F(PublishWizardTest, TheSigningPasswordIsAskedBeforeTheBuildAndKeptNowhere)
{
    const std::string openssl = FindTool("openssl");
    const std::string osslsigncode = FindTool("osslsigncode");
    if (openssl.empty() || osslsigncode.empty())
        RV_MISSING_TOOL() << "openssl or osslsigncode is not installed";
    const std::string password = "Wizard pass 4#z";
    CScratchFolder cert("wizard_cert");
    // Two runs of openssl, in this order because the second reads what the first wrote: a
    // self-signed certificate with a key that is not encrypted, then both packed into a PKCS #12
    // file under the password.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
              cert.PathOf("key.pem"), "-out", cert.PathOf("cert.pem"), "-days", "2", "-subj", "/CN=Wizard"},
             {"pkcs12", "-export", "-out", m_Project.PathOf("signing.p12"), "-inkey", cert.PathOf("key.pem"), "-in",
              cert.PathOf("cert.pem"), "-passout", "pass:" + password}}) {
        const ExternalToolRun run = RunTool(openssl, args);
        ASSERT_TRUE(run.Succeeded()) << run.output;
    }
    CCodeSigningData& signing = Build().m_CodeSigningData;
    signing.SetCodeSignSetups(1);
    signing.SetCodeSigningTool(0);
    signing.SetCodeSignLocation(osslsigncode);
    // The build has to replace the variable with the project's folder, which is where the file was
    // exported to above.
    signing.SetSPCFilename("#PROJECTFILEDIR#\\signing.p12");
    // No value is given for the password variable, so the password typed into the box is the one
    // the build has to sign with.
    CScopedEnv noVariable(CClientExecutableSteps::kPasswordVariable, nullptr);

    RunWizard([&](CPublishWizard& wizard) {
        wizard.Press(wxID_FORWARD);
        // Queued before the press, which returns only after the box was answered. This first box
        // is cancelled, so its text must have no effect.
        AnswerPasswordBox(&wizard, "not used", false);
        wizard.Press(wxID_FORWARD);
        EXPECT_EQ(wizard.GetShownPage(), wizard.GetUploadPage());
        AnswerPasswordBox(&wizard, wxString::FromUTF8(password), true);
        // The same button again on the same page: the cancelled box has not used up the step, and
        // the password is asked for once more.
        wizard.Press(wxID_FORWARD);
        auto* building = wizard.GetBuildingPage();
        ASSERT_EQ(wizard.GetShownPage(), building);
        EXPECT_TRUE(UiTest::WaitFor([&] { return building->HasBuilt(); }, kBuildTimeout));
        EXPECT_EQ(Status(wizard), "Finished!") << building->GetLog()->GetValue();
        EXPECT_EQ(building->GetLog()->GetValue().Find(wxString::FromUTF8(password)), wxNOT_FOUND);
        // The two boxes are set differently, so that mixing them up would show both in the
        // preferences and in what was opened.
        building->GetOpenFolderCheck()->SetValue(false);
        building->GetShowReportCheck()->SetValue(true);
        wizard.Press(wxID_FORWARD);
    });
    EXPECT_EQ(m_nResult, 0);
    // Finish kept the two choices and opened the report only.
    EXPECT_EQ(m_pDoc->Environment().Preferences().m_bOpenFolderAfterBuild, 0);
    EXPECT_EQ(m_pDoc->Environment().Preferences().m_bShowTodoAfterBuild, 1);
    // The report opens off the window's thread.
    const std::string report = m_Project.PathOf("Output/Sample Product Publish Report.htm") + "\n";
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_Opener.Read("opened") == report; })) << m_Opener.Read("opened");
    // The certificate signed itself, so it is passed as its own authority. The check succeeds only
    // if the client was really signed with the key from the password-protected file.
    const ExternalToolRun verify = RunTool(osslsigncode, {"verify", "-CAfile", cert.PathOf("cert.pem"), "-in",
                                                          m_Project.PathOf("Output/Sample Product Update.exe")});
    EXPECT_TRUE(verify.Succeeded()) << verify.output;
    // The preferences and the project are written out before the search, so that a password kept
    // in memory with them would now be in a file and be found.
    m_pDoc->Environment().Preferences().Save();
    EXPECT_TRUE(m_pDoc->SaveProject(m_Project.PathOf("Sample Product.rv2"), false));
    // An empty list is expected from each folder: the project with its output, the upload target
    // and the user's settings. The output pane is searched after them, since its text is in none
    // of these files.
    EXPECT_EQ(FilesContaining(m_Project.Path(), password), std::vector<std::string>{});
    EXPECT_EQ(FilesContaining(m_Servers.Path(), password), std::vector<std::string>{});
    EXPECT_EQ(FilesContaining(UiTest::ConfigHome(), password), std::vector<std::string>{});
    EXPECT_EQ(m_pFrame->Panes().GetOutputText().Find(wxString::FromUTF8(password)), wxNOT_FOUND);
}

// The same question outside the wizard: the frame starts the build directly, and the password box
// is the only thing between the command and the worker.
TEST_F(PublishWizardTest, CancellingThePasswordBoxOfPublishBuildBuildsNothing)
{
    const std::string openssl = FindTool("openssl");
    if (openssl.empty())
        RV_MISSING_TOOL() << "openssl is not installed";
    CScratchFolder cert("wizard_cert");
    // The second command writes the first one's key again, encrypted with a pass phrase. Without
    // that the key could be read as it is and there would be no password to ask for.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
              cert.PathOf("key.pem"), "-out", cert.PathOf("cert.pem"), "-days", "2", "-subj", "/CN=Frame"},
             {"pkey", "-in", cert.PathOf("key.pem"), "-aes256", "-passout", "pass:frame pass", "-out",
              m_Project.PathOf("signing key.pem")}}) {
        const ExternalToolRun run = RunTool(openssl, args);
        ASSERT_TRUE(run.Succeeded()) << run.output;
    }
    CCodeSigningData& signing = Build().m_CodeSigningData;
    signing.SetCodeSignSetups(1);
    signing.SetCodeSigningTool(1);
    signing.SetPVKFilename("#PROJECTFILEDIR#\\signing key.pem");
    CScopedEnv noVariable(CClientExecutableSteps::kPasswordVariable, nullptr);
    // With the wizard and the confirmation both off, no other window comes up before the password
    // box.
    m_pDoc->Environment().Preferences().m_bBuildWithWizard = 0;
    m_pDoc->Environment().Preferences().m_bBuildConfirm = 0;
    // Queued on the frame, as there is no wizard here to carry the call.
    AnswerPasswordBox(m_pFrame, "", false);
    // The command itself counts as run even though its password box was cancelled, so only the
    // checks below tell that no build began.
    ASSERT_TRUE(m_Commands.Run(kPublishBuild, m_pFrame->GetCommandState()));
    EXPECT_FALSE(m_pFrame->Builds().IsBuildRunning());
    // The project was copied fresh for this test, so an "Output" folder could only have come from
    // a build.
    EXPECT_FALSE(fs::exists(m_Project.Path() / "Output"));
}

// Alt+B pressed for real while the upload list has the keyboard: the list's key lookup takes the
// Alt key and the B without an assertion (the window tests fail on one), and Alt+B is the Back
// button's key.
TEST_F(PublishWizardTest, AltBOnTheUploadListGoesBack)
{
    RunWizard([&](CPublishWizard& wizard) {
        wizard.Press(wxID_FORWARD);
        ASSERT_EQ(wizard.GetShownPage(), wizard.GetUploadPage());
        ASSERT_TRUE(UiTest::WaitUntilPlaced(&wizard));
        wxWindow* list = wizard.GetUploadPage()->GetLocations()->GetList();
        list->SetFocus();
        // The key goes to the control with the focus. Without this wait it might be pressed before
        // the list has the keyboard, and the list's key lookup would not be tried.
        ASSERT_TRUE(UiTest::WaitFor([list] { return list->HasFocus(); }));
        ASSERT_TRUE(UiTest::CKeyDriver::Press('b', wxMOD_ALT));
        EXPECT_TRUE(UiTest::WaitFor([&] { return wizard.GetShownPage() == wizard.GetOutputPage(); },
                                    std::chrono::seconds(10)));
        // Reached with the wizard back on its first page, where no build has begun and Cancel
        // simply closes it.
        wizard.Press(wxID_CANCEL);
    });
}
