// Version-1.0 projects imported again and again into the design environment as the program puts it
// together: the script view shows the open project's scripts and the screens panes its screens
// while the import's steps run on their worker, and each import leaves the imported project open.
#include "tests/app/ui/composed_frame_test.h"
#include "foundation/ui/ansi_wx_text.h"
#include "import_v1/server_file_key.h"
#include "project/script_view.h"
#include "shell/ui/open_file_chooser.h"
#include "tests/import_v1/fixture_tool/sample_fixtures.h"
#include "tests/import_v1/ui/import_dialog_answer.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/native_chooser_closer.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/textctrl.h>

namespace fs = std::filesystem;

namespace {

// Answers File > Open with the path it is given, as a person picking that file in the dialog
// would, and keeps the folder each choice started in; an empty path is a cancelled choice.
class CAnsweringFileChooser : public IOpenFileChooser {
public:
    std::string ChooseFileToOpen(wxWindow* parent, const std::string& startFolder) override
    {
        m_parents.push_back(parent);
        m_startFolders.push_back(startFolder);
        return m_strAnswer;
    }

    std::string m_strAnswer;
    std::vector<wxWindow*> m_parents;
    std::vector<std::string> m_startFolders;
};

class SessionImportTest : public ComposedFrameTest {
protected:
    SessionImportTest() : ComposedFrameTest("session import \xC3\xA9") {}

    void SetUp() override
    {
        StartSession();
        for (const char* folder : {"in é", "tmp", "out é"})
            fs::create_directories(m_Temp / folder);
        std::string error;
        ASSERT_TRUE(CV1SampleFixtures::WriteSamples((m_Temp / "in é").string(), GetServerFileKey(), &error))
            << error;
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        m_pDoc->Environment().Preferences().m_strTempFilesFolder = (m_Temp / "tmp").string();
        ASSERT_TRUE(ShowFrame());
    }

    std::string InPath(const char* name) const { return (m_Temp / "in é" / name).string(); }

    // Fills the import dialog, once it shows, to import the fixture's client project and server
    // file into output.
    std::unique_ptr<CDialogAnswer> AnswerImport(const fs::path& output)
    {
        return std::make_unique<CDialogAnswer>([this, output](CImportLegacyProjectDlg& dlg) {
            dlg.GetClientProjectBox()->ChangeValue(PathToWx(InPath(CV1SampleFixtures::kProjectFileName)));
            dlg.GetServerFileBox()->ChangeValue(PathToWx(InPath(CV1SampleFixtures::kServerFileName)));
            Tick(dlg.GetPasswordProtectedBox(), true);
            dlg.GetPasswordBox()->ChangeValue(CV1SampleFixtures::kServerPassword);
            dlg.GetOutputProjectBox()->ChangeValue(PathToWx(output.string()));
            EXPECT_TRUE(dlg.OnOK());
        });
    }

    // The frame after a successful import into output: that project open and saved, its scripts
    // there, the frame whole and free again.
    void ExpectImportedProjectOpen(const fs::path& output)
    {
        EXPECT_EQ(m_Notifier.m_shown, std::vector<std::string>{"Ravolin: Ravolin 1.0 Project Imported Successfully."});
        EXPECT_TRUE(fs::is_regular_file(output));
        EXPECT_EQ(m_pDoc->GetPathName(), output.string());
        EXPECT_FALSE(m_pDoc->IsModified());
        EXPECT_EQ(m_pFrame->GetTitle(), PathToWx(output.filename().string()) + " - Ravolin");
        ASSERT_NE(m_pDoc->Scripts().FindScript("2.0"), nullptr);
        EXPECT_TRUE(m_pFrame->IsEnabled());
        EXPECT_FALSE(m_pFrame->Builds().IsDocumentJobRunning());
    }

    // Presses Ctrl+O on the frame once it has the keyboard, and waits until File > Open has asked
    // for a file and what it opened is shown or reported (the import's success box, or the new
    // title).
    void PressFileOpen(const std::function<bool()>& opened)
    {
        ASSERT_TRUE(UiTest::WaitFor([this] { return m_pFrame->IsActive(); }, std::chrono::seconds(10)));
        const size_t asked = m_Chooser.m_startFolders.size();
        ASSERT_TRUE(UiTest::CKeyDriver::Press('o', wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitFor([&] { return m_Chooser.m_startFolders.size() > asked && opened(); },
                                    std::chrono::seconds(60)));
        EXPECT_EQ(m_Chooser.m_startFolders.size(), asked + 1);
    }

    int ScriptTabs()
    {
        IScriptView* view = m_Host.GetDesignView();
        return view ? view->GetScriptTabCount() : 0;
    }

    CAnsweringFileChooser m_Chooser;
    ScopedService<IOpenFileChooser> m_ChooserScope{m_Chooser};
};

} // namespace

// The open routine that File > Open ends in and that a version-1.0 file named on the command line
// is handed to at start, thirty times over, client project and server file in turn: every import
// succeeds, the frame stays whole, and the project open afterwards is the one just saved.
TEST_F(SessionImportTest, ImportsThirtyTimesInARowWhileTheWindowsShowTheOpenProject)
{
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        ASSERT_GT(ScriptTabs(), 0);
        const bool client = round % 2 == 0;
        const std::string opened = InPath(client ? CV1SampleFixtures::kProjectFileName
                                                 : CV1SampleFixtures::kServerFileName);
        const fs::path output = m_Temp / "out é" / ("Imported " + std::to_string(round) + ".rv2");
        const std::unique_ptr<CDialogAnswer> answer = AnswerImport(output);
        m_Notifier.m_shown.clear();
        ASSERT_TRUE(m_pFrame->DocumentLife().OpenProject(opened));
        EXPECT_TRUE(answer->WasAnswered());
        ASSERT_NO_FATAL_FAILURE(ExpectImportedProjectOpen(output));
        // The next round starts once the calls this opening queued have run.
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    }
    // The temporary folder of the imports is empty again.
    EXPECT_TRUE(fs::is_empty(m_Temp / "tmp"));
    UiTest::SaveScreenshot(m_pFrame, "session_import_thirty_times");
}

// File > Open by its key, thirty times in a row, each time picking a version-1.0 file (client
// project and server file in turn) while the project the previous round imported is open: every
// import succeeds into a project of its own, none of the earlier ones is changed, the fixture is
// left as it was, and each choice starts in the folder of the one before.
TEST_F(SessionImportTest, CtrlOImportsAVersionOneFileThirtyTimesInARowAndLosesNothing)
{
    const std::string clientBytes = m_scratch.Read(std::string("in é/") + CV1SampleFixtures::kProjectFileName);
    const std::string serverBytes = m_scratch.Read(std::string("in é/") + CV1SampleFixtures::kServerFileName);
    ASSERT_FALSE(clientBytes.empty());
    ASSERT_FALSE(serverBytes.empty());
    ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
    std::vector<std::string> saved;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        ASSERT_GT(ScriptTabs(), 0);
        m_Chooser.m_strAnswer = InPath(round % 2 == 0 ? CV1SampleFixtures::kProjectFileName
                                                      : CV1SampleFixtures::kServerFileName);
        const std::string relative = "out é/Imported " + std::to_string(round) + ".rv2";
        const fs::path output = m_Temp / relative;
        const std::unique_ptr<CDialogAnswer> answer = AnswerImport(output);
        m_Notifier.m_shown.clear();
        ASSERT_NO_FATAL_FAILURE(PressFileOpen([this] { return !m_Notifier.m_shown.empty(); }));
        EXPECT_TRUE(answer->WasAnswered());
        EXPECT_EQ(m_Chooser.m_parents.back(), m_pFrame);
        if (round > 0) {
            EXPECT_EQ(m_Chooser.m_startFolders.back(), (m_Temp / "in é").string());
        }
        ASSERT_NO_FATAL_FAILURE(ExpectImportedProjectOpen(output));
        saved.push_back(m_scratch.Read(relative));
        ASSERT_FALSE(saved.back().empty());
    }
    for (int round = 0; round < 30; ++round)
        EXPECT_EQ(m_scratch.Read("out é/Imported " + std::to_string(round) + ".rv2"), saved[round]) << round;
    EXPECT_EQ(m_scratch.Read(std::string("in é/") + CV1SampleFixtures::kProjectFileName), clientBytes);
    EXPECT_EQ(m_scratch.Read(std::string("in é/") + CV1SampleFixtures::kServerFileName), serverBytes);
    EXPECT_TRUE(fs::is_empty(m_Temp / "tmp"));
}

// Ctrl+O on an imported project: the toolkit's open dialog when no chooser is installed, and
// cancelling it or an installed chooser leaves the project open as it was; a project picked next
// opens in its place without the import dialog, and neither file is changed.
TEST_F(SessionImportTest, CtrlOOpensAProjectInPlaceOfTheImportedOneAndACancelChangesNothing)
{
    const fs::path imported = m_Temp / "out é" / "Imported.rv2";
    {
        const std::unique_ptr<CDialogAnswer> answer = AnswerImport(imported);
        ASSERT_TRUE(m_pFrame->DocumentLife().OpenProject(InPath(CV1SampleFixtures::kProjectFileName)));
        ASSERT_NO_FATAL_FAILURE(ExpectImportedProjectOpen(imported));
    }
    const std::string importedBytes = m_scratch.Read("out é/Imported.rv2");
    const std::string project = InPath("My Product.rv2");
    fs::copy_file(TestSourceDir() + "/data/Samples/Sample Product/Sample Product.rv2", project);
    const std::string projectBytes = m_scratch.Read("in é/My Product.rv2");
    ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
    m_Notifier.m_shown.clear();

    {
        ScopedService<IOpenFileChooser> nativeDialog(nullptr);
        UiTest::CNativeChooserCloser closer;
        ASSERT_TRUE(UiTest::WaitFor([this] { return m_pFrame->IsActive(); }, std::chrono::seconds(10)));
        ASSERT_TRUE(UiTest::CKeyDriver::Press('o', wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitFor([&] { return closer.Closed() > 0 && m_pFrame->IsActive(); },
                                    std::chrono::seconds(30)));
    }
    EXPECT_TRUE(m_Chooser.m_startFolders.empty());
    EXPECT_EQ(m_pDoc->GetPathName(), imported.string());

    m_Chooser.m_strAnswer.clear();
    ASSERT_NO_FATAL_FAILURE(PressFileOpen([] { return true; }));
    EXPECT_EQ(m_pDoc->GetPathName(), imported.string());
    EXPECT_EQ(m_pFrame->GetTitle(), "Imported.rv2 - Ravolin");

    m_Chooser.m_strAnswer = project;
    ASSERT_NO_FATAL_FAILURE(PressFileOpen([&] { return m_pDoc->GetPathName() == project; }));
    // No message may come of the opening: the look comes once the calls it queued have run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(m_pFrame->GetTitle(), "My Product.rv2 - Ravolin");
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_GT(ScriptTabs(), 0);
    EXPECT_TRUE(m_Notifier.m_shown.empty());
    EXPECT_TRUE(m_pFrame->IsEnabled());
    EXPECT_EQ(m_scratch.Read("in é/My Product.rv2"), projectBytes);
    EXPECT_EQ(m_scratch.Read("out é/Imported.rv2"), importedBytes);
}
