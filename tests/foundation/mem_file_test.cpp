/*
 * Drives an in-memory byte buffer through file-style calls, where reads and writes share one
 * position and Seek moves it. Bytes enter through Write or the constructor, are looked at with
 * GetData or Read, and leave through Detach. The cases follow the position and the length
 * separately, because a seek past the end moves one without the other.
 */
#include "foundation/mem_file.h"

#include <gtest/gtest.h>

TEST(MemFile, ReadsWritesAndSeeksLikeAFile)
{
    CMemFile file(4);
    file.Write("abcdef");
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.GetPosition(), 6u);

    // Four back from length 6 is position 2, so "XY" replaces bytes 2 and 3 and the length stays
    // 6.
    ASSERT_TRUE(file.Seek(-4, CMemFile::end));
    file.Write("XY");   // overwrites in place
    EXPECT_EQ(file.GetData(), "abXYef");

    file.SeekToBegin();
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abXY");
    EXPECT_EQ(file.Read(buffer, 8), 2u);   // only what is left
    EXPECT_EQ(file.Read(buffer, 8), 0u);

    // A seek to before the first byte is refused and leaves the position alone: -7 from length 6
    // would be -1, and the position stays at 6, where the reads ended.
    EXPECT_FALSE(file.Seek(-1, CMemFile::begin));
    EXPECT_FALSE(file.Seek(-7, CMemFile::end));
    EXPECT_EQ(file.GetPosition(), 6u);
    ASSERT_TRUE(file.Seek(-2, CMemFile::current));
    EXPECT_EQ(file.GetPosition(), 4u);
}

TEST(MemFile, GapsPastTheEndReadAsZeros)
{
    CMemFile file;
    ASSERT_TRUE(file.Seek(3, CMemFile::begin));
    EXPECT_EQ(file.GetLength(), 0u);   // seeking alone does not extend
    file.Write("z");
    EXPECT_EQ(file.GetData(), std::string("\0\0\0z", 4));

    file.SetLength(2);
    EXPECT_EQ(file.GetData(), std::string(2, '\0'));
    char c;
    EXPECT_EQ(file.Read(&c, 1), 0u);   // position 4 now lies past the end
    // Growing again must fill with zeros; the "z" cut off from offset 3 may not come back.
    file.SetLength(5);
    EXPECT_EQ(file.GetData(), std::string(5, '\0'));
}

TEST(MemFile, StartsFromBytesAndHandsThemOver)
{
    // The explicit length 3 is needed because the bytes contain a zero, which would end a plain C
    // string.
    CMemFile file(std::string("\x01\x00\x02", 3));
    EXPECT_EQ(file.GetPosition(), 0u);
    char c = 9;
    ASSERT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 1);
    std::string bytes = file.Detach();
    EXPECT_EQ(bytes, std::string("\x01\x00\x02", 3));
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
}

// Large files take the storage of one dropped before: each holds exactly what was written to it,
// whatever the storage held, including a gap filled with zeros.
TEST(MemFile, LargeFilesHoldOnlyTheirOwnBytes)
{
    const std::string first(3u << 20, 'a');
    {
        CMemFile file(4096);
        file.Write(first);
        EXPECT_EQ(file.GetData(), first);
    }
    CMemFile second(4096);
    std::string expected;
    for (int i = 0; expected.size() < (2u << 20); ++i) {
        const std::string piece = "piece " + std::to_string(i) + ";";
        second.Write(piece);
        expected += piece;
    }
    // The storage may still hold the first file's 'a' bytes, so the 100-byte gap shows whether it
    // is really cleared.
    ASSERT_TRUE(second.Seek(100, CMemFile::end));
    second.Write("z", 1);
    expected += std::string(100, '\0') + "z";
    EXPECT_EQ(second.GetData(), expected);
    const std::string handed = second.Detach();
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(second.GetLength(), 0u);
}
