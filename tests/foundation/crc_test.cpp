#include "foundation/atomic_file.h"
#include "foundation/crc.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kCheck = "123456789";

class ChecksumFiles : public ::testing::Test {
protected:
    fs::path Write(const char* name, const std::string& data)
    {
        EXPECT_TRUE(WriteFileAtomic(m_dir / name, data));
        return m_dir / name;
    }

    CScratchFolder m_scratch{"crc"};
    const fs::path m_dir = m_scratch.Path();
};

std::string CrcPattern(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 37 + i / 256) & 0xFF);
    return data;
}

std::uint32_t ZlibCrc(const std::string& data)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// One bit at a time, straight from the definition: no tables to share a fault with.
std::uint32_t BitwiseCrc32(std::uint32_t polynomial, std::uint32_t value, const std::string& data)
{
    for (unsigned char byte : data) {
        value ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ polynomial : value >> 1;
    }
    return value;
}

} // namespace

TEST(Crc, PublishedCheckValues)
{
    // CRC-32 (ZIP, PNG): reflected 0xEDB88320, start 0xFFFFFFFF, result complemented.
    CCrc32 crc32(0xEDB88320);
    EXPECT_EQ(~crc32.Continue(kCheck.data(), kCheck.size()), 0xCBF43926u);
    // CRC-32C with the same machinery.
    CCrc32 crc32c(0x82F63B78);
    EXPECT_EQ(~crc32c.Continue(kCheck.data(), kCheck.size()), 0xE3069283u);

    // CRC-16 is computed most-significant bit first from 0xFFFF (the register's low 16 bits):
    // with 0x1021 that is CRC-16/CCITT-FALSE, from 0 it is CRC-16/XMODEM, with 0x8005 CRC-16/CMS.
    CCrc16 ccitt(0x1021);
    EXPECT_EQ(ccitt.Continue(kCheck.data(), kCheck.size()), 0x29B1u);
    EXPECT_EQ(ccitt.Calculate(kCheck.data(), kCheck.size(), 0), 0x31C3u);
    CCrc16 cms(0x18005);  // only the low 16 bits of the polynomial count
    EXPECT_EQ(cms.Continue(kCheck.data(), kCheck.size()), 0xAEE7u);

    EXPECT_EQ(BuildCrc32Table(0xEDB88320)[1], 0x77073096u);
    EXPECT_EQ(BuildCrc32Table(0xEDB88320)[255], 0x2D02EF8Du);
    EXPECT_EQ(BuildCrc16Table(0x1021)[1], 0x1021u);
    EXPECT_EQ(BuildCrc16Table(0x1021)[255], 0x1EF0u);
}

TEST(Crc, MatchesZlibOnArbitraryData)
{
    const std::string data = CrcPattern(100000);
    CCrc32 crc(0xEDB88320);
    crc.Continue(data.data(), 12345);
    EXPECT_EQ(~crc.Continue(data.data() + 12345, data.size() - 12345), ZlibCrc(data));
}

// Eight bytes per step plus a byte-wise tail: every length around the step size, from every
// alignment, must agree with the definition.
TEST(Crc, EveryLengthAndAlignmentMatchesTheDefinition)
{
    const std::string data = CrcPattern(64);
    for (std::uint32_t polynomial : {0xEDB88320u, 0x82F63B78u}) {
        CCrc32 crc(polynomial);
        for (std::size_t offset = 0; offset < 8; ++offset) {
            for (std::size_t length = 0; length <= 40; ++length) {
                SCOPED_TRACE(testing::Message() << polynomial << " " << offset << " " << length);
                EXPECT_EQ(crc.Calculate(data.data() + offset, length, 0x12345678),
                          BitwiseCrc32(polynomial, 0x12345678, data.substr(offset, length)));
            }
        }
    }
}

TEST(Crc, TablesAreSharedPerPolynomial)
{
    CCrc32 a(0xEDB88320), b(0xEDB88320);
    EXPECT_EQ(a.GetTable(), b.GetTable());
    const std::size_t count = CCrc32TableList::GetCount();
    CCrc32 other(0xD8018001);  // a polynomial no other test uses
    EXPECT_NE(other.GetTable(), a.GetTable());
    EXPECT_EQ(CCrc32TableList::GetCount(), count + 1);
    CCrc32 again(0xD8018001);
    EXPECT_EQ(again.GetTable(), other.GetTable());
    EXPECT_EQ(CCrc32TableList::GetCount(), count + 1);

    CCrc16 c(0x1021), d(0x31021);
    EXPECT_EQ(c.GetTable(), d.GetTable());
}

TEST(Checksum, ByteSums)
{
    struct Case {
        CChecksum* sum;
        std::uint32_t width;
        std::uint32_t fromZero;
        std::uint32_t fromStart;  // from the constructed register 0xFFFFFFFF
    };
    CChecksum8 s8;
    CChecksum16 s16;
    CChecksum32 s32;
    // The digits sum to 477 (0x1DD).
    const Case cases[] = {{&s8, 1, 0xDD, 0xDC}, {&s16, 2, 0x1DD, 0x1DC}, {&s32, 3, 0x1DD, 0x1DC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(c.sum->GetWidthKind(), c.width);
        EXPECT_EQ(c.sum->Calculate(kCheck.data(), kCheck.size(), 0xFFFFFFFF), c.fromStart);
        EXPECT_EQ(c.sum->Calculate(kCheck.data(), kCheck.size(), 0), c.fromZero);
        EXPECT_EQ(c.sum->Continue(kCheck.data(), kCheck.size()), (c.fromZero * 2) & (c.width == 1 ? 0xFF : 0xFFFFFFFF));
    }
}

TEST_F(ChecksumFiles, FileChecksumIsTheZipCrc)
{
    const std::string data = CrcPattern(70001);
    CCrc32 crc(0xEDB88320);
    EXPECT_EQ(crc.ComputeFileChecksum(Write("data.bin", data)), ZlibCrc(data));
    EXPECT_EQ(CCrc32(0xEDB88320).ComputeFileChecksum(Write("check.txt", kCheck)), 0xCBF43926u);
    EXPECT_EQ(CCrc32(0xEDB88320).ComputeFileChecksum(Write("empty.bin", "")), 0u);
}

TEST_F(ChecksumFiles, SecondFileChecksumContinuesTheRegister)
{
    fs::path path = Write("check.txt", kCheck);
    CCrc32 crc(0xEDB88320);
    crc.ComputeFileChecksum(path);
    EXPECT_EQ(crc.ComputeFileChecksum(path), ZlibCrc(kCheck + kCheck));

    // CRC-16 results are the 32-bit complement: the low half is CRC-16/GENIBUS.
    CCrc16 crc16(0x1021);
    EXPECT_EQ(crc16.ComputeFileChecksum(path), 0xFFFFD64Eu);
}

TEST_F(ChecksumFiles, StreamStopsAtTheMaximum)
{
    const std::string data = CrcPattern(5000);
    std::FILE* file = std::fopen(Write("data.bin", data).c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CCrc32 crc(0xEDB88320);
    EXPECT_EQ(crc.ComputeStreamChecksum(file, 3000, 2048), ZlibCrc(data.substr(0, 3000)));
    EXPECT_EQ(std::ftell(file), 3000);

    // A zero block reads nothing instead of looping forever.
    CCrc32 idle(0xEDB88320);
    EXPECT_EQ(idle.ComputeStreamChecksum(file, 3000, 0), 0u);
    EXPECT_EQ(std::ftell(file), 3000);
    std::fclose(file);
}

TEST_F(ChecksumFiles, UnreadableFilesThrow)
{
    CCrc32 crc(0xEDB88320);
    try {
        crc.ComputeFileChecksum(m_dir / "missing.bin");
        FAIL() << "no exception for a missing file";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(e.path1(), m_dir / "missing.bin");
    }
    EXPECT_THROW(crc.ComputeFileChecksum(m_dir), fs::filesystem_error);
}
