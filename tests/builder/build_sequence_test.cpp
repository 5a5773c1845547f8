// The main sequence on an open project: what it leaves in the build settings and the document,
// how a cancel and the failure of an output file end it, and that the program after the build
// runs only after a build that nothing stopped.
#include "builder/build_outputs.h"
#include "builder/build_sequence.h"
#include "builder/design_window_builder.h"
#include "builder/project_builder.h"
#include "headless_build_fixture.h"
#include "recording_builder.h"

#include "foundation/clock.h"
#include "foundation/file_version_info.h"
#include "foundation/archive.h"
#include "foundation/background_job.h"
#include "project/client_data.h"
#include "project/server_file_data.h"
#include "project/screen_list_data.h"
#include "screens/session_var_list.h"
#include "screens/vyx_screen_base.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/project/test_design_doc.h"
#include "tests/project/build_running_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <thread>

class BuildSequenceTest : public HeadlessBuildTest {
protected:
    void SetUp() override
    {
        HeadlessBuildTest::SetUp();
    }
    void TearDown() override
    {
        HeadlessBuildTest::TearDown();
    }

    // A project whose post-build program leaves a mark file behind.
    void MakeProjectWithPostBuildMark()
    {
        MakeProject([this](CDesignDoc& doc) {
            CRVBuildData& build = doc.ProjectData().m_BuildData;
            build.m_strPostBuildProg = "/usr/bin/touch";
            build.m_strPostBuildCmdLine = "\"" + P("post-build ran") + "\"";
            build.m_bPostBuildWait = 1;
        });
    }

    // Opens the project as the document and builds it as a front end does; afterOpen may change
    // the open project first.
    int32_t BuildOpenProject(CDesignDoc& doc, CRecordingBuilder& builder,
                             const std::function<void(CDesignDoc&)>& afterOpen = {})
    {
        EXPECT_TRUE(doc.OnOpenDocument(ProjectPath()));
        if (afterOpen)
            afterOpen(doc);
        CRVBuildData& build = doc.ProjectData().m_BuildData;
        builder.SetProjectBuildData(&build);
        const CBuildRunningScope running(doc);
        return builder.Build(doc, &build);
    }

    CFixedClock m_clock{std::chrono::system_clock::from_time_t(kBuildTime)};
    ScopedService<const IClock> m_clockScope{m_clock};
};

TEST_F(BuildSequenceTest, NullSettingsReturnAtOnceWithNothingLogged)
{
    CTestDesignDoc doc;
    CRecordingBuilder builder;
    EXPECT_EQ(builder.Build(doc, nullptr), CProjectBuilder::kNoBuildSettings);
    EXPECT_TRUE(builder.m_aLines.empty());
}

// The settings show their stored texts again afterwards, the upload location the time of this
// build, and the document none of the build's changes to its working copies.
TEST_F(BuildSequenceTest, SuccessfulBuildPutsTheSettingsBackAndKeepsTheUploadTime)
{
    MakeProjectWithPostBuildMark();
    CTestDesignDoc doc;
    CRecordingBuilder builder;

    ASSERT_EQ(BuildOpenProject(doc, builder), 0) << builder.GetErrorText();

    const CRVBuildData& build = doc.ProjectData().m_BuildData;
    EXPECT_EQ(build.m_strCliFolder, sample_project::kOutputFolder);
    ASSERT_EQ(build.m_aUploadLocations.size(), 1u);
    EXPECT_EQ(build.m_aUploadLocations[0]->m_strLocation, sample_project::kUploadFolder);
    EXPECT_EQ(build.m_aUploadLocations[0]->m_nLastUploadDate, uint32_t(kBuildTime));
    EXPECT_EQ(build.m_bBuiltBefore, 1u);
    // The client version comes from the runtime's version resource into the working copy only.
    const std::string version =
        CFileVersionInfo().GetFileVersion(m_root / "prog/data/Data/rtdata.dat");
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(builder.GetContent().m_ServerData.m_strCurrentEXEVersion, version);
    EXPECT_TRUE(doc.ServerData().m_strCurrentEXEVersion.empty());
    EXPECT_EQ(builder.GetContent().m_ClientData.m_strEncryptionKey, build.m_strEncKey);
    EXPECT_EQ(builder.Count("Running post-build program: /usr/bin/touch"), 1u);
    EXPECT_TRUE(Exists("post-build ran"));
    EXPECT_EQ(builder.GetProgress().GetRange(), 50 + 19);
}

// A cancel is one error 1000; the build stops before anything is built, writes no report into a
// folder named after an unexpanded constant, and leaves the settings as they were.
TEST_F(BuildSequenceTest, CancelledBuildReportsOneErrorAndBuildsNothing)
{
    MakeProjectWithPostBuildMark();
    CTestDesignDoc doc;
    CRecordingBuilder builder;
    builder.m_bCancel = true;

    EXPECT_EQ(BuildOpenProject(doc, builder), CProjectBuilder::kCancelled);

    EXPECT_EQ(builder.Count("Error 1000: Build cancelled by user"), 1u);
    EXPECT_EQ(builder.Count("Build failed - 1 Error(s), 0 Warning(s)"), 1u);
    EXPECT_EQ(builder.Count("Updating screen themes"), 0u);
    EXPECT_FALSE(Exists("project/Output"));
    EXPECT_FALSE(Exists("post-build ran"));
    EXPECT_FALSE(std::filesystem::exists("#PROJECTFILEDIR#\\Output"));
    EXPECT_FALSE(std::filesystem::exists("#PROJECTFILEDIR#"));
    EXPECT_EQ(doc.ProjectData().m_BuildData.m_bBuiltBefore, 0u);
}

// The window's build runs as a job: a stop requested while it runs (here while its first log line
// is handed over) ends it as a cancel, and nothing is built after that.
TEST_F(BuildSequenceTest, BuildRunAsAJobStopsWhenTheJobIsAskedToStop)
{
    MakeProjectWithPostBuildMark();
    CTestDesignDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ProjectPath()));
    CRVBuildData& build = doc.ProjectData().m_BuildData;
    std::promise<void> logging;
    std::promise<void> stopRequested;
    std::vector<std::string> lines;
    int result = -1;

    std::optional<CBuildRunningScope> running(std::in_place, doc);
    CBackgroundJob job;
    job.Start(
        [&](const CancelFlag& cancel, const CBackgroundJob::LogSink& log) {
            CDesignWindowBuilder builder;
            builder.m_pCancel = &cancel;
            builder.m_OnLogLine = log;
            builder.SetProjectBuildData(&build);
            return static_cast<int>(builder.Build(doc, &build));
        },
        [&](const std::string& line) {
            lines.push_back(line);
            if (lines.size() > 1)
                return;
            logging.set_value();
            stopRequested.get_future().wait();
        },
        [&](int end) { result = end; });
    logging.get_future().wait();
    job.RequestStop();
    stopRequested.set_value();
    job.Wait();
    running.reset();

    EXPECT_EQ(result, CProjectBuilder::kCancelled);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error 1000: Build cancelled by user"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Updating screen themes"), 0);
    EXPECT_FALSE(Exists("project/Output"));
    EXPECT_FALSE(Exists("post-build ran"));
}

// An output file that cannot be written stops everything that depends on it, the build fails
// with its code, and the program after the build does not run.
TEST_F(BuildSequenceTest, OutputFilesThatCannotBeWrittenFailTheBuild)
{
    const struct {
        const char* name;
        const char* blocked; // a folder, not empty, where the file must go
        int32_t code;
        std::vector<std::string> lines;
        const char* absent; // an output of a later step
    } cases[] = {
        // Written in full beside its target, it cannot replace what stands in the way.
        {"server configuration file", "project/Output/sampleproduct.ts1", 1012,
         {"Build failed - 1 Error(s), 0 Warning(s)"}, "project/Output/sampleproduct.ts2"},
        {"publish record", "project/Output/Published/sampleproduct.tsx", 4003,
         {"Error 4003: Error publishing server files", "Build failed - 2 Error(s), 0 Warning(s)"},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_root / "project");
        std::filesystem::remove(m_root / "post-build ran");
        MakeProjectWithPostBuildMark();
        Write(std::string(c.blocked) + "/in the way", "");
        CTestDesignDoc doc;
        CRecordingBuilder builder;

        EXPECT_EQ(BuildOpenProject(doc, builder), c.code);

        for (const std::string& line : c.lines)
            EXPECT_EQ(builder.Count(line), 1u) << line;
        EXPECT_EQ(builder.Count("Build completed successfully - 0 Error(s), 0 Warning(s)"), 0u);
        EXPECT_FALSE(Exists("post-build ran"));
        if (c.absent) {
            EXPECT_FALSE(Exists(c.absent));
        }
        EXPECT_NE(Read(Output("Sample Product Publish Report.htm")).find("Publishing Error"),
                  std::string::npos);
    }
}

// A project that stays open keeps its screens; one closed after the build (build mode) gives them
// up to the build, whose working copies are the same either way.
TEST_F(BuildSequenceTest, OnlyAProjectClosedAfterTheBuildGivesUpItsScreens)
{
    MakeProject();
    std::string copies[2];
    for (bool bDiscarded : {false, true}) {
        SCOPED_TRACE(bDiscarded ? "closed after the build" : "kept open");
        CTestDesignDoc doc;
        CRecordingBuilder builder;
        builder.SetDocumentDiscardedAfterBuild(bDiscarded);
        ASSERT_EQ(BuildOpenProject(doc, builder), 0) << builder.GetErrorText();
        CClientData& copy = builder.GetContent().m_ClientData;
        ASSERT_FALSE(copy.m_aScreenLists.empty());
        const size_t screens = copy.m_aScreenLists.front()->m_aScreens.size();
        EXPECT_GT(screens, 0u);
        ASSERT_FALSE(doc.ClientData().m_aScreenLists.empty());
        EXPECT_EQ(doc.ClientData().m_aScreenLists.front()->m_aScreens.size(),
                  bDiscarded ? 0u : screens);
        CArchive ar(copies[bDiscarded]);
        copy.Serialize(ar);
    }
    EXPECT_TRUE(copies[0] == copies[1]);
}

// The binary form the working copies are read from goes through the build's temporary folder: a
// full disk there stops the build with the reason, builds nothing and leaves nothing behind.
TEST_F(BuildSequenceTest, ABuildCopyThatCannotBeWrittenStopsTheBuild)
{
    MakeProjectWithPostBuildMark();
    const CScopedTmpfs temp(P("env/TMPDIR"), "size=4k");
    if (!temp.IsMounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    CTestDesignDoc doc;
    CRecordingBuilder builder;

    EXPECT_EQ(BuildOpenProject(doc, builder), CBuildSequence::kOutputNotWritten);

    EXPECT_EQ(builder.Numbered(),
              std::vector<std::string>{"Error 1012: Cannot write the build copy of the project: "
                                       "Cannot write the archive: No space left on device"});
    EXPECT_EQ(builder.Count("Build failed - 1 Error(s), 0 Warning(s)"), 1u);
    EXPECT_FALSE(Exists(Output("Sample Product Update.dat")));
    EXPECT_FALSE(Exists("post-build ran"));
    EXPECT_TRUE(std::filesystem::is_empty(P("env/TMPDIR")));
    ASSERT_FALSE(doc.ClientData().m_aScreenLists.empty());
    EXPECT_FALSE(doc.ClientData().m_aScreenLists.front()->m_aScreens.empty());
}

// Running out of memory in the middle of a build is one numbered error: the private folders go and
// the outputs of the build before stay.
TEST_F(BuildSequenceTest, OutOfMemoryStopsTheBuildWithAnErrorAndKeepsTheOutputs)
{
    MakeProject();
    {
        CTestDesignDoc doc;
        CRecordingBuilder builder;
        ASSERT_EQ(BuildOpenProject(doc, builder), 0) << builder.GetErrorText();
    }
    const std::string client = Read(Output("Sample Product Update.exe"));
    CTestDesignDoc doc;
    CRecordingBuilder builder;
    // The client executable is being stamped when the memory runs out.
    builder.m_onPump = [](CRecordingBuilder& b) {
        if (!b.m_aLines.empty() && b.m_aLines.back() == "Injecting Manifest")
            throw std::bad_alloc();
    };

    EXPECT_EQ(BuildOpenProject(doc, builder), CBuildSequence::kOutOfMemory);

    EXPECT_EQ(builder.Numbered(),
              std::vector<std::string>{"Error 1012: Out of memory while building the project."});
    // The log ends with the result line, as every failed build's does.
    ASSERT_FALSE(builder.m_aLines.empty());
    EXPECT_EQ(builder.m_aLines.back().rfind("Build failed - 1 Error(s), ", 0), 0u) << builder.m_aLines.back();
    EXPECT_EQ(Read(Output("Sample Product Update.exe")), client);
    for (const auto& entry : std::filesystem::directory_iterator(m_root / "project" / "Output"))
        EXPECT_NE(entry.path().filename().string().rfind(CBuildOutputs::kStagingPrefix, 0), 0u)
            << entry.path();
    EXPECT_TRUE(std::filesystem::is_empty(P("env/TMPDIR")));
}

// A build whose steps run on a worker works on its own copy: the thread that owns the document
// reads the project's build settings while it runs and always finds their stored texts, edits a
// record the build does not use, and gets BuiltBefore and the upload time once the build has
// ended. Run under ThreadSanitizer, the two threads never touch the same record unguarded.
TEST_F(BuildSequenceTest, ABuildOnAWorkerOnlyReadsTheDocument)
{
    MakeProjectWithPostBuildMark();
    CTestDesignDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ProjectPath()));
    CRVBuildData& build = doc.ProjectData().m_BuildData;
    CRecordingBuilder builder;
    builder.SetProjectBuildData(&build);
    std::optional<CBuildRunningScope> running(std::in_place, doc);
    builder.TakeBuildCopy(doc, build);
    std::atomic<bool> done = false;
    int32_t result = -1;
    std::thread worker([&] {
        result = builder.BuildCopy(doc);
        done = true;
    });
    std::set<std::string> foldersSeen;
    std::set<std::string> constantsSeen;
    for (int edits = 1; !done; ++edits) {
        CSessionVarList constants;
        doc.BuildConstants(constants);
        constantsSeen.insert(constants.Expand(sample_project::kOutputFolder));
        std::string bytes;
        CArchive ar(bytes);
        build.Serialize(ar);
        foldersSeen.insert(build.m_strCliFolder);
        doc.LastActionChoice() = "choice " + std::to_string(edits);
    }
    worker.join();
    builder.ApplyBuildResults(build);
    running.reset();

    EXPECT_EQ(result, 0) << builder.GetErrorText();
    EXPECT_EQ(foldersSeen, std::set<std::string>{sample_project::kOutputFolder});
    EXPECT_EQ(constantsSeen.size(), 1u);
    EXPECT_EQ(build.m_strCliFolder, sample_project::kOutputFolder);
    EXPECT_EQ(build.m_bBuiltBefore, 1u);
    ASSERT_EQ(build.m_aUploadLocations.size(), 1u);
    EXPECT_EQ(build.m_aUploadLocations[0]->m_nLastUploadDate, uint32_t(kBuildTime));
    EXPECT_TRUE(Exists("post-build ran"));
}

// The working copies are read from the form that leaves out the designer's state (which page of a
// screen's properties was open last), on both sides; the open project keeps its own.
TEST_F(BuildSequenceTest, TheWorkingCopiesLeaveOutTheDesignersStateOfScreens)
{
    MakeProject();
    CTestDesignDoc doc;
    CRecordingBuilder builder;
    const auto eachScreen = [](CClientData& client, CServerFileData& server, const auto& use) {
        size_t nScreens = 0;
        for (const CScreenListVector* lists : {&client.m_aScreenLists, &server.m_aScreenLists}) {
            for (const auto& list : *lists) {
                for (const auto& screen : list->m_aScreens) {
                    use(*screen);
                    ++nScreens;
                }
            }
        }
        return nScreens;
    };
    const auto mark = [&](CDesignDoc& open) {
        eachScreen(open.ClientData(), open.ServerData(), [](CVYXScreenBase& screen) {
            screen.m_nPropertySheetValue = 7;
            screen.m_nLastPropertyPage = 3;
        });
    };
    ASSERT_EQ(BuildOpenProject(doc, builder, mark), 0) << builder.GetErrorText();

    const auto state = [](const CVYXScreenBase& screen) {
        return std::to_string(screen.m_nPropertySheetValue) + "/" + std::to_string(screen.m_nLastPropertyPage);
    };
    CBuildContent& content = builder.GetContent();
    const size_t nCopied = eachScreen(content.m_ClientData, content.m_ServerData,
                                      [&](CVYXScreenBase& screen) { EXPECT_EQ(state(screen), "0/0") << screen.m_strName; });
    const size_t nOpen = eachScreen(doc.ClientData(), doc.ServerData(),
                                    [&](CVYXScreenBase& screen) { EXPECT_EQ(state(screen), "7/3") << screen.m_strName; });
    EXPECT_GT(nCopied, 0u);
    EXPECT_EQ(nCopied, nOpen);
}
