/*
 * Checks folder searches, single file lookups, path splitting and shortening, time clamping and
 * file status. The search tests build real files below a temporary root and compare the record
 * paths relative to it, so both content and order are checked. The sorting tests need no files:
 * they insert records made in memory and read the resulting order back through their tags. Lookups
 * that fail are checked as closely as those that succeed, since a failed one must leave an empty
 * record or name.
 */
#include "foundation/file_info.h"
#include "foundation/file_info_array.h"
#include "foundation/file_status.h"
#include "foundation/shorten_path.h"

#include "temp_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The tree is not built in SetUp: a test that needs it calls MakeTree first, and the link and big
// file tests write their own files.
class FileInfoTest : public TempTree {
protected:
    // root/a.txt, b.TXT, .hidden.txt, "with space \xE9.txt", c.dat, folder a.xml/, sub/x.txt,
    // sub/deep/y.txt
    void MakeTree()
    {
        Write("a.txt", "alpha");
        Write("b.TXT", "bra");
        Write(".hidden.txt", "h");
        // A lone E9 byte is not valid UTF-8, so this name shows that paths are carried as raw
        // bytes.
        Write("with space \xE9.txt", "nonascii");
        Write("c.dat", "data");
        // A folder named like a file, for the patterns that must not list it as one.
        std::filesystem::create_directories(m_root / "a.xml");
        Write("sub/x.txt", "x-ray");
        Write("sub/deep/y.txt", "yy");
    }

    // The records' paths relative to the root.
    std::vector<std::string> Relative(const CFileInfoArray& files) const
    {
        // Cuts the root and one separator from each path, so root/sub/x.txt gives sub/x.txt. A
        // record with an empty path would make substr throw.
        std::vector<std::string> out;
        for (const CFileInfo& info : files)
            out.push_back(info.m_strPath.substr(m_root.string().size() + 1));
        return out;
    }
};

// Makes a record with no file behind it; the tag tells records apart when their sizes are equal.
CFileInfo Sized(uint64_t size, uint32_t tag, const std::string& path = {})
{
    CFileInfo info;
    info.m_nSize = size;
    info.m_dwTag = tag;
    info.m_strPath = path;
    return info;
}

std::vector<uint32_t> Tags(const CFileInfoArray& files)
{
    std::vector<uint32_t> tags;
    for (const CFileInfo& info : files)
        tags.push_back(info.m_dwTag);
    return tags;
}

} // namespace

TEST_F(FileInfoTest, RecursiveSearchListsSubfoldersBeforeFilesEachWithItsContents)
{
    MakeTree();
    CFileInfoArray files;
    std::atomic<int> counter{0};
    std::vector<std::string> folders;
    files.m_OnFolderStatus = [&](const std::string& text) { folders.push_back(text); };
    int added = files.FindFiles(m_root.string(), "*.txt", true, 0, true, nullptr, &counter);
    // Within a folder the subfolders come first, each record followed by its contents, then the
    // matching files. Folder records ignore the pattern, so sub is listed under "*.txt". Names are
    // in byte order, which puts the dot of .hidden.txt before the letters.
    const std::vector<std::string> expected = {
        "a.xml", "sub", "sub/deep", "sub/deep/y.txt", "sub/x.txt",
        ".hidden.txt", "a.txt", "b.TXT", "with space \xE9.txt"};
    EXPECT_EQ(Relative(files), expected);
    // Three folders and six files; the return value and the shared counter agree.
    EXPECT_EQ(added, 9);
    EXPECT_EQ(counter.load(), 9);
    // The root, a.xml, sub and sub/deep are each reported once, even a.xml, which is empty.
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0], ShortenPath(m_root.string() + "/*", 47));
    EXPECT_TRUE(files[0].IsDirectory());
    EXPECT_EQ(files[3].m_nSize, 2u);
    EXPECT_EQ(files[3].m_dwTag, 0u);
}

TEST_F(FileInfoTest, FolderFormsAndPatternsOfTheFilePass)
{
    MakeTree();
    CFileInfoArray plain;
    // The four .txt files directly in the root match; b.TXT is among them because case is ignored.
    plain.FindFiles(m_root.string(), "*.txt", false, 0, false);
    CFileInfoArray slashes;
    slashes.FindFiles(m_root.string() + "///", "*.txt", false, 0, false);
    CFileInfoArray stored;
    std::string backslashed = m_root.string() + "\\\\";
    stored.FindFiles(backslashed, "*.TXT", false, 0, false);
    EXPECT_EQ(Relative(plain), Relative(slashes));
    EXPECT_EQ(Relative(plain), Relative(stored));
    EXPECT_EQ(plain.size(), 4u);

    // A folder matching the pattern appears only through the subfolder pass.
    CFileInfoArray xml;
    EXPECT_EQ(xml.FindFiles(m_root.string(), "*.xml", false, 0, false), 0);
    EXPECT_EQ(xml.FindFiles(m_root.string(), "*.xml", false, 0, true), 2); // a.xml and sub as folders

    CFileInfoArray missing;
    // A folder that does not exist gives no records rather than an error.
    EXPECT_EQ(missing.FindFiles(P("nowhere"), "*", true, 0, true), 0);
}

TEST_F(FileInfoTest, SearchStopsWhenCancelledAndKeepsWhatItAdded)
{
    MakeTree();
    CancelFlag cancel{0};
    CFileInfoArray files;
    // The flag is set while the first file is being reported. That file is still added, and the
    // search stops before the next.
    files.m_OnFileStatus = [&](const std::string&) { cancel = 1; };
    EXPECT_EQ(files.FindFiles(m_root.string(), "*", true, 0, false, &cancel), 1);
    ASSERT_EQ(files.size(), 1u);
    // Subfolders are searched before the files beside them, so the deepest file comes first.
    EXPECT_EQ(Relative(files)[0], "sub/deep/y.txt");
}

TEST_F(FileInfoTest, SymbolicLinksAreNotWalked)
{
    Write("outside/secret.txt", "s");
    Write("tree/f.txt", "f");
    std::filesystem::create_directory_symlink(m_root / "outside", m_root / "tree" / "link");
    // Points back to its own parent folder, so a search that followed it would keep descending
    // into the same files.
    std::filesystem::create_directory_symlink(m_root / "tree", m_root / "tree" / "loop");
    CFileInfoArray files;
    files.FindFiles(P("tree"), "*", true, 0, true);
    std::vector<std::string> expected = {"tree/f.txt", "tree/link", "tree/loop"};
    EXPECT_EQ(Relative(files), expected);
    // Masking both bits shows that a link to a folder has the reparse bit and lacks the folder
    // bit, so it is listed among the files.
    EXPECT_EQ(files[1].m_dwAttributes & (kFileAttributeReparsePoint | kFileAttributeDirectory),
              kFileAttributeReparsePoint);
}

TEST(FileInfoArray, SortCodesPlaceNewRecords)
{
    CFileInfoArray ascending;
    ascending.AddFileInfo(Sized(5, 1), kSortBySizeAscending);
    ascending.AddFileInfo(Sized(3, 2), kSortBySizeAscending);
    ascending.AddFileInfo(Sized(5, 3), kSortBySizeAscending);
    // A new record goes before those of equal size: 5 (tag 1), then 3 (tag 2) in front, then the
    // second 5 (tag 3) between them.
    EXPECT_EQ(Tags(ascending), (std::vector<uint32_t>{2, 3, 1}));

    CFileInfoArray descending;
    for (uint32_t tag = 1; tag <= 3; ++tag)
        descending.AddFileInfo(Sized(tag == 2 ? 9 : 4, tag), kSortBySizeDescending);
    // The same rule holds downwards: 9 (tag 2) leads, and the later 4 (tag 3) lands before the
    // earlier 4 (tag 1).
    EXPECT_EQ(Tags(descending), (std::vector<uint32_t>{2, 3, 1}));

    CFileInfoArray paths;
    paths.AddFileInfo(Sized(0, 1, "/b"), kSortByPathAscending);
    paths.AddFileInfo(Sized(0, 2, "/B"), kSortByPathAscending); // upper case sorts first
    paths.AddFileInfo(Sized(0, 3, "/\xE9"), kSortByPathAscending); // high bytes sort last
    paths.AddFileInfo(Sized(0, 4, "/a"), kSortByPathAscending);
    // Paths compare as unsigned bytes: B is 42, a is 61, b is 62 and the last one E9, all in hex.
    EXPECT_EQ(Tags(paths), (std::vector<uint32_t>{2, 4, 1, 3}));

    CFileInfoArray reversed;
    for (const char* path : {"/a", "/c", "/b"})
        reversed.AddFileInfo(Sized(0, 0, path), kSortByPathDescending);
    EXPECT_EQ(reversed[0].m_strPath, "/c");
    EXPECT_EQ(reversed[2].m_strPath, "/a");

    // Sort code 0 appends: by descending path "/z" would come first, yet it gets index 3.
    size_t index = reversed.AddFileInfo(Sized(0, 7, "/z"), 0);
    EXPECT_EQ(index, 3u);
}

TEST_F(FileInfoTest, FindFileFillsTheRecordOrLeavesItEmpty)
{
    MakeTree();
    ::chmod(P("a.txt").c_str(), 0444);
    CFileInfo found;
    // The backslash and the capital A both match, and the stored path has the forward slash and
    // the name as it is on disk.
    found.FindFile(m_root.string() + "\\A*.txt", 9);
    EXPECT_EQ(found.m_strPath, P("a.txt"));
    EXPECT_EQ(found.m_nSize, 5u);
    EXPECT_EQ(found.m_dwTag, 9u);
    // Compared as a whole value, so the normal bit must not be set beside the read-only bit.
    EXPECT_EQ(found.m_dwAttributes, kFileAttributeReadOnly);
    EXPECT_NE(found.m_tWritten, 0);

    // A pattern without a match, a missing name and a folder with a slash at its end must each
    // leave the record as it was constructed.
    CFileInfo missing;
    missing.FindFile(P("none*.txt"));
    missing.FindFile(P("none.txt"));
    missing.FindFile(P("sub") + "/");
    EXPECT_TRUE(missing.m_strPath.empty());
    EXPECT_EQ(missing.m_dwAttributes, kNoFileAttributes);

    CFileInfo hidden, folder, normal;
    hidden.FindFile(P(".hidden.txt"));
    folder.FindFile(P("sub"));
    normal.FindFile(P("c.dat"));
    EXPECT_EQ(hidden.m_dwAttributes, kFileAttributeHidden);
    EXPECT_EQ(folder.m_dwAttributes, kFileAttributeDirectory);
    EXPECT_EQ(normal.m_dwAttributes, kFileAttributeNormal);

    // Without a folder part the path is the found name alone.
    std::filesystem::path previous = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back right after the lookup,
    // before the check.
    std::filesystem::current_path(m_root / "sub");
    CFileInfo bare;
    bare.FindFile("*.txt");
    std::filesystem::current_path(previous);
    EXPECT_EQ(bare.m_strPath, "x.txt");

    {
        CFileInfoArray array;
        // A record is added even when the file is missing, so a caller must look for an empty path
        // rather than rely on the size.
        array.AddFile(P("gone.txt"), 0);
        ASSERT_EQ(array.size(), 1u);
        EXPECT_TRUE(array[0].m_strPath.empty());
    }
}

TEST(FileInfo, SplitsItsPath)
{
    struct Case {
        const char* path;
        const char* drive;
        const char* folder;
        const char* title;
        const char* extension;
    };
    // The last dot of the name starts the extension, so y.tar.gz splits into "y.tar" and ".gz",
    // and .bashrc has no title at all. The drive keeps its colon, and the folder keeps its
    // separators at both ends.
    const Case cases[] = {
        {"/a/b/c.txt", "", "/a/b/", "c", ".txt"},
        {"C:\\x\\y.tar.gz", "C:", "\\x\\", "y.tar", ".gz"},
        {"/a/.bashrc", "", "/a/", "", ".bashrc"},
        {"name", "", "", "name", ""},
        {"/folder/", "", "/folder/", "", ""},
    };
    for (const Case& c : cases) {
        CFileInfo info;
        info.m_strPath = c.path;
        EXPECT_EQ(info.GetDrive(), c.drive) << c.path;
        EXPECT_EQ(info.GetDirectory(), c.folder) << c.path;
        EXPECT_EQ(info.GetFileTitle(), c.title) << c.path;
        EXPECT_EQ(info.GetExtension(), c.extension) << c.path;
    }
}

TEST(FileInfo, EmptyRecordAndCopies)
{
    CFileInfo empty;
    EXPECT_TRUE(empty.m_strPath.empty());
    EXPECT_EQ(empty.m_dwAttributes, kNoFileAttributes);
    EXPECT_EQ(empty.m_nSize, 0u);
    EXPECT_EQ(empty.m_tCreated, 0);
    // A record that was never filled must not pass for a folder.
    EXPECT_FALSE(empty.IsDirectory());
    CFileInfo copy = Sized(42, 7, "/x");
    CFileInfo assigned;
    assigned = copy;
    EXPECT_EQ(assigned.m_strPath, "/x");
    EXPECT_EQ(assigned.m_nSize, 42u);
    EXPECT_EQ(assigned.m_dwTag, 7u);
}

TEST(ShortenPath, KeepsRootAndFileName)
{
    struct Case {
        const char* path;
        size_t max;
        const char* expected;
    };
    // Whole folders are kept from the left while the result fits. In the second case three folders
    // (33), "/..." (4) and "/file.txt" (9) make 46; a fourth would make 57, over 47. The start and
    // the file name stay even when too long: "//server/.../file.txt" has 21 characters against a
    // limit of 20. A path with no folder to drop comes back unchanged.
    const Case cases[] = {
        {"/short/path.txt", 47, "/short/path.txt"},
        {"/aaaaaaaaaa/bbbbbbbbbb/cccccccccc/dddddddddd/eeeeee/file.txt", 47,
         "/aaaaaaaaaa/bbbbbbbbbb/cccccccccc/.../file.txt"},
        {"//server/share/aaaaaaaaaaaaaaaaaaaa/bbbbbbbbbbbbbbbbbbbb/file.txt", 30,
         "//server/share/.../file.txt"},
        {"//server/share/aaaaaaaaaaaaaaaaaaaa/bbbbbbbbbbbbbbbbbbbb/file.txt", 20, "//server/.../file.txt"},
        {"/a/b/a-file-name-that-is-far-too-long-to-fit-anywhere.txt", 20,
         "/.../a-file-name-that-is-far-too-long-to-fit-anywhere.txt"},
        {"/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/f.txt", 20, "/.../f.txt"},
        {"no-separator-at-all-in-this-long-name.txt", 10, "no-separator-at-all-in-this-long-name.txt"},
        {"//server-without-share-and-long", 10, "//server-without-share-and-long"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenPath(c.path, c.max), c.expected) << c.path;
}

TEST(FileTime, ClampsTheYearAndKeepsNone)
{
    // Zero stands for no time and must not be turned into a date.
    EXPECT_EQ(FileTimeToLocalCTime(0), 0);
    std::time_t now = 1700000000;
    EXPECT_EQ(FileTimeToLocalCTime(now), now);
    std::time_t far = 2600000000; // in 2052
    std::time_t clamped = FileTimeToLocalCTime(far);
    std::tm fields {};
    ASSERT_NE(::localtime_r(&clamped, &fields), nullptr);
    // Only the year is checked, since the clamped time is read back as local time.
    EXPECT_EQ(fields.tm_year + 1900, 2037);
}

TEST_F(FileInfoTest, FileStatusDescribesExistingPathsOnly)
{
    MakeTree();
    const std::string path = P("a.txt");
    // utimensat takes the access time first and the modification time second, which is why the two
    // checks below look swapped.
    const struct timespec times[2] = {{1000000000, 0}, {1100000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    CFileStatus status;
    ASSERT_TRUE(GetFileStatus(path, status));
    EXPECT_EQ(status.m_szFullName, path);
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute, 0); // the normal bit is not part of the attribute byte
    EXPECT_EQ(status.m_mtime, 1100000000);
    EXPECT_EQ(status.m_atime, 1000000000);
    // The test does not set this time, so it can only check that there is one.
    EXPECT_NE(status.m_ctime, 0);

    CFileStatus folder;
    ASSERT_TRUE(GetFileStatus(P("sub"), folder));
    EXPECT_EQ(folder.m_attribute, kFileAttributeDirectory);

    for (const std::string& bad : {P("missing.txt"), P("sub") + "/", std::string("/")}) {
        CFileStatus failed;
        // Old text in the name shows that a failed call clears it instead of leaving it in place.
        failed.m_szFullName = "stale";
        EXPECT_FALSE(GetFileStatus(bad, failed)) << bad;
        EXPECT_TRUE(failed.m_szFullName.empty()) << bad;
    }
}

TEST_F(FileInfoTest, SizesBeyondFourGigabytes)
{
    const std::string path = P("big.bin");
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // 5 GiB is 5368709120 bytes, above the 32-bit maximum of 4294967295. ftruncate sets this
    // length without writing data.
    const off_t size = (off_t{5} << 30);
    bool sparse = ::ftruncate(fd, size) == 0;
    ::close(fd);
    // The descriptor is already closed here, as GTEST_SKIP returns from the test.
    if (!sparse)
        GTEST_SKIP() << "no sparse files here";
    CFileInfo info;
    info.FindFile(path);
    EXPECT_EQ(info.m_nSize, static_cast<uint64_t>(size));
    CFileStatus status;
    ASSERT_TRUE(GetFileStatus(path, status));
    // The status field has 32 bits and stops at its maximum; cutting off the high bits would have
    // given 1073741824, a believable but wrong size.
    EXPECT_EQ(status.m_size, 0xFFFFFFFFu);
}
