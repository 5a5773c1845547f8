// Members deflated ahead on worker threads must give the archive that deflating each member while
// writing gives: byte for byte without a password, the same central directory with one (the
// encryption headers are random), and the same contents read back.
#include "foundation/zip_archive_builder.h"
#include "foundation/zip_member_compressor.h"
#include "foundation/zip_result.h"

#include "scratch_files.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <string>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "5E323D9419057639";

// Words with numbers between them: compresses as text does, over many windows.
std::string Text(uint32_t seed, size_t size)
{
    static const char* const kWords[] = {"update", "client", "server", "licence", "the", "of"};
    std::string text;
    uint32_t state = seed;
    // The state wraps at 32 bits and starts from the seed, so equal arguments give equal text.
    // About one word in eleven is followed by a number and a line break. The last word may
    // overshoot the size; the resize below cuts it off, so lengths such as kSmall - 1 are exact.
    while (text.size() < size) {
        state = state * 1664525u + 1013904223u;
        text += kWords[(state >> 16) % 6];
        text += (state >> 9) % 11 == 0 ? std::to_string(state % 977) + "\r\n" : " ";
    }
    text.resize(size);
    return text;
}

// Bytes that hardly shrink.
std::string Noise(uint32_t seed, size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = seed;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        // The shift leaves nine bits and the cast keeps the lower eight of them, bits 23 to 30 of
        // the state, which repeat far less quickly than the low ones.
        c = static_cast<char>(state >> 23);
    }
    return bytes;
}

// The central directory of an archive without a comment: from the offset its end record gives
// to that record.
std::string CentralDirectory(const std::string& archive)
{
    if (archive.size() < 22)
        return {};
    const size_t end = archive.size() - 22;
    uint32_t offset = 0;
    // The offset is stored at byte 16 of the end record with the lowest byte first, so it is put
    // together from the last byte down: 10 27 00 00 gives 0x2710, or 10000. An offset beyond the
    // end record gives an empty string, which the caller refuses.
    for (int i = 3; i >= 0; --i)
        offset = offset << 8 | static_cast<unsigned char>(archive[end + 16 + i]);
    return offset <= end ? archive.substr(offset, end - offset) : std::string();
}

std::string ReadMember(const fs::path& archive, zip_uint64_t index, const char* password)
{
    // Members are addressed by index, the order in which they were added to a new archive. A
    // failure gives no error code but a short or empty string, which the comparison with the
    // contents then catches.
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, nullptr);
    zip_file_t* file = za ? zip_fopen_index_encrypted(za, index, 0, password) : nullptr;
    std::string out;
    char buffer[65536];
    zip_int64_t n;
    while (file && (n = zip_fread(file, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    if (file)
        zip_fclose(file);
    zip_discard(za);
    return out;
}

std::string InflateRaw(const std::string& stream)
{
    z_stream z{};
    // Negative window bits select raw deflate data without the zlib header and checksum, the form
    // a zip member holds.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char buffer[65536];
    int result = Z_OK;
    // Each round adds what the buffer received. A complete stream ends the loop with Z_STREAM_END;
    // a truncated one runs out of input, ends it with another code, and the result is then empty.
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return result == Z_STREAM_END ? out : std::string();
}

class ZipMemberCompressorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_dir / "out");
    }

    std::vector<std::string> Write(const std::vector<std::string>& contents)
    {
        std::vector<std::string> paths;
        // The names depend only on the position, so each case overwrites the files of the case
        // before. The builds that use them must be finished by then.
        for (size_t i = 0; i < contents.size(); ++i) {
            paths.push_back((m_dir / ("file" + std::to_string(i) + ".dat")).string());
            std::ofstream(paths.back(), std::ios::binary) << contents[i];
        }
        return paths;
    }

    // With 0 threads the members are deflated while the archive is written, which gives the
    // reference result. The password is set even when its flag is false; such members must then
    // open without one.
    int Build(const std::vector<std::string>& files, int level, int threads, bool password,
              const fs::path& archive)
    {
        CZipArchiveBuilder builder;
        builder.SetArchiveName(archive.string());
        builder.SetCompressionLevel(level);
        builder.SetCompressionThreads(threads);
        builder.SetPassword(password, kPassword);
        builder.AddFiles(files);
        return builder.Create();
    }

    CScratchFolder m_scratch{"zipahead"};
    const fs::path m_dir = m_scratch.Path();
};

} // namespace

TEST_F(ZipMemberCompressorTest, ArchiveIsTheSameWhereverMembersAreDeflated)
{
    // Contents of kSmall and kSmall - 1 bytes lie on both sides of this limit.
    const size_t kSmall = CZipMemberCompressor::kSmallestFile;
    struct Case {
        const char* what;
        std::vector<std::string> contents;
        int level;
        int threads;
    };
    // A large member spans several of the compressor's 256 KiB reads, a mebibyte and many deflate
    // windows.
    const size_t kLarge = (1 << 20) + 54321;
    const std::vector<Case> cases = {
        {"text over many windows", {Text(1, kLarge)}, 5, 3},
        {"fast level", {Text(2, 1 << 20), Noise(3, 300000)}, 1, 2},
        {"best level", {Text(4, 600000), Text(5, kSmall)}, 9, 2},
        {"noise that does not shrink", {Noise(6, kSmall), Noise(7, kLarge)}, 5, 4},
        {"small, empty and large mixed", {"", Text(8, kSmall - 1), Text(9, kLarge), "x"}, 5, 2},
        {"more members than workers, one worker",
         {Text(10, 200000), Text(11, 250000), Noise(12, 100000), Text(13, 350000),
          Text(14, 150000), Text(15, 450000)},
         6, 1},
        {"more members than workers",
         {Text(16, 200000), Text(17, 250000), Noise(18, 100000), Text(19, 350000),
          Text(20, 150000), Text(21, 450000)},
         5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written once for all four builds of a case, so that the inputs, file times included, are
        // the same for the archives compared.
        const std::vector<std::string> files = Write(c.contents);
        for (bool password : {false, true}) {
            SCOPED_TRACE(password ? "with password" : "without password");
            const fs::path inline_ = m_dir / "out" / "inline.zip";
            const fs::path ahead = m_dir / "out" / "ahead.zip";
            // Create would add to an archive left by the previous pass, so both start from
            // nothing.
            fs::remove(inline_);
            fs::remove(ahead);
            ASSERT_EQ(Build(files, c.level, 0, password, inline_), kZipOk);
            ASSERT_EQ(Build(files, c.level, c.threads, password, ahead), kZipOk);
            const std::string inlineBytes = ReadWhole(inline_);
            const std::string aheadBytes = ReadWhole(ahead);
            if (!password) {
                // Compared inside EXPECT_TRUE because EXPECT_EQ would print both archives, a
                // megabyte or more, on failure.
                EXPECT_TRUE(inlineBytes == aheadBytes);
            }
            // Holds with a password as well: the random encryption header has the same length, 12
            // bytes per member, whatever its contents.
            EXPECT_EQ(aheadBytes.size(), inlineBytes.size());
            const std::string directory = CentralDirectory(aheadBytes);
            EXPECT_FALSE(directory.empty());
            // The directory records the CRC, sizes, method and offset of each member, so equal
            // directories mean an equal layout even where the encrypted bytes differ.
            EXPECT_TRUE(directory == CentralDirectory(inlineBytes));
            for (size_t i = 0; i < c.contents.size(); ++i)
                EXPECT_TRUE(ReadMember(ahead, i, password ? kPassword : nullptr) == c.contents[i])
                    << "member " << i;
        }
    }
}

TEST_F(ZipMemberCompressorTest, CancelStopsAMemberDeflatedAheadAndKeepsTheOldArchive)
{
    const std::vector<std::string> files = Write({Text(30, 2 << 20), Text(31, 2 << 20)});
    const fs::path archive = m_dir / "out" / "archive.zip";
    ASSERT_EQ(Build({files[0]}, 5, 2, true, archive), kZipOk);
    const std::string before = ReadWhole(archive);

    CancelFlag cancel{0};
    CZipArchiveBuilder builder;
    builder.SetArchiveName(archive.string());
    builder.SetCompressionThreads(2);
    builder.SetCancelFlag(&cancel);
    // The flag goes up at the first status text, inside Create. Had the build gone on, it would
    // have replaced the first member and added a second, so the comparison below would notice.
    builder.SetProgressWindows(nullptr, [&](const std::string&) { cancel = 1; }, nullptr);
    builder.AddFiles(files);
    EXPECT_EQ(builder.Create(), kZipErrCancelled);
    EXPECT_TRUE(ReadWhole(archive) == before);
}

TEST(ZipMemberCompressor, StreamsFollowTheListWhateverOrderTheyAreAskedIn)
{
    const CScratchFolder scratch("zipjobs");
    const fs::path& dir = scratch.Path();
    std::vector<fs::path> files;
    std::vector<std::string> contents;
    for (int i = 0; i < 5; ++i) {
        contents.push_back(Text(40 + i, 100000 + 50000 * i));
        files.push_back(dir / ("f" + std::to_string(i)));
        std::ofstream(files.back(), std::ios::binary) << contents.back();
    }
    // Index 5 does not exist on disk. It is asked for third, so the members asked for after it
    // show that one failure does not spoil the rest.
    files.push_back(dir / "missing");
    CZipMemberCompressor compressor(files, 5, 3, nullptr);
    // Starts with the largest member, 300000 bytes, and jumps about, so Get cannot rely on being
    // called in list order.
    for (size_t index : {4u, 0u, 5u, 2u, 1u, 3u}) {
        SCOPED_TRACE(index);
        const CZipMemberCompressor::Stream& stream = compressor.Get(index);
        if (index == 5) {
            EXPECT_FALSE(stream.bOk);
            continue;
        }
        ASSERT_TRUE(stream.bOk);
        EXPECT_EQ(stream.size, contents[index].size());
        EXPECT_EQ(stream.crc, crc32(0, reinterpret_cast<const Bytef*>(contents[index].data()),
                                    static_cast<uInt>(contents[index].size())));
        // Less than half the size shows that the text was really deflated and not passed on
        // unchanged.
        EXPECT_LT(stream.data.size(), contents[index].size() / 2);
        EXPECT_TRUE(InflateRaw(stream.data) == contents[index]);
        // Comes after all checks, since stream refers to data that the compressor holds for this
        // index.
        compressor.Release(index);
    }
}

// A build pinned to some CPUs gets a worker for each of them, not one for each CPU of the
// machine; pinned to one it gets none, as a worker would only take turns with the writer.
TEST(ZipMemberCompressor, DefaultWorkersFollowTheCpusTheProcessMayUse)
{
    cpu_set_t original;
    ASSERT_EQ(::sched_getaffinity(0, sizeof original, &original), 0);
    std::vector<int> cpus;
    // Takes the numbers from the current mask, as the permitted CPUs need not start at 0 or follow
    // one another. Nine are enough for the largest count below.
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 9; ++cpu)
        if (CPU_ISSET(cpu, &original))
            cpus.push_back(cpu);
    for (size_t count : {1u, 2u, 9u}) {
        // A machine with fewer permitted CPUs skips the larger counts instead of failing.
        if (count > cpus.size())
            continue;
        SCOPED_TRACE(count);
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (size_t i = 0; i < count; ++i)
            CPU_SET(cpus[i], &pinned);
        ASSERT_EQ(::sched_setaffinity(0, sizeof pinned, &pinned), 0);
        const int threads = CZipMemberCompressor::DefaultThreads();
        // Restored before the result is checked, so that later passes and tests do not run pinned.
        ASSERT_EQ(::sched_setaffinity(0, sizeof original, &original), 0);
        // One CPU gives 0 workers, two give 2, and nine give 8, the upper limit.
        EXPECT_EQ(threads, count == 1 ? 0 : std::min(static_cast<int>(count), 8));
    }
}
