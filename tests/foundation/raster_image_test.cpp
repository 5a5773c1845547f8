/*
 * Exercises the raster image class from allocation through conversion, resizing and cropping to
 * saving and loading in many file formats. Small pictures are built in memory, saved to a scratch
 * folder or taken as bytes, loaded again, and compared after both sides are flattened to plain
 * red, green, blue triples, so images of different depths can be checked against each other. The
 * later tests feed damaged, truncated or oversized input and expect an error code and no image
 * left behind. Helpers defined near the top make the pictures and measure the differences.
 */
#include "foundation/atomic_file.h"
#include "foundation/image_format.h"
#include "foundation/little_endian.h"
#include "foundation/raster_image.h"
#include "test_images.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>


#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

class RasterImageTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    CScratchFolder m_scratch{"raster"};
    // Initialised from m_scratch, so it must stay declared after it: members are initialised in
    // the order of their declaration.
    const fs::path m_dir = m_scratch.Path();
};

// Sixteen distinct colours in a pattern, so that every depth conversion can be exact.
void MakeColourImage(CRasterImage& image, uint32_t width, uint32_t height)
{
    // An ASSERT in a helper leaves only the helper; the calling test carries on with an image that
    // has no pixels.
    ASSERT_EQ(image.Allocate(width, height, 24), kImageOk);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = image.GetPixels() + image.GetRowBytes() * y + x * 3;
            // The pattern repeats after 16 steps, so however large the picture is, it never has
            // more than 16 colours. That lets it fit a 256-entry palette without loss, which the
            // zero tolerances of the 8-bit formats depend on.
            int n = int((x + 3 * y) % 16);
            p[0] = uint8_t(n * 17);
            p[1] = uint8_t(255 - n * 13);
            p[2] = uint8_t((n * 71) % 256);
        }
}

// Black and white only, so that two-colour conversions are exact.
void MakeBilevelImage(CRasterImage& image, uint32_t width, uint32_t height)
{
    ASSERT_EQ(image.Allocate(width, height, 24), kImageOk);
    // A pixel is black when x * (y + 1) is divisible by 3. Column 0 and row 2 are therefore wholly
    // black, and the pixel at x = 1, y = 0 is white.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            std::fill_n(image.GetPixels() + image.GetRowBytes() * y + x * 3, 3, uint8_t((x * y + x) % 3 ? 255 : 0));
}

// A gentle gradient, the kind of picture lossy compression keeps close.
void MakeSmoothImage(CRasterImage& image, uint32_t width, uint32_t height)
{
    // Neighbouring pixels differ by at most 6 in a channel. At the 13 x 5 size used below no
    // channel wraps: the first runs from 60 to 120 and the second from 90 to 114.
    ASSERT_EQ(image.Allocate(width, height, 24), kImageOk);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = image.GetPixels() + image.GetRowBytes() * y + x * 3;
            p[0] = uint8_t(60 + x * 5);
            p[1] = uint8_t(90 + y * 6);
            p[2] = uint8_t(120 + x + y);
        }
}

// Flattens an image of any depth to three bytes per pixel in the order red, green, blue and drops
// the alpha. A failed conversion is reported, and the caller then gets whatever the vector holds.
std::vector<uint8_t> RgbOf(const CRasterImage& image)
{
    std::vector<uint8_t> rgb;
    std::vector<uint8_t> alpha;
    EXPECT_EQ(image.GetRgbAlpha(rgb, alpha), kImageOk);
    return rgb;
}

int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // A difference in length is reported as a failure, but the loop still stops at the shorter
    // vector so that it cannot read past the end.
    EXPECT_EQ(a.size(), b.size());
    int worst = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return bytes;
}

} // namespace

TEST_F(RasterImageTest, RoundTripsEveryWritableFormatAndDepth)
{
    struct Case {
        int saveFormat;
        const char* name;
        char kind; // c colour, b black and white, s smooth
        int loadedFormat;
        int loadedDepth;
        int tolerance;
    };
    // The loaded depth follows the file format, not the 24-bit source: a WBMP holds two colours
    // yet loads with 8 bits, and the alpha formats load with 32. Two-colour formats get the black
    // and white picture because any other would not survive exactly. JPEG alone is lossy, so it
    // gets the smooth picture and a tolerance of 8 per channel.
    const Case cases[] = {
        {kFormatPng, "a.png", 'c', kFormatPng, 24, 0},       {kFormatPng8, "b.png", 'c', kFormatPng8, 8, 0},
        {kFormatPng1, "c.png", 'b', kFormatPng1, 1, 0},       {kFormatBmp, "d.bmp", 'c', kFormatBmp, 24, 0},
        {kFormatBmp8, "e.bmp", 'c', kFormatBmp8, 8, 0},      {kFormatBmp1, "f.bmp", 'b', kFormatBmp1, 1, 0},
        {kFormatTiff, "g.tif", 'c', kFormatTiff, 24, 0},     {kFormatTiff8, "h.tif", 'c', kFormatTiff8, 8, 0},
        {kFormatTiff1, "i.tif", 'b', kFormatTiff1, 1, 0},     {kFormatPcx, "j.pcx", 'c', kFormatPcx, 24, 0},
        {kFormatPcx8, "k.pcx", 'c', kFormatPcx8, 8, 0},      {kFormatTga, "l.tga", 'c', kFormatTga, 24, 0},
        {kFormatTga8, "m.tga", 'c', kFormatTga8, 8, 0},      {kFormatGif, "n.gif", 'c', kFormatGif, 8, 0},
        {kFormatWbmp, "o.wbmp", 'b', kFormatWbmp, 8, 0},      {kFormatJpeg, "p.jpg", 's', kFormatJpeg, 24, 8},
        {kFormatPngAlpha, "q.png", 'c', kFormatPngAlpha, 32, 0},
        {kFormatTiffAlpha, "r.tif", 'c', kFormatTiffAlpha, 32, 0},
        {kFormatPsd, "s.psd", 'c', kFormatPsd, 24, 0},       {kFormatPsd8, "t.psd", 'c', kFormatPsd8, 8, 0},
        {kFormatEmf, "u.emf", 'c', kFormatEmf, 24, 0},       {kFormatWmf, "v.wmf", 'c', kFormatWmf, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRasterImage source;
        // A width of 13 is not a multiple of 8, so 1-bit rows end in a partly used byte and a
        // wrong row length would shift the rows that follow.
        if (c.kind == 'b')
            MakeBilevelImage(source, 13, 5);
        else if (c.kind == 's')
            MakeSmoothImage(source, 13, 5);
        else
            MakeColourImage(source, 13, 5);
        source.SetJpegQuality(100);
        ASSERT_EQ(source.SaveFile(PathOf(c.name), c.saveFormat), kImageOk);
        CRasterImage loaded;
        // Alpha has to be kept here, or the two alpha formats would come back blended to 24 bits
        // and miss their expected format and depth.
        ASSERT_EQ(loaded.LoadFile(PathOf(c.name), true), kImageOk);
        EXPECT_EQ(loaded.GetFormat(), c.loadedFormat);
        EXPECT_EQ(loaded.GetBitsPerPixel(), c.loadedDepth);
        EXPECT_EQ(loaded.GetWidth(), 13u);
        EXPECT_EQ(loaded.GetHeight(), 5u);
        EXPECT_EQ(loaded.GetName(), PathOf(c.name));
        EXPECT_LE(MaxDifference(RgbOf(loaded), RgbOf(source)), c.tolerance);
    }
}

// A Windows metafile is written as a placeable file whose only drawing is one bitmap record;
// sides beyond the format's 16-bit coordinates are refused and leave no file.
TEST_F(RasterImageTest, WindowsMetafileHoldsThePictureAsOneBitmapRecord)
{
    CRasterImage image;
    MakeColourImage(image, 3, 2);
    ASSERT_EQ(image.SaveFile(PathOf("one.wmf")), kImageOk);
    const std::string bytes = ReadAll(PathOf("one.wmf"));
    // The fixed offsets read below need the 22-byte placeable header and the 18-byte metafile
    // header, 40 bytes in all, so the test stops here if they are not there.
    ASSERT_GT(bytes.size(), 40u);
    EXPECT_EQ(Le32At(bytes, 0), 0x9AC6CDD7u);
    uint16_t checksum = 0;
    // The checksum is the exclusive or of the ten 16-bit words before it, which fill bytes 0 to
    // 19; it is stored at byte 20.
    for (size_t at = 0; at < 20; at += 2)
        checksum ^= Le16At(bytes, at);
    EXPECT_EQ(Le16At(bytes, 20), checksum);
    EXPECT_EQ(size_t(Le32At(bytes, 22 + 6)) * 2, bytes.size() - 22); // the size in words
    std::vector<uint16_t> functions;
    // Records start after both headers. Each one opens with its size in 16-bit words as a 32-bit
    // number, followed by its function code at byte 4, so the step to the next record is the size
    // times two.
    for (size_t at = 22 + 18; at + 6 <= bytes.size(); at += size_t(Le32At(bytes, at)) * 2) {
        functions.push_back(Le16At(bytes, at + 4));
        // The size and the function alone take three words. A smaller size is malformed, and a
        // size of zero would keep the loop on the same record forever.
        if (Le32At(bytes, at) < 3)
            break;
    }
    // The comparison covers the whole list in order, so one more record or a second bitmap also
    // fails the test; the zero is the closing record.
    EXPECT_EQ(functions, (std::vector<uint16_t>{0x020B, 0x020C, 0x0F43, 0x0000}));

    CRasterImage wide;
    // One more than 32767, the largest signed 16-bit value. The image itself is valid at this
    // width; only the metafile cannot hold it.
    ASSERT_EQ(wide.Allocate(32768, 1, 24), kImageOk);
    EXPECT_EQ(wide.SaveFile(PathOf("wide.wmf")), kImageTooLarge);
    EXPECT_FALSE(fs::exists(PathOf("wide.wmf")));
}

TEST_F(RasterImageTest, AlphaSurvivesPngAndIsBlendedOnWhiteWithoutKeepAlpha)
{
    CRasterImage source;
    ASSERT_EQ(source.Allocate(2, 1, 32), kImageOk);
    // A fully transparent red pixel and a black one at about half opacity. Bytes are stored as
    // red, green, blue, alpha.
    const uint8_t pixels[] = {255, 0, 0, 0, 0, 0, 0, 128};
    std::copy(std::begin(pixels), std::end(pixels), source.GetPixels());
    // A PNG under a JPEG name: the content decides.
    ASSERT_EQ(source.SaveFile(PathOf("alpha.jpg"), kFormatPngAlpha), kImageOk);

    CRasterImage kept;
    ASSERT_EQ(kept.LoadFile(PathOf("alpha.jpg"), true), kImageOk);
    EXPECT_EQ(kept.GetFormat(), kFormatPngAlpha);
    ASSERT_EQ(kept.GetBitsPerPixel(), 32);
    // The red under zero alpha must survive too, so saving may not clear the colour of invisible
    // pixels.
    EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), kept.GetPixels()));
    std::vector<uint8_t> rgb;
    std::vector<uint8_t> alpha;
    ASSERT_EQ(kept.GetRgbAlpha(rgb, alpha), kImageOk);
    EXPECT_EQ(alpha, (std::vector<uint8_t>{0, 128}));
    EXPECT_EQ(rgb, (std::vector<uint8_t>{255, 0, 0, 0, 0, 0}));

    CRasterImage flat;
    ASSERT_EQ(flat.LoadFile(PathOf("alpha.jpg"), false), kImageOk);
    // Without the alpha the reported format changes along with the depth, from the alpha code to
    // the plain PNG one.
    EXPECT_EQ(flat.GetFormat(), kFormatPng);
    ASSERT_EQ(flat.GetBitsPerPixel(), 24);
    // Blending on white gives colour * alpha / 255 plus 255 - alpha. The transparent pixel becomes
    // 255 in each channel, and black at alpha 128 becomes 255 - 128 = 127.
    EXPECT_EQ(RgbOf(flat), (std::vector<uint8_t>{255, 255, 255, 127, 127, 127}));
}

TEST_F(RasterImageTest, UnrecognisedContentIsTakenByExtension)
{
    CRasterImage source;
    MakeColourImage(source, 4, 3);
    // Targa files carry no signature, so only their name tells them.
    ASSERT_EQ(source.SaveFile(PathOf("pic.tga")), kImageOk);
    // The same bytes under a name that says nothing: neither the content nor the extension
    // identifies them, so the load is refused.
    fs::copy_file(PathOf("pic.tga"), PathOf("pic.dat"));
    CRasterImage loaded;
    EXPECT_EQ(loaded.LoadFile(PathOf("pic.tga")), kImageOk);
    EXPECT_EQ(loaded.GetFormat(), kFormatTga);
    EXPECT_EQ(loaded.LoadFile(PathOf("pic.dat")), kImageNoImage);
    // A failed load also drops the picture that the earlier successful load had left in the
    // object.
    EXPECT_FALSE(loaded.HasImage());
    std::string bytes = ReadAll(PathOf("pic.tga"));
    EXPECT_EQ(loaded.LoadMemory(bytes.data(), bytes.size()), kImageNoImage);
    // Memory has no file name to fall back on, so a format without a signature loads only when the
    // caller names it.
    EXPECT_EQ(loaded.LoadMemory(bytes.data(), bytes.size(), false, kFormatTga), kImageOk);
    EXPECT_EQ(loaded.GetName(), "memory");
    EXPECT_EQ(MaxDifference(RgbOf(loaded), RgbOf(source)), 0);
}

TEST(RasterImageFormat, FormatFromExtension)
{
    // Case is ignored, and only what follows the last dot of the final path component counts.
    // "x.tar.gz" is judged by "gz", and "dir.png/" ends in a separator, so it has no extension at
    // all.
    const std::pair<const char*, int> cases[] = {
        {"a.JPG", kFormatJpeg}, {"a.jpeg", kFormatJpeg}, {"b.Tiff", kFormatTiff}, {"b.tif", kFormatTiff},
        {"c.bmp", kFormatBmp},  {"c.gif", kFormatGif},   {"d.wbm", kFormatWbmp},  {"d.wbmp", kFormatWbmp},
        {"e.tga", kFormatTga},  {"e.pcx", kFormatPcx},   {"f.png", kFormatPng},   {"f.WMF", kFormatWmf},
        {"g.emf", kFormatEmf},  {"x.tar.gz", kFormatUnknown}, {"noext", kFormatUnknown}, {"dir.png/", kFormatUnknown},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(FormatFromExtension(name), format) << name;
}

TEST_F(RasterImageTest, SaveRefusesUnknownAndUnwritableFormats)
{
    CRasterImage empty;
    EXPECT_EQ(empty.SaveFile(PathOf("a.png")), kImageNoImage);
    CRasterImage image;
    MakeColourImage(image, 3, 3);
    EXPECT_EQ(image.SaveFile(""), kImageEmptyPath);
    // A format given by the caller is not replaced by the one the extension suggests: "a.jpg" is a
    // writable name, but the grey JPEG code is refused. Photo CD can be read, as a later test
    // shows, but not written.
    const std::pair<const char*, int> refused[] = {{"a.xyz", kFormatUnknown}, {"a.jpg", kFormatJpegGrey},
                                                   {"a.pcd", kFormatPhotoCd}};
    for (const auto& [name, format] : refused) {
        EXPECT_EQ(image.SaveFile(PathOf(name), format), kImageNoImage) << name;
        EXPECT_FALSE(fs::exists(PathOf(name))) << name;
    }
    // Saving does not create missing folders, so this reports a write failure and not an
    // unsuitable format.
    EXPECT_EQ(image.SaveFile((m_dir / "missing" / "a.png").string()), kImageWriteFailed);
}

TEST_F(RasterImageTest, OneBitImageSavedAsJpegAndColourAsGif)
{
    CRasterImage bilevel;
    MakeBilevelImage(bilevel, 16, 8);
    CRasterImage oneBit;
    ASSERT_EQ(bilevel.ConvertTo1BitInto(oneBit, 128), kImageOk);
    oneBit.SetJpegQuality(100);
    ASSERT_EQ(oneBit.SaveFile(PathOf("one.jpg")), kImageOk);
    CRasterImage jpeg;
    ASSERT_EQ(jpeg.LoadFile(PathOf("one.jpg")), kImageOk);
    EXPECT_EQ(jpeg.GetBitsPerPixel(), 24);
    // Hard black and white edges compress badly even at quality 100, hence a far wider tolerance
    // than for the smooth picture.
    EXPECT_LE(MaxDifference(RgbOf(jpeg), RgbOf(bilevel)), 40);

    // More than 256 colours: the GIF gets a reduced palette of close colours.
    CRasterImage gradient;
    // 64 x 64 pixels, each with its own pair of red and green values, give 4096 colours, well
    // beyond the 256 a GIF palette can hold. The largest channel value is 252, so nothing wraps.
    ASSERT_EQ(gradient.Allocate(64, 64, 24), kImageOk);
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            uint8_t* p = gradient.GetPixels() + gradient.GetRowBytes() * y + x * 3;
            p[0] = uint8_t(x * 4);
            p[1] = uint8_t(y * 4);
            p[2] = uint8_t((x + y) * 2);
        }
    ASSERT_EQ(gradient.SaveFile(PathOf("g.gif")), kImageOk);
    CRasterImage gif;
    ASSERT_EQ(gif.LoadFile(PathOf("g.gif")), kImageOk);
    EXPECT_EQ(gif.GetFormat(), kFormatGif);
    EXPECT_EQ(gif.GetColourCount(), 256);
    EXPECT_LE(MaxDifference(RgbOf(gif), RgbOf(gradient)), 24);
}

TEST_F(RasterImageTest, GifKeepsItsTransparentIndex)
{
    CRasterImage source;
    MakeColourImage(source, 5, 5);
    CRasterImage indexed;
    ASSERT_EQ(source.ConvertTo8BitInto(indexed), kImageOk);
    indexed.SetGifTransparentIndex(3);
    ASSERT_EQ(indexed.SaveFile(PathOf("t.gif")), kImageOk);
    CRasterImage loaded;
    ASSERT_EQ(loaded.LoadFile(PathOf("t.gif")), kImageOk);
    EXPECT_EQ(loaded.GetGifTransparentIndex(), 3);
    // The indices are compared instead of the colours because the transparent entry is an index:
    // if saving reordered the palette, 3 would point at another colour. The picture has 5 * 5 = 25
    // pixels of one byte each.
    EXPECT_EQ(std::vector<uint8_t>(loaded.GetPixels(), loaded.GetPixels() + 25),
              std::vector<uint8_t>(indexed.GetPixels(), indexed.GetPixels() + 25));
}

TEST(RasterImageConvert, DepthConversions)
{
    CRasterImage paletted;
    ASSERT_EQ(paletted.Allocate(3, 1, 8), kImageOk);
    paletted.GetPalette()[0] = RgbQuad{0, 0, 0, 0};
    // Palette entries are written blue, green, red, the reverse of the pixel bytes. This entry is
    // therefore red 30, green 20, blue 10 and turns into the pixel bytes 30, 20, 10 below.
    paletted.GetPalette()[1] = RgbQuad{10, 20, 30, 0};
    paletted.GetPalette()[2] = RgbQuad{128, 128, 128, 0};
    // The palette has room for more entries than are filled, so the number in use has to be set by
    // hand.
    paletted.SetColourCount(3);
    const uint8_t indices[] = {2, 1, 0};
    std::copy(std::begin(indices), std::end(indices), paletted.GetPixels());

    CRasterImage rgb;
    ASSERT_EQ(paletted.ConvertTo24BitInto(rgb), kImageOk);
    EXPECT_EQ(rgb.GetBitsPerPixel(), 24);
    EXPECT_EQ(rgb.GetColourCount(), 0);
    EXPECT_EQ(std::vector<uint8_t>(rgb.GetPixels(), rgb.GetPixels() + 9),
              (std::vector<uint8_t>{128, 128, 128, 30, 20, 10, 0, 0, 0}));

    CRasterImage back;
    ASSERT_EQ(rgb.ConvertTo8BitInto(back), kImageOk);
    // The count is the full palette size, although only three colours occur in the picture.
    EXPECT_EQ(back.GetColourCount(), 256);
    EXPECT_EQ(RgbOf(back), RgbOf(rgb));

    // The two-colour test: farther from black than the threshold allows is white.
    CRasterImage oneBit;
    // The grey of 128 is white at threshold 127 but black at 128, so a colour must exceed the
    // threshold, not just reach it. The first pixel is the highest bit of its byte, so only bit
    // 0x80 is set here.
    ASSERT_EQ(paletted.ConvertTo1BitInto(oneBit, 127), kImageOk);
    EXPECT_EQ(oneBit.GetColourCount(), 2);
    EXPECT_EQ(oneBit.GetPixels()[0], 0x80);
    ASSERT_EQ(paletted.ConvertTo1BitInto(oneBit, 128), kImageOk);
    EXPECT_EQ(oneBit.GetPixels()[0], 0x00);
    // Entry 1 is white even though no pixel uses it in this result.
    EXPECT_EQ(oneBit.GetPalette()[1].red, 255);

    CRasterImage twoColour;
    // Same kind of test as the 1-bit conversion, but the result keeps a byte per pixel. The
    // threshold of 20 is low enough to make the dark colour white as well, which leaves only black
    // at index 0.
    ASSERT_EQ(paletted.ConvertToTwoColour8BitInto(twoColour, 20), kImageOk);
    EXPECT_EQ(std::vector<uint8_t>(twoColour.GetPixels(), twoColour.GetPixels() + 3),
              (std::vector<uint8_t>{1, 1, 0}));

    CRasterImage unpacked;
    ASSERT_EQ(oneBit.ConvertTo8BitInto(unpacked), kImageOk);
    EXPECT_EQ(unpacked.GetBitsPerPixel(), 8);
    EXPECT_EQ(RgbOf(unpacked), RgbOf(oneBit));
}

TEST(RasterImageConvert, ManyColoursQuantiseCloselyAndDitherToAGivenPalette)
{
    CRasterImage gradient;
    ASSERT_EQ(gradient.Allocate(32, 32, 24), kImageOk);
    for (size_t i = 0; i < gradient.GetBufferSize(); ++i)
        gradient.GetPixels()[i] = uint8_t((i * 37) % 256);
    CRasterImage quantised;
    ASSERT_EQ(gradient.ConvertTo8BitInto(quantised), kImageOk);
    std::vector<uint8_t> a = RgbOf(quantised);
    std::vector<uint8_t> b = RgbOf(gradient);
    long total = 0;
    for (size_t i = 0; i < a.size(); ++i)
        total += std::abs(int(a[i]) - int(b[i]));
    // The average over all channels is limited, not the worst case, because a reduced palette may
    // miss a few colours by more.
    EXPECT_LT(total / long(a.size()), 20);

    RgbQuad palette[2] = {RgbQuad{0, 0, 0, 0}, RgbQuad{255, 255, 255, 0}};
    CRasterImage grey;
    ASSERT_EQ(grey.Allocate(8, 8, 24), kImageOk);
    std::fill_n(grey.GetPixels(), grey.GetBufferSize(), uint8_t(128));
    CRasterImage dithered;
    ASSERT_EQ(grey.ConvertTo8BitInto(dithered, 2, palette), kImageOk);
    // Grey 128 lies about halfway between the two palette colours, so dithering should turn
    // roughly 64 * 128 / 255 = 32 of the 64 pixels white. Without it every pixel would go to the
    // same entry, giving 0 or 64, and both fall outside the limits.
    int white = int(std::count(dithered.GetPixels(), dithered.GetPixels() + 64, 1));
    EXPECT_GT(white, 24);
    EXPECT_LT(white, 40);
}

TEST(RasterImageConvert, ConvertTo24BitInPlace)
{
    CRasterImage image;
    EXPECT_EQ(image.ConvertTo24Bit(), kImageNoImage);
    ASSERT_EQ(image.Allocate(2, 1, 32), kImageOk);
    // Opaque black followed by fully transparent black. Blending on white leaves the first black
    // and makes the second pure white.
    const uint8_t pixels[] = {0, 0, 0, 255, 0, 0, 0, 0};
    std::copy(std::begin(pixels), std::end(pixels), image.GetPixels());
    ASSERT_EQ(image.ConvertTo24Bit(), kImageOk);
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    EXPECT_EQ(std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + 6),
              (std::vector<uint8_t>{0, 0, 0, 255, 255, 255}));
    // Converting an image that already has 24 bits is a success, so callers need not check the
    // depth first.
    EXPECT_EQ(image.ConvertTo24Bit(), kImageOk);
}

TEST(RasterImageBasics, CopyTakeAndAllocate)
{
    CRasterImage image;
    EXPECT_EQ(image.GetRowBytes(), 0u);
    EXPECT_EQ(image.Allocate(9, 2, 1), kImageOk);
    // Nine pixels of one bit need 9 bits, rounded up to 2 bytes; rows are not padded to 4 bytes as
    // they are in a BMP file.
    EXPECT_EQ(image.GetRowBytes(), 2u);
    EXPECT_EQ(image.Allocate(9, 2, 16), kImageBadArgument);
    EXPECT_EQ(image.Allocate(kMaxImageSide + 1, 1, 8), kImageOutOfMemory);
    // Each side is within its limit, but the area is not, so the total is checked as well as the
    // sides.
    EXPECT_EQ(image.Allocate(kMaxImageSide, kMaxImageSide, 8), kImageOutOfMemory);
    // A refused allocation also drops the previous picture: the 9 x 2 image from above is gone.
    EXPECT_FALSE(image.HasImage());

    ASSERT_EQ(image.Allocate(2, 2, 24), kImageOk);
    std::fill_n(image.GetPixels(), image.GetBufferSize(), uint8_t(7));
    CRasterImage copy;
    ASSERT_EQ(copy.CopyFrom(image), kImageOk);
    // Writing to the copy must leave the original at 7, which proves that the two do not share a
    // buffer.
    copy.GetPixels()[0] = 9;
    EXPECT_EQ(image.GetPixels()[0], 7);

    CRasterImage taker;
    // The pixels move to the new owner, and the source is left empty with its width reset to 0.
    ASSERT_EQ(taker.TakeFrom(copy), kImageOk);
    EXPECT_FALSE(copy.HasImage());
    EXPECT_EQ(copy.GetWidth(), 0u);
    EXPECT_EQ(taker.GetPixels()[0], 9);
    // The source is empty by now. The call fails before it touches the receiver, which keeps its
    // picture, unlike a failed load or allocation.
    EXPECT_EQ(taker.TakeFrom(copy), kImageNoImage);
    EXPECT_TRUE(taker.HasImage());
}

TEST(RasterImageResize, SizesAndModes)
{
    CRasterImage none;
    EXPECT_EQ(none.Resize({4, 4}), kImageNoImage);

    CRasterImage image;
    ASSERT_EQ(image.Allocate(2, 2, 24), kImageOk);
    const uint8_t pixels[] = {0, 0, 0, 255, 255, 255, 10, 20, 30, 40, 50, 60};
    std::copy(std::begin(pixels), std::end(pixels), image.GetPixels());
    EXPECT_EQ(image.Resize({0, 3}), kImageBadArgument);
    EXPECT_EQ(image.Resize({kMaxImageSide + 1, 3}), kImageTooLarge);
    // Both refused sizes leave the picture as it was, so the arguments are checked before any work
    // is done.
    EXPECT_EQ(image.GetWidth(), 2u);

    CRasterImage same;
    ASSERT_EQ(same.ResizeFrom(image, 2, 2, 0), kImageOk);
    EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), same.GetPixels()));

    CRasterImage nearest;
    ASSERT_EQ(nearest.ResizeFrom(image, 4, 4, 4), kImageOk);
    // Row 1 of the enlarged picture still comes from source row 0, since 1 * 2 / 4 is 0 in whole
    // numbers; each of its two pixels is simply repeated.
    const uint8_t* row1 = nearest.GetPixels() + nearest.GetRowBytes();
    EXPECT_EQ(std::vector<uint8_t>(row1, row1 + 12),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255}));

    // Area averaging when shrinking in mode 2.
    CRasterImage average;
    // All four pixels weigh the same: (0 + 255 + 10 + 40) / 4 = 76.25 gives 76, and the other
    // channels give 81.25 and 86.25, also rounded to 81 and 86.
    ASSERT_EQ(average.ResizeFrom(image, 1, 1, 2), kImageOk);
    EXPECT_EQ(std::vector<uint8_t>(average.GetPixels(), average.GetPixels() + 3),
              (std::vector<uint8_t>{76, 81, 86}));

    // Every smoothing mode keeps a flat image flat.
    CRasterImage flat;
    ASSERT_EQ(flat.Allocate(5, 3, 32), kImageOk);
    std::fill_n(flat.GetPixels(), flat.GetBufferSize(), uint8_t(90));
    // The size grows in width and shrinks in height, so both directions run in each mode. Weights
    // that did not add up to one would move the value away from 90; alpha is checked too, since
    // every byte of the buffer is compared.
    for (int mode = 0; mode <= 7; ++mode) {
        CRasterImage resized;
        ASSERT_EQ(resized.ResizeFrom(flat, 11, 2, mode), kImageOk) << mode;
        EXPECT_EQ(resized.GetBitsPerPixel(), 32);
        EXPECT_TRUE(std::all_of(resized.GetPixels(), resized.GetPixels() + resized.GetBufferSize(),
                                [](uint8_t v) { return v == 90; }))
            << mode;
    }
}

TEST(RasterImageResize, EightBitMode2DecimatesDownAndResamplesUp)
{
    CRasterImage image;
    ASSERT_EQ(image.Allocate(4, 1, 8), kImageOk);
    image.GetPalette()[0] = RgbQuad{0, 0, 0, 0};
    image.GetPalette()[1] = RgbQuad{255, 255, 255, 0};
    image.GetPalette()[2] = RgbQuad{128, 128, 128, 0};
    image.SetColourCount(3);
    const uint8_t indices[] = {0, 1, 0, 1};
    std::copy(std::begin(indices), std::end(indices), image.GetPixels());

    CRasterImage smaller;
    // Mode 2 takes whole source pixels when it shrinks an 8-bit image. Only the black ones are
    // hit, so the white pixels leave no trace in the result.
    ASSERT_EQ(smaller.ResizeFrom(image, 2, 1, 2), kImageOk);
    EXPECT_EQ(std::vector<uint8_t>(smaller.GetPixels(), smaller.GetPixels() + 2), (std::vector<uint8_t>{0, 0}));
    // Mode 0 mixes black and white instead, and the nearest palette colour to that mixture is the
    // grey at index 2.
    ASSERT_EQ(smaller.ResizeFrom(image, 2, 1, 0), kImageOk);
    EXPECT_EQ(std::vector<uint8_t>(smaller.GetPixels(), smaller.GetPixels() + 2), (std::vector<uint8_t>{2, 2}));

    CRasterImage larger;
    ASSERT_EQ(larger.ResizeFrom(image, 8, 1, 2), kImageOk);
    // Enlarging in mode 2 does mix neighbours: grey is not among the source pixels, so index 2 can
    // only come from a blend matched to the existing palette, which keeps its three entries.
    std::set<uint8_t> used(larger.GetPixels(), larger.GetPixels() + 8);
    EXPECT_TRUE(used.count(2));
    EXPECT_EQ(larger.GetColourCount(), 3);
}

TEST(RasterImageCrop, KeepsTheRectangle)
{
    CRasterImage image;
    ASSERT_EQ(image.Allocate(4, 3, 24), kImageOk);
    for (size_t i = 0; i < image.GetBufferSize(); ++i)
        image.GetPixels()[i] = uint8_t(i);
    // The arguments are left, top, right and bottom, with right and bottom outside the rectangle.
    // Equal left and right therefore mean an empty width, which is refused, as are a negative edge
    // and one past the image.
    EXPECT_EQ(image.Crop(1, 1, 1, 2), kImageBadArgument);
    EXPECT_EQ(image.Crop(-1, 0, 2, 2), kImageBadArgument);
    EXPECT_EQ(image.Crop(0, 0, 5, 2), kImageBadArgument);
    EXPECT_EQ(image.GetWidth(), 4u);
    ASSERT_EQ(image.Crop(1, 1, 3, 3), kImageOk);
    EXPECT_EQ(image.GetWidth(), 2u);
    EXPECT_EQ(image.GetHeight(), 2u);
    // Each byte holds its own position and a row is 4 * 3 = 12 bytes long. Row 1 starts at 12 and
    // pixel 1 three bytes later, so the first kept row is 15 to 20 and the next one 27 to 32.
    EXPECT_EQ(std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + 12),
              (std::vector<uint8_t>{15, 16, 17, 18, 19, 20, 27, 28, 29, 30, 31, 32}));

    CRasterImage bits;
    ASSERT_EQ(bits.Allocate(12, 1, 1), kImageOk);
    bits.GetPixels()[0] = 0b10110011;
    bits.GetPixels()[1] = 0b10100000;
    // The crop starts at bit 3, so bits have to be shifted across the byte boundary. The source
    // bits 1011 0011 1010 without their first three are 1001 1101 0, which gives the full byte and
    // the cleared top bit checked below.
    ASSERT_EQ(bits.Crop(3, 0, 12, 1), kImageOk);
    EXPECT_EQ(bits.GetWidth(), 9u);
    EXPECT_EQ(bits.GetPixels()[0], 0b10011101);
    EXPECT_EQ(bits.GetPixels()[1] & 0x80, 0);

    CRasterImage none;
    EXPECT_EQ(none.Crop(0, 0, 1, 1), kImageNoImage);
}

TEST_F(RasterImageTest, ResolutionRoundTrips)
{
    struct Case {
        const char* name;
        int format;
        int x, y, unit;
        int readX, readY, readUnit;
    };
    // PNG and BMP store pixels per metre, so a value per inch returns per centimetre: 254 / 2.54 =
    // 100, while 96 / 2.54 = 37.8 is cut to 37. A BMP without a unit reads back as 0. The GIF does
    // not carry the resolution it was given and reads as 300 without a unit.
    const Case cases[] = {
        {"a.jpg", kFormatJpeg, 72, 72, kResUnitInch, 72, 72, kResUnitInch},
        {"b.jpg", kFormatJpeg, 40, 30, kResUnitCm, 40, 30, kResUnitCm},
        {"c.png", kFormatPng, 40, 40, kResUnitCm, 40, 40, kResUnitCm},
        {"d.png", kFormatPng, 254, 127, kResUnitInch, 100, 50, kResUnitCm},
        {"e.png", kFormatPng, 3, 2, kResUnitNone, 3, 2, kResUnitNone},
        {"f.bmp", kFormatBmp, 96, 96, kResUnitInch, 37, 37, kResUnitCm},
        {"g.bmp", kFormatBmp, 96, 96, kResUnitNone, 0, 0, kResUnitNone},
        {"h.tif", kFormatTiff, 150, 150, kResUnitInch, 150, 150, kResUnitInch},
        {"i.tif", kFormatTiff1, 80, 80, kResUnitCm, 80, 80, kResUnitCm},
        {"j.gif", kFormatGif, 96, 96, kResUnitInch, 300, 300, kResUnitNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRasterImage image;
        MakeColourImage(image, 4, 4);
        image.SetOutResolution(c.x, c.y, c.unit);
        ASSERT_EQ(image.SaveFile(PathOf(c.name), c.format), kImageOk);
        CRasterImage loaded;
        ASSERT_EQ(loaded.LoadFile(PathOf(c.name)), kImageOk);
        EXPECT_EQ(loaded.GetReadResX(), c.readX);
        EXPECT_EQ(loaded.GetReadResY(), c.readY);
        EXPECT_EQ(loaded.GetReadResUnit(), c.readUnit);
        // What was read also becomes the output resolution, so loading a file and saving it again
        // keeps it.
        EXPECT_EQ(loaded.GetOutResX(), c.readX);
        EXPECT_EQ(loaded.GetOutResUnit(), c.readUnit);
    }
}

TEST_F(RasterImageTest, TiffWithOblongPixelsIsStretchedSquare)
{
    CRasterImage image;
    MakeColourImage(image, 10, 100);
    // The pixels are denser across than down, so the height grows by their ratio: 100 * 204 / 98 =
    // 208.16, stored as 208 rows. The width stays the same.
    image.SetOutResolution(204, 98, kResUnitInch);
    ASSERT_EQ(image.SaveFile(PathOf("fax.tif")), kImageOk);
    CRasterImage loaded;
    ASSERT_EQ(loaded.LoadFile(PathOf("fax.tif")), kImageOk);
    EXPECT_EQ(loaded.GetWidth(), 10u);
    EXPECT_EQ(loaded.GetHeight(), 208u);

    // A ratio of 200 / 180 = 1.11 counts as near enough to square, and the picture is left alone.
    image.SetOutResolution(200, 180, kResUnitInch);
    ASSERT_EQ(image.SaveFile(PathOf("near.tif")), kImageOk);
    ASSERT_EQ(loaded.LoadFile(PathOf("near.tif")), kImageOk);
    EXPECT_EQ(loaded.GetHeight(), 100u);
    EXPECT_EQ(loaded.LoadFile(PathOf("near.tif"), false, kFormatTiff, 1), kImageBadArgument);

    // Beyond a fourfold stretch the resolution is no fax's and the height stays.
    image.SetOutResolution(500, 99, kResUnitInch);
    // Here the ratio is 500 / 99, about 5.05.
    ASSERT_EQ(image.SaveFile(PathOf("odd.tif")), kImageOk);
    ASSERT_EQ(loaded.LoadFile(PathOf("odd.tif")), kImageOk);
    EXPECT_EQ(loaded.GetHeight(), 100u);
}

TEST_F(RasterImageTest, BadFilesGiveErrorCodes)
{
    CRasterImage image;
    EXPECT_EQ(image.LoadFile(""), kImageEmptyPath);
    // A file that cannot be read says so, and why, whether or not the format was named.
    EXPECT_EQ(image.LoadFile(PathOf("missing.png")), kImageReadFailed);
    // The text is the system's own message for a missing file, so it depends on the platform and
    // its language.
    EXPECT_EQ(image.GetFileError(), "No such file or directory");
    EXPECT_EQ(image.LoadFile(PathOf("missing.png"), false, kFormatPng), kImageReadFailed);
    ASSERT_TRUE(WriteFileAtomic(PathOf("huge.png"), ""));
    // Extending the empty file makes it one byte too long without writing half a gigabyte of data.
    std::filesystem::resize_file(PathOf("huge.png"), kMaxImageFileBytes + 1);
    EXPECT_EQ(image.LoadFile(PathOf("huge.png")), kImageTooLarge);
    // The message spells out the limit, so a change to kMaxImageFileBytes has to be matched in
    // this text.
    EXPECT_EQ(image.GetFileError(), "the file is larger than 512 MB");
    const char garbage[] = "this is not an image at all";
    EXPECT_EQ(image.LoadMemory(garbage, sizeof garbage), kImageNoImage);
    EXPECT_EQ(image.LoadMemory(nullptr, 0), kImageNoImage);
    // A metafile header with nothing after it, from a file or from memory, and the same bytes
    // handed to the Photoshop reader.
    const unsigned char wmf[] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(WriteFileAtomic(PathOf("a.wmf"), std::string(reinterpret_cast<const char*>(wmf), sizeof wmf)));
    EXPECT_EQ(image.LoadFile(PathOf("a.wmf")), kImageBadData);
    // The file was read without trouble and only its content was bad, so the error text is empty
    // and the message of the previous failure does not linger.
    EXPECT_EQ(image.GetFileError(), "");
    EXPECT_EQ(image.LoadMemory(wmf, sizeof wmf, false, kFormatWmf), kImageBadData);
    EXPECT_EQ(image.LoadMemory(wmf, sizeof wmf, false, kFormatPsd), kImageBadData);
    EXPECT_FALSE(image.HasImage());

    // A header that claims a huge image is refused before anything is allocated.
    std::string bmp = "BM" + std::string(12, '\0');
    bmp += std::string("\x28\0\0\0", 4) + std::string("\xA0\x86\x01\0", 4) + std::string("\xA0\x86\x01\0", 4);
    bmp += std::string("\x01\0\x18\0", 4) + std::string(24, '\0');
    EXPECT_EQ(image.LoadMemory(bmp.data(), bmp.size()), kImageTooLarge);
}

TEST_F(RasterImageTest, TruncatedAndDamagedFilesFailCleanly)
{
    const std::pair<const char*, int> saves[] = {
        {"a.png", kFormatPng}, {"b.jpg", kFormatJpeg}, {"c.gif", kFormatGif},   {"d.tif", kFormatTiff},
        {"e.bmp", kFormatBmp}, {"f.pcx", kFormatPcx},  {"g.tga", kFormatTga},   {"h.wbmp", kFormatWbmp},
        {"i.bmp", kFormatBmp8}, {"j.tif", kFormatTiff1}, {"k.png", kFormatPng8}, {"l.pcx", kFormatPcx8},
    };
    for (const auto& [name, format] : saves) {
        SCOPED_TRACE(name);
        CRasterImage source;
        MakeColourImage(source, 40, 30);
        ASSERT_EQ(source.SaveFile(PathOf(name), format), kImageOk);
        std::string bytes = ReadAll(PathOf(name));
        // Targa and WBMP bytes are not recognised by content here, so their format is passed
        // along; the others are loaded by content.
        int loadAs = format == kFormatTga || format == kFormatWbmp ? format : kFormatUnknown;
        CRasterImage loaded;
        ASSERT_EQ(loaded.LoadMemory(bytes.data(), bytes.size(), false, loadAs), kImageOk);
        // The cuts fall in the middle of the data, around the header, and inside the first few
        // bytes. The same object is used again, so the first cut also shows that a failure drops
        // the picture loaded just before.
        for (size_t keep : {bytes.size() / 2, size_t(20), size_t(3)}) {
            int rc = loaded.LoadMemory(bytes.data(), keep, false, loadAs);
            EXPECT_NE(rc, kImageOk) << keep;
            EXPECT_FALSE(loaded.HasImage()) << keep;
        }
        // Damage past the header: decoding either fails or yields an image of the declared size.
        for (size_t i = bytes.size() / 3; i < bytes.size(); i += 7)
            bytes[i] = char(bytes[i] ^ 0x5A);
        if (loaded.LoadMemory(bytes.data(), bytes.size(), false, loadAs) == kImageOk) {
            EXPECT_EQ(loaded.GetWidth(), 40u);
            EXPECT_EQ(loaded.GetHeight(), 30u);
        }
    }
}

TEST(RasterImageBmp, RunLengthRowsAreDecodedBottomUp)
{
    std::string bmp = "BM";
    // Appends the lowest byte first, the order in which BMP files store their numbers.
    auto le32 = [&bmp](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp.push_back(char(v >> (8 * i)));
    };
    auto le16 = [&bmp](uint32_t v) {
        bmp.push_back(char(v));
        bmp.push_back(char(v >> 8));
    };
    // Run-length data in pairs: 04 01 is four pixels of index 1, and 00 00 ends the row. 00 03
    // announces three literal pixels 0, 1, 0 followed by a padding byte, 01 01 adds one pixel of
    // index 1, and 00 01 ends the picture. The length of 14 is given because of the zero bytes.
    const std::string pixels("\x04\x01\x00\x00" "\x00\x03\x00\x01\x00\x00" "\x01\x01\x00\x01", 14);
    le32(14 + 40 + 8 + uint32_t(pixels.size()));
    le32(0);
    // The pixel data begins after the file header, the picture header and two palette entries of 4
    // bytes: 14 + 40 + 8 = 62.
    le32(14 + 40 + 8);
    le32(40);
    le32(4);
    // A positive height means the bottom row is stored first, so the four equal pixels end up in
    // the second row of the result.
    le32(2);
    le16(1);
    le16(8);
    le32(1); // RLE8
    le32(uint32_t(pixels.size()));
    le32(0);
    le32(0);
    le32(2);
    le32(0);
    bmp += std::string("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8) + pixels;
    CRasterImage image;
    ASSERT_EQ(image.LoadMemory(bmp.data(), bmp.size()), kImageOk);
    EXPECT_EQ(image.GetFormat(), kFormatBmp8);
    EXPECT_EQ(image.GetColourCount(), 2);
    EXPECT_EQ(std::vector<uint8_t>(image.GetPixels(), image.GetPixels() + 8),
              (std::vector<uint8_t>{0, 1, 0, 1, 1, 1, 1, 1}));
    // Without its end the run-length data is truncated.
    EXPECT_EQ(image.LoadMemory(bmp.data(), bmp.size() - 6), kImageBadData);
}

namespace {

// The colour of one pixel as red, green, blue.
std::array<int, 3> PixelAt(const CRasterImage& image, uint32_t x, uint32_t y)
{
    std::vector<uint8_t> rgb = RgbOf(image);
    // Widened before multiplying so that large pictures do not overflow 32 bits. The at() calls
    // throw for a pixel outside the image instead of reading past the vector.
    const size_t at = (size_t(y) * image.GetWidth() + x) * 3;
    return {rgb.at(at), rgb.at(at + 1), rgb.at(at + 2)};
}

} // namespace

// Photoshop, Photo CD, Windows and enhanced metafiles: by content, from a file and from memory, at the
// depth of their format code.
TEST_F(RasterImageTest, PhotoshopPhotoCdAndMetafilesAreRead)
{
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 200, 100, 50, 1, 2, 3};
    // Row by row for a 3 x 2 picture: the pixel at x = 0, y = 1 has index 3 and so the colour 40,
    // 80, 120.
    const std::vector<uint8_t> indices = {0, 1, 2, 3, 3, 2};
    const std::vector<uint8_t> palette = {250, 0, 0, 0, 250, 0, 0, 0, 250, 40, 80, 120};
    const std::vector<uint8_t> greys = {0, 51, 102, 153, 204, 255};
    struct Probe {
        uint32_t x, y;
        std::array<int, 3> rgb;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int format;
        int depth;
        uint32_t width, height;
        std::vector<Probe> probes;
        int tolerance;
    };
    // Only the Photo CD has a tolerance, 2 per channel; the other formats must give the exact
    // colours.
    const Case cases[] = {
        {"rgb.psd", PsdBytes(3, 2, 3, rgb), kFormatPsd, 24, 3, 2,
         {{0, 0, {255, 0, 0}}, {2, 0, {0, 0, 255}}, {1, 1, {200, 100, 50}}, {2, 1, {1, 2, 3}}}, 0},
        {"indexed.psd", PsdBytes(3, 2, 2, indices, palette), kFormatPsd8, 8, 3, 2,
         {{0, 0, {250, 0, 0}}, {1, 0, {0, 250, 0}}, {0, 1, {40, 80, 120}}, {2, 1, {0, 0, 250}}}, 0},
        {"grey.psd", PsdBytes(3, 2, 1, greys), kFormatPsd8, 8, 3, 2,
         {{0, 0, {0, 0, 0}}, {1, 0, {51, 51, 51}}, {2, 1, {255, 255, 255}}}, 0},
        {"banner.wmf", WmfBytes(), kFormatWmf, 24, 72, 36,
         {{10, 18, {255, 0, 0}}, {30, 5, {255, 0, 0}}, {45, 18, {0, 0, 255}}, {70, 30, {0, 0, 255}}}, 0},
        {"banner.emf", EmfBytes(), kFormatEmf, 24, 72, 36,
         {{10, 18, {255, 0, 0}}, {30, 5, {255, 0, 0}}, {54, 18, {0, 0, 255}}, {37, 1, {255, 255, 255}}}, 0},
        {"photo.pcd", PhotoCdBytes(), kFormatPhotoCd, 24, 768, 512,
         {{0, 0, {64, 64, 64}}, {700, 200, {64, 64, 64}}, {100, 300, {192, 192, 192}}, {767, 511, {192, 192, 192}}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomic(PathOf(c.name), c.bytes));
        CRasterImage fromFile;
        ASSERT_EQ(fromFile.LoadFile(PathOf(c.name)), kImageOk);
        CRasterImage fromMemory;
        // No format is passed, so each of these must be recognised from its bytes alone. Together
        // with the load from a file, this checks that both ways give the same picture.
        ASSERT_EQ(fromMemory.LoadMemory(c.bytes.data(), c.bytes.size()), kImageOk);
        EXPECT_EQ(fromMemory.GetName(), "memory");
        for (const CRasterImage* image : {&fromFile, &fromMemory}) {
            EXPECT_EQ(image->GetFormat(), c.format);
            EXPECT_EQ(image->GetBitsPerPixel(), c.depth);
            ASSERT_EQ(image->GetWidth(), c.width);
            ASSERT_EQ(image->GetHeight(), c.height);
            EXPECT_EQ(image->GetReadResX(), 300);
            for (const Probe& probe : c.probes) {
                const std::array<int, 3> seen = PixelAt(*image, probe.x, probe.y);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(seen[i], probe.rgb[i], c.tolerance) << probe.x << "," << probe.y;
            }
        }
    }
    // The indexed file keeps its own colour map.
    CRasterImage indexed;
    ASSERT_EQ(indexed.LoadFile(PathOf("indexed.psd")), kImageOk);
    EXPECT_EQ(indexed.GetPalette()[3].red, 40);
    EXPECT_EQ(indexed.GetPalette()[3].blue, 120);
    // The indices must come through unchanged as well; the same colours under renumbered entries
    // would fail here. Pixel 5 is the last of the six.
    EXPECT_EQ(indexed.GetPixels()[0], 0);
    EXPECT_EQ(indexed.GetPixels()[5], 2);
}

// Damaged, truncated and hostile files of these formats fail with a code and leave no image.
TEST_F(RasterImageTest, DamagedPhotoshopPhotoCdAndMetafilesFailCleanly)
{
    const std::vector<uint8_t> rgb(3 * 40 * 30, 0x55);
    const std::string psd = PsdBytes(40, 30, 3, rgb);
    const std::string wmf = WmfBytes();
    const std::string pcd = PhotoCdBytes();
    std::string huge = psd;
    // The two 32-bit sides in the header are big-endian: 0x7530 is 30000, which makes 900 million
    // pixels. The data behind the header is still that of a 40 x 30 picture, so the size has to be
    // refused from the header alone.
    huge.replace(14, 8, std::string("\x00\x00\x75\x30\x00\x00\x75\x30", 8)); // 30000 x 30000
    std::string deep = psd;
    deep.replace(12, 2, "\xFF\xFF");
    deep.replace(22, 2, "\xFF\xFF"); // 65535 channels of 65535 bits
    const std::string emf = EmfBytes();
    std::string noDevice = emf;
    // Clears one 4-byte field of the header's device size. A metafile's page size is worked out
    // from the device, so a zero there leaves no usable scale.
    noDevice.replace(72, 4, std::string(4, '\0'));
    const std::string pagePainter =
        EmfFile(4096, 4096, std::vector<std::string>(70, EmfRecord(43, {0, 0, 4096, 4096})));
    // The record is 80 + 44 = 124 bytes long, but its pixel data is said to start at byte 5000.
    // The offset must be checked against the record before anything is read.
    std::string bitmapBeyond = EmfFile(4, 4, {EmfRecord(81, {0, 0, 3, 3, 0, 0, 0, 0, 1, 1, 80, 40, 5000, 4, 0,
                                                              0xCC0020, 4, 4}, std::string(44, '\0'))});
    struct Case {
        const char* what;
        std::string bytes;
        int format;
        int expected;
    };
    // Two kinds of refusal are told apart: bad data for content that is cut or contradicts itself,
    // and too large for well-formed content beyond a limit. The page of 40000 by 10 is too large
    // although it has only 400,000 pixels. In the last case the format named by the caller wins
    // over the content, so a valid Photoshop file fails in the Photo CD reader.
    const Case cases[] = {
        {"psd cut in its pixels", psd.substr(0, psd.size() / 2), kFormatUnknown, kImageBadData},
        {"psd cut in its header", psd.substr(0, 20), kFormatPsd, kImageBadData},
        {"psd of 900 million pixels", huge, kFormatUnknown, kImageTooLarge},
        {"psd of 65535 channels of 65535 bits", deep, kFormatUnknown, kImageBadData},
        {"wmf without records", wmf.substr(0, 22), kFormatUnknown, kImageBadData},
        {"pcd cut before its base image", pcd.substr(0, 0x31000), kFormatUnknown, kImageBadData},
        {"emf header alone", emf.substr(0, 88), kFormatUnknown, kImageBadData},
        {"emf cut in its end record", emf.substr(0, emf.size() - 8), kFormatUnknown, kImageBadData},
        {"emf without a reference device", noDevice, kFormatUnknown, kImageBadData},
        {"emf of 40000 by 10 pixels", EmfFile(40000, 10, {}), kFormatUnknown, kImageTooLarge},
        {"emf bitmap beyond its record", bitmapBeyond, kFormatUnknown, kImageBadData},
        {"emf painting its page 70 times", pagePainter, kFormatUnknown, kImageTooLarge},
        {"psd named as a Photo CD", psd, kFormatPhotoCd, kImageBadData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRasterImage image;
        EXPECT_EQ(image.LoadMemory(c.bytes.data(), c.bytes.size(), false, c.format), c.expected);
        EXPECT_FALSE(image.HasImage());
    }
}

namespace {

// Two 16-bit coordinates packed as an enhanced metafile stores a point of its 16-bit records.
int32_t Point16(int16_t x, int16_t y)
{
    // The y value fills the upper half and x the lower. Going through uint16_t keeps a negative x
    // from spreading its sign bits into y. Point16(0, 10), for example, is 0x000A0000.
    return int32_t(uint32_t(uint16_t(y)) << 16 | uint16_t(x));
}

int32_t FloatBits(float value)
{
    int32_t bits;
    // Records are built from 32-bit integers, so a float has to be passed as its bit pattern.
    // Copying the bytes does that without breaking the aliasing rules; 2.0 becomes 0x40000000.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

// Each kind of drawing record an enhanced metafile of a drawing program holds is played onto the
// white page: mapping, world transforms, saved states, wide pens, polygons with holes, bitmaps and
// filled blocks.
TEST_F(RasterImageTest, EnhancedMetafileRecordsAreDrawn)
{
    // Metafile colours hold red in the lowest byte, so these constants look reversed beside the
    // usual web notation.
    const int32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
    auto brush = [](int32_t index, int32_t colour) { return EmfRecord(39, {index, 0, colour, 0}); };
    auto select = [](int32_t index) { return EmfRecord(37, {index}); };
    // The high bit marks a stock object that needs no creating record. With no pen, the fills
    // below have no outline that could touch a probed pixel.
    const std::string nullPen = EmfRecord(37, {int32_t(0x80000008)});
    // A 2 x 1 bitmap of 24 bits, red then blue, its row padded to 4 bytes.
    const std::string dibInfo = EmfRecord(40, {2, 1, 0x180001, 0, 8, 0, 0, 0, 0}).substr(8); // after biSize
    // DIB pixels are stored blue first, so 00 00 FF is red and FF 00 00 is blue. Two pixels take 6
    // bytes, and two more fill the row to a multiple of 4.
    const std::string dib = std::string("\x28\x00\x00\x00", 4) + dibInfo +
                            std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);
    struct Probe {
        uint32_t x, y;
        std::array<int, 3> rgb;
    };
    struct Case {
        const char* what;
        std::vector<std::string> records;
        std::vector<Probe> probes;
    };
    // The window of 1440 x 720 maps onto 72 x 36, a factor of 20, so the rectangle from x = 720
    // starts at pixel 36. The doubled triangle has its slanted side at x + y = 20, which leaves
    // (18, 18) white; the transform is then reset so that the 4-wide pen at y = 30 covers only
    // about rows 28 to 32. Both rings of the polygon turn the same way, so only the alternate fill
    // rule, not the winding rule, leaves the hole open.
    const Case cases[] = {
        {"a window mapped onto the viewport",
         {EmfRecord(17, {8}), EmfRecord(9, {1440, 720}), EmfRecord(11, {72, 36}), brush(1, kGreen), select(1),
          nullPen, EmfRecord(43, {720, 0, 1440, 720})},
         {{50, 18, {0, 255, 0}}, {20, 18, {255, 255, 255}}}},
        {"a world transform, a 16-bit polygon and a wide pen's 32-bit polyline",
         {EmfRecord(35, {FloatBits(2), 0, 0, FloatBits(2), 0, 0}), brush(1, kRed), select(1), nullPen,
          EmfRecord(86, {0, 0, 10, 10, 3, Point16(0, 0), Point16(10, 0), Point16(0, 10)}), EmfRecord(36, {0, 0, 0, 0, 0, 0, 1}),
          EmfRecord(95, {2, 0, 0, 0, 0, 0x10000, 4, 0, 0, 0, 0}), select(2), EmfRecord(4, {0, 28, 72, 32, 2, 0, 30, 72, 30})},
         {{3, 3, {255, 0, 0}}, {18, 18, {255, 255, 255}}, {40, 30, {0, 0, 0}}, {40, 25, {255, 255, 255}}}},
        {"a polygon with a hole",
         {brush(1, kBlue), select(1), nullPen,
          EmfRecord(91, {0, 0, 36, 36, 2, 8, 4, 4, Point16(0, 0), Point16(36, 0), Point16(36, 36), Point16(0, 36),
                         Point16(10, 10), Point16(26, 10), Point16(26, 26), Point16(10, 26)})},
         {{5, 5, {0, 0, 255}}, {18, 18, {255, 255, 255}}, {50, 18, {255, 255, 255}}}},
        {"a one-pixel pen's outline on whole coordinates, without a fill",
         {EmfRecord(37, {int32_t(0x80000007)}), EmfRecord(37, {int32_t(0x80000005)}), EmfRecord(43, {10, 10, 30, 20})},
         {{10, 15, {0, 0, 0}}, {20, 10, {0, 0, 0}}, {15, 15, {255, 255, 255}}, {9, 15, {255, 255, 255}}}},
        {"a bitmap stretched over the page",
         {EmfRecord(81, {0, 0, 71, 35, 0, 0, 0, 0, 2, 1, 80, 40, 120, 8, 0, 0xCC0020, 72, 36}, dib)},
         {{10, 18, {255, 0, 0}}, {60, 18, {0, 0, 255}}}},
        {"a block filled by the brush a restored state selected",
         {brush(1, kRed), brush(2, kBlue), select(1), EmfRecord(33, {}), select(2), EmfRecord(34, {-1}),
          EmfRecord(76, {0, 0, 71, 35, 0, 0, 72, 36, 0xF00021, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
         {{0, 0, {255, 0, 0}}, {71, 35, {255, 0, 0}}}},
    };
    // The outline case probes x = 9 to show that a thin pen does not spread to the pixel beside
    // its line. In the stretched bitmap each source pixel covers 36 columns. In the last case the
    // state is saved with the red brush selected and restored after blue was chosen, so a restore
    // that did nothing would paint the block blue.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a page of its own, so nothing drawn or selected by one case can reach the
        // next.
        const std::string bytes = EmfFile(72, 36, c.records);
        CRasterImage image;
        ASSERT_EQ(image.LoadMemory(bytes.data(), bytes.size()), kImageOk);
        EXPECT_EQ(image.GetFormat(), kFormatEmf);
        ASSERT_EQ(image.GetWidth(), 72u);
        ASSERT_EQ(image.GetHeight(), 36u);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(PixelAt(image, probe.x, probe.y), probe.rgb) << probe.x << "," << probe.y;
    }
}
