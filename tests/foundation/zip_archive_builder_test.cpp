/*
 * Builds zip archives with CZipArchiveBuilder from real files in a scratch folder and checks them
 * through CZipDirectory, through libzip, and through the unzip program where it is installed. The
 * fixture writes the same three inputs for each of its tests and keeps their contents in m_files,
 * which serves both as the list of files to add and as the expected result. A test sets up a
 * builder, calls Create and then reads m_archive. Builds that are refused or cancelled must leave
 * the bytes already at that path as they were. The last two tests use no fixture and touch no
 * files.
 */
#include "foundation/zip_archive_builder.h"
#include "foundation/zip_directory.h"
#include "foundation/zip_result.h"

#include "scratch_files.h"

#include "tests/support/outside_tool.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <zip.h>
#include <zlib.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// zlib starts from 0, so an empty string gives 0, the value the entry for empty.dat must hold.
uint32_t Crc32(const std::string& data)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

void WriteFile(const fs::path& path, const std::string& data)
{
    // The stream does not create folders, so the parent comes first. The temporary stream closes
    // at the end of its statement, so the data is on disk when the function returns; an existing
    // file is replaced.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

// Reads one member back through libzip; returns libzip's error code (0 when read whole).
int ReadMember(const fs::path& archive, const std::string& name, const char* password, std::string& out)
{
    int error = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (!za)
        return error;
    // Without a password an encrypted member fails to open here with ZIP_ER_NOPASSWD.
    zip_file_t* file = password ? zip_fopen_encrypted(za, name.c_str(), 0, password)
                                : zip_fopen(za, name.c_str(), 0);
    if (!file) {
        // The error belongs to the archive handle, so it is copied out before zip_discard frees
        // that handle.
        error = zip_error_code_zip(zip_get_error(za));
        zip_discard(za);
        return error;
    }
    // Cleared only once the member is open: after an earlier failure the caller's string still
    // holds its old text.
    out.clear();
    char buffer[8192];
    zip_int64_t n;
    // The loop ends on 0 at the end of the data or on a negative value for an error, and n tells
    // them apart below. libzip compares the CRC when it reaches the end, so damaged data shows up
    // as an error here, not as a short read.
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    error = n < 0 ? zip_error_code_zip(zip_file_get_error(file)) : 0;
    zip_fclose(file);
    zip_discard(za);
    return error;
}

// Compression and encryption method of a member, as libzip reads them.
std::pair<int, int> Methods(const fs::path& archive, const std::string& name)
{
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, nullptr);
    zip_stat_t st;
    // The initial values mean "stored" and "not encrypted", so an archive that does not open or a
    // name that is not found yields that pair.
    zip_stat_init(&st);
    if (za)
        zip_stat(za, name.c_str(), 0, &st);
    zip_discard(za);
    return {st.comp_method, st.encryption_method};
}

// Runs a program from an argument vector with its output discarded; returns its exit code.
int RunProgram(std::vector<std::string> args)
{
    // args is taken by value because posix_spawn wants writable char pointers; they point into
    // these strings, which must stay unchanged until the spawn is done.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // No shell is involved, so an argument with a blank such as "Pa55 word" stays whole. The path
    // is used as given, without a PATH search. Failure comes back as the return value, not through
    // errno.
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit codes lie in 0 to 255, so -1 can stand for a program that did not start or was ended by
    // a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Supplies three inputs with different file names in two folders, so they can share an archive
// even when folder names are dropped: text that compresses well, an empty file, and binary data.
class ZipArchiveBuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string text;
        for (int i = 0; i < 200; ++i)
            text += "Line " + std::to_string(i) + " of the readme, compressible.\r\n";
        std::string binary;
        // A fixed seed gives the same bytes in each run. The top byte of the state is used because
        // the low bits of such a generator repeat quickly, and each third byte is zero so that the
        // data still shrinks.
        uint32_t x = 12345;
        for (int i = 0; i < 70000; ++i) {
            x = x * 1103515245u + 12345u;
            binary += static_cast<char>(i % 3 == 0 ? 0 : x >> 24);
        }
        m_files = {{m_dir / "Readme.txt", text},
                   {m_dir / "empty.dat", ""},
                   {m_dir / "sub" / "data.bin", binary}};
        for (const auto& [path, data] : m_files)
            WriteFile(path, data);
        // The archive gets a folder of its own, so that a leftover temporary file shows up as a
        // second entry there. The folder has to exist beforehand: Create fails when it is missing.
        m_archive = m_dir / "out" / "archive.zip";
        fs::create_directories(m_archive.parent_path());
    }

    void AddAll(CZipArchiveBuilder& builder) const
    {
        for (const auto& [path, data] : m_files)
            builder.AddFile(path.string());
    }

    // Members are initialised in the order of declaration, so m_scratch must stay above m_dir,
    // which takes its path.
    CScratchFolder m_scratch{"zipbuild"};
    const fs::path m_dir = m_scratch.Path();
    fs::path m_archive;
    std::map<fs::path, std::string> m_files;
};

} // namespace

TEST_F(ZipArchiveBuilderTest, BuildsArchivesThatListAndReadBack)
{
    struct Case {
        bool storePaths;
        int level;
        const char* password;
    };
    const Case cases[] = {{false, 5, nullptr}, {false, 0, "s3cret"}, {true, 9, nullptr}, {true, 9, "pw"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "paths " << c.storePaths << " level " << c.level
                                        << " password " << (c.password ? c.password : "none"));
        // Create adds to an archive that is already there, so members of the previous case would
        // otherwise be counted too.
        fs::remove(m_archive);
        CZipArchiveBuilder builder;
        builder.SetPathOption(c.storePaths);
        builder.SetCompressionLevel(c.level);
        builder.SetArchiveName(m_archive.string());
        builder.SetPassword(c.password != nullptr, c.password ? c.password : "");
        AddAll(builder);
        ASSERT_EQ(builder.Create(), kZipOk);

        CZipDirectory directory;
        ASSERT_EQ(directory.Read(m_archive.string(), "*.*", true), kZipOk);
        size_t folderEntries = 0;
        for (const auto& entry : directory.GetEntries())
            folderEntries += entry->m_strName.back() == '/';
        // With paths every folder above a file has an entry; without, none.
        size_t expectedFolders = 0;
        // Counts the parts of the deepest folder, which has all other folders above it. For
        // /tmp/z/sub these are tmp, z and sub, so three folder entries are expected, and with the
        // three files six entries in all.
        if (c.storePaths)
            for (const fs::path& part : (m_dir / "sub").relative_path())
                expectedFolders += !part.empty();
        EXPECT_EQ(folderEntries, expectedFolders);
        EXPECT_EQ(directory.GetCount(), m_files.size() + expectedFolders);

        for (const auto& [path, data] : m_files) {
            // A stored path is the full path without its leading slash; without paths only the
            // file name remains.
            std::string name = c.storePaths ? path.relative_path().string() : path.filename().string();
            const CZipDirectoryEntry* entry = directory.FindEntry(name);
            ASSERT_NE(entry, nullptr) << name;
            // FindEntry ignores case, so the exact spelling needs a check of its own.
            EXPECT_EQ(entry->m_strName, name);
            EXPECT_EQ(entry->m_nUncompressedSize, data.size());
            EXPECT_EQ(entry->m_nCrc32, Crc32(data));
            std::string back;
            EXPECT_EQ(ReadMember(m_archive, name, c.password, back), ZIP_ER_OK) << name;
            EXPECT_EQ(back, data);
            auto [compression, encryption] = Methods(m_archive, name);
            // For an empty member the method is checked only at level 0; at higher levels the test
            // leaves it open.
            if (c.level == 0 || !data.empty()) {
                EXPECT_EQ(compression, c.level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
            }
            EXPECT_EQ(encryption, c.password ? ZIP_EM_TRAD_PKWARE : ZIP_EM_NONE);
        }
    }
}

TEST_F(ZipArchiveBuilderTest, PasswordIsNeededAndMustBeRight)
{
    CZipArchiveBuilder builder;
    builder.SetArchiveName(m_archive.string());
    builder.SetPassword(true, "right one");
    AddAll(builder);
    ASSERT_EQ(builder.Create(), kZipOk);

    std::string back;
    EXPECT_EQ(ReadMember(m_archive, "Readme.txt", nullptr, back), ZIP_ER_NOPASSWD);
    // The traditional check byte lets one wrong password in 256 through (the salt is random);
    // inflating or the CRC then fails, so any error will do, but never success.
    int wrong = ReadMember(m_archive, "Readme.txt", "wrong one", back);
    EXPECT_NE(wrong, ZIP_ER_OK);
    // The same archive opens with the right password, so the failures above come from the password
    // and not from a damaged file.
    EXPECT_EQ(ReadMember(m_archive, "data.bin", "right one", back), ZIP_ER_OK);
    EXPECT_EQ(back, m_files[m_dir / "sub" / "data.bin"]);
}

TEST_F(ZipArchiveBuilderTest, InfoZipUnzipOpensPasswordArchive)
{
    if (!fs::exists("/usr/bin/unzip"))
        RV_MISSING_TOOL() << "/usr/bin/unzip is not installed";
    CZipArchiveBuilder builder;
    builder.SetArchiveName(m_archive.string());
    builder.SetPassword(true, "Pa55 word");
    builder.SetCompressionLevel(9);
    AddAll(builder);
    ASSERT_EQ(builder.Create(), kZipOk);

    // With -t unzip decrypts and inflates each member and compares its CRC without writing
    // anything; exit code 0 means that all of them passed.
    EXPECT_EQ(RunProgram({"/usr/bin/unzip", "-t", "-P", "Pa55 word", m_archive.string()}), 0);
    EXPECT_NE(RunProgram({"/usr/bin/unzip", "-t", "-P", "not it", m_archive.string()}), 0);
    fs::path target = m_dir / "unpacked";
    ASSERT_EQ(RunProgram({"/usr/bin/unzip", "-q", "-P", "Pa55 word", m_archive.string(), "-d", target.string()}), 0);
    // The builder drops folder names by default, so data.bin from sub lands directly in the target
    // beside the others.
    for (const auto& [path, data] : m_files)
        EXPECT_EQ(ReadWhole(target / path.filename()), data) << path;
}

TEST_F(ZipArchiveBuilderTest, RejectsBadRequestsAndLeavesArchiveAlone)
{
    struct Case {
        const char* what;
        std::string name;
        std::string password;
        std::vector<std::string> files;
        int expected;
    };
    const std::string readme = (m_dir / "Readme.txt").string();
    const std::string archive = m_archive.string();
    // Appending "" adds a trailing separator, so the padding below becomes a file name inside the
    // existing folder. The name ends up exactly one character over the limit, which means the
    // folder path itself must be shorter than that; the ASSERT_EQ below confirms the length.
    std::string longName = (m_dir / "out" / "").string();
    longName += std::string(CZipArchiveBuilder::kMaxArchiveName + 1 - longName.size(), 'n');
    // Each case breaks one rule. The doubled readme clashes because both copies would get the same
    // member name. The last case expects a code of libzip itself, whose temporary file cannot be
    // opened in a folder that does not exist.
    const Case cases[] = {
        {"missing input", archive, "", {readme, (m_dir / "absent.txt").string()}, kZipErrNoSuchFile},
        {"folder as input", archive, "", {(m_dir / "sub").string()}, kZipErrOpen},
        {"two files, one member name", archive, "", {readme, readme}, kZipErrExists},
        {"no files", archive, "", {}, kZipErrInvalid},
        {"archive name too long", longName, "", {readme}, kZipErrInvalid},
        {"password too long", archive, std::string(CZipArchiveBuilder::kMaxPassword + 1, 'p'), {readme}, kZipErrInvalid},
        {"archive folder missing", (m_dir / "nowhere" / "a.zip").string(), "", {readme}, ZIP_ER_TMPOPEN},
    };
    ASSERT_EQ(longName.size(), CZipArchiveBuilder::kMaxArchiveName + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This text is no zip archive, so a request that got as far as opening it would return
        // kZipErrNotZip instead of the expected code. The bad request has to be noticed before
        // that.
        WriteFile(m_archive, "not touched");
        CZipArchiveBuilder builder;
        builder.SetArchiveName(c.name);
        builder.SetPassword(!c.password.empty(), c.password);
        builder.AddFiles(c.files);
        EXPECT_EQ(builder.Create(), c.expected);
        EXPECT_EQ(ReadWhole(m_archive), "not touched");
        EXPECT_FALSE(fs::exists(longName));
    }
    // Only archive.zip may remain in the folder after all cases; a forgotten temporary file would
    // make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_archive.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(ZipArchiveBuilderTest, NotAZipArchiveIsNotOverwritten)
{
    // The request itself is valid here, so only the contents of the target can cause the refusal.
    WriteFile(m_archive, "plain text, no archive");
    CZipArchiveBuilder builder;
    builder.SetArchiveName(m_archive.string());
    builder.AddFile((m_dir / "Readme.txt").string());
    EXPECT_EQ(builder.Create(), kZipErrNotZip);
    EXPECT_EQ(ReadWhole(m_archive), "plain text, no archive");
}

TEST_F(ZipArchiveBuilderTest, AddsToAnExistingArchiveAndReplacesSameName)
{
    CZipArchiveBuilder builder;
    builder.SetArchiveName(m_archive.string());
    builder.AddFile((m_dir / "Readme.txt").string());
    builder.AddFile((m_dir / "empty.dat").string());
    ASSERT_EQ(builder.Create(), kZipOk);

    WriteFile(m_dir / "other" / "README.TXT", "newer readme");
    // The file list survives Create. Without this call both readmes would be in the second request
    // and clash.
    builder.ClearFiles();
    builder.AddFile((m_dir / "other" / "README.TXT").string());
    builder.AddFile((m_dir / "sub" / "data.bin").string());
    ASSERT_EQ(builder.Create(), kZipOk);

    CZipDirectory directory;
    ASSERT_EQ(directory.Read(m_archive.string(), "*.*", true), kZipOk);
    // Two members from the first build and two from the second, less the readme that was replaced
    // although its case differs.
    EXPECT_EQ(directory.GetCount(), 3u);
    const CZipDirectoryEntry* readme = directory.FindEntry("readme.txt");
    ASSERT_NE(readme, nullptr);
    EXPECT_EQ(readme->m_nCrc32, Crc32("newer readme"));
    EXPECT_NE(directory.FindEntry("empty.dat"), nullptr);
    EXPECT_NE(directory.FindEntry("data.bin"), nullptr);
}

TEST_F(ZipArchiveBuilderTest, StoredPathsNeverClimbOutOfTheTarget)
{
    // Joining paths keeps the ".." as written, so the builder receives the detour and has to
    // resolve it.
    fs::path climbing = m_dir / "sub" / ".." / "sub" / "data.bin";
    CZipArchiveBuilder builder;
    builder.SetArchiveName(m_archive.string());
    builder.SetPathOption(true);
    builder.AddFile(climbing.string());
    ASSERT_EQ(builder.Create(), kZipOk);
    CZipDirectory directory;
    ASSERT_EQ(directory.Read(m_archive.string(), "*.*", true), kZipOk);
    for (const auto& entry : directory.GetEntries()) {
        EXPECT_EQ(entry->m_strName.find(".."), std::string::npos) << entry->m_strName;
        EXPECT_NE(entry->m_strName.front(), '/');
    }
    // The file must still be stored, under its resolved name; leaving it out would also pass the
    // loop above.
    EXPECT_NE(directory.FindEntry((m_dir / "sub" / "data.bin").relative_path().string()), nullptr);
}

TEST_F(ZipArchiveBuilderTest, ReportsProgressAndStopsOnCancel)
{
    std::vector<std::string> statuses;
    std::vector<int> overall, items;
    CancelFlag cancel{0};
    CZipArchiveBuilder builder;
    builder.SetArchiveName(m_archive.string());
    builder.SetCancelFlag(&cancel);
    builder.SetProgressWindows([&](int v) { overall.push_back(v); },
                               [&](const std::string& t) { statuses.push_back(t); },
                               [&](int v) { items.push_back(v); });
    AddAll(builder);
    ASSERT_EQ(builder.Create(), kZipOk);
    std::vector<std::string> listed;
    builder.GetFileList(listed);
    // Both lists are sorted because the order of the reports is not part of the check, only that
    // each file is named once, as it was added.
    std::sort(listed.begin(), listed.end());
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, listed);
    ASSERT_FALSE(overall.empty());
    EXPECT_EQ(overall.back(), 100);
    // Overall progress may repeat a value but not fall. Among the item values 100 must occur three
    // times, once per file, so the empty one counts as well.
    EXPECT_TRUE(std::is_sorted(overall.begin(), overall.end()));
    EXPECT_EQ(std::count(items.begin(), items.end(), 100), 3);

    // Cancelled when the first item starts: the archive stays as it was.
    const std::string before = ReadWhole(m_archive);
    WriteFile(m_dir / "new.txt", "new");
    builder.ClearFiles();
    builder.AddFile((m_dir / "new.txt").string());
    // The callback runs inside Create and sets the flag that the builder was given earlier.
    // new.txt is not in the archive yet, so a build that went through would change its bytes.
    builder.SetProgressWindows(nullptr, [&](const std::string&) { cancel = 1; }, nullptr);
    EXPECT_EQ(builder.Create(), kZipErrCancelled);
    EXPECT_EQ(ReadWhole(m_archive), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_archive.parent_path()), fs::directory_iterator()), 1);
}

TEST(ZipArchiveBuilderSettings, OptionsListsAndReset)
{
    CZipArchiveBuilder builder;
    EXPECT_EQ(builder.GetCompressionLevel(), 5);
    EXPECT_TRUE(builder.GetNoFolderNames() && builder.GetNoFolderEntries());
    builder.SetPathOption(true);
    EXPECT_FALSE(builder.GetNoFolderNames() || builder.GetNoFolderEntries());
    builder.SetPathOption(false);
    EXPECT_TRUE(builder.GetNoFolderNames() && builder.GetNoFolderEntries());
    // Levels are clamped to 0 to 9: -3 becomes 0 and 12 becomes 9.
    for (auto [given, stored] : {std::pair{-3, 0}, {0, 0}, {7, 7}, {9, 9}, {12, 9}}) {
        builder.SetCompressionLevel(given);
        EXPECT_EQ(builder.GetCompressionLevel(), stored) << given;
    }

    EXPECT_EQ(builder.BuildFileListText(), "");
    builder.AddFile("C:\\a b\\one.txt");
    builder.AddFiles({"two.txt"});
    // Empty pieces are dropped, so the leading, doubled and trailing separators add nothing and
    // two names remain. The two calls with empty text add nothing either, even with an empty
    // separator.
    builder.AddFilesFromText(";three.txt;;four five.txt;", ";");
    builder.AddFilesFromText("x<>y", "<>");
    builder.AddFilesFromText("", "");
    builder.AddFilesFromText("", ";");
    EXPECT_EQ(builder.BuildFileListText(),
              "\"C:\\a b\\one.txt\" \"two.txt\" \"three.txt\" \"four five.txt\" \"x\" \"y\"");
    // The stale element shows that GetFileList replaces what the vector held and does not append
    // to it.
    std::vector<std::string> files{"stale"};
    builder.GetFileList(files);
    EXPECT_EQ(files, (std::vector<std::string>{"C:\\a b\\one.txt", "two.txt", "three.txt",
                                               "four five.txt", "x", "y"}));

    // The values differ from the defaults so that Reset has something to undo.
    builder.SetArchiveName("out.zip");
    builder.SetPassword(true, "pw");
    builder.SetCompressionLevel(9);
    builder.Reset();
    EXPECT_EQ(builder.GetArchiveName(), "");
    EXPECT_FALSE(builder.GetPasswordFlag());
    EXPECT_EQ(builder.GetCompressionLevel(), 5);
    EXPECT_EQ(builder.BuildFileListText(), "");
}

TEST(ZipResult, NamesCodesWithoutStaleSystemText)
{
    // Whole strings are compared, so a system error text appended to one of them would fail the
    // test.
    EXPECT_EQ(ZipResultText(kZipOk), "No error");
    EXPECT_EQ(ZipResultText(kZipNoSource), "No source data");
    EXPECT_EQ(ZipResultText(kZipErrNoSuchFile), "No such file");
    EXPECT_EQ(ZipResultText(kZipErrWrite), "Write error");
    EXPECT_EQ(ZipResultText(kZipErrCancelled), "Operation cancelled");
}
