/*
 * Checks the image record, its binary form and the list that holds such records. The byte
 * constants fix the stored format: each is compared with what is written and also loaded back, so
 * a change on either side shows up. The later tests cover cut-off input, the rule against
 * duplicates and the file name taken from a prepared path. The same Serialize call stores or
 * loads, depending on how its archive was made.
 */
#include "foundation/archive.h"
#include "tests/support/hex_bytes.h"
#include "foundation/image_info.h"
#include "foundation/image_info_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// "C:\Pics\top.jpg", prepared as "\tmp\QMIMG1.JPG", kind 1: two texts and the kind, no version.
const std::string kRecordBytes = HexToBytes("0F 43 3A 5C 50 69 63 73 5C 74 6F 70 2E 6A 70 67"
                                         " 0F 5C 74 6D 70 5C 51 4D 49 4D 47 31 2E 4A 50 47"
                                         " 01 00 00 00");

// Two records: "a.bmp" kind 2 unprepared, "B.JPG" kind 5 prepared as "x". The first names its
// class (new-class tag, schema 0, name), the second refers to class index 1.
const std::string kListBytes = HexToBytes("02 00"
                                       " FF FF 00 00 0A 00 43 49 6D 61 67 65 49 6E 66 6F"
                                       " 05 61 2E 62 6D 70 00 02 00 00 00"
                                       " 01 80 05 42 2E 4A 50 47 01 78 05 00 00 00");

TEST(ImageInfo, BinaryFormIsByteExactAndRoundTrips)
{
    CImageInfo info("C:\\Pics\\top.jpg", 1);
    info.SetPreparedPath("\\tmp\\QMIMG1.JPG");
    std::string bytes;
    CArchive store(bytes);
    info.Serialize(store);
    // Each text is a length byte followed by its characters, here 0F for the 15 of the source
    // path. The kind follows as four bytes, lowest first.
    EXPECT_EQ(bytes, kRecordBytes);

    CImageInfo read;
    // The braces are needed: with parentheses this line would declare a function that takes a
    // string_view named kRecordBytes.
    CArchive load{std::string_view(kRecordBytes)};
    read.Serialize(load);
    EXPECT_TRUE(load.IsOk());
    // Nothing may be left over, because in a list the next record starts right where this one
    // ends.
    EXPECT_EQ(load.GetBytesLeft(), 0u);
    EXPECT_EQ(read.GetSourcePath(), "C:\\Pics\\top.jpg");
    EXPECT_EQ(read.GetPreparedPath(), "\\tmp\\QMIMG1.JPG");
    EXPECT_EQ(read.GetKind(), 1);
}

TEST(ImageInfo, ListIsAnObjectListOfTaggedRecords)
{
    CImageInfoList list;
    list.AddImage("a.bmp", 2);
    list.AddImage("B.JPG", 5);
    list.GetImages()[1]->SetPreparedPath("x");
    std::string bytes;
    CArchive store(bytes);
    list.Serialize(store);
    // The list starts with a 16-bit count. The second record's tag, 01 80, is 0x8001 read lowest
    // byte first: the high bit marks a class and the rest is its index, 1.
    EXPECT_EQ(bytes, kListBytes);

    // Loading appends to what the list holds.
    CImageInfoList read;
    read.AddImage("kept.png", 3);
    CArchive load{std::string_view(kListBytes)};
    read.Serialize(load);
    ASSERT_TRUE(load.IsOk()) << load.GetError();
    // One image was there before and two were loaded, and the old one keeps its place at the
    // front.
    ASSERT_EQ(read.GetCount(), 3u);
    EXPECT_EQ(read.GetImages()[0]->GetSourcePath(), "kept.png");
    EXPECT_EQ(read.GetImages()[1]->GetSourcePath(), "a.bmp");
    EXPECT_EQ(read.GetImages()[1]->GetKind(), 2);
    EXPECT_EQ(read.GetImages()[2]->GetSourcePath(), "B.JPG");
    EXPECT_EQ(read.GetImages()[2]->GetPreparedPath(), "x");
    EXPECT_EQ(read.GetImages()[2]->GetKind(), 5);
}

TEST(ImageInfo, TruncatedListFailsWithoutCrashing)
{
    // Every proper prefix is tried, from no bytes up to all but the last one.
    for (size_t length = 0; length < kListBytes.size(); ++length) {
        CImageInfoList read;
        CArchive load{std::string_view(kListBytes).substr(0, length)};
        read.Serialize(load);
        EXPECT_FALSE(load.IsOk()) << "length " << length;
        // The second record ends with the last byte of the data, so no prefix holds it whole. At
        // most the first record may be in the list.
        EXPECT_LE(read.GetCount(), 1u);
    }
}

TEST(ImageInfo, ListKeepsEachPathAndKindOnce)
{
    struct Add {
        const char* path;
        int32_t kind;
        size_t countAfter;
    };
    // An image counts as a duplicate when both its kind and its path, compared without regard to
    // case, match one in the list. The counts add up over the rows, so their order matters.
    const Add adds[] = {
        {"C:\\Pics\\Top.jpg", 1, 1},
        {"C:\\Pics\\Top.jpg", 1, 1},   // the same again
        {"c:\\pics\\TOP.JPG", 1, 1},   // differs only in case
        {"C:\\Pics\\Top.jpg", 3, 2},   // another kind
        {"", 1, 2},                    // empty paths are ignored
        {"C:\\Pics\\Side.jpg", 2, 3},
    };
    CImageInfoList list;
    for (const Add& add : adds) {
        list.AddImage(add.path, add.kind);
        EXPECT_EQ(list.GetCount(), add.countAfter) << add.path << " " << add.kind;
    }
    EXPECT_TRUE(list.Contains("C:\\PICS\\top.JPG", 3));
    // The path is in the list with kinds 1 and 3 only, so asking for kind 2 must fail.
    EXPECT_FALSE(list.Contains("C:\\Pics\\Top.jpg", 2));
    EXPECT_TRUE(list.GetImages()[0]->GetPreparedPath().empty());
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_FALSE(list.Contains("C:\\Pics\\Side.jpg", 2));
}

TEST(ImageInfo, PreparedFileNameIsTheTextAfterTheLastBackslash)
{
    // A path without a backslash is returned whole, and one that ends in a backslash gives an
    // empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"\\tmp\\rv2scrn_preview_data\\QMIMG1.JPG", "QMIMG1.JPG"},
        {"QMIMG2.BMP", "QMIMG2.BMP"},
        {"C:\\Temp\\", ""},
        {"", ""},
    };
    for (const auto& [prepared, name] : cases) {
        CImageInfo info;
        info.SetPreparedPath(prepared);
        EXPECT_EQ(info.GetPreparedFileName(), name) << prepared;
    }
}

} // namespace
