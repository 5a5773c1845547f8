/*
 * Checks the scrambling layers from the key buffer up to the unpacked data file. The stream
 * scrambler is measured against a key stream computed separately here, and its output then serves
 * as the reference for the scrambled file class and for the container routines. The last tests
 * call the extraction function exported by the rv1imp library, on a proper server file and on
 * archives it has to refuse.
 */
#include "tests/support/test_paths.h"
#include "import_v1/cyclic_key_buffer.h"
#include "import_v1/scrambled_file.h"
#include "import_v1/server_file_container.h"
#include "import_v1/server_file_key.h"
#include "import_v1/stream_scrambler.h"

#include "foundation/app_context.h"
#include "foundation/memory_zip.h"
#include "platform/shared_library.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <random>

namespace {

// The sequence of mt19937 is fixed by the C++ standard, so the same count and seed give the same
// bytes in each run and a failure can be repeated.
std::string RandomBytes(size_t count, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Takes the bytes by value and scrambles that copy in place, so the caller keeps the original for
// comparison. The new scrambler starts at key position 0 on each call. Direction 0 scrambles and 1
// descrambles.
std::string Processed(std::string bytes, const std::string& key, uint32_t direction, uint32_t chaining)
{
    CStreamScrambler scrambler(key, direction, chaining);
    scrambler.Process(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    return bytes;
}

// The key stream written out from the key set-up rule, independently of the scrambler: 72 bytes
// expanded from the key, split 23, 24 and 25, the three lanes combined by exclusive or.
std::string ExpectedKeyStream(const std::string& key, size_t count)
{
    std::array<uint8_t, 72> expanded{};
    uint8_t accumulator = 0;
    for (size_t i = 0; i < 72; ++i) {
        // The key repeats cyclically over the 72 bytes; with the one-character key "7" both this
        // index and the next one are always 0. The key must have at least one character, or the
        // remainder would divide by zero.
        uint8_t c = static_cast<uint8_t>(key[i % key.size()]);
        // The accumulator carries over from byte to byte and wraps at 256, so the order of this
        // loop matters.
        accumulator = static_cast<uint8_t>(accumulator + (c + i) * kServerKeyMultiplier);
        expanded[i] = static_cast<uint8_t>(static_cast<uint8_t>(key[(i + 1) % key.size()]) + c * accumulator);
    }
    std::string stream(count, '\0');
    // The lanes start at 0, 23 and 47 and wrap separately. For p = 24 the indexes are 24 % 23 = 1,
    // 23 + 0 = 23 and 47 + 24 = 71, the last byte of the table.
    for (size_t p = 0; p < count; ++p)
        stream[p] = static_cast<char>(expanded[p % 23] ^ expanded[23 + p % 24] ^ expanded[47 + p % 25]);
    return stream;
}

} // namespace

TEST(CyclicKeyBuffer, ReadsCyclicallyAndTakesBytesOnce)
{
    CCyclicKeyBuffer buffer;
    EXPECT_EQ(buffer.Next(), 0); // empty: no bytes, no division by zero
    EXPECT_EQ(buffer.SetPosition(5), 0u);
    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_TRUE(buffer.Init(bytes, 3));
    // A buffer takes its bytes once; the refused second call must leave the length at 3 and the
    // first bytes in place.
    EXPECT_FALSE(buffer.Init(bytes, 2));
    EXPECT_EQ(buffer.GetLength(), 3u);
    std::string seen;
    for (int i = 0; i < 7; ++i)
        seen += static_cast<char>('0' + buffer.Next());
    EXPECT_EQ(seen, "1231231");
    // A position past the end is reduced by the length, 8 % 3 = 2, and the reduced value is
    // returned.
    EXPECT_EQ(buffer.SetPosition(8), 2u);
    EXPECT_EQ(buffer.Next(), 3);
    buffer.Reset();
    EXPECT_EQ(buffer.Next(), 1);
}

TEST(StreamScrambler, KeyStreamComesFromThreeLanesOf23_24And25Bytes)
{
    const std::string key = kDefaultServerFileKey;
    std::string zeros(20000, '\0');
    // Exclusive or with zero changes nothing, so unchained scrambling of zero bytes lays the key
    // stream bare.
    EXPECT_EQ(Processed(zeros, key, 0, 0), ExpectedKeyStream(key, zeros.size()));
    EXPECT_EQ(Processed(zeros, "7", 1, 0), ExpectedKeyStream("7", zeros.size()));
}

TEST(StreamScrambler, KeyStreamRepeatsEvery13800Bytes)
{
    // 23, 24 and 25 share no common factor, so the three lanes line up again after 23 * 24 * 25 =
    // 13800 bytes.
    std::string stream = Processed(std::string(13800 * 2, '\0'), kDefaultServerFileKey, 0, 0);
    EXPECT_EQ(stream.substr(0, 13800), stream.substr(13800));
    // These are 13800 divided by its prime factors 23, 5, 3 and 2. A shorter period dividing 13800
    // would also divide one of these four, so the four comparisons rule out each of them.
    for (size_t shorter : {600u, 2760u, 4600u, 6900u})
        EXPECT_NE(stream.substr(0, 13800 - shorter), stream.substr(shorter, 13800 - shorter)) << shorter;
}

TEST(StreamScrambler, ScramblingAndDescramblingRestoreTheData)
{
    std::string plain = RandomBytes(5000);
    for (uint32_t chaining : {0u, 1u}) {
        std::string scrambled = Processed(plain, "12345", 0, chaining);
        EXPECT_NE(scrambled, plain);
        EXPECT_EQ(Processed(scrambled, "12345", 1, chaining), plain) << chaining;
    }
    // Without chaining both directions are one operation.
    EXPECT_EQ(Processed(plain, "12345", 0, 0), Processed(plain, "12345", 1, 0));
    // A chained stream does not descramble unchained.
    EXPECT_NE(Processed(Processed(plain, "12345", 0, 1), "12345", 1, 0), plain);
}

TEST(StreamScrambler, RefusesAnEmptyKeyAndASecondKey)
{
    CStreamScrambler scrambler("", 0, 0);
    EXPECT_FALSE(scrambler.SetKey(""));
    // A refused key leaves the scrambler open for another, but the first accepted key is final.
    EXPECT_TRUE(scrambler.SetKey("9"));
    EXPECT_FALSE(scrambler.SetKey("8"));
    EXPECT_FALSE(scrambler.IsChaining());
    scrambler.SetChaining(1);
    EXPECT_TRUE(scrambler.IsChaining());
}

TEST(StreamScrambler, PositionAlignsTheKeyStream)
{
    std::string stream = Processed(std::string(40000, '\0'), "31415", 0, 0);
    CStreamScrambler scrambler("31415", 0, 0);
    // 32768 leaves the lanes at 16, 8 and 18, so a position that failed to move any of them would
    // show in the comparison.
    scrambler.SetPosition(32768);
    std::string part(100, '\0');
    scrambler.Process(reinterpret_cast<uint8_t*>(part.data()), part.size());
    EXPECT_EQ(part, stream.substr(32768, 100));
    scrambler.Reset();
    std::string start(100, '\0');
    scrambler.Process(reinterpret_cast<uint8_t*>(start.data()), start.size());
    EXPECT_EQ(start, stream.substr(0, 100));
}

class ScrambledFileTest : public TempTree {};

TEST_F(ScrambledFileTest, DescramblingRunsOnAcrossBlocks)
{
    // Lengths: empty, one short block, exactly one block, a block and a short one.
    for (size_t length : {size_t{0}, size_t{100}, size_t{32768}, size_t{70001}}) {
        // With blocks of 32768 bytes, 70001 is two full blocks and 4465 more. The key stream must
        // run on over both borders; restarting it at a block would garble the rest, since 32768 is
        // no multiple of 13800.
        std::string plain = RandomBytes(length, static_cast<unsigned>(length));
        Write("in é dir/server.uif", Processed(plain, kDefaultServerFileKey, 0, 0));
        std::string error;
        ASSERT_TRUE(CServerFileContainer::Descramble(P("in é dir/server.uif"), P("out copy.tmp"),
                                                     kDefaultServerFileKey, &error))
            << error;
        // Compared inside EXPECT_TRUE, so a mismatch prints the length instead of thousands of
        // binary bytes.
        EXPECT_TRUE(Read("out copy.tmp") == plain) << length;
    }
}

TEST_F(ScrambledFileTest, MissingServerFileFailsAndLeavesNoCopy)
{
    std::string error;
    EXPECT_FALSE(CServerFileContainer::Descramble(P("none.uif"), P("copy.tmp"), "1", &error));
    EXPECT_NE(error.find("none.uif"), std::string::npos);
    EXPECT_FALSE(Exists("copy.tmp"));
}

TEST_F(ScrambledFileTest, ReadWriteSeekAndTheChainingRule)
{
    std::string plain = RandomBytes(1000);
    {
        CScrambledFile file;
        ASSERT_TRUE(file.Open(P("data.bin"), "4242", CScrambledFile::modeCreate | CScrambledFile::modeWrite, true));
        std::string copy = plain;
        ASSERT_TRUE(file.Write(copy.data(), copy.size()));
        EXPECT_NE(copy, plain); // scrambled in place, as the caller's buffer is
    }
    // Writing through the file class must give the same bytes as the bare scrambler with direction
    // 0 and chaining on.
    EXPECT_EQ(Read("data.bin"), Processed(plain, "4242", 0, 1));
    {
        CScrambledFile file;
        ASSERT_TRUE(file.Open(P("data.bin"), "4242", CScrambledFile::modeRead, true));
        std::string back(1000, '\0');
        EXPECT_EQ(file.Read(back.data(), back.size()), 1000u);
        EXPECT_EQ(back, plain);
        // Reaching the end returns 0 and leaves the error text empty, so a caller can tell the end
        // of the file from a failure.
        EXPECT_EQ(file.Read(back.data(), back.size()), 0u);
        EXPECT_EQ(file.GetError(), "");
    }
    // Unchained, Seek realigns the key stream with the file position.
    Write("plain.bin", Processed(plain, "4242", 0, 0));
    CScrambledFile file;
    ASSERT_TRUE(file.Open(P("plain.bin"), "4242", CScrambledFile::modeRead, false));
    // At 600 the lanes stand at 2, 0 and 0, because 600 is 24 * 25; here it is the 23-byte lane
    // that proves the realignment.
    EXPECT_EQ(file.Seek(600, CScrambledFile::begin), 600);
    std::string tail(400, '\0');
    EXPECT_EQ(file.Read(tail.data(), tail.size()), 400u);
    EXPECT_EQ(tail, plain.substr(600));
    EXPECT_EQ(file.SeekToEnd(), 1000);
    ASSERT_TRUE(file.SeekToBegin());
    std::string head(10, '\0');
    EXPECT_EQ(file.Read(head.data(), head.size()), 10u);
    EXPECT_EQ(head, plain.substr(0, 10));

    // A descriptor that is already open is taken over.
    CScrambledFile adopted(::open(P("plain.bin").c_str(), O_RDONLY | O_CLOEXEC), "4242", false);
    EXPECT_TRUE(adopted.IsOpen());
    std::string all(1000, '\0');
    EXPECT_EQ(adopted.Read(all.data(), all.size()), 1000u);
    EXPECT_EQ(all, plain);

    // A read-write open with chaining is an error, not a message; so is an empty key.
    CScrambledFile refused;
    EXPECT_FALSE(refused.Open(P("data.bin"), "4242", CScrambledFile::modeReadWrite, true));
    EXPECT_EQ(refused.GetError(), "Error decrypting file.");
    EXPECT_FALSE(refused.IsOpen());
    // The same object, file, key and mode open once chaining is off, so a refused open does not
    // spoil the object for a later one.
    EXPECT_TRUE(refused.Open(P("data.bin"), "4242", CScrambledFile::modeReadWrite, false));
    EXPECT_FALSE(CScrambledFile().Open(P("data.bin"), "", CScrambledFile::modeRead, false));
    EXPECT_FALSE(CScrambledFile().Open(P("missing.bin"), "1", CScrambledFile::modeRead, false));
}

TEST_F(ScrambledFileTest, KeyIsAProfileSettingWithTheBuiltInDefault)
{
    CAppContext context;
    context.SetSettingsFolder(P("settings"));
    // GetServerFileKey takes no context argument; the scoped service is what makes it read the
    // settings folder of this test.
    const ScopedService<CAppContext> contextScope(context);
    EXPECT_EQ(GetServerFileKey(), kDefaultServerFileKey);
    ASSERT_TRUE(context.WriteProfileString("Keys", "LegacyServerFileKey", "11112222333344445555666677"));
    EXPECT_EQ(GetServerFileKey(), "11112222333344445555666677");
    ASSERT_TRUE(context.WriteProfileString("Keys", "LegacyServerFileKey", ""));
    EXPECT_EQ(GetServerFileKey(), kDefaultServerFileKey);
    EXPECT_EQ(std::string(kDefaultServerFileKey).size(), 26u);
}

class ConverterLibraryTest : public TempTree {
protected:
    using Extract = int (*)(const char*, const char*);

    // Opens the library for this one call. The -1 for a missing function would by itself satisfy
    // the tests that expect a refusal, so the two EXPECT lines are what report a library that did
    // not load.
    int Run(const std::string& container, const std::string& folder)
    {
        CSharedLibrary library(TestBuildPath("rv1imp"));
        EXPECT_TRUE(library.IsOpen());
        auto extract = library.Find<Extract>("ALExtractDataFile");
        EXPECT_NE(extract, nullptr);
        return extract ? extract(container.c_str(), folder.c_str()) : -1;
    }
    // Packs one member under exactly the given name, path parts included. An ASSERT in this helper
    // ends the helper and not the calling test.
    void WriteZip(const std::string& relative, const std::string& member, const std::string& data)
    {
        std::string archive;
        ASSERT_EQ(ZipOneMember(data.data(), data.size(), member, archive), 0);
        Write(relative, archive);
    }
};

TEST_F(ConverterLibraryTest, ExtractsTheDataFileOfAServerFile)
{
    std::string data = RandomBytes(50000);
    std::string error;
    ASSERT_TRUE(CServerFileContainer::Write(P("server é.uif"), data, kDefaultServerFileKey, &error)) << error;
    Write("temp dir/marker", "");
    ASSERT_TRUE(CServerFileContainer::Descramble(P("server é.uif"), P("temp dir/_tmp.tmp"),
                                                 kDefaultServerFileKey, &error))
        << error;
    EXPECT_EQ(Run(P("temp dir/_tmp.tmp"), P("temp dir")), 0);
    EXPECT_TRUE(Read("temp dir/updateinfo.dat") == data);
    EXPECT_EQ(CountEntries("temp dir"), 3u); // the copy, the marker file and the data file only
}

TEST_F(ConverterLibraryTest, WritesNothingButTheRootDataFile)
{
    // The folder starts with this one entry, so a count of 1 after each run means that nothing was
    // written.
    Write("out/.keep", "");
    WriteZip("other.zip", "readme.txt", "text");
    WriteZip("nested.zip", "sub/updateinfo.dat", "data");
    WriteZip("climb.zip", "../updateinfo.dat", "data");
    Write("garbage.bin", RandomBytes(3000));
    for (const char* container : {"other.zip", "nested.zip", "climb.zip", "garbage.bin", "missing.zip"}) {
        EXPECT_NE(Run(P(container), P("out")), 0) << container;
        EXPECT_EQ(CountEntries("out"), 1u) << container;
    }
    // The member "../updateinfo.dat" would land here, beside the out folder, if its path were
    // followed.
    EXPECT_FALSE(Exists("updateinfo.dat"));
    EXPECT_NE(Run("", P("out")), 0);
}
