// Whole builds run as the program itself, as a build server runs them: two at once, killed at each
// rename of an output, failing, and called with mistakes on the command line. Each must leave every
// output whole (old or new), the files of others alone, and tell the caller what went wrong.
#include "builder/build_outputs.h"
#include "builder/build_sequence.h"
#include "builder/client_data_file_writer.h"
#include "headless_build_fixture.h"

#include "foundation/blowfish.h"
#include "foundation/child_process.h"
#include "foundation/pe_image.h"
#include "project/client_data.h"
#include "project/code_signing_data.h"
#include "project/screen_list_data.h"
#include "project/rv_build_data.h"
#include "screens/vyx_screen_base.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kExe = "Sample Product Update.exe";
constexpr const char* kData = "Sample Product Update.dat";
constexpr const char* kReport = "Sample Product Publish Report.htm";
const std::vector<std::string> kOutputs = {kExe, kData, "sampleproduct.ts1", "sampleproduct.ts2",
                                           "sampleproduct.ts3", kReport};

struct SRun {
    int status = -1;
    std::string out;
    std::string err;
};

class CProgramRun {
public:
    explicit CProgramRun(const std::vector<std::string>& argv)
    {
        m_child.SetOutputSinks([this](std::string_view s) { m_run.out.append(s); },
                               [this](std::string_view s) { m_run.err.append(s); });
        m_started = m_child.Start(argv, "") == 0;
    }
    SRun Wait()
    {
        if (m_started) {
            m_child.Wait(nullptr);
            m_run.status = m_child.GetExitCode();
        }
        return m_run;
    }

private:
    CChildProcess m_child;
    SRun m_run;
    bool m_started = false;
};

// A 4 x 4 24-bit BMP of one colour (blue, green, red).
std::string SolidBmp(uint8_t b, uint8_t g, uint8_t r)
{
    auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    std::string bmp = "BM" + le32(54 + 48) + le32(0) + le32(54);
    bmp += le32(40) + le32(4) + le32(4) + std::string{1, 0, 24, 0} + le32(0) + le32(48) +
           le32(2835) + le32(2835) + le32(0) + le32(0);
    for (int i = 0; i < 16; ++i)
        bmp += std::string{char(b), char(g), char(r)};
    return bmp;
}

// Every member of a client data file, by name; empty when it is no archive the client can open.
std::map<std::string, std::string> Members(const std::string& path)
{
    std::map<std::string, std::string> members;
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!za)
        return members;
    zip_set_default_password(za, CClientDataFileWriter::kDefaultArchivePassword);
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_file_t* file = zip_fopen_index(za, i, 0);
        if (zip_stat_index(za, i, 0, &st) != 0 || !file)
            continue;
        std::string data(st.size, '\0');
        data.resize(static_cast<size_t>(std::max<zip_int64_t>(0, zip_fread(file, data.data(), st.size))));
        zip_fclose(file);
        members[st.name] = data;
    }
    zip_close(za);
    return members;
}

// A server configuration file as long as the lengths in its trailer say: cipher text padded to
// whole blocks, then the zip length and the text length.
bool IsWholeServerFile(const std::string& file)
{
    if (file.size() < 8)
        return false;
    uint32_t zipLength = 0;
    for (int i = 3; i >= 0; --i)
        zipLength = zipLength << 8 | static_cast<uint8_t>(file[file.size() - 8 + i]);
    return file.size() == CBlowfish::GetPaddedLength(zipLength, true) + 8u;
}

// The names in a folder that start with prefix.
std::vector<std::string> NamesStartingWith(const fs::path& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    return names;
}

// The names of the files and folders below folder, for messages.
std::string Listing(const fs::path& folder)
{
    std::string names;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        names += entry.path().string() + "\n";
    return names;
}

} // namespace

class BuildProcessTest : public HeadlessBuildTest {
protected:
    void SetUp() override
    {
        HeadlessBuildTest::SetUp();
        // The projects are made without a window too, so the home folder shows what builds make.
        m_context.SetHeadless(true);
        const fs::path program = BuiltProgram();
        if (!fs::exists(program))
            GTEST_SKIP() << "no program at " << program;
        // The copy finds the test's installation in the "data" folder beside it.
        fs::copy_file(program, m_root / "prog" / "ravolin");
    }

    // A project in folder (below the test's root) whose first client screen shows image, a BMP
    // of the given colour beside the project.
    void MakeProjectIn(const std::string& folder, const std::string& bmp)
    {
        fs::remove_all(m_root / folder);
        fs::remove_all(m_root / "project");
        const std::string image = P(folder + "/screen.bmp");
        MakeProject([&](CDesignDoc& doc) {
            ASSERT_FALSE(doc.m_ClientData.m_aScreenLists.empty());
            ASSERT_FALSE(doc.m_ClientData.m_aScreenLists.front()->m_aScreens.empty());
            CVYXScreenBase& screen = *doc.m_ClientData.m_aScreenLists.front()->m_aScreens.front();
            // The screen's own images, not its theme's.
            screen.m_bOverrideProjTheme = true;
            screen.m_nBannerStyle = kBannerNone;
            screen.m_Style.m_strTitleBannerImage.clear();
            screen.m_Style.m_strSideBannerImage.clear();
            screen.m_Style.m_strBodyImage = image;
        });
        if (folder != "project")
            fs::rename(m_root / "project", m_root / folder);
        Write(folder + "/screen.bmp", bmp);
    }
    std::vector<std::string> BuildArgs(const std::string& folder,
                                       const std::vector<std::string>& extra = {}) const
    {
        std::vector<std::string> argv = {P("prog/ravolin"), "/BUILD",
                                         P(folder + "/" + kProjectName)};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return argv;
    }
    SRun Run(const std::vector<std::string>& argv) const { return CProgramRun(argv).Wait(); }
    std::string Out(const std::string& folder, const std::string& name) const
    {
        return folder + "/Output/" + name;
    }
    // No private folder of any build is left, neither beside the outputs nor among the
    // temporary files.
    void ExpectNoLeftovers(const std::string& folder) const
    {
        EXPECT_TRUE(NamesStartingWith(m_root / folder / "Output", CBuildOutputs::kStagingPrefix).empty());
        EXPECT_TRUE(NamesStartingWith(P("env/TMPDIR"), CBuildSequence::kTempFolderPrefix).empty());
    }
};

TEST_F(BuildProcessTest, TwoBuildsOfDifferentProjectsAtOnceEachGetTheirOwnImages)
{
    // Colours whose rows share no run of bytes.
    const std::string red = SolidBmp(30, 20, 200);
    const std::string blue = SolidBmp(220, 90, 10);
    MakeProjectIn("red", red);
    MakeProjectIn("blue", blue);
    // A file of somebody else's among the temporary files, named as builds once named theirs.
    Write("env/TMPDIR/QMIMG1.bmp", "not the build's");
    auto pixelRow = [](const std::string& bmp) { return bmp.substr(54, 12); };

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CProgramRun first(BuildArgs("red", {"/LOG:" + P("red.log")}));
        CProgramRun second(BuildArgs("blue", {"/LOG:" + P("blue.log")}));
        const SRun a = first.Wait();
        const SRun b = second.Wait();
        ASSERT_EQ(a.status, 0) << a.err << Read("red.log");
        ASSERT_EQ(b.status, 0) << b.err << Read("blue.log");
        EXPECT_EQ(a.err + b.err, "");
        for (const auto& [folder, own, other] :
             {std::tuple{"red", red, blue}, std::tuple{"blue", blue, red}}) {
            int images = 0;
            for (const auto& [name, data] : Members(P(Out(folder, kData)))) {
                if (name.rfind("QMIMG", 0) != 0)
                    continue;
                ++images;
                EXPECT_NE(data.find(pixelRow(own)), std::string::npos) << folder << " " << name;
                EXPECT_EQ(data.find(pixelRow(other)), std::string::npos) << folder << " " << name;
            }
            EXPECT_EQ(images, 1) << folder;
            ExpectNoLeftovers(folder);
        }
    }
    EXPECT_EQ(Read("env/TMPDIR/QMIMG1.bmp"), "not the build's");
}

// A build killed just before each rename of an output (by the test-only build program, copied
// beside the program so that it finds the same installation). Whatever the moment, every output is the complete file of the last build or the complete file of this one,
// and the next build cleans up after the killed one.
TEST_F(BuildProcessTest, KilledAtEachRenameLeavesEveryOutputWholeOldOrNew)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    ASSERT_EQ(Run(BuildArgs("project")).status, 0);
    std::map<std::string, std::string> old;
    for (const std::string& name : kOutputs)
        old[name] = Read(Out("project", name));
    // The new build's client data file holds another image, so old and new differ.
    Write("project/screen.bmp", SolidBmp(0, 255, 0));

    fs::copy_file(TestBuildPath("build_killed_at_rename"), m_root / "prog" / "build_killed_at_rename");
    std::map<std::string, bool> seenNew;
    for (int renameAt = 1; renameAt <= static_cast<int>(kOutputs.size()); ++renameAt) {
        SCOPED_TRACE(renameAt);
        std::vector<std::string> args = BuildArgs("project");
        args[0] = std::to_string(renameAt);
        args.insert(args.begin(), P("prog/build_killed_at_rename"));
        const SRun killed = Run(args);
        ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.err;
        for (size_t i = 0; i < kOutputs.size(); ++i) {
            const std::string& name = kOutputs[i];
            ASSERT_TRUE(Exists(Out("project", name))) << name;
            const std::string now = Read(Out("project", name));
            // The outputs are renamed in their list's order: those before the kill are new.
            const bool renamed = static_cast<int>(i) < renameAt - 1 || seenNew[name];
            if (!renamed) {
                EXPECT_EQ(now, old[name]) << name;
                continue;
            }
            seenNew[name] = true;
            if (name == kData || name == "sampleproduct.ts2") {
                EXPECT_TRUE(Members(P(Out("project", name))).count("_RVProj.dat")) << name;
                EXPECT_NE(now, old[name]) << name;
            } else if (name == kReport) {
                EXPECT_NE(now.find("</html>"), std::string::npos);
            } else if (name == "sampleproduct.ts1") {
                EXPECT_TRUE(IsWholeServerFile(now));
            } else {
                EXPECT_TRUE(CPeImage().Parse(now)) << name;
            }
        }
        EXPECT_EQ(NamesStartingWith(m_root / "project" / "Output", CBuildOutputs::kStagingPrefix).size(), 1u);
    }
    ASSERT_EQ(Run(BuildArgs("project")).status, 0);
    ExpectNoLeftovers("project");
}

// A build that fails after it has made its client executable leaves every earlier output as it
// was; its report says that it failed, and the failure reaches standard error without /STDOUT.
TEST_F(BuildProcessTest, FailedBuildLeavesThePreviousOutputs)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    ASSERT_EQ(Run(BuildArgs("project")).status, 0);
    std::map<std::string, std::string> old;
    for (const std::string& name : kOutputs)
        old[name] = Read(Out("project", name));
    // Signing fails: its tool does not exist.
    fs::remove(ProjectPath());
    MakeProject([](CDesignDoc& doc) {
        CCodeSigningData& signing = doc.m_ProjectData.m_BuildData.m_CodeSigningData;
        signing.SetCodeSignSetups(1);
        signing.SetCodeSignLocation("/nonexistent/signtool");
    });

    const SRun failed = Run(BuildArgs("project"));
    EXPECT_NE(failed.status, 0);
    EXPECT_NE(failed.err.find("Error 4300: Code sign tool executable does not exist: /nonexistent/signtool"),
              std::string::npos)
        << failed.err;
    EXPECT_EQ(failed.out, "");
    for (const std::string& name : kOutputs) {
        if (name != kReport) {
            EXPECT_EQ(Read(Out("project", name)), old[name]) << name;
        }
    }
    EXPECT_NE(Read(Out("project", kReport)).find("Publishing Error"), std::string::npos);
    ExpectNoLeftovers("project");
}

TEST_F(BuildProcessTest, CommandLineMistakesAreUsageErrors)
{
    MakeProject();
    const struct {
        std::vector<std::string> arguments;
        int status;
        bool usageOnStdout;
    } cases[] = {
        {{"/BUIDL", ProjectPath()}, 2, false},
        {{"/NOSUCHSWITCH"}, 2, false},
        {{"/BUILD", ProjectPath(), ProjectPath()}, 2, false},
        {{"--help"}, 0, true},
        {{"/?"}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        std::vector<std::string> argv = {P("prog/ravolin")};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const SRun run = Run(argv);
        EXPECT_EQ(run.status, c.status);
        const std::string& usage = c.usageOnStdout ? run.out : run.err;
        EXPECT_NE(usage.find("Usage: ravolin"), std::string::npos) << run.out << run.err;
        EXPECT_EQ((c.usageOnStdout ? run.err : run.out), "");
    }
    // A project path alone opens the design environment; without a display that is refused.
    {
        CScopedEnv noDisplay("DISPLAY", nullptr);
        CScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
        const SRun run = Run({P("prog/ravolin"), ProjectPath()});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("needs a display"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(Exists(Output(kExe)));
}

// A log file that cannot be written stops the run before anything is built; a project file that
// is empty or cannot be read builds nothing either.
TEST_F(BuildProcessTest, UnusableLogOrProjectFileStopsTheRunBeforeTheBuild)
{
    MakeProject();
    const SRun noLog = Run(BuildArgs("project", {"/STDOUT", "/LOG:" + P("no folder/b.log")}));
    EXPECT_EQ(noLog.status, 242);
    EXPECT_NE(noLog.err.find("Error 1010: Cannot write the log file: " + P("no folder/b.log") +
                             " (No such file or directory)"),
              std::string::npos)
        << noLog.err;
    EXPECT_FALSE(Exists("project/Output"));

    Write("project/" + std::string(kProjectName), "");
    const SRun empty = Run(BuildArgs("project"));
    EXPECT_EQ(empty.status, 242);
    EXPECT_NE(empty.err.find("Error 1010: Project file is empty: " + ProjectPath()), std::string::npos)
        << empty.err;

    if (::geteuid() != 0) {
        MakeProject();
        fs::permissions(ProjectPath(), fs::perms::none);
        const SRun unreadable = Run(BuildArgs("project"));
        EXPECT_EQ(unreadable.status, 242);
        EXPECT_NE(unreadable.err.find("Error 1010: Cannot read project file: " + ProjectPath() +
                                      " (Permission denied)"),
                  std::string::npos)
            << unreadable.err;
        fs::permissions(ProjectPath(), fs::perms::owner_all);
    }
    EXPECT_FALSE(Exists("project/Output"));
    // Nothing landed in the home folder: no default project, output or projects folder.
    EXPECT_TRUE(fs::is_empty(P("env/HOME"))) << Listing(P("env/HOME"));
}

// A build creates nothing outside its outputs, its temporary folder and the settings folder, and
// a build of an unchanged project leaves the settings files as they are.
TEST_F(BuildProcessTest, BuildTouchesOnlyItsOutputsAndChangedSettings)
{
    MakeProject();
    ASSERT_EQ(Run(BuildArgs("project")).status, 0);
    EXPECT_TRUE(fs::is_empty(P("env/HOME"))) << Listing(P("env/HOME"));
    EXPECT_TRUE(fs::is_empty(P("env/TMPDIR"))) << Listing(P("env/TMPDIR"));
    EXPECT_TRUE(fs::is_empty(P("env/XDG_DATA_HOME"))) << Listing(P("env/XDG_DATA_HOME"));
    EXPECT_TRUE(fs::is_empty(P("env/XDG_CACHE_HOME"))) << Listing(P("env/XDG_CACHE_HOME"));
    const fs::path settings = P("env/XDG_CONFIG_HOME/Quillmere/Ravolin/3.0");
    std::map<std::string, ino_t> inodes;
    for (const char* name : {"AppData.ini", "Preferences.xml"}) {
        struct stat st {};
        ASSERT_EQ(::stat((settings / name).c_str(), &st), 0) << name;
        inodes[name] = st.st_ino;
    }

    // Two builds at once, of the same unchanged settings: neither rewrites a settings file.
    CProgramRun first(BuildArgs("project", {"/LOG:" + P("1.log")}));
    CProgramRun second(BuildArgs("project", {"/LOG:" + P("2.log")}));
    EXPECT_EQ(first.Wait().status, 0) << Read("1.log");
    EXPECT_EQ(second.Wait().status, 0) << Read("2.log");
    for (const auto& [name, inode] : inodes) {
        struct stat st {};
        ASSERT_EQ(::stat((settings / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_ino, inode) << name << " was written again";
    }
    ExpectNoLeftovers("project");
}

// The report's name is cut to a valid file name keeping its ending; its page declares the
// character set of its texts; a report that cannot be written fails the build.
TEST_F(BuildProcessTest, ReportNameCharsetAndWriteFailure)
{
    const std::string longName(300, 'x');
    MakeProject([&](CDesignDoc& doc) { doc.m_SessionVars.SetVar("%ProductName%", longName + "\xe9", 10); });
    const SRun longRun = Run(BuildArgs("project", {"/STDOUT"}));
    ASSERT_EQ(longRun.status, 0) << longRun.out << longRun.err;
    const std::string reportName = std::string(247 - 19, 'x') + " Publish Report.htm";
    ASSERT_TRUE(Exists(Output(reportName)));
    const std::string report = Read(Output(reportName));
    EXPECT_NE(report.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
              std::string::npos);
    EXPECT_NE(report.find(longName + "\xe9</h1>"), std::string::npos);
    // Lines end in LF and paths use "/".
    EXPECT_EQ(longRun.out.find('\r'), std::string::npos);
    EXPECT_NE(longRun.out.find("Client output folder: " + P("project/Output") + "\n"), std::string::npos)
        << longRun.out;
    EXPECT_NE(longRun.out.find("> " + P(Output(kExe)) + " - "), std::string::npos);

    // A folder stands where the report goes.
    fs::remove_all(P(Output(reportName)));
    fs::create_directories(P(Output(reportName)) + "/inside");
    const SRun blocked = Run(BuildArgs("project"));
    EXPECT_NE(blocked.status, 0);
    EXPECT_NE(blocked.err.find("Error 1012: Failed to write the publish report: " + P(Output(reportName))),
              std::string::npos)
        << blocked.err;
    ExpectNoLeftovers("project");
}
