// Whole builds run as the program itself, as a build server runs them: two at once, killed at each
// rename of an output, failing, and called with mistakes on the command line. Each must leave every
// output whole (old or new), the files of others alone, and tell the caller what went wrong.
#include "build_process_fixture.h"

#include "foundation/pe_image.h"
#include "project/client_data.h"
#include "project/code_signing_data.h"
#include "project/rv_build_data.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace build_process;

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
        CCodeSigningData& signing = doc.ProjectData().m_BuildData.m_CodeSigningData;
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
    // With /STDOUT the console shows it, once.
    EXPECT_EQ(noLog.out, "Error 1010: Cannot write the log file: " + P("no folder/b.log") +
                             " (No such file or directory)\n\nBuild failed - 1 Error(s), 0 Warning(s)\n");
    EXPECT_EQ(noLog.err, "");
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
    MakeProject(
        [&](CDesignDoc& doc) { doc.SessionVars().SetVar("%ProductName%", longName + "\xe9", 10); });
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
