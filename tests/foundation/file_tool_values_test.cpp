/*
 * Checks the CRC, MD5 and version results for files in a scratch folder, and what Compute leaves
 * in its error text. A file that cannot be read gives false and a text naming it, while a
 * cancelled run gives false and an empty text.
 */
#include "foundation/file_tool_values.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class FileToolValuesTest : public testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_Folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Must stay above m_Folder, because members are initialised in the order of declaration.
    CScratchFolder m_scratch{"file tool \xC3\xA9"};
    const fs::path m_Folder = m_scratch.Path();
};

TEST_F(FileToolValuesTest, CrcMd5AndVersionOfFiles)
{
    struct Case {
        std::string bytes;
        std::string crc;
        std::string md5;
    } cases[] = {
        {"", "0", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "891568578", "900150983cd24fb0d6963f7d28e17f72"},
    };
    // The CRC is decimal text: 891568578 is 352441C2 in hex.
    for (const Case& c : cases) {
        const fs::path path = Write("sample.bin", c.bytes);
        EXPECT_EQ(CFileToolValues::CalculateCrc(path), c.crc);
        EXPECT_EQ(CFileToolValues::CalculateMd5(path), c.md5);
        std::string value;
        std::string error;
        // A file without version information is a success with an explaining text, not an error.
        EXPECT_TRUE(CFileToolValues::Compute(CFileToolValues::kVersion, path, &value, &error));
        EXPECT_EQ(value, "The selected file does not contain version information.");
    }
}

TEST_F(FileToolValuesTest, UnreadableFileIsNamedAndCancelStopsTheWork)
{
    std::string value;
    std::string error;
    const fs::path missing = m_Folder / "gone.bin";
    for (auto mode : {CFileToolValues::kCrc, CFileToolValues::kMd5, CFileToolValues::kVersion}) {
        error.clear();
        EXPECT_FALSE(CFileToolValues::Compute(mode, missing, &value, &error));
        EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    }
    const fs::path big = Write("big.bin", std::string(1 << 20, 'y'));
    CancelFlag cancel{1};
    // Old text shows that a cancelled run clears the error; the flag is set before the work
    // starts.
    error = "x";
    EXPECT_FALSE(CFileToolValues::Compute(CFileToolValues::kCrc, big, &value, &error, &cancel));
    EXPECT_EQ(error, "");
}

} // namespace
