// The main frame at the end of the desktop session and on a termination signal, its action help, the User's Guide and
// QMScriptEditor commands, and the file tools' help and remembered place.
#include "foundation/app_context.h"
#include "foundation/shell_document_opener.h"
#include "platform/shell_open.h"
#include "foundation/termination_signals.h"
#include "project/action_template.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/end_of_session_copy.h"
#include "screens/screen_model_kinds.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/file_tool_dlg.h"
#include "foundation/ui/help_topic_binding.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "foundation/xml_document.h"
#include "tests/support/fifo_watchdog.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

class MainFrameSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_Temp.Path(),
                 fs::copy_options::recursive);
        m_strProject = m_Temp.PathOf("Sample Product.rv2");
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument(m_strProject));
        ShowFrame();
    }

    // A frame over the document, as the program shows it; again after one closed.
    void ShowFrame()
    {
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the frame was not placed";
        ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the frame's queued calls handled";
    }

    void TearDown() override
    {
        if (!wxTopLevelWindows.empty()) {
            m_pDoc->SetModifiedFlag(false);
            m_pFrame->Close(true);
        }
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
        m_pDoc.reset();
    }

    std::string ProjectBytes() const { return m_Temp.Read("Sample Product.rv2"); }

    void Send(wxEventType type)
    {
        wxCloseEvent event(type);
        event.SetCanVeto(true);
        m_pFrame->GetEventHandler()->ProcessEvent(event);
        m_bVetoed = event.GetVeto();
    }

    CScratchFolder m_Temp{"frame_session"};
    std::string m_strProject;
    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
    bool m_bVetoed = false;
};

} // namespace

TEST_F(MainFrameSessionTest, EndOfSessionSavesAModifiedProjectUnasked)
{
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Logout Client.exe";
    m_pDoc->SetModifiedFlag(true);
    Send(wxEVT_QUERY_END_SESSION);
    EXPECT_FALSE(m_bVetoed);
    EXPECT_TRUE(m_Notifier.m_askedMessages.empty());
    EXPECT_EQ(ProjectBytes().find("Logout Client.exe"), std::string::npos);

    Send(wxEVT_END_SESSION);
    EXPECT_NE(ProjectBytes().find("Logout Client.exe"), std::string::npos);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_TRUE(m_Notifier.m_askedMessages.empty());
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
}

TEST_F(MainFrameSessionTest, EndOfSessionLeavesAnUnmodifiedProjectAlone)
{
    const std::string before = ProjectBytes();
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Not Saved.exe";
    m_pDoc->SetModifiedFlag(false);
    Send(wxEVT_END_SESSION);
    EXPECT_EQ(ProjectBytes(), before);
    EXPECT_TRUE(m_Notifier.m_askedMessages.empty());
}

// The real handler receives the signal; the frame's own timer acts on it. Reset keeps the
// request from closing the frames of later tests.
class MainFrameSignalTest : public MainFrameSessionTest {
protected:
    MainFrameSignalTest() { CTerminationSignals::Install(); }
    ~MainFrameSignalTest() override
    {
        CTerminationSignals::Reset();
        // A note a test left (a cancelled dialog's, say) is not for the next program.
        CEndOfSessionCopy::OfferNoted();
    }

    // True once the frame has closed after the signal.
    static bool RaiseAndWaitForClose(int signal = SIGTERM)
    {
        std::raise(signal);
        return UiTest::WaitFor([] { return wxTopLevelWindows.empty(); });
    }

    // The one copy in an "Autosave" folder below the scratch folder.
    std::string OnlyAutosaveCopy(const std::string& folder) const
    {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(m_Temp.Path() / folder))
            copies.push_back(entry.path().filename());
        EXPECT_EQ(copies.size(), 1u);
        return copies.empty() ? std::string() : m_Temp.Read(folder + "/" + copies[0].string());
    }
};

class MainFrameEachSignalTest : public MainFrameSignalTest, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Signals, MainFrameEachSignalTest, testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST_P(MainFrameEachSignalTest, SavesAModifiedProjectAndCloses)
{
    const std::string before = ProjectBytes();
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
    m_pDoc->SetModifiedFlag(true);
    ASSERT_TRUE(RaiseAndWaitForClose(GetParam()));
    const std::string after = ProjectBytes();
    EXPECT_NE(after.find("Signalled Client.exe"), std::string::npos);
    EXPECT_NE(after, before);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_TRUE(m_Notifier.m_askedMessages.empty());
    EXPECT_FALSE(fs::exists(m_Temp.Path() / "Autosave"));
}

TEST_F(MainFrameSignalTest, LeavesAnUnmodifiedProjectByteForByte)
{
    const std::string before = ProjectBytes();
    const auto written = fs::last_write_time(m_strProject);
    ASSERT_TRUE(RaiseAndWaitForClose());
    EXPECT_EQ(ProjectBytes(), before);
    EXPECT_EQ(fs::last_write_time(m_strProject), written);
    EXPECT_FALSE(fs::exists(m_Temp.Path() / "Autosave"));
    EXPECT_TRUE(m_Notifier.m_askedMessages.empty());
}

// Another program wrote the project meanwhile: its file stays, the edits go to "Autosave" beside it.
TEST_F(MainFrameSignalTest, AutosavesAProjectChangedOnDiskBesideIt)
{
    m_Temp.Write("Sample Product.rv2", "written by another program");
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
    m_pDoc->SetModifiedFlag(true);
    ASSERT_TRUE(RaiseAndWaitForClose());
    EXPECT_EQ(ProjectBytes(), "written by another program");
    EXPECT_NE(OnlyAutosaveCopy("Autosave").find("Signalled Client.exe"), std::string::npos);
    EXPECT_TRUE(m_Notifier.m_askedMessages.empty());
}

// An untitled project has no folder of its own: its copy goes to the projects folder's "Autosave".
TEST_F(MainFrameSignalTest, AutosavesAnUntitledProjectIntoTheProjectsFolder)
{
    const std::string before = ProjectBytes();
    m_pDoc->SetPathName("", false);
    m_pDoc->Environment().Preferences().m_strProjectsFolder = m_Temp.PathOf("projects");
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
    m_pDoc->SetModifiedFlag(true);
    ASSERT_TRUE(RaiseAndWaitForClose());
    EXPECT_EQ(ProjectBytes(), before);
    EXPECT_NE(OnlyAutosaveCopy("projects/Autosave").find("Signalled Client.exe"), std::string::npos);
}

// The frame must not go under a running modal loop (its dialog would be deleted there): the
// dialog is cancelled, and once its loop has returned the project is kept and the frame closes.
TEST_F(MainFrameSignalTest, CancelsAModalDialogThenKeepsTheProjectAndCloses)
{
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
    m_pDoc->SetModifiedFlag(true);
    {
        wxDialog dialog(m_pFrame, wxID_ANY, "Busy");
        dialog.CallAfter([] { std::raise(SIGTERM); });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
    EXPECT_NE(ProjectBytes().find("Signalled Client.exe"), std::string::npos);
}

// A signal while a message box waits: the box ends with its safe answer at once (Cancel where it
// has one, else its default button), nothing is saved before that answer, and then the end of the
// session keeps the project and closes the frame. "Save changes?" answered Cancel leaves the
// choice to the end-of-session rule, which keeps the changes.
TEST_F(MainFrameSignalTest, AnswersAnOpenMessageBoxSafelyThenKeepsTheProject)
{
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
    m_pDoc->SetModifiedFlag(true);
    const std::string before = ProjectBytes();
    std::string savedWhileOpen;
    m_pFrame->CallAfter([&] {
        std::raise(SIGTERM);
        savedWhileOpen = ProjectBytes();
    });
    EXPECT_FALSE(m_pFrame->DocumentLife().SaveModified());
    EXPECT_EQ(savedWhileOpen, before);
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
    EXPECT_NE(ProjectBytes().find("Signalled Client.exe"), std::string::npos);
}

TEST_F(MainFrameSignalTest, MessageBoxesEndWithTheirSafeAnswer)
{
    const struct {
        long style;
        int answer;
    } cases[] = {
        {wxYES_NO | wxNO_DEFAULT, wxNO},
        {wxYES_NO, wxYES},
        {wxOK, wxOK},
        {wxYES_NO | wxCANCEL, wxCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        m_pFrame->CallAfter([] { std::raise(SIGTERM); });
        EXPECT_EQ(wxMessageBox("Go on?", "Ravolin", c.style, m_pFrame), c.answer);
        // Each box ended before the frame closes; the next box needs the frame.
        if (wxTopLevelWindows.empty())
            break;
        // The request is taken back before the frame acts on it again, and the handler put back.
        CTerminationSignals::Reset();
        CTerminationSignals::Install();
    }
}

// A project whose folder takes nothing any more is kept in the projects folder's "Autosave"
// folder, and the next start says where and offers to open it.
TEST_F(MainFrameSignalTest, ProjectThatCannotBeSavedIsKeptAndOfferedAtTheNextStart)
{
    // The project lives on a stick that is pulled out before the session ends.
    fs::create_directories(m_Temp.PathOf("stick"));
    fs::copy_file(m_strProject, m_Temp.PathOf("stick/Sample Product.rv2"));
    ASSERT_TRUE(m_pDoc->OnOpenDocument(m_Temp.PathOf("stick/Sample Product.rv2")));
    m_pDoc->Environment().Preferences().m_strProjectsFolder = m_Temp.PathOf("projects");
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
    m_pDoc->SetModifiedFlag(true);
    const std::string project = m_pDoc->GetPathName();
    fs::remove_all(m_Temp.PathOf("stick"));
    EXPECT_TRUE(RaiseAndWaitForClose());
    const std::string kept = OnlyAutosaveCopy("projects/Autosave");
    EXPECT_NE(kept.find("Signalled Client.exe"), std::string::npos);

    m_Notifier.m_answers = {NotifyAnswer::Yes};
    const std::string offered = CEndOfSessionCopy::OfferNoted();
    ASSERT_EQ(m_Notifier.m_asked.size(), 1u);
    EXPECT_NE(m_Notifier.m_asked[0].find("\"" + project + "\" could not be saved there"), std::string::npos)
        << m_Notifier.m_asked[0];
    EXPECT_NE(m_Notifier.m_asked[0].find("\"" + offered + "\""), std::string::npos) << m_Notifier.m_asked[0];
    EXPECT_EQ(fs::path(offered).parent_path(), fs::path(m_Temp.PathOf("projects")) / "Autosave");
    // Offered once.
    EXPECT_EQ(CEndOfSessionCopy::OfferNoted(), "");
    EXPECT_EQ(m_Notifier.m_asked.size(), 1u);
    EXPECT_FALSE(fs::exists(m_Temp.PathOf("stick")));
}

namespace {

// Fills the disk under folder with one file until it takes nothing more.
void FillDisk(const fs::path& folder)
{
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, '\0');
    while (filler.write(block.data(), block.size()))
        filler.flush();
}

} // namespace

// The project's disk and the home folder are full: the end of the session keeps the changes in
// the system's temporary folder, shows nothing on the way (a message box would wait for a click
// that never comes), leaves the project file whole, and the next start, reading the note the full
// profile could not take from beside the copy, names the copy and the reason.
TEST_F(MainFrameSignalTest, FullProjectAndHomeDisksKeepTheChangesInTheTemporaryFolder)
{
    CScopedTmpfs stick(m_Temp.PathOf("stick"), "size=256k");
    CScopedTmpfs home(m_Temp.PathOf("home"), "size=64k");
    if (!stick.IsMounted() || !home.IsMounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string project = m_Temp.PathOf("stick/Sample Product.rv2");
    fs::copy_file(m_strProject, project);
    ASSERT_TRUE(m_pDoc->OnOpenDocument(project));
    const std::string before = m_Temp.Read("stick/Sample Product.rv2");
    m_pDoc->Environment().Preferences().m_strProjectsFolder = m_Temp.PathOf("home/projects");
    const std::string settings = AppContext().GetSettingsFolder();
    AppContext().SetSettingsFolder(m_Temp.PathOf("home/settings"));
    fs::create_directories(m_Temp.PathOf("tmp"));
    CScopedEnv tmp("TMPDIR", m_Temp.PathOf("tmp").c_str());
    FillDisk(m_Temp.PathOf("stick"));
    FillDisk(m_Temp.PathOf("home"));
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
    m_pDoc->SetModifiedFlag(true);

    ASSERT_TRUE(RaiseAndWaitForClose());
    EXPECT_TRUE(m_Notifier.m_shown.empty()) << m_Notifier.m_shown.front();
    EXPECT_TRUE(m_Notifier.m_asked.empty());
    EXPECT_EQ(m_Temp.Read("stick/Sample Product.rv2"), before);

    m_Notifier.m_answers = {NotifyAnswer::Yes};
    const std::string offered = CEndOfSessionCopy::OfferNoted();
    AppContext().SetSettingsFolder(settings);
    ASSERT_EQ(m_Notifier.m_asked.size(), 1u);
    const std::string& question = m_Notifier.m_asked[0];
    EXPECT_NE(question.find("\"" + project + "\" could not be saved there ("), std::string::npos) << question;
    EXPECT_NE(question.find("No space left on device"), std::string::npos) << question;
    EXPECT_NE(question.find("They were kept in \"" + offered + "\""), std::string::npos) << question;
    EXPECT_EQ(fs::path(offered).parent_path(), fs::path(m_Temp.PathOf("tmp")) / "Ravolin Autosave");
    std::ifstream copy(offered, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("Signalled Client.exe"), std::string::npos);
}

// Screen Properties, or any dialog, open at the signal is cancelled as its Cancel button would:
// its unconfirmed edits are dropped, the document is kept as it was, and the next start says so,
// naming only the dialogs with a Cancel button (a preview or the welcome dialog holds no edits).
TEST_F(MainFrameSignalTest, DialogOpenAtTheSignalIsCancelledAndTheNextStartSaysItsEditsWereDropped)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, bool>> dialogs; // outermost first: title, has a Cancel button
        const char* notice;                                // null: none
    } cases[] = {
        {"one", {{"Screen Properties", true}},
         "Notice: When Ravolin last ended, \"Screen Properties\" was open: "
         "changes made there and not confirmed with OK were not kept."},
        {"two", {{"Screen Properties", true}, {"Choose Image", true}},
         "Notice: When Ravolin last ended, \"Choose Image\", \"Screen Properties\" were open: "
         "changes made there and not confirmed with OK were not kept."},
        {"preview over a dialog", {{"Screen Properties", true}, {"Sample Product Setup", false}},
         "Notice: When Ravolin last ended, \"Screen Properties\" was open: "
         "changes made there and not confirmed with OK were not kept."},
        {"welcome", {{"Welcome to Ravolin", false}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (wxTopLevelWindows.empty())
            ShowFrame();
        m_Notifier.m_shown.clear();
        m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
        m_pDoc->SetModifiedFlag(true);
        // Each dialog opens the next over itself once its loop runs; the innermost raises the signal.
        std::function<void(wxWindow*, size_t)> open = [&](wxWindow* parent, size_t index) {
            wxDialog dialog(parent, wxID_ANY, c.dialogs[index].first);
            if (c.dialogs[index].second)
                new wxButton(&dialog, wxID_CANCEL, "Cancel");
            if (index + 1 < c.dialogs.size())
                dialog.CallAfter([&, index] { open(&dialog, index + 1); });
            else
                dialog.CallAfter([] { std::raise(SIGTERM); });
            EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        };
        open(m_pFrame, 0);
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
        EXPECT_NE(ProjectBytes().find("Signalled Client.exe"), std::string::npos);
        EXPECT_TRUE(m_Notifier.m_shown.empty());

        EXPECT_EQ(CEndOfSessionCopy::OfferNoted(), "");
        if (c.notice) {
            ASSERT_EQ(m_Notifier.m_shown.size(), 1u);
            EXPECT_EQ(m_Notifier.m_shown[0], c.notice);
        } else {
            EXPECT_TRUE(m_Notifier.m_shown.empty());
        }
        CTerminationSignals::Reset();
        CTerminationSignals::Install();
    }
}

namespace {

// Modal windows opened over an outer dialog; the innermost raises the signal once its loop runs.
struct SNestedModal {
    const char* name;
    std::function<int(wxWindow*)> open; // opens the windows modally over the outer dialog; the first one's answer
    int answer;
    // Ends the toolkit's own loop of the entry, should the end of the session leave it running.
    std::function<void()> rescue = nullptr;
};

// The shown native dialogs of the toolkit, answered with Cancel.
void CancelNativeDialogs()
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CANCEL);
    g_list_free(windows);
}

bool IsNativeDialogShown()
{
    bool shown = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        shown = shown || (GTK_IS_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)));
    g_list_free(windows);
    return shown;
}

// A popup menu, as a context menu or a toolbar's drop-down opens one: the toolkit runs it in a
// loop of its own until it closes.
wxMenu* g_pShownMenu = nullptr;

int MenuOver(wxWindow* outer)
{
    wxMenu menu;
    menu.Append(wxID_PROPERTIES, "Properties");
    outer->Bind(wxEVT_MENU_OPEN, [](wxMenuEvent& event) {
        event.Skip();
        std::raise(SIGTERM);
    });
    g_pShownMenu = &menu;
    const int chosen = outer->GetPopupMenuSelectionFromUser(menu);
    g_pShownMenu = nullptr;
    return chosen;
}

class CBlankPrintout : public wxPrintout {
public:
    bool OnPrintPage(int) override { return true; }
};

// The print dialog, which the toolkit runs itself: the signal comes once it is shown.
int PrintDialogOver(wxWindow* outer)
{
    wxTimer shown;
    shown.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!IsNativeDialogShown())
            return;
        shown.Stop();
        std::raise(SIGTERM);
    });
    shown.Start(50);
    // The printer of files only: the system's printers are not the test's.
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    CBlankPrintout printout;
    wxPrinter printer;
    return printer.Print(outer, &printout, true) ? wxID_OK : wxID_CANCEL;
}

int DialogOverDialog(wxWindow* outer)
{
    wxDialog inner(outer, wxID_ANY, "Preview");
    inner.CallAfter([] { std::raise(SIGTERM); });
    return inner.ShowModal();
}

const SNestedModal kNestedModals[] = {
    {"DialogOverADialog", DialogOverDialog, wxID_CANCEL},
    {"MessageBoxOverADialog",
     [](wxWindow* outer) {
         outer->CallAfter([] { std::raise(SIGTERM); });
         return wxMessageBox("Go on?", "Ravolin", wxYES_NO | wxNO_DEFAULT, outer);
     },
     wxNO},
    {"TwoDialogsOverADialog",
     [](wxWindow* outer) {
         wxDialog middle(outer, wxID_ANY, "Middle");
         int innerAnswer = 0;
         middle.CallAfter([&] { innerAnswer = DialogOverDialog(&middle); });
         const int answer = middle.ShowModal();
         return innerAnswer == wxID_CANCEL ? answer : innerAnswer;
     },
     wxID_CANCEL},
    {"MenuOverADialog", MenuOver, wxID_NONE,
     [] {
         if (g_pShownMenu)
             gtk_menu_popdown(GTK_MENU(g_pShownMenu->m_menu));
     }},
    {"PrintDialogOverADialog", PrintDialogOver, wxID_CANCEL, CancelNativeDialogs},
};

class MainFrameNestedModalTest : public MainFrameSignalTest, public testing::WithParamInterface<SNestedModal> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Windows, MainFrameNestedModalTest, testing::ValuesIn(kNestedModals),
                         [](const testing::TestParamInfo<SNestedModal>& info) { return info.param.name; });

// Modal loops nested at the signal (the screen preview over Screen Properties, a message box over
// a wizard, a popup menu, the print dialog) all end, the innermost first, before the project is
// kept and the frame closes. Should a loop be left running, a timer ends the loops that run so
// that the test fails, not hangs.
TEST_P(MainFrameNestedModalTest, AllEndThenTheProjectIsKept)
{
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
    m_pDoc->SetModifiedFlag(true);
    int innerAnswer = 0;
    bool leftRunning = false;
    {
        wxDialog outer(m_pFrame, wxID_ANY, "Screen Properties");
        outer.CallAfter([&] { innerAnswer = GetParam().open(&outer); });
        wxTimer rescue;
        rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            leftRunning = true;
            if (GetParam().rescue)
                GetParam().rescue();
            wxEventLoopBase::GetActive()->Exit();
        });
        rescue.Start(10000);
        EXPECT_EQ(outer.ShowModal(), wxID_CANCEL);
    }
    EXPECT_FALSE(leftRunning) << "the outer dialog's loop was left running";
    EXPECT_EQ(innerAnswer, GetParam().answer);
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
    EXPECT_NE(ProjectBytes().find("Signalled Client.exe"), std::string::npos);
}

namespace {

// A dialog whose loop its Cancel does not end, as a loop the end of a session cannot reach.
class CStubbornDialog : public wxDialog {
public:
    using wxDialog::wxDialog;
    void EndModal(int) override {}
    void EndForGood() { wxDialog::EndModal(wxID_OK); }
};

} // namespace

// A modal window the end of the session cannot end does not leave the changes unkept: after some
// tries the project is kept under it, and once it has gone the frame closes.
TEST_F(MainFrameSignalTest, KeepsTheProjectUnderAModalWindowThatDoesNotEnd)
{
    m_pDoc->ProjectData().m_BuildData.m_strCliFilename = "Signalled Client.exe";
    m_pDoc->SetModifiedFlag(true);
    bool keptWhileOpen = false;
    {
        CStubbornDialog dialog(m_pFrame, wxID_ANY, "Stubborn");
        dialog.CallAfter([&] {
            std::raise(SIGTERM);
            keptWhileOpen = UiTest::WaitFor(
                [&] { return ProjectBytes().find("Signalled Client.exe") != std::string::npos; },
                std::chrono::seconds(10));
            dialog.EndForGood();
        });
        dialog.ShowModal();
    }
    EXPECT_TRUE(keptWhileOpen);
    EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
    EXPECT_NE(ProjectBytes().find("Signalled Client.exe"), std::string::npos);
}

TEST_F(MainFrameSessionTest, ActionHelpForBuiltInUnknownAndPlugInActions)
{
    EXPECT_TRUE(m_pFrame->ShowActionHelp("Dialog.Message"));
    EXPECT_TRUE(m_Notifier.m_shown.empty());

    EXPECT_FALSE(m_pFrame->ShowActionHelp("Nothing.Here"));
    ASSERT_EQ(m_Notifier.m_shown.size(), 1u);
    EXPECT_EQ(m_Notifier.m_shown[0], "Error: The action \"Nothing.Here\" does not have a help topic");

    // A plug-in file that does not load cannot show its help; a plug-in that is not installed
    // shows nothing and says nothing.
    CScratchFolder plugins("frame_plugins");
    plugins.Write("Broken.lmd", "not a library");
    m_pDoc->Environment().Plugins().Scan(plugins.Path().string());
    CXmlDocument xml;
    ASSERT_TRUE(xml.SetDocumentText("<ActionTemplates><Action><Name>Broken.Run</Name></Action></ActionTemplates>"));
    ASSERT_TRUE(m_pDoc->Environment().ActionTemplates().AppendFromXml(xml, kActionOriginPlugin,
                                                                      "Broken.lmd"));

    EXPECT_FALSE(m_pFrame->ShowActionHelp("Broken.Run"));
    ASSERT_EQ(m_Notifier.m_shown.size(), 2u);
    EXPECT_EQ(m_Notifier.m_shown[1], "Error: Help could not be displayed for that topic.");
    CXmlDocument only;
    ASSERT_TRUE(only.SetDocumentText("<ActionTemplates><Action><Name>Gone.Only</Name></Action></ActionTemplates>"));
    ASSERT_TRUE(m_pDoc->Environment().ActionTemplates().AppendFromXml(only, kActionOriginPlugin,
                                                                      "Gone.lmd"));
    EXPECT_TRUE(m_pFrame->ShowActionHelp("Gone.Only"));
    EXPECT_EQ(m_Notifier.m_shown.size(), 2u);
}

// A desktop slow to give up on the guide: the frame goes on at once, and the failure is shown
// when the opener ends.
TEST_F(MainFrameSessionTest, UsersGuideOpensOffTheFramesThreadAndSaysWhenTheDesktopGaveUp)
{
    CScratchFolder program("frame_program");
    program.Write("Docs/User's Guide.pdf", "%PDF-1.4\n");
    m_pDoc->Environment().Folders().m_strProgramFolder = program.Path().string();
    CScratchFolder bin("frame_opener");
    const std::string opener = bin.Write("xdg-open", "#!/bin/sh\nn=0; while [ ! -e \"$(dirname \"$0\")/release\" ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\nexit 4\n");
    fs::permissions(opener, fs::perms::owner_all);
    CScopedEnv path("PATH", (bin.Path().string() + ":" + std::getenv("PATH")).c_str());

    ASSERT_TRUE(m_Commands.Run(kUsersGuide, m_pFrame->GetCommandState()));
    EXPECT_TRUE(m_Notifier.m_shownMessages.empty());
    bin.Write("release", "");
    ASSERT_TRUE(UiTest::WaitFor([this] { return !m_Notifier.m_shownMessages.empty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(m_Notifier.m_shownMessages[0].caption, "Error");
    EXPECT_EQ(m_Notifier.m_shownMessages[0].text,
              "Failed to open Ravolin User's Guide:\r\n\r\n" + CShellDocumentOpener::GetFailureText(kShellOpenNoAssociation));
}

TEST_F(MainFrameSessionTest, UsersGuideAndScriptEditorSayWhenTheyAreMissing)
{
    CScratchFolder program("frame_program");
    m_pDoc->Environment().Folders().m_strProgramFolder = program.Path().string();
    ASSERT_TRUE(m_Commands.Run(kUsersGuide, m_pFrame->GetCommandState()));
    // The guide is opened off the frame's thread: its failure comes back when the opening ends.
    ASSERT_TRUE(UiTest::WaitFor([this] { return !m_Notifier.m_shownMessages.empty(); }));
    ASSERT_EQ(m_Notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(m_Notifier.m_shownMessages[0].caption, "Error");
    EXPECT_EQ(m_Notifier.m_shownMessages[0].text.rfind("Failed to open Ravolin User's Guide:", 0), 0u);
    EXPECT_NE(m_Notifier.m_shownMessages[0].text.find("User's Guide.pdf"), std::string::npos);

    ASSERT_TRUE(m_Commands.Run(kRunScriptEditor, m_pFrame->GetCommandState()));
    ASSERT_EQ(m_Notifier.m_shown.size(), 2u);
    EXPECT_EQ(m_Notifier.m_shown[1], "Notice: The QMScriptEditor application is not installed correctly.");

    // Installed beside the program, it is started and the frame goes on at once.
    const std::string fifo = program.PathOf("started");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string editor = program.Write("QMScriptEditor", "#!/bin/sh\necho started > \"" + fifo + "\"\n");
    fs::permissions(editor, fs::perms::owner_all);
    ASSERT_TRUE(m_Commands.Run(kRunScriptEditor, m_pFrame->GetCommandState()));
    CFifoWatchdog watchdog(fifo);
    std::string line;
    std::getline(std::ifstream(fifo), line);
    EXPECT_FALSE(watchdog.Finish());
    EXPECT_EQ(line, "started");
    EXPECT_EQ(m_Notifier.m_shown.size(), 2u);
}

TEST_F(MainFrameSessionTest, FileToolShowsItsTopicOnF1AndReopensWhereItWas)
{
    std::vector<std::string> topics;
    const CHelpTopicBinding::Handler showTopic = [&](const std::string& key) {
        topics.push_back(key);
        return true;
    };
    const ScopedService<const CHelpTopicBinding::Handler> topicScope(showTopic);
    auto* dialog = new CFileToolDlg(m_pFrame, CFileToolValues::kMd5);
    dialog->Show();
    // The key goes to the window that has the keyboard, which the window manager hands over in
    // its own time.
    EXPECT_TRUE(UiTest::WaitFor([&] { return dialog->IsShownOnScreen() && dialog->IsActive(); },
                                std::chrono::seconds(10)));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !topics.empty(); }));
    wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
    dialog->FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(help);
    EXPECT_EQ(topics, (std::vector<std::string>{"CALCULATE_MD5", "CALCULATE_MD5"}));
    UiTest::SaveScreenshot(dialog, "file_tool_dlg_help");
    dialog->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([dialog] { return !wxTopLevelWindows.Find(dialog); })) << "the dialog was never destroyed";

    // Moved before it shows, so that no late answer of the window manager to its first placement
    // undoes the move on a loaded machine. It runs modally, as the frame's commands run it: its
    // place is kept as its loop ends. A hidden window left to the next idle time (Destroy) may
    // first hear the window manager take its frame away, and would keep a size without it.
    wxRect moved;
    {
        CFileToolDlg modal(m_pFrame, CFileToolValues::kMd5);
        modal.SetSize(140, 120, 520, 190);
        wxTheApp->CallAfter([&] {
            EXPECT_TRUE(UiTest::WaitFor([&] { return modal.IsShownOnScreen() && modal.GetSize().y == 190; },
                                        std::chrono::seconds(10)));
            // The place kept is the one the window has when its loop ends: a late move of the
            // window manager must be over before it is noted.
            EXPECT_TRUE(UiTest::WaitUntilPlaced(&modal));
            moved = modal.GetRect();
            modal.EndModal(wxID_CANCEL);
        });
        modal.ShowModal();
    }

    CFileToolDlg again(m_pFrame, CFileToolValues::kCrc);
    EXPECT_EQ(again.GetRect(), moved);
}
