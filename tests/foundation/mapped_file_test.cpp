/*
 * Checks that a file's bytes can be viewed through a mapping, and that a failed open explains
 * itself.
 */
#include "foundation/mapped_file.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>

TEST(MappedFile, MapsTheBytesOfARegularFileAndRefusesAnythingElse)
{
    CScratchFolder folder("mapped");
    // Longer than a 4 KiB page, with a NUL before the end, so that treating the bytes as a C
    // string would lose "end".
    const std::string bytes = std::string(70000, 'm') + std::string(1, '\0') + "end";
    folder.Write("data", bytes);
    folder.Write("empty", "");

    CMappedFile data;
    ASSERT_TRUE(data.Open(folder.PathOf("data")));
    EXPECT_TRUE(data.GetBytes() == bytes);

    CMappedFile empty;
    ASSERT_TRUE(empty.Open(folder.PathOf("empty")));
    EXPECT_TRUE(empty.GetBytes().empty());

    std::string error;
    CMappedFile missing;
    EXPECT_FALSE(missing.Open(folder.PathOf("missing"), &error));
    EXPECT_EQ(error, "Cannot open \"" + folder.PathOf("missing") + "\": No such file or directory");
    CMappedFile folderItself;
    // A folder exists but is refused with its own message, and the view stays empty.
    EXPECT_FALSE(folderItself.Open(folder.Path(), &error));
    EXPECT_EQ(error, "Cannot open \"" + folder.Path().string() + "\": not a regular file");
    EXPECT_TRUE(folderItself.GetBytes().empty());
}
