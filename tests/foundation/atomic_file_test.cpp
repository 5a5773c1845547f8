/*
 * Drives whole-file writing and reading, and the path conversions, against real folders on disk.
 * Tests that need space take a scratch folder, write into it and compare what the read or the
 * lookup gives back. The failing reads start from a filled string, which must come through
 * unchanged.
 */
#include "foundation/atomic_file.h"
#include "foundation/native_path.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporary)
{
    const CScratchFolder dirScratch("atomic");
    fs::path dir = dirScratch.Path();
    fs::path target = dir / "a.txt";
    ASSERT_TRUE(WriteFileAtomic(target, "first"));
    // The explicit length keeps the zero byte inside the text; built from the bare literal, the
    // string would end after "se".
    ASSERT_TRUE(WriteFileAtomic(target, std::string("se\0cond", 7)));
    std::string data;
    ASSERT_TRUE(ReadFileBytes(target, data));
    EXPECT_EQ(data, std::string("se\0cond", 7));
    // Counts all entries, so a leftover temporary shows up whatever its name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(AtomicFile, FailsClearlyAndKeepsNothingHalfWritten)
{
    std::string error;
    EXPECT_FALSE(WriteFileAtomic("/nonexistent-folder/x.txt", "data", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.txt"), std::string::npos);
    std::string data = "kept";
    EXPECT_FALSE(ReadFileBytes("/nonexistent-folder/x.txt", data, &error));
    EXPECT_EQ(data, "kept");
    EXPECT_FALSE(ReadFileBytes(fs::temp_directory_path(), data, &error));
    EXPECT_EQ(data, "kept");
}

// Sizes around the 2 MB pages a large read buffer is laid out in: every byte read back in place.
TEST(AtomicFile, ReadsLargeFilesWhole)
{
    const CScratchFolder dirScratch("large_read");
    fs::path dir = dirScratch.Path();
    const size_t sizes[] = {(size_t{2} << 20) - 1, (size_t{4} << 20) + 1, (size_t{9} << 20) + 4097};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        std::string written(size, '\0');
        // i * 131 alone repeats every 256 bytes; the i / 4096 term makes neighbouring 4 KB blocks
        // differ (byte 0 is 0, byte 4096 is 1), so a misplaced block is noticed.
        for (size_t i = 0; i < size; ++i)
            written[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
        fs::path file = dir / ("large_" + std::to_string(size));
        ASSERT_TRUE(WriteFileAtomic(file, written));
        std::string read = "old";
        ASSERT_TRUE(ReadFileBytes(file, read));
        EXPECT_TRUE(read == written);
    }
    fs::remove_all(dir);
}

TEST(NativePath, ConvertsSeparatorsAndResolvesCase)
{
    EXPECT_EQ(ToNativePath("Data\\Actions\\x.xml"), fs::path("Data/Actions/x.xml"));
    EXPECT_EQ(ToStoredPath("Data/x.xml"), "Data\\x.xml");
    const CScratchFolder dirScratch("nocase");
    fs::path dir = dirScratch.Path();
    fs::create_directories(dir / "Languages");
    std::ofstream(dir / "Languages" / "Language_Map.xml") << "x";
    EXPECT_EQ(ResolvePathNoCase(dir, "\\languages\\language_map.xml"), dir / "Languages" / "Language_Map.xml");
    // A name without a match comes back as asked for, not as an empty path.
    EXPECT_EQ(ResolvePathNoCase(dir, "Languages\\missing.xml"), dir / "Languages" / "missing.xml");
    fs::remove_all(dir);
}
