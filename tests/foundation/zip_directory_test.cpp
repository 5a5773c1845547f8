/*
 * Checks how CZipDirectory lists an archive: which members a specification picks, how one entry is
 * looked up, and what is left after a failed read. MakeArchive builds the archives in memory
 * through libzip; the tests hand the bytes to ReadBuffer or write them to disk for Read. Results
 * are compared as names in the order in which the members were added.
 */
#include "foundation/zip_directory.h"
#include "foundation/zip_result.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

// An archive in memory with the given members ("name/" makes a folder entry).
std::string MakeArchive(const std::vector<std::pair<std::string, std::string>>& members)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // zip_close gives up the archive's hold on the source. This extra reference keeps the finished
    // bytes readable afterwards, and zip_source_free below releases it.
    zip_source_keep(target);
    for (const auto& [name, data] : members) {
        if (name.back() == '/') {
            // The raw flag stores the name's bytes unchanged, which a name that is not UTF-8, such
            // as the one with \xE9, depends on.
            zip_dir_add(za, name.c_str(), ZIP_FL_ENC_RAW);
            continue;
        }
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the strings in members must live until then.
        zip_source_t* source = zip_source_buffer(za, data.data(), data.size(), 0);
        zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_RAW);
    }
    zip_close(za);
    zip_stat_t st;
    zip_source_stat(target, &st);
    std::string bytes(st.size, '\0');
    zip_source_open(target);
    zip_source_read(target, bytes.data(), st.size);
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

std::vector<std::string> Names(const CZipDirectory& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : directory.GetEntries())
        names.push_back(entry->m_strName);
    return names;
}

const std::vector<std::pair<std::string, std::string>> kMembers = {
    {"Readme.TXT", "read me"},
    {"setup.ini", "[Setup]"},
    {"img/", ""},
    {"img/logo.bmp", "BM logo"},
    {"img/sub/", ""},
    {"img/sub/x.bmp", "BM x"},
    {"caf\xE9.txt", "1252 name"},
};

} // namespace

TEST(ZipDirectory, SelectsMembersBySpecification)
{
    const std::string archive = MakeArchive(kMembers);
    using List = std::vector<std::string>;
    struct Case {
        const char* desc;
        bool recurse;
        List expected;
    };
    const Case cases[] = {
        {"*.*", true, {"Readme.TXT", "setup.ini", "img/", "img/logo.bmp", "img/sub/", "img/sub/x.bmp", "caf\xE9.txt"}},
        {"*.*", false, {"Readme.TXT", "setup.ini", "img/", "caf\xE9.txt"}},
        {"readme.txt", false, {"Readme.TXT"}},
        {"\"readme.txt\"", false, {"Readme.TXT"}},
        {"\"\"README.TXT\"\"", false, {"Readme.TXT"}},
        {"*.bmp", true, {"img/logo.bmp", "img/sub/x.bmp"}},
        {"*.bmp", false, {}},
        {"img/*.bmp", false, {"img/logo.bmp"}},
        {"img\\*.bmp", true, {"img/logo.bmp", "img/sub/x.bmp"}},
        {"img/sub/x.bmp", false, {"img/sub/x.bmp"}},
        {"s?tup.*", false, {"setup.ini"}},
        {"CAF\xC9.TXT", false, {"caf\xE9.txt"}},
        {"*.exe", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desc << " recurse " << c.recurse);
        CZipDirectory directory;
        EXPECT_EQ(directory.ReadBuffer(archive, c.desc, c.recurse), kZipOk);
        EXPECT_EQ(Names(directory), c.expected);
    }
}

TEST(ZipDirectory, FindEntryIgnoresCaseAndTakesTheFirst)
{
    // libzip accepts both names because they differ in case. The sizes, 5 and 7 bytes, tell which
    // one was found.
    const std::string archive = MakeArchive({{"Dup.txt", "first"}, {"DUP.TXT", "second!"}, {"b.txt", "b"}});
    CZipDirectory directory;
    ASSERT_EQ(directory.ReadBuffer(archive, "*.*", true), kZipOk);
    const CZipDirectoryEntry* entry = directory.FindEntry("dup.TXT");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_strName, "Dup.txt");
    EXPECT_EQ(entry->m_nUncompressedSize, 5u);
    EXPECT_EQ(directory.FindEntry("dup"), nullptr);
    directory.Clear();
    EXPECT_EQ(directory.GetCount(), 0u);
    EXPECT_EQ(directory.FindEntry("b.txt"), nullptr);
}

TEST(ZipDirectory, BadArchivesFailCleanlyAndEmptyTheList)
{
    const std::string good = MakeArchive(kMembers);
    std::string flipped = good;
    // Without an archive comment the end record takes up the last 22 bytes, so this is its first
    // byte.
    flipped[flipped.size() - 22] = 'X'; // the end record's signature
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The 40 bytes of the last case are the 30 fixed bytes of a local header and the ten letters
    // of "Readme.TXT", with no data after them.
    const Case cases[] = {
        {"text", "this is no zip archive at all, only some text"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"end record spoilt", flipped},
        {"only a local header", good.substr(0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZipDirectory directory;
        // A good read fills the list first, so the count of 0 below proves that the failed read
        // emptied it.
        ASSERT_EQ(directory.ReadBuffer(good, "*.*", true), kZipOk);
        EXPECT_NE(directory.ReadBuffer(c.bytes, "*.*", true), kZipOk);
        EXPECT_EQ(directory.GetCount(), 0u);
    }
}

TEST(ZipDirectory, ReadsArchiveFiles)
{
    const CScratchFolder scratch("zipdir");
    const fs::path& dir = scratch.Path();
    std::ofstream(dir / "a.zip", std::ios::binary) << MakeArchive(kMembers);
    std::ofstream(dir / "bad.zip", std::ios::binary) << "PK\x03\x04 but nothing more";

    CZipDirectory directory;
    EXPECT_EQ(directory.Read((dir / "a.zip").string(), "logo.bmp", true), kZipOk);
    EXPECT_EQ(Names(directory), std::vector<std::string>{"img/logo.bmp"});
    // The same object still holds logo.bmp from the read before, so this also checks that a
    // missing file clears the list.
    EXPECT_EQ(directory.Read((dir / "absent.zip").string(), "*.*", true), kZipErrNoSuchFile);
    EXPECT_EQ(directory.GetCount(), 0u);
    EXPECT_EQ(directory.Read((dir / "bad.zip").string(), "*.*", true), kZipErrNotZip);
    EXPECT_NE(directory.Read(dir.string(), "*.*", true), kZipOk);
}
