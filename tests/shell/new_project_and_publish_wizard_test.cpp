/*
 * Checks what remains in the document after the new project wizard and the publish wizard end in
 * their different ways. The first part runs a fake wizard with a fixed result and looks at the
 * path, title, undo list and modified flag. The second part passes a callback as the wizard: it
 * edits a copy of the build settings and also the document itself, and its result decides which of
 * the two sets of changes survive. The document learns that a build is running from a flag that
 * the fixture connects in SetUp.
 */
#include "foundation/build_run_flag.h"
#include "project/new_project_wizard_hooks.h"
#include "project/rv_build_data.h"
#include "project/server_file_location.h"
#include "project/upload_location.h"
#include "shell/new_project_with_wizard.h"
#include "shell/publish_wizard_build.h"
#include "tests/project/design_doc_fixture.h"

namespace {

// Stands in for the wizard's windows: Run ends at once with the result given to the constructor
// and counts its calls, so a test can tell a wizard that was refused from one that was never
// started.
class CFakeWizard : public INewProjectWizard {
public:
    explicit CFakeWizard(int result) : m_nResult(result) {}
    void LoadTemplates(std::vector<std::unique_ptr<CProjectTemplateData>>&) override {}
    int Run(void*) override
    {
        ++m_nRuns;
        return m_nResult;
    }
    int m_nResult;
    int m_nRuns = 0;
};

std::unique_ptr<CUploadLocation> Upload(const std::string& id)
{
    auto upload = std::make_unique<CUploadLocation>();
    upload->m_strID = id;
    return upload;
}

} // namespace

class NewProjectWithWizardTest : public DesignDocTest {};

TEST_F(NewProjectWithWizardTest, FinishTidiesTheProjectAndOtherEndsLeaveItAlone)
{
    // Results 0 and 2 both count as finished; 1 leaves the document as it was.
    struct Case {
        int result;
        bool tidied;
    } cases[] = {{0, true}, {1, false}, {2, true}};
    for (const Case& c : cases) {
        // A new document for each case, so that the path and undo list of the case before don't
        // carry over.
        MakeDocument();
        m_doc->Environment().Preferences().m_bShowProjWizard = 1;
        m_doc->SetPathName("/projects/made.rv2", false);
        m_doc->ServerData().m_nDatFailRule = 0;
        // Two checkpoints give the undo list more than the single entry expected after a finish,
        // so the count of 1 below shows that the list was started afresh.
        m_doc->SaveCheckpoint();
        m_doc->SaveCheckpoint();
        CFakeWizard wizard(c.result);
        EXPECT_EQ(CNewProjectWithWizard::Run(*m_doc, wizard, nullptr), c.tidied) << c.result;
        EXPECT_EQ(wizard.m_nRuns, 1);
        if (!c.tidied) {
            EXPECT_EQ(m_doc->GetPathName(), "/projects/made.rv2");
            EXPECT_FALSE(m_doc->IsModified());
            continue;
        }
        // The project has to lose the path it was loaded under, or a later save would go to that
        // file.
        EXPECT_EQ(m_doc->GetPathName(), "");
        EXPECT_EQ(m_doc->GetTitle(), "Untitled");
        EXPECT_EQ(m_doc->ServerData().m_nDatFailRule, 0) << "the template's rule is kept";
        EXPECT_EQ(m_doc->GetUndoCount(), 1u);
        EXPECT_EQ(m_doc->GetRedoCount(), 0u);
        EXPECT_TRUE(m_doc->IsModified());
    }
}

TEST_F(NewProjectWithWizardTest, PreferenceOffRunsNoWizard)
{
    m_doc->Environment().Preferences().m_bShowProjWizard = 0;
    CFakeWizard wizard(0);
    EXPECT_FALSE(CNewProjectWithWizard::Run(*m_doc, wizard, nullptr));
    EXPECT_EQ(wizard.m_nRuns, 0);
}

// Gives the document known build settings, one upload location and one server, and clears the
// modified flag last, so that a set flag afterwards comes from the wizard run.
class PublishWizardBuildTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        // Connects the document's IsBuildRunning to m_wizardOpen, the same flag that is handed to
        // CPublishWizardBuild::Run.
        m_doc->SetBuildRunningAsker(m_wizardOpen.Asker());
        CRVBuildData& build = m_doc->ProjectData().m_BuildData;
        build.m_strCliFolder = "C:\\Out";
        build.m_strCliFilename = "Client.exe";
        build.m_strSvrShortName = "prefix";
        build.m_bCompressExecutable = 1;
        build.m_strEncKey = "key";
        build.m_aUploadLocations.clear();
        build.m_aUploadLocations.push_back(Upload("Original"));
        auto server = std::make_unique<CServerFileLocation>();
        server->m_strTitle = "Server A";
        m_doc->ClientData().m_aServerFileLocations.clear();
        m_doc->ClientData().m_aServerFileLocations.push_back(std::move(server));
        m_doc->SetModifiedFlag(false);
    }

    // A wizard that changes everything it can reach, then ends with result.
    int32_t RunWizard(int32_t result)
    {
        return CPublishWizardBuild::Run(*m_doc, m_wizardOpen, [&](CRVBuildData& copy) {
            EXPECT_TRUE(m_doc->IsBuildRunning());
            // The wizard has to edit a separate object; otherwise a cancel could not drop its
            // changes.
            EXPECT_NE(&copy, &m_doc->ProjectData().m_BuildData);
            copy.m_strCliFolder = "D:\\New";
            copy.m_strEncKey = "changed key";
            // The build itself works on the document: what it changes there is what the
            // restore rule is about.
            CRVBuildData& doc = m_doc->ProjectData().m_BuildData;
            doc.m_aUploadLocations.push_back(Upload("Added in wizard"));
            doc.m_strEncKey = "build changed key";
            m_doc->ClientData().m_aServerFileLocations.clear();
            return result;
        });
    }

    CRVBuildData& Build() { return m_doc->ProjectData().m_BuildData; }

    CBuildRunFlag m_wizardOpen;
};

TEST_F(PublishWizardBuildTest, CancelRestoresServersAndBuildSettings)
{
    // The wizard's own result is passed on to the caller, here and for the other endings.
    EXPECT_EQ(RunWizard(CPublishWizardBuild::kCancelled), CPublishWizardBuild::kCancelled);
    EXPECT_EQ(Build().m_strCliFolder, "C:\\Out");
    EXPECT_EQ(Build().m_strEncKey, "key");
    // The upload location added to the document itself is taken out again, not just the edits to
    // the copy.
    ASSERT_EQ(Build().m_aUploadLocations.size(), 1u);
    ASSERT_EQ(m_doc->ClientData().m_aServerFileLocations.size(), 1u);
    EXPECT_EQ(m_doc->ClientData().m_aServerFileLocations[0]->m_strTitle, "Server A");
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(m_doc->IsBuildRunning());
}

// 4200 stands for a result that is neither 0 nor kCancelled. The folder comes from the copy and
// the added upload location stays, but the key goes back to "key" and the server list is restored.
TEST_F(PublishWizardBuildTest, FailedBuildKeepsUploadsAndOutputFieldsOnly)
{
    EXPECT_EQ(RunWizard(4200), 4200);
    EXPECT_EQ(Build().m_strCliFolder, "D:\\New");
    EXPECT_EQ(Build().m_strEncKey, "key");
    ASSERT_EQ(Build().m_aUploadLocations.size(), 2u);
    EXPECT_EQ(Build().m_aUploadLocations[1]->m_strID, "Added in wizard");
    EXPECT_EQ(m_doc->ClientData().m_aServerFileLocations.size(), 1u);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(m_doc->IsBuildRunning());
}

TEST_F(PublishWizardBuildTest, SuccessTakesTheFourFieldsAndKeepsWhatTheBuildChanged)
{
    EXPECT_EQ(RunWizard(0), 0);
    EXPECT_EQ(Build().m_strCliFolder, "D:\\New");
    // The value the build wrote into the document wins; "changed key" from the copy is not among
    // the fields taken over.
    EXPECT_EQ(Build().m_strEncKey, "build changed key");
    EXPECT_EQ(Build().m_aUploadLocations.size(), 2u);
    // A success restores nothing, so the server list the callback emptied stays empty.
    EXPECT_TRUE(m_doc->ClientData().m_aServerFileLocations.empty());
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(PublishWizardBuildTest, SuccessWithOnlyTheClientNameChangedMarksModified)
{
    CPublishWizardBuild::Run(*m_doc, m_wizardOpen, [](CRVBuildData& copy) {
        copy.m_strCliFilename = "Renamed.exe";
        return 0;
    });
    EXPECT_EQ(Build().m_strCliFilename, "Renamed.exe");
    EXPECT_TRUE(m_doc->IsModified());

    m_doc->SetModifiedFlag(false);
    // A success that changes nothing must not mark the document, so the flag follows from a
    // difference and not from the result.
    CPublishWizardBuild::Run(*m_doc, m_wizardOpen, [](CRVBuildData&) { return 0; });
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(PublishWizardBuildTest, OnlyASuccessTakesBuiltBeforeAndMarksModified)
{
    // Sets the field in the copy whatever the ending. Since it returns 0, the callers below get
    // their result by adding to it: 0 + 4200 is a failure and 0 + kCancelled a cancel.
    const auto built = [](CRVBuildData& copy) {
        copy.m_bBuiltBefore = 1;
        return 0;
    };
    CPublishWizardBuild::Run(*m_doc, m_wizardOpen, [&](CRVBuildData& copy) { return built(copy) + 4200; });
    EXPECT_EQ(Build().m_bBuiltBefore, 0u);
    CPublishWizardBuild::Run(*m_doc, m_wizardOpen, [&](CRVBuildData& copy) { return built(copy) + CPublishWizardBuild::kCancelled; });
    EXPECT_EQ(Build().m_bBuiltBefore, 0u);
    // Cleared here so that the last check speaks for the success alone and not for the runs before
    // it.
    m_doc->SetModifiedFlag(false);
    CPublishWizardBuild::Run(*m_doc, m_wizardOpen, built);
    EXPECT_EQ(Build().m_bBuiltBefore, 1u);
    EXPECT_TRUE(m_doc->IsModified());
}
