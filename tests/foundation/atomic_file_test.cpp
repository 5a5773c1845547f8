#include "foundation/atomic_file.h"
#include "foundation/native_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path FreshFolder(const char* name)
{
    fs::path dir = fs::temp_directory_path() / ("rv_test_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporary)
{
    fs::path dir = FreshFolder("atomic");
    fs::path target = dir / "a.txt";
    ASSERT_TRUE(WriteFileAtomic(target, "first"));
    ASSERT_TRUE(WriteFileAtomic(target, std::string("se\0cond", 7)));
    std::string data;
    ASSERT_TRUE(ReadFileBytes(target, data));
    EXPECT_EQ(data, std::string("se\0cond", 7));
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

TEST(NativePath, ConvertsSeparatorsAndResolvesCase)
{
    EXPECT_EQ(ToNativePath("Data\\Actions\\x.xml"), fs::path("Data/Actions/x.xml"));
    EXPECT_EQ(ToStoredPath("Data/x.xml"), "Data\\x.xml");
    fs::path dir = FreshFolder("nocase");
    fs::create_directories(dir / "Languages");
    std::ofstream(dir / "Languages" / "Language_Map.xml") << "x";
    EXPECT_EQ(ResolvePathNoCase(dir, "\\languages\\language_map.xml"), dir / "Languages" / "Language_Map.xml");
    EXPECT_EQ(ResolvePathNoCase(dir, "Languages\\missing.xml"), dir / "Languages" / "missing.xml");
    fs::remove_all(dir);
}
