/*
 * Runs copy and move jobs on a small scratch tree and checks both what they report and what they
 * leave on disk. A test sets the options on a CLoggedCopy, then the fixture's Copy fills in the
 * two paths and calls Run. The outcome comes back as a result code, the recorded log and
 * m_strFailedPaths. Code 0 is success, 1 to 4 turn a job down over its paths, and 5 means that
 * copying failed or was cancelled. The source tree is built anew for each test, so a test may move
 * or damage it.
 */
#include "foundation/atomic_file.h"
#include "foundation/clock.h"
#include "foundation/file_copy_operation.h"

#include "temp_tree.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Records the job's log texts.
class CLoggedCopy : public CFileCopyOperation {
public:
    // Keeps the texts in the order they arrive, so a test can check the first and last as well as
    // search for one.
    void Log(const std::string& text) override { m_log.push_back(text); }
    bool Logged(const std::string& text) const
    {
        return std::find(m_log.begin(), m_log.end(), text) != m_log.end();
    }
    std::vector<std::string> m_log;
};

class FileCopyTest : public TempTree {
protected:
    void SetUp() override
    {
        // Must come first: the Write calls and m_root below belong to the base class.
        TempTree::SetUp();
        Write("src/a.txt", "alpha");
        Write("src/b.txt", "bravo!");
        Write("src/.h.txt", "hid");
        Write("src/c.dat", "data");
        // The bytes E9 and E0 stand alone, so this name is not valid UTF-8 and has to be carried
        // through as raw bytes.
        Write("src/d\xE9j\xE0 vu.txt", "nonascii");
        Write("src/sub/x.txt", "x-ray");
        Write("src/sub/deep/y.txt", "yy");
        std::filesystem::create_directories(m_root / "dst");
    }

    // Runs the job at once, so options and callbacks have to be set before this call.
    int Copy(CLoggedCopy& job, const std::string& source, const std::string& dest)
    {
        job.m_strSource = source;
        job.m_strDestination = dest;
        return job.Run();
    }

    // Files whose names begin with a dot and end in six random characters: temporaries.
    bool HasTemporaries(const std::string& folder) const
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root / folder)) {
            std::string name = entry.path().filename().string();
            // ".b.txt.a1B2c3" has 13 characters with a dot at index 6, so it matches. The length
            // check comes first and keeps the index in range; it also lets the ordinary hidden
            // file ".h.txt" pass as no temporary.
            if (name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.')
                return true;
        }
        return false;
    }
};

mode_t ModeOf(const std::string& path)
{
    // Zeroed, so a path that cannot be read gives mode 0. The mask below drops the file type and
    // keeps the permission bits.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST_F(FileCopyTest, ValidationResultCodesTextsAndFailedPaths)
{
    struct Case {
        std::string source;
        std::string dest;
        int code;
        std::string text;   // a log text the case must produce
        std::string failed; // failed paths afterwards
    };
    const std::string src = P("src");
    const std::string dst = P("dst");
    // The rows also fix the order of the checks. "/abc" is just long enough to pass as a source,
    // and the missing destination is reported before anyone looks for that file. Code 4 lists the
    // destination as the failed path; the other codes list the source, even when the destination
    // holds the invalid character. A folder named without a pattern, as in the last row, does not
    // count as a source file.
    const Case cases[] = {
        {"", dst, 1, "Source was empty", ""},
        {"/ab", dst, 1, "Source was less than 4 characters", "/ab"},
        {"/abc", dst + "/missing/", 4, "The destination directory doesn't exist", dst + "/missing/"},
        {"src/a.txt", dst, 1, "Source did not have drive specifier", "src/a.txt"},
        {src + "/", dst, 1, "Source ends with a slash", src + "/"},
        {src + "\\", dst, 1, "Source ends with a slash", src + "\\"},
        {src + "/a|b.txt", dst, 1, "Source contains invalid character", src + "/a|b.txt"},
        {src + "/a.txt", "", 4, "The destination directory doesn't exist", ""},
        {src + "/a.txt", dst + "/nowhere/x.txt", 4, "The destination directory doesn't exist",
         dst + "/nowhere/x.txt"},
        {src + "/a.txt", "relative", 4, "The destination directory doesn't exist", "relative"},
        {src + "/*.txt", dst + "/new.txt", 2,
         "Source includes wildcards but destination has a file name at the end", src + "/*.txt"},
        {src + "/a.txt", dst + "/a*b", 2, "Destination contains invalid character", src + "/a.txt"},
        {src + "/*.none", dst, 3, "The source file(s) doesn't exist", src + "/*.none"},
        {src + "/missing.txt", dst, 3, "The source file(s) doesn't exist", src + "/missing.txt"},
        {src + "/sub", dst, 3, "The source file(s) doesn't exist", src + "/sub"},
    };
    for (const Case& c : cases) {
        // A new job for each row keeps log texts and failed paths of earlier rows out of the
        // checks.
        CLoggedCopy job;
        EXPECT_EQ(Copy(job, c.source, c.dest), c.code) << c.source << " -> " << c.dest;
        EXPECT_TRUE(job.Logged(c.text)) << c.source << " -> " << c.dest;
        EXPECT_EQ(job.m_strFailedPaths, c.failed) << c.source << " -> " << c.dest;
        EXPECT_EQ(job.m_log.front(), "Start copying files");
        EXPECT_EQ(job.m_log.back(), "End copying files");
    }
    // None of the refused jobs may have created anything in the destination.
    EXPECT_EQ(CountEntries("dst"), 0u);
}

TEST_F(FileCopyTest, RecursivePatternCopyKeepsRelativeFolders)
{
    CLoggedCopy job;
    job.m_bRecurse = true;
    std::vector<int> positions;
    job.m_OnProgress = [&](int position) { positions.push_back(position); };
    std::string stored = P("src") + "\\*.txt"; // the stored form with a backslash works as well
    ASSERT_EQ(Copy(job, stored, P("dst")), 0);
    EXPECT_EQ(Read("dst/sub/x.txt"), "x-ray");
    EXPECT_EQ(Read("dst/sub/deep/y.txt"), "yy");
    EXPECT_EQ(Read("dst/a.txt"), "alpha");
    EXPECT_EQ(Read("dst/.h.txt"), "hid");
    EXPECT_EQ(Read("dst/d\xE9j\xE0 vu.txt"), "nonascii");
    EXPECT_FALSE(Exists("dst/c.dat"));
    EXPECT_TRUE(Exists("src/a.txt"));
    EXPECT_TRUE(job.Logged("Copying \"" + P("src/a.txt") + "\""));
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), 0);
    EXPECT_EQ(positions.back(), 100);
    // The position may repeat but must not fall.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_FALSE(HasTemporaries("dst"));
}

TEST_F(FileCopyTest, WithoutRecursionAndWithoutHiddenFiles)
{
    CLoggedCopy job;
    job.m_bIncludeHiddenSystem = false;
    ASSERT_EQ(Copy(job, P("src/*.txt"), P("dst") + "/"), 0);
    EXPECT_TRUE(Exists("dst/a.txt"));
    EXPECT_TRUE(Exists("dst/b.txt"));
    EXPECT_FALSE(Exists("dst/.h.txt"));
    EXPECT_FALSE(Exists("dst/sub"));
    // The three are a.txt, b.txt and the name with the non-ASCII bytes.
    EXPECT_EQ(CountEntries("dst"), 3u);
}

TEST_F(FileCopyTest, OverwriteRulesAndReadOnlyTargets)
{
    Write("dst/a.txt", "old");
    ::chmod(P("dst/a.txt").c_str(), 0444);
    ::chmod(P("src/b.txt").c_str(), 0440);

    CLoggedCopy keep;
    // Without m_bOverwrite an existing target is left as it is, and that counts as success, not as
    // a failed copy.
    ASSERT_EQ(Copy(keep, P("src/*.txt"), P("dst")), 0);
    EXPECT_EQ(Read("dst/a.txt"), "old");
    EXPECT_EQ(Read("dst/b.txt"), "bravo!");
    EXPECT_EQ(ModeOf(P("dst/b.txt")), 0440u); // the copy takes the source's permissions

    CLoggedCopy replace;
    // The target is still read-only (0444) at this point; overwriting must replace it all the
    // same.
    replace.m_bOverwrite = true;
    ASSERT_EQ(Copy(replace, P("src/a.txt"), P("dst/a.txt")), 0);
    EXPECT_EQ(Read("dst/a.txt"), "alpha");
    EXPECT_FALSE(HasTemporaries("dst"));

    // Copying a file onto itself must not lose it.
    CLoggedCopy self;
    self.m_bOverwrite = true;
    ASSERT_EQ(Copy(self, P("src/a.txt"), P("src/a.txt")), 0);
    EXPECT_EQ(Read("src/a.txt"), "alpha");
}

TEST_F(FileCopyTest, SingleFileToNewNameKeepsTimes)
{
    // The first value is the access time, the second the modification time. Both lie far in the
    // past, so a copy that merely got the current time could not match.
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, P("src/c.dat").c_str(), times, 0), 0);
    CLoggedCopy job;
    // The target does not exist but its folder does, so the last part is taken as the new file
    // name. The job sets m_bDestIsFile itself.
    ASSERT_EQ(Copy(job, P("src/c.dat"), P("dst/renamed copy.bin")), 0);
    EXPECT_TRUE(job.m_bDestIsFile);
    EXPECT_EQ(Read("dst/renamed copy.bin"), "data");
    EXPECT_EQ(std::filesystem::last_write_time(m_root / "dst/renamed copy.bin"),
              std::filesystem::last_write_time(m_root / "src/c.dat"));
}

TEST_F(FileCopyTest, FailuresStopOrContinue)
{
    // Folders in the way of two destination files make both replacing copies fail.
    std::filesystem::create_directories(m_root / "dst/a.txt");
    std::filesystem::create_directories(m_root / "dst/b.txt");

    CLoggedCopy stop;
    stop.m_bOverwrite = true;
    EXPECT_EQ(Copy(stop, P("src/*.txt"), P("dst")), 5);
    // The job ends at the first failure: b.txt would fail too but is not reached, and neither is
    // the non-ASCII name after it.
    EXPECT_EQ(stop.m_strFailedPaths, P("src/a.txt"));
    EXPECT_TRUE(stop.Logged("Copy failed"));
    EXPECT_FALSE(Exists("dst/d\xE9j\xE0 vu.txt"));

    CLoggedCopy go_on;
    go_on.m_bContinueOnError = true;
    go_on.m_bOverwrite = true;
    // The result is still 5 although the remaining files were copied. Failed paths are joined by a
    // comma in the order they were met.
    EXPECT_EQ(Copy(go_on, P("src/*.txt"), P("dst")), 5);
    EXPECT_EQ(go_on.m_strFailedPaths, P("src/a.txt") + "," + P("src/b.txt"));
    EXPECT_EQ(Read("dst/d\xE9j\xE0 vu.txt"), "nonascii");
}

TEST_F(FileCopyTest, CancelMidwayLeavesNoHalfWrittenFile)
{
    Write("src/big/0.bin", std::string(100000, 'z'));
    Write("src/big/1.bin", "later");
    Write("dst/0.bin", "previous");
    CancelFlag cancel{0};
    CLoggedCopy job;
    job.m_bOverwrite = true;
    job.m_pCancel = &cancel;
    job.m_OnProgress = [&](int position) {
        // Strictly between 0 and 100 means the work has begun but is not finished, so the cancel
        // lands in the middle of the job.
        if (position > 0 && position < 100)
            cancel = 1;
    };
    // A cancel gives the same code as a failure. The file being copied is listed as failed; 1.bin,
    // which was not started, is not.
    EXPECT_EQ(Copy(job, P("src/big/*.bin"), P("dst")), 5);
    EXPECT_EQ(job.m_strFailedPaths, P("src/big/0.bin"));
    // The old content survives because an unfinished copy does not take the target's place.
    EXPECT_EQ(Read("dst/0.bin"), "previous");
    EXPECT_FALSE(Exists("dst/1.bin"));
    EXPECT_FALSE(HasTemporaries("dst"));
}

// Large files go through the kernel in several steps; a file that claims no bytes (as the
// kernel's own files do) is read as before.
TEST_F(FileCopyTest, LargeFilesAndFilesThatClaimNoBytesArriveWhole)
{
    // 9 MiB, or 9437184 bytes.
    std::string big(9 << 20, '\0');
    // Without the second term the pattern would repeat every 256 bytes and swapped blocks would
    // look alike. With it neighbouring blocks of 4096 differ: byte 0 is 0 and byte 4096 is 1.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
    Write("src/big.bin", big);
    std::vector<int> positions;
    CLoggedCopy job;
    job.m_OnProgress = [&positions](int position) { positions.push_back(position); };
    ASSERT_EQ(Copy(job, P("src/big.bin"), P("dst/big copy.bin")), 0);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both 9 MiB strings.
    EXPECT_TRUE(Read("dst/big copy.bin") == big);
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(positions.back(), 100);

    CLoggedCopy proc;
    ASSERT_EQ(Copy(proc, "/proc/self/status", P("dst/status.txt")), 0);
    // The content changes from one read to the next, so only a fixed label can be checked.
    EXPECT_NE(Read("dst/status.txt").find("Name:"), std::string::npos);
}

TEST_F(FileCopyTest, MoveRemovesEmptiedSubfoldersButNotTheSourceFolder)
{
    CLoggedCopy job;
    job.m_bMove = true;
    job.m_bRecurse = true;
    ASSERT_EQ(Copy(job, P("src/*.txt"), P("dst")), 0);
    EXPECT_EQ(job.m_log.front(), "Start moving files");
    EXPECT_EQ(Read("dst/sub/deep/y.txt"), "yy");
    EXPECT_EQ(Read("dst/a.txt"), "alpha");
    EXPECT_FALSE(Exists("src/a.txt"));
    // Both files below src/sub match the pattern, so it and its subfolder deep end up empty and
    // are removed.
    EXPECT_FALSE(Exists("src/sub"));
    EXPECT_TRUE(Exists("src/c.dat"));

    // The source folder stays even when the move empties it.
    Write("only/one.txt", "1");
    CLoggedCopy last;
    last.m_bMove = true;
    ASSERT_EQ(Copy(last, P("only/one.txt"), P("dst/one.txt")), 0);
    EXPECT_TRUE(Exists("only"));
    EXPECT_EQ(Read("dst/one.txt"), "1");
}

TEST_F(FileCopyTest, TimeStampGivesEveryCopyOneTime)
{
    const auto stamp = std::chrono::system_clock::from_time_t(981158400); // 2001-02-03
    CFixedClock clock(stamp);
    int code = 0;
    {
        // The fixed clock is the service only inside this block. The result is carried out in
        // code, so the fatal check comes after the scope has closed.
        const ScopedService<const IClock> clockScope(clock);
        CLoggedCopy job;
        job.m_bTimeStamp = true;
        job.m_bRecurse = true;
        code = Copy(job, P("src/*.txt"), P("dst"));
    }
    ASSERT_EQ(code, 0);
    // One file from the top and one from two levels down, so the stamp is checked in subfolders as
    // well.
    for (const char* name : {"dst/a.txt", "dst/sub/deep/y.txt"}) {
        struct stat st {};
        ASSERT_EQ(::stat(P(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime, 981158400) << name;
    }
}

TEST_F(FileCopyTest, OnlyRegularFilesAreCopied)
{
    // A plain open for reading would wait on a pipe that has no writer, so the job has to turn it
    // down by its type. Continuing on errors lets the other files through.
    ASSERT_EQ(::mkfifo(P("src/pipe.txt").c_str(), 0644), 0);
    Write("outside/target.txt", "through the link");
    std::filesystem::create_symlink(m_root / "outside/target.txt", m_root / "src/link.txt");
    CLoggedCopy job;
    job.m_bContinueOnError = true;
    EXPECT_EQ(Copy(job, P("src/*.txt"), P("dst")), 5);
    // The link is not listed: it leads to a regular file and is copied as one.
    EXPECT_EQ(job.m_strFailedPaths, P("src/pipe.txt"));
    EXPECT_EQ(Read("dst/link.txt"), "through the link");
    EXPECT_EQ(Read("dst/b.txt"), "bravo!");
}

TEST_F(FileCopyTest, MoveAcrossFileSystemsCopiesThenDeletes)
{
    struct stat here {}, there {};
    // Different device numbers mean different file systems, between which a file cannot simply be
    // renamed. On a machine with only one the test has nothing to show.
    if (::stat(m_root.c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system to move to";
    const CScratchFolder elsewhere("move", "/dev/shm");
    CLoggedCopy job;
    job.m_bMove = true;
    int code = Copy(job, P("src/*.txt"), elsewhere.Path().string());
    std::string moved;
    bool read = ReadFileBytes(elsewhere.PathOf("b.txt"), moved);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(read);
    EXPECT_EQ(moved, "bravo!");
    EXPECT_FALSE(Exists("src/b.txt"));
    // The job does not recurse, so the matching file in the subfolder stays where it was.
    EXPECT_TRUE(Exists("src/sub/x.txt"));
}
