/*
 * Checks the icon file parser and the group resource built from its images. A small valid file
 * with two images is put together byte by byte; the first test reads it whole, and the second
 * damages one field at a time and expects a refusal with a fitting message. The offsets in the
 * damage table therefore depend on the layout of that file.
 */
#include "foundation/icon_file.h"

#include "little_endian_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Two images: 16x16 with 4 bytes "ABCD", 256x256 (stored as 0) with 3 bytes "png".
std::string TwoImages()
{
    // The 6-byte header and two 16-byte entries make 38 bytes, so the first image's data starts at
    // 38 and the second's at 38 + 4 = 42. The file ends at 45. The second entry starts at 22,
    // where width and height stay 0.
    std::string ico(6 + 32, '\0');
    PutU16(ico, 2, 1);
    PutU16(ico, 4, 2);
    ico[6] = ico[7] = 16;
    ico[8] = 16; // colours
    PutU16(ico, 10, 1);
    PutU16(ico, 12, 4);
    PutU32(ico, 14, 4);
    PutU32(ico, 18, 38);
    PutU16(ico, 26, 1);
    PutU16(ico, 28, 32);
    PutU32(ico, 30, 3);
    PutU32(ico, 34, 42);
    return ico + "ABCD" + "png";
}

} // namespace

TEST(IconFile, ReadsImagesAndBuildsTheGroupResource)
{
    CIconFile icon;
    std::string error;
    ASSERT_TRUE(icon.Parse(TwoImages(), &error)) << error;
    ASSERT_EQ(icon.GetImages().size(), 2u);
    EXPECT_EQ(icon.GetImages()[0].data, "ABCD");
    EXPECT_EQ(icon.GetImages()[0].colorCount, 16);
    EXPECT_EQ(icon.GetImages()[0].bitCount, 4);
    EXPECT_EQ(icon.GetImages()[1].data, "png");
    EXPECT_EQ(icon.GetImages()[1].width, 0);
    // Directory header, then per image: width, height, colours, 0, planes, bits, size, id.
    const std::string expected = std::string("\0\0\1\0\2\0", 6) +
                                 std::string("\x10\x10\x10\0\1\0\4\0\4\0\0\0\x07\0", 14) +
                                 std::string("\0\0\0\0\1\0\x20\0\3\0\0\0\x09\0", 14);
    EXPECT_EQ(icon.BuildGroupResource({7, 9}), expected);
}

TEST(IconFile, DamagedFilesAreRefused)
{
    std::string base = TwoImages();
    auto with = [&](size_t at, uint32_t value) {
        std::string bytes = base;
        PutU32(bytes, at, value);
        return bytes;
    };
    auto with16 = [&](size_t at, uint32_t value) {
        std::string bytes = base;
        PutU16(bytes, at, value);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Offset 44 plus 3 bytes ends at 47, past the file's 45. The overflow cases would pass a
    // 32-bit sum: 0xFFFFFFFF + 3 wraps to 2, and 38 + 0xFFFFFFFE wraps to 36.
    const Case cases[] = {
        {"empty", "", "not an icon file"},
        {"cursor file", with16(2, 2), "not an icon file"},
        {"reserved word set", with16(0, 1), "not an icon file"},
        {"no images", with16(4, 0), "1 to 256"},
        {"too many images", with16(4, 300), "1 to 256"},
        {"directory longer than the file", with16(4, 40), "truncated"},
        {"image past the end", with(34, 44), "image 2"},
        {"image offset overflowing", with(34, 0xFFFFFFFF), "image 2"},
        {"image size overflowing", with(14, 0xFFFFFFFE), "image 1"},
        {"empty image", with(14, 0), "image 1"},
        {"cut short", base.substr(0, base.size() - 1), "image 2"},
    };
    for (const Case& c : cases) {
        CIconFile icon;
        std::string error;
        EXPECT_FALSE(icon.Parse(c.bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        // A failed parse leaves no images at all, even when the first one was good and only the
        // second is damaged.
        EXPECT_TRUE(icon.GetImages().empty()) << c.what;
    }
}
