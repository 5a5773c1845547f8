/*
 * Compresses buffers into archives with one member and checks them with separate readers: libzip
 * on the bytes in memory and CZipDirectory on the written file. CMemoryZip keeps its result
 * between calls and writes it on request, ZipOneMember fills a string given by the caller, and
 * CMemoryZipInput goes straight to a file. The fixture's recording notifier collects the messages
 * shown, so each case can tell a failure that is only returned from one that is also shown to the
 * user.
 */
#include "foundation/memory_zip.h"
#include "foundation/notifier.h"
#include "foundation/zip_directory.h"
#include "foundation/zip_result.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"

#include "scratch_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <zip.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

// The content of the only member of an archive held in memory, with its name and method.
struct Member {
    std::string name;
    std::string data;
    int method = -1;
};

// Opens the archive read-only and copies out its sole member. An archive that does not open, or
// has a different number of entries, gives a Member with empty texts and method -1, so the
// caller's comparisons fail instead of the helper.
Member OnlyMember(const std::string& archive)
{
    Member member;
    // The zero tells libzip not to free the buffer, which stays the caller's and must outlive the
    // open archive.
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, nullptr);
    zip_t* za = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (!za || zip_get_num_entries(za, 0) != 1) {
        zip_source_free(source);
        return member;
    }
    // st.name points into memory of the open archive, so the name is copied before zip_discard.
    // The raw flag returns the stored name bytes without conversion.
    zip_stat_t st;
    zip_stat_index(za, 0, ZIP_FL_ENC_RAW, &st);
    member.name = st.name;
    member.method = st.comp_method;
    member.data.resize(st.size);
    zip_file_t* file = zip_fopen_index(za, 0, 0);
    zip_fread(file, member.data.data(), st.size);
    zip_fclose(file);
    // Closes the archive without writing anything back and releases the source with it.
    zip_discard(za);
    return member;
}

class MemoryZipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each record carries a zero byte and 0xFF, so code that treats the source as text would
        // lose data. The repeated tags compress well, which the size check of a quarter relies on.
        for (int i = 0; i < 3000; ++i)
            m_source += "<Server>" + std::to_string(i) + std::string("\0\xFF", 2) + "</Server>\r\n";
    }

    CScratchFolder m_scratch{"memzip"};
    // Members are built in the order declared, so the folder must come before its path and the
    // notifier before the scope that registers it.
    const fs::path m_dir = m_scratch.Path();
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    std::string m_source;
};

} // namespace

TEST_F(MemoryZipTest, CompressesIntoOneMemberAndWritesIt)
{
    CMemoryZip zip;
    ASSERT_EQ(zip.Compress(m_source.data(), m_source.size()), kZipOk);
    Member member = OnlyMember(zip.GetResult());
    EXPECT_EQ(member.name, "My Compressed Data");
    EXPECT_EQ(member.data, m_source);
    EXPECT_EQ(member.method, ZIP_CM_DEFLATE);
    EXPECT_LT(zip.GetResult().size(), m_source.size() / 4);

    fs::path target = m_dir / "server.dat";
    // The target already exists, so writing has to replace its content and not add to it.
    std::ofstream(target) << "older and longer content than nothing";
    ASSERT_TRUE(zip.WriteToFile(target.string()));
    EXPECT_EQ(ReadWhole(target), zip.GetResult());

    CZipDirectory directory;
    ASSERT_EQ(directory.Read(target.string(), "*.*", true), kZipOk);
    ASSERT_EQ(directory.GetCount(), 1u);
    const CZipDirectoryEntry& entry = *directory.GetEntries()[0];
    // Size and checksum come from the archive's directory and must describe the uncompressed
    // source, not the deflated bytes.
    EXPECT_EQ(entry.m_nUncompressedSize, m_source.size());
    EXPECT_EQ(entry.m_nCrc32, crc32(0, reinterpret_cast<const Bytef*>(m_source.data()),
                                    static_cast<uInt>(m_source.size())));
    EXPECT_TRUE(m_notifier.m_shown.empty());
}

TEST_F(MemoryZipTest, OneMemberOfAChosenNameInMemory)
{
    std::string archive;
    ASSERT_EQ(ZipOneMember(m_source.data(), m_source.size(), "updateinfo.dat", archive), kZipOk);
    Member member = OnlyMember(archive);
    EXPECT_EQ(member.name, "updateinfo.dat");
    EXPECT_EQ(member.data, m_source);
    // A null source with a nonzero length is reported by the return code alone; the notifier stays
    // empty.
    EXPECT_EQ(ZipOneMember(nullptr, 1, "x", archive), kZipNoSource);
    EXPECT_TRUE(m_notifier.m_shown.empty());
}

TEST_F(MemoryZipTest, EmptySourceDoesNothing)
{
    fs::path target = m_dir / "none.dat";
    CMemoryZip fresh;
    // Length 0 counts as success but produces no archive, so there is nothing to write and
    // WriteToFile returns false without creating the file.
    EXPECT_EQ(fresh.Compress(m_source.data(), 0), kZipOk);
    EXPECT_TRUE(fresh.GetResult().empty());
    EXPECT_FALSE(fresh.WriteToFile(target.string()));
    EXPECT_FALSE(fs::exists(target));

    CMemoryZip used;
    ASSERT_EQ(used.Compress("abc", 3), kZipOk);
    const std::string before = used.GetResult();
    // With length 0 the pointer does not matter, and the earlier result is kept. The same null
    // pointer with length 5 is an error.
    EXPECT_EQ(used.Compress(nullptr, 0), kZipOk);
    EXPECT_EQ(used.GetResult(), before);
    EXPECT_EQ(used.Compress(nullptr, 5), kZipNoSource);
    EXPECT_TRUE(m_notifier.m_shown.empty());
}

TEST_F(MemoryZipTest, FailuresAreShownAndReturned)
{
    // Sources of 2 GiB and more exceed the archive's offsets; refused before a byte is read.
    CMemoryZip zip;
    EXPECT_EQ(zip.Compress(m_source.data(), size_t{1} << 31), kZipErrInvalid);
    EXPECT_TRUE(zip.GetResult().empty());
    ASSERT_EQ(m_notifier.m_shown.size(), 1u);
    EXPECT_EQ(m_notifier.m_shown[0], "Error: Error while zipping Mem To Mem: 18");

    // A file that cannot be written is only a false result.
    ASSERT_EQ(zip.Compress(m_source.data(), m_source.size()), kZipOk);
    // Still one message after this call: the one from the refused Compress above.
    EXPECT_FALSE(zip.WriteToFile((m_dir / "no" / "such" / "folder.dat").string()));
    EXPECT_EQ(m_notifier.m_shown.size(), 1u);
}

TEST_F(MemoryZipTest, InputZipWritesArchiveFile)
{
    fs::path target = m_dir / "input.zip";
    CMemoryZipInput zip;
    EXPECT_EQ(zip.Zip(nullptr, 10, target.string(), "member"), kZipNoSource);
    EXPECT_EQ(zip.Zip(m_source.data(), 0, target.string(), "member"), kZipOk);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(m_notifier.m_shown.empty());

    // The backslash in the member name is stored as given, not turned into a slash.
    ASSERT_EQ(zip.Zip(m_source.data(), m_source.size(), target.string(), "data\\server.xml"), kZipOk);
    Member member = OnlyMember(ReadWhole(target));
    EXPECT_EQ(member.name, "data\\server.xml");
    EXPECT_EQ(member.data, m_source);
    EXPECT_EQ(member.method, ZIP_CM_DEFLATE);

    // Written whole or not at all: a failed write keeps the old archive and says so.
    const std::string before = ReadWhole(target);
    // The folder does not exist, so the write fails. Unlike CMemoryZip::WriteToFile, this call
    // shows a message as well as returning the code.
    EXPECT_EQ(zip.Zip("x", 1, (m_dir / "missing" / "a.zip").string(), "m"), kZipErrWrite);
    ASSERT_EQ(m_notifier.m_shown.size(), 1u);
    EXPECT_EQ(m_notifier.m_shown[0], "Error: Error while zipping Mem To Mem: 6");
    EXPECT_EQ(ReadWhole(target), before);
}
