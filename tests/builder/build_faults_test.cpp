// Whole builds under the conditions users meet: special files where files are expected, a full
// disk, and a signal while a pre-build program runs. Each build ends, says why, and leaves the
// previous outputs and no private folder behind.
#include "build_process_fixture.h"

#include "project/global_include_lua_file.h"
#include "foundation/raster_image.h"
#include "project/rv_build_data.h"
#include "tests/support/fifo_watchdog.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace build_process;

namespace {

class BuildFaultTest : public BuildProcessTest {
protected:
    // The build run by a user whom the files' modes bind: from a child that has given up root's
    // capabilities, and those of the programs it starts (its status, output and errors kept in
    // files for this process to read). -1 as the status when the child did not run.
    SRun RunBoundByFileModes(const std::vector<std::string>& argv) const
    {
        SRun run;
        run.status = RunUnprivileged([&] {
            const SRun inner = Run(argv);
            std::ofstream(P("unprivileged-run.out"), std::ios::binary) << inner.out;
            std::ofstream(P("unprivileged-run.err"), std::ios::binary) << inner.err;
            return inner.status;
        });
        run.out = Read("unprivileged-run.out");
        run.err = Read("unprivileged-run.err");
        fs::remove(P("unprivileged-run.out"));
        fs::remove(P("unprivileged-run.err"));
        return run;
    }

    void TearDown() override
    {
        m_mounts.clear();
        BuildProcessTest::TearDown();
    }

    // A small tmpfs over folder; false where mounting is not allowed.
    bool MountSmallTmpfs(const std::string& folder, const char* size)
    {
        m_mounts.push_back(std::make_unique<CScopedTmpfs>(folder, std::string("size=") + size));
        return m_mounts.back()->IsMounted();
    }

    std::map<std::string, std::string> Outputs() const
    {
        std::map<std::string, std::string> outputs;
        for (const std::string& name : kOutputs)
            outputs[name] = Read(Out("project", name));
        return outputs;
    }

    std::vector<std::unique_ptr<CScopedTmpfs>> m_mounts;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

#if defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
constexpr bool kThreadSanitized = __has_feature(thread_sanitizer);
#else
constexpr bool kSanitized = false;
constexpr bool kThreadSanitized = false;
#endif

// A FIFO as a global include script, as the publish folder's record and as the preferences file:
// the build never waits on it.
TEST_F(BuildFaultTest, FifosWhereFilesAreExpectedNeverHangTheBuild)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    ASSERT_EQ(Run(BuildArgs("project")).status, 0);
    const std::string include = P("project/include.lua");
    fs::remove(ProjectPath());
    MakeProject([&](CDesignDoc& doc) {
        auto entry = std::make_unique<CGlobalIncludeLuaFile>();
        entry->m_strFilename = include;
        doc.IncludeList().GetFiles().push_back(std::move(entry));
    });
    ASSERT_EQ(::mkfifo(include.c_str(), 0600), 0);
    {
        CFifoWatchdog watchdog(include);
        const SRun run = Run(BuildArgs("project"));
        EXPECT_FALSE(watchdog.Finish()) << "the build waited on the include script";
        EXPECT_EQ(run.status, 1022 & 0xFF);
        EXPECT_TRUE(Has(run.err, "Error 1022: Failed to load global include file: " + include +
                                     " (not a regular file)"))
            << run.err;
    }
    fs::remove(include);
    Write("project/include.lua", "x = 1\r\n");

    const std::string record = P(Out("project", "Published/sampleproduct.tsx"));
    fs::remove(record);
    ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
    const fs::path settings = P("env/XDG_CONFIG_HOME/Quillmere/Ravolin/3.0");
    fs::remove(settings / "Preferences.xml");
    ASSERT_EQ(::mkfifo((settings / "Preferences.xml").c_str(), 0600), 0);
    CFifoWatchdog recordWatch(record);
    CFifoWatchdog preferencesWatch((settings / "Preferences.xml").string());
    const SRun run = Run(BuildArgs("project"));
    EXPECT_FALSE(recordWatch.Finish()) << "the build waited on the publish record";
    EXPECT_FALSE(preferencesWatch.Finish()) << "the build waited on the preferences file";
    EXPECT_EQ(run.status, 0) << run.err;
    // The record is replaced by the new one; the preferences by the defaults, the FIFO kept aside.
    EXPECT_TRUE(fs::is_regular_file(record));
    EXPECT_TRUE(fs::is_regular_file(settings / "Preferences.xml"));
    ExpectNoLeftovers("project");
}

// A temporary-files folder with room for the build's copy of the project (a few kilobytes here)
// but not for the converted image fails the build with the system's reason; the previous outputs
// stay and the private folder goes.
TEST_F(BuildFaultTest, FullTemporaryFilesFolderFailsTheBuildAndKeepsTheOutputs)
{
    if (kThreadSanitized)
        GTEST_SKIP() << "the thread sanitizer's runtime fills the small folder with a file of its own "
                        "before the build writes anything";
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    ASSERT_EQ(Run(BuildArgs("project")).status, 0);
    const auto old = Outputs();
    if (!MountSmallTmpfs(P("env/TMPDIR"), "64k"))
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // 120 KB of pixels, more than the folder holds.
    Write("project/screen.bmp", SolidBmp(0, 255, 0, 200));

    const SRun run = Run(BuildArgs("project"));
    EXPECT_EQ(run.status, 2057 & 0xFF) << run.err;
    EXPECT_TRUE(Has(run.err, "Error 2057: Error saving converted image: " + P("project/screen.bmp") +
                                 " :: Failed to save image: the file cannot be written (No space left on device)."))
        << run.err;
    for (const auto& [name, bytes] : old) {
        if (name != kReport) {
            EXPECT_EQ(Read(Out("project", name)), bytes) << name;
        }
    }
    ExpectNoLeftovers("project");
}

// A picture that cannot be read (beyond the size limit, or without read permission) stops the
// build with its numbered error and reason, and the previous outputs stay.
TEST_F(BuildFaultTest, UnreadablePictureFailsTheBuildAndKeepsTheOutputs)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    ASSERT_EQ(Run(BuildArgs("project")).status, 0);
    const auto old = Outputs();
    const std::string image = P("project/screen.bmp");
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"too large", [&] { fs::resize_file(image, kMaxImageFileBytes + 1); },
         "the picture is too large (the file is larger than 512 MB)"},
        {"no permission", [&] { fs::permissions(image, fs::perms::none); },
         "the file cannot be read (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("project/screen.bmp", SolidBmp(0, 255, 0));
        c.spoil();
        const SRun run = RunBoundByFileModes(BuildArgs("project", {"/STDOUT"}));
        EXPECT_EQ(run.status, 2057 & 0xFF) << run.out;
        EXPECT_TRUE(Has(run.out, "Error 2057: Error saving converted image: " + image +
                                     " :: Failed to load image: " + c.reason + ".\n"))
            << run.out;
        EXPECT_TRUE(Has(run.out, "\nBuild failed - ")) << run.out;
        for (const auto& [name, bytes] : old) {
            if (name != kReport) {
                EXPECT_EQ(Read(Out("project", name)), bytes) << name;
            }
        }
        ExpectNoLeftovers("project");
    }
}

// A picture that is read but cannot be decoded is counted with its reason and the build goes on
// without it.
TEST_F(BuildFaultTest, CorruptPictureIsCountedAndTheBuildGoesOn)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255, 40).substr(0, 200));
    const SRun run = Run(BuildArgs("project", {"/STDOUT"}));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Has(run.out, "Error 2057: Error saving converted image: " + P("project/screen.bmp") +
                                 " :: Failed to load image: the picture's data is corrupt or truncated.\n"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "\nBuild completed successfully - 1 Error(s), ")) << run.out;
    EXPECT_FALSE(Read(Out("project", kData)).empty());
}

// A log file that stops taking lines fails a build that would otherwise have succeeded.
TEST_F(BuildFaultTest, LogFileOnAFullDiskFailsTheBuild)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    const SRun run = Run(BuildArgs("project", {"/LOG:/dev/full"}));
    EXPECT_EQ(run.status, 1012 & 0xFF);
    EXPECT_TRUE(Has(run.err, "Error 1012: Cannot write the log file: /dev/full (No space left on device)"))
        << run.err;
}

// With "/STDOUT" the console is the build's log: standard output that takes nothing (a full disk)
// fails a build that would otherwise have succeeded, says so on standard error, and the log file
// ends with the result line.
TEST_F(BuildFaultTest, ConsoleOnAFullDiskFailsTheBuild)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/full"};
    const std::vector<std::string> build = BuildArgs("project", {"/STDOUT", "/LOG:" + P("b.log")});
    argv.insert(argv.end(), build.begin(), build.end());
    const SRun run = Run(argv);
    EXPECT_EQ(run.status, 1012 & 0xFF) << run.err;
    EXPECT_TRUE(Has(run.err, "Error 1012: Cannot write the console output: standard output (No space left on device)\n"))
        << run.err;
    const std::string log = Read("b.log");
    EXPECT_TRUE(Has(log, "\nBuild completed successfully - 0 Error(s)")) << log;
    EXPECT_TRUE(Has(log, "\nError 1012: Cannot write the console output: ")) << log;
    const std::string end = "\nBuild failed - 1 Error(s), ";
    ASSERT_NE(log.rfind(end), std::string::npos) << log;
    EXPECT_EQ(log.find('\n', log.rfind(end) + 1), log.size() - 1) << log;
}

// Each line of a failed build reaches the console once: with "/STDOUT" on standard output only,
// without it its errors on standard error; either way the run ends with the result line.
TEST_F(BuildFaultTest, EachLineReachesTheConsoleOnce)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    fs::remove(P("project/" + std::string(kProjectName)));
    const std::string error = "Error 1010: Project file not found: " + P("project/" + std::string(kProjectName)) + "\n";
    const SRun console = Run(BuildArgs("project", {"/STDOUT"}));
    EXPECT_EQ(console.status, 1010 & 0xFF);
    EXPECT_EQ(console.out, error + "\nBuild failed - 1 Error(s), 0 Warning(s)\n");
    EXPECT_EQ(console.err, "");
    const SRun quiet = Run(BuildArgs("project"));
    EXPECT_EQ(quiet.status, 1010 & 0xFF);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, error);
}

// Out of address space (ulimit -v, set in the child by its shell) while the build reads the
// program's constants file whole: a numbered error, the previous outputs and no private folder,
// not an abort.
TEST_F(BuildFaultTest, RunningOutOfAddressSpaceIsANumberedErrorAndKeepsTheOutputs)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    ASSERT_EQ(Run(BuildArgs("project")).status, 0);
    const auto old = Outputs();
    // A sparse gigabyte: nothing on disk, but more than the limit lets the program hold.
    fs::resize_file(P("prog/data/Data/_constants.xml"), 1ull << 30);

    std::vector<std::string> argv = {"/bin/sh", "-c", "ulimit -v 524288 && exec \"$0\" \"$@\""};
    const std::vector<std::string> build = BuildArgs("project", {"/STDOUT"});
    argv.insert(argv.end(), build.begin(), build.end());
    const SRun run = Run(argv);

    EXPECT_EQ(run.status, 1012 & 0xFF) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "Error 1012: Out of memory while building the project.\n\nBuild failed - "))
        << run.out;
    for (const auto& [name, bytes] : old) {
        if (name != kReport) {
            EXPECT_EQ(Read(Out("project", name)), bytes) << name;
        }
    }
    ExpectNoLeftovers("project");
}

// SIGTERM, SIGINT and SIGHUP while the pre-build program runs: the build ends the program (and its
// process group), removes its private folders, leaves the outputs old and says "Build aborted.".
TEST_F(BuildFaultTest, SignalsAbortTheBuildAndEndItsPrograms)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    ASSERT_EQ(Run(BuildArgs("project")).status, 0);
    const auto old = Outputs();
    const std::string started = P("started");
    fs::remove(ProjectPath());
    MakeProject([&](CDesignDoc& doc) {
        CRVBuildData& build = doc.ProjectData().m_BuildData;
        build.m_strPreBuildProg = "/bin/sh";
        // The program tells the test its id through a FIFO, then waits for ever.
        build.m_strPreBuildCmdLine = "-c \"echo $$ > '" + started + "'; exec sleep 600\"";
        build.m_bPreBuildWait = 1;
    });
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        ASSERT_EQ(::mkfifo(started.c_str(), 0600), 0);
        CProgramRun build(BuildArgs("project", {"/STDOUT"}));
        ASSERT_GT(build.Pid(), 0);
        // Opening the FIFO waits until the program has started.
        std::string text(32, '\0');
        const int fd = ::open(started.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        text.resize(static_cast<size_t>(std::max<ssize_t>(0, ::read(fd, text.data(), text.size()))));
        ::close(fd);
        const pid_t program = static_cast<pid_t>(std::stol(text));
        ASSERT_EQ(::kill(build.Pid(), signal), 0);

        const SRun run = build.Wait();
        EXPECT_EQ(run.status, 1000 & 0xFF) << run.out << run.err;
        EXPECT_TRUE(Has(run.out, "Build aborted.")) << run.out;
        EXPECT_EQ(::kill(program, 0), -1) << "the pre-build program still runs";
        for (const auto& [name, bytes] : old) {
            if (name != kReport) {
                EXPECT_EQ(Read(Out("project", name)), bytes) << name;
            }
        }
        ExpectNoLeftovers("project");
        fs::remove(started);
    }
}

} // namespace

namespace {

// The project names its include script by a path relative to its own folder: the build reads the
// same file whatever folder it is started in.
TEST_F(BuildFaultTest, RelativePathsAreReadFromTheProjectsFolderWhereverTheBuildStarts)
{
    MakeProjectIn("project", SolidBmp(0, 0, 255));
    fs::remove(ProjectPath());
    MakeProject([](CDesignDoc& doc) {
        auto entry = std::make_unique<CGlobalIncludeLuaFile>();
        entry->m_strFilename = "scripts\\shared.lua";
        doc.IncludeList().GetFiles().push_back(std::move(entry));
    });
    Write("project/scripts/shared.lua", "marker_of_the_project_folder = 1\r\n");
    // A file of the same name below another folder the build might be started in.
    Write("scripts/shared.lua", "marker_of_the_working_folder = 1\r\n");

    for (const std::string& folder : {P("project"), P(""), std::string("/")}) {
        SCOPED_TRACE(folder);
        const SRun run = CProgramRun(BuildArgs("project"), folder).Wait();
        ASSERT_EQ(run.status, 0) << run.err;
        std::string members;
        for (const auto& [name, data] : Members(P(Out("project", kData))))
            members += data;
        EXPECT_TRUE(Has(members, "marker_of_the_project_folder")) << "include not found in the data file";
        EXPECT_FALSE(Has(members, "marker_of_the_working_folder"));
    }
}

} // namespace
