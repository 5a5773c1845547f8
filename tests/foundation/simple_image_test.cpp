/*
 * Checks an image holder that loads BMP and JPEG files, picks the format by the file's extension,
 * and can resize the picture or reduce it to 8 bits. The fixture writes a 30 by 20 picture to
 * good.bmp before each test, and the tests add files of other formats, depths and kinds of damage.
 * A failed load must leave the object empty, while a failed resize must leave the picture as it
 * was.
 */
#include "foundation/simple_image.h"

#include "temp_tree.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class SimpleImageTest : public TempTree {
protected:
    void SetUp() override
    {
        // The base class comes first: the paths that P gives for the files below belong to its
        // tree.
        TempTree::SetUp();
        CRasterImage image;
        MakeCoordinateImage(image, 30, 20);
        ASSERT_EQ(image.SaveFile(P("good.bmp"), kFormatBmp), kImageOk);
    }
    // The format is given apart from the name, so a test can save content that does not match its
    // extension.
    void Save(const std::string& name, int format)
    {
        CRasterImage image;
        MakeCoordinateImage(image, 30, 20);
        ASSERT_EQ(image.SaveFile(P(name), format), kImageOk);
    }

    // The state shared by an object whose load failed and one that was freed. The inner image is
    // checked too, so no pixels may outlive the reset.
    static void ExpectEmpty(const CSimpleImage& image)
    {
        EXPECT_FALSE(image.IsLoaded());
        EXPECT_EQ(image.GetFileType(), kSimpleImageNoType);
        EXPECT_EQ(image.GetWidth(), 0u);
        EXPECT_EQ(image.GetHeight(), 0u);
        EXPECT_EQ(image.GetBitsPerPixel(), 0);
        EXPECT_FALSE(image.GetImage().HasImage());
    }
};

TEST_F(SimpleImageTest, LoadsBmpAndJpegByExtension)
{
    Save("b8.BMP", kFormatBmp8);
    Save("b1.bmp", kFormatBmp1);
    Save("c.jpg", kFormatJpeg);
    Save("d.JpEg", kFormatJpeg);
    Write("grey.jpeg", GreyJpegBytes(30, 20));
    Write("b4.bmp", BmpBytes(30, 20, 4, 20));
    struct Case {
        const char* name;
        int fileType;
        int bitsPerPixel;
    };
    // A 4-bit BMP is held with 8 bits per pixel, while a 1-bit one stays at 1. A grey JPEG gives 8
    // bits and a colour one 24.
    const Case cases[] = {
        {"good.bmp", kSimpleImageBmp, 24}, {"b8.BMP", kSimpleImageBmp, 8},
        {"b4.bmp", kSimpleImageBmp, 8},    {"b1.bmp", kSimpleImageBmp, 1},
        {"c.jpg", kSimpleImageJpeg, 24},   {"d.JpEg", kSimpleImageJpeg, 24},
        {"grey.jpeg", kSimpleImageJpeg, 8},
    };
    for (const Case& c : cases) {
        CSimpleImage image;
        ASSERT_EQ(image.LoadFile(P(c.name)), 0) << c.name;
        EXPECT_TRUE(image.IsLoaded());
        EXPECT_EQ(image.GetFileType(), c.fileType) << c.name;
        EXPECT_EQ(image.GetWidth(), 30u);
        EXPECT_EQ(image.GetHeight(), 20u);
        EXPECT_EQ(image.GetBitsPerPixel(), c.bitsPerPixel) << c.name;
        EXPECT_EQ(image.GetImage().GetBitsPerPixel(), c.bitsPerPixel) << c.name;
    }
}

TEST_F(SimpleImageTest, FailedLoadLeavesTheObjectEmpty)
{
    Save("a.gif", kFormatGif);
    Save("png.bmp", kFormatPng);     // content of another kind than the name says
    Save("noext", kFormatBmp);
    Write("garbage.jpg", "not a picture");
    Write("empty.bmp", "");
    // At 3 bytes per pixel this header promises 30,000,000,000 bytes, more than 32 bits can count,
    // so the size must be refused and not wrapped to a small one.
    Write("huge.bmp", BmpBytes(100000, 100000, 24, 1));
    Write("zero.bmp", BmpBytes(0, 20, 24, 1));
    // The last argument is 2 for a height of 20, where b4.bmp, which loads, passes the full 20.
    Write("short.bmp", BmpBytes(30, 20, 24, 2));
    std::filesystem::create_directories(m_root / "folder.jpg");
    struct Case {
        std::string path;
        int result;   // -1: any image error code
    };
    const Case cases[] = {
        {"", kSimpleImageNoFile},          {P("missing.bmp"), kSimpleImageNoFile},
        {P("a.gif"), kSimpleImageUnsupported}, {P("noext"), kSimpleImageUnsupported},
        {P("png.bmp"), kImageBadData},     {P("garbage.jpg"), -1},
        {P("empty.bmp"), -1},              {P("huge.bmp"), -1},
        {P("zero.bmp"), -1},               {P("short.bmp"), -1},
        {P("folder.jpg"), -1},
    };
    for (const Case& c : cases) {
        CSimpleImage image;
        // A good picture is loaded first, so the check for emptiness proves that the failed load
        // dropped it.
        ASSERT_EQ(image.LoadFile(P("good.bmp")), 0);
        int rc = image.LoadFile(c.path);
        // The codes of the raster image lie above the class's own, so any value past
        // kSimpleImageUnsupported is an image error.
        if (c.result < 0)
            EXPECT_GT(rc, kSimpleImageUnsupported) << c.path;
        else
            EXPECT_EQ(rc, c.result) << c.path;
        ExpectEmpty(image);
    }
}

TEST_F(SimpleImageTest, ResizeAndReduce)
{
    CSimpleImage image;
    // Without a picture both operations return 1.
    EXPECT_EQ(image.Resize(10, 10), 1);
    EXPECT_EQ(image.ReduceTo8Bit(), 1);

    ASSERT_EQ(image.LoadFile(P("good.bmp")), 0);
    const uint8_t* before = image.GetImage().GetPixels();
    EXPECT_EQ(image.Resize(30, 20), 0);
    EXPECT_EQ(image.GetImage().GetPixels(), before);   // the same size does nothing
    // A size of zero or one far too large is refused, and the picture keeps its 30 by 20.
    EXPECT_NE(image.Resize(0, 20), 0);
    EXPECT_EQ(image.GetWidth(), 30u);
    EXPECT_NE(image.Resize(100000, 100000), 0);
    EXPECT_EQ(image.GetImage().GetWidth(), 30u);

    // Width is halved and height doubled, so the proportions are not kept and swapped sides would
    // show.
    ASSERT_EQ(image.Resize(15, 40), 0);
    EXPECT_EQ(image.GetWidth(), 15u);
    EXPECT_EQ(image.GetHeight(), 40u);
    EXPECT_EQ(image.GetImage().GetWidth(), 15u);
    EXPECT_EQ(image.GetBitsPerPixel(), 24);

    ASSERT_EQ(image.ReduceTo8Bit(), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 8);
    EXPECT_EQ(image.GetImage().GetBitsPerPixel(), 8);
    // The type still names the file that was loaded, whatever was done to the pixels since.
    EXPECT_EQ(image.GetFileType(), kSimpleImageBmp);

    image.Free();
    ExpectEmpty(image);
}

TEST_F(SimpleImageTest, KeepsThePixelsOfTheFile)
{
    CSimpleImage image;
    ASSERT_EQ(image.LoadFile(P("good.bmp")), 0);
    CRasterImage expected;
    MakeCoordinateImage(expected, 30, 20);
    // Must hold before memcmp, which would otherwise read past the end of a shorter buffer. Exact
    // equality can be asked because this BMP is stored without loss.
    ASSERT_EQ(image.GetImage().GetBufferSize(), expected.GetBufferSize());
    EXPECT_EQ(std::memcmp(image.GetImage().GetPixels(), expected.GetPixels(), expected.GetBufferSize()), 0);
}

} // namespace
