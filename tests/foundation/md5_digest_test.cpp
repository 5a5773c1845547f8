/*
 * Checks the MD5 code against published digests, against itself with the input cut up differently,
 * and against the system's md5sum. The digest object gathers data through Update until a call
 * returns the digest, after which it starts afresh; several tests reuse one object to prove that.
 * The file tests work in scratch folders and also cover inputs that have no digest, for which the
 * result is an empty string.
 */
#include "foundation/atomic_file.h"
#include "foundation/child_process.h"
#include "foundation/md5_digest.h"

#include "temp_tree.h"

#include "tests/support/outside_tool.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Case {
    std::string message;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Case kRfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

class MD5Files : public ::testing::Test {
protected:
    // Must be declared before m_dir, which is initialised from its path.
    CScratchFolder m_scratch{"md5"};
    const fs::path m_dir = m_scratch.Path();
};

constexpr char kMd5sum[] = "/usr/bin/md5sum";

// The digest md5sum prints for the file (the first 32 characters of its line), or the reason
// there is none.
std::string Md5sumOf(const fs::path& path)
{
    CChildProcess child;
    std::string out;
    std::string err;
    child.SetOutputSinks([&](std::string_view s) { out += s; }, [&](std::string_view s) { err += s; });
    if (int code = child.Start({kMd5sum, "-b", path.string()}, ""))
        return "start failed: " + std::to_string(code);
    if (!child.Wait(nullptr) || child.GetExitCode() != 0)
        return "md5sum failed: " + err;
    return out.substr(0, 32);
}

std::string RandomBytes(std::size_t size)
{
    // The fixed seed gives the same bytes on every run, so a failing digest can be reproduced. A
    // shorter result is the beginning of a longer one.
    std::mt19937 generator(20240611);
    std::string data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(generator() & 0xFF);
    return data;
}

using MD5Interop = TempTree;

} // namespace

TEST(MD5Digest, RfcSuiteThroughEveryEntry)
{
    CMD5Digest digest;
    for (const Case& c : kRfcSuite) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(digest.HashText(c.message), c.digest);
        EXPECT_EQ(digest.HashText(c.message), c.digest);  // the object starts afresh each time
        EXPECT_EQ(digest.HashBuffer(c.message.data(), c.message.size()), c.digest);
        EXPECT_STREQ(CMD5Text(c.message.c_str()).GetHexDigest(), c.digest);

        // Covers the raw form: the 16 bytes are printed as two hex digits each, and 33 characters
        // leave room for the final NUL. GetDigest must also end the message, because the next
        // round uses the object again without a Reset.
        unsigned char raw[16];
        digest.Update(c.message.data(), c.message.size());
        digest.GetDigest(raw);
        char hex[33];
        for (int i = 0; i < 16; ++i)
            std::snprintf(hex + 2 * i, 3, "%02x", raw[i]);
        EXPECT_STREQ(hex, c.digest);
    }
}

TEST(MD5Digest, ChunksAcrossBlockBoundariesMatchOneShot)
{
    std::string data(1000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + 3);
    CMD5Digest whole;
    const std::string expected = whole.HashText(data);
    // MD5 works on blocks of 64 bytes, so these sizes leave partial blocks of varying length
    // between updates. With 63, the second chunk must be split: 1 byte completes the block and 62
    // wait for the next. With 128, two whole blocks arrive at once.
    for (std::size_t chunk : {1u, 55u, 56u, 63u, 64u, 65u, 119u, 128u}) {
        SCOPED_TRACE(chunk);
        CMD5Digest digest;
        for (std::size_t at = 0; at < data.size(); at += chunk)
            digest.Update(data.data() + at, std::min(chunk, data.size() - at));
        EXPECT_EQ(digest.GetHexDigest(), expected);
    }
    // A million times 'a', another published test value, fed in 1000 updates whose size is no
    // multiple of 64.
    CMD5Digest million;
    const std::string block(1000, 'a');
    for (int i = 0; i < 1000; ++i)
        million.Update(block.data(), block.size());
    EXPECT_EQ(million.GetHexDigest(), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(MD5Digest, ContinuesAfterUpdateAndIgnoresNull)
{
    CMD5Digest digest;
    // HashText carries on from pending updates: "ab" followed by "c" gives the digest of "abc".
    // The null update in between must add nothing, although it claims 5 bytes.
    digest.Update("ab", 2);
    digest.Update(nullptr, 5);
    EXPECT_EQ(digest.HashText("c"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(digest.HashBuffer(nullptr, 3), "");
    // Without the Reset these 4 bytes would become part of the next digest.
    digest.Update("junk", 4);
    digest.Reset();
    EXPECT_EQ(digest.HashText("abc"), "900150983cd24fb0d6963f7d28e17f72");

    // Here a null pointer, not an empty string, says that no text is set; setting null returns the
    // object to that state. The digest of empty text is a real value and must stay distinct from
    // it.
    CMD5Text text;
    EXPECT_EQ(text.GetHexDigest(), nullptr);
    text.SetText("a");
    EXPECT_STREQ(text.GetHexDigest(), "0cc175b9c0f1b6a831c399e269772661");
    text.SetText(nullptr);
    EXPECT_EQ(text.GetHexDigest(), nullptr);
}

TEST_F(MD5Files, FilesAndStreams)
{
    std::string data(10000, '\0');
    // The pattern repeats every 251 bytes, which shares no factor with 64 or other powers of two,
    // so a buffer read twice or out of order changes the digest.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i % 251);
    ASSERT_TRUE(WriteFileAtomic(m_dir / "data.bin", data));
    ASSERT_TRUE(WriteFileAtomic(m_dir / "empty.bin", ""));
    CMD5Digest digest;
    const std::string expected = CMD5Digest().HashText(data);
    EXPECT_EQ(digest.HashFile(m_dir / "data.bin"), expected);
    EXPECT_EQ(digest.HashFile(m_dir / "empty.bin"), "d41d8cd98f00b204e9800998ecf8427e");

    // A stream is digested from where it stands, with no leftovers of earlier updates.
    std::FILE* file = std::fopen((m_dir / "data.bin").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 5000, SEEK_SET);
    // Unlike HashText, HashStream drops pending updates, so the result must equal the digest of
    // the second 5000 bytes alone.
    digest.Update("leftover", 8);
    EXPECT_EQ(digest.HashStream(file), CMD5Digest().HashText(data.substr(5000)));
    std::fclose(file);

    EXPECT_EQ(digest.HashFile(m_dir / "missing.bin"), "");
    EXPECT_EQ(digest.HashFile(m_dir), "");  // a folder is no file: no digest of "nothing read"
    // The failed file calls must leave nothing behind in the object.
    EXPECT_EQ(digest.HashText("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(MD5Interop, FileDigestsMatchMd5sum)
{
    if (!fs::exists(kMd5sum))
        RV_MISSING_TOOL() << kMd5sum << " is not installed";
    struct File {
        const char* name;
        std::string data;
    };
    // Sizes from nothing to 1 MiB, with exactly one 64-byte block among them, where the padding
    // needs a block of its own.
    const File files[] = {
        {"empty.bin", ""},
        {"one.bin", "x"},
        {"block.bin", RandomBytes(64)},
        {"large.bin", RandomBytes(1 << 20)},
    };
    CMD5Digest digest;
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        Write(file.name, file.data);
        const std::string ours = digest.HashFile(m_root / file.name);
        // Checked separately so that an empty result from a failed read is reported as such.
        EXPECT_EQ(ours.size(), 32u);
        EXPECT_EQ(ours, Md5sumOf(m_root / file.name));
    }
}
