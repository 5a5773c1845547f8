/*
 * Checks how source pictures are turned into numbered 24-bit JPEG or BMP copies in an output
 * folder. Most tests make a source file in a temporary tree, run Prepare on it and then load the
 * copy to compare its format, size and pixels. The copies stay in the folder during a test, so the
 * number in an expected name depends on the copies made before it. Failures are judged by the
 * error text, the file error flag and what happens to the output path. The last test covers
 * scaling an image in memory.
 */
#include "foundation/image_preparer.h"
#include "foundation/native_path.h"
#include "foundation/raster_image.h"

#include "temp_tree.h"
#include "test_images.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

class ImagePreparerTest : public TempTree {
protected:
    void SetUp() override
    {
        // The base class goes first, because the output folder is created below its m_root.
        TempTree::SetUp();
        std::filesystem::create_directories(m_root / "out");
        m_preparer.SetOutputFolder(P("out"));
    }

    // A lossless source whose pixels tell their position.
    std::string MakeSource(const std::string& name, uint32_t width, uint32_t height, int format)
    {
        CRasterImage image;
        MakeCoordinateImage(image, width, height);
        EXPECT_EQ(image.SaveFile(P(name), format), kImageOk);
        return P(name);
    }
    // JPEG loses detail, so tests that use this source compare pixels with a tolerance or not at
    // all, unlike those that use MakeSource.
    std::string MakeJpeg(const std::string& name, uint32_t width, uint32_t height)
    {
        CRasterImage image;
        MakeGradientImage(image, width, height);
        EXPECT_EQ(image.SaveFile(P(name), kFormatJpeg), kImageOk);
        return P(name);
    }
    // The stored form of a copy's expected path.
    std::string OutName(const std::string& name) const { return ToStoredPath(m_root / "out") + "\\" + name; }

    CImagePreparer m_preparer;
};

// Mean difference per sample between the prepared image and the source's area at (left, 0).
double MeanDifference(const CRasterImage& prepared, const CRasterImage& source, uint32_t left)
{
    // The loops run over the prepared image, so the source must be at least as tall, and at least
    // left plus the prepared width wide. Each image steps by its own row size, since a cropped
    // copy has shorter rows than its source.
    double total = 0;
    for (uint32_t y = 0; y < prepared.GetHeight(); ++y) {
        const uint8_t* a = prepared.GetPixels() + prepared.GetRowBytes() * y;
        // A pixel has three bytes, so a left edge of 103 skips 309 bytes in each row.
        const uint8_t* b = source.GetPixels() + source.GetRowBytes() * y + left * 3;
        for (size_t i = 0; i < prepared.GetRowBytes(); ++i)
            total += std::abs(int(a[i]) - int(b[i]));
    }
    return total / double(prepared.GetBufferSize());
}

TEST_F(ImagePreparerTest, OversizedPicturesAreCutByMode)
{
    struct Case {
        uint32_t width, height;
        int mode;
        uint32_t outWidth, outHeight, left;
    };
    // The limit is 497 by 362. A top banner that is too wide keeps its right part, so its left
    // edge is 600 - 497 = 103, while the other cutting modes start at 0. Height is cut at the
    // bottom in every mode that cuts, and a picture that fits is not enlarged.
    const Case cases[] = {
        {600, 400, kPrepareTopBanner, 497, 362, 103},
        {600, 400, kPrepareSideBanner, 497, 362, 0},
        {600, 400, kPrepareBody, 497, 362, 0},
        {600, 400, kPrepareBodyFill, 497, 362, 0},
        {600, 400, kPrepareKeepWhole, 600, 400, 0},
        {600, 400, 0, 600, 400, 0},            // unknown modes keep the picture whole
        {600, 400, 9, 600, 400, 0},
        {600, 300, kPrepareTopBanner, 497, 300, 103},   // only the width too large
        {400, 500, kPrepareTopBanner, 400, 362, 0},     // only the height too large
        {400, 500, kPrepareBody, 400, 362, 0},
        {497, 362, kPrepareTopBanner, 497, 362, 0},     // exactly the limit
        {300, 200, kPrepareSideBanner, 300, 200, 0},
        {1, 1, kPrepareTopBanner, 1, 1, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " + std::to_string(c.mode));
        // n numbers both the source and the expected copy. This works because each case adds
        // exactly one BMP to the output folder.
        std::string source = MakeSource("src" + std::to_string(++n) + ".png", c.width, c.height, kFormatPng);
        std::string prepared;
        ASSERT_TRUE(m_preparer.Prepare(source, prepared, c.mode)) << m_preparer.GetErrorText();
        EXPECT_EQ(prepared, OutName("QMIMG" + std::to_string(n) + ".BMP"));

        CRasterImage result;
        ASSERT_EQ(result.LoadFile(prepared), kImageOk);
        EXPECT_EQ(result.GetFormat(), kFormatBmp);
        EXPECT_EQ(result.GetWidth(), c.outWidth);
        EXPECT_EQ(result.GetHeight(), c.outHeight);
        CRasterImage original;
        MakeCoordinateImage(original, c.width, c.height);
        // PNG and BMP are both lossless, so the pixels must match exactly. A cut that is off by
        // one pixel would already give a difference.
        EXPECT_EQ(MeanDifference(result, original, c.left), 0.0);
    }
}

TEST_F(ImagePreparerTest, JpegSourcesStayJpegAndAreCopiedWhenUntouched)
{
    struct Case {
        uint32_t width, height;
        int mode;
        bool byteCopy;
        uint32_t outWidth, outHeight, left;
    };
    // byteCopy is true where nothing has to be cut: the file is then copied as it is, which avoids
    // a second lossy compression. This includes the 600 by 400 picture in the mode that keeps it
    // whole.
    const Case cases[] = {
        {600, 400, kPrepareTopBanner, false, 497, 362, 103},
        {600, 400, kPrepareSideBanner, false, 497, 362, 0},
        {600, 400, kPrepareKeepWhole, true, 600, 400, 0},
        {300, 200, kPrepareTopBanner, true, 300, 200, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " + std::to_string(c.mode));
        std::string source = MakeJpeg("src" + std::to_string(++n) + ".jpg", c.width, c.height);
        std::string prepared;
        ASSERT_TRUE(m_preparer.Prepare(source, prepared, c.mode)) << m_preparer.GetErrorText();
        EXPECT_EQ(prepared, OutName("QMIMG" + std::to_string(n) + ".JPG"));
        EXPECT_EQ(Read("out/QMIMG" + std::to_string(n) + ".JPG") == Read("src" + std::to_string(n) + ".jpg"),
                  c.byteCopy);

        CRasterImage result;
        ASSERT_EQ(result.LoadFile(prepared), kImageOk);
        EXPECT_EQ(result.GetFormat(), kFormatJpeg);
        ASSERT_EQ(result.GetWidth(), c.outWidth);
        ASSERT_EQ(result.GetHeight(), c.outHeight);
        CRasterImage original;
        // The original is loaded from the JPEG file, not made anew, so the loss of the first
        // compression is in both images and only that of the second is measured.
        ASSERT_EQ(original.LoadFile(source), kImageOk);
        // Recompression moves samples a little; a crop from the wrong place moves them a lot.
        EXPECT_LT(MeanDifference(result, original, c.left), 3.0);
        // When the left edge is not 0, the copy is also compared with the source's left part. The
        // difference must be large there, or the check above would prove nothing about the
        // position of the cut.
        if (c.left != 0) {
            EXPECT_GT(MeanDifference(result, original, 0), 15.0);
        }
    }
}

TEST_F(ImagePreparerTest, OtherSourcesBecome24BitJpegOrBmpCopies)
{
    Write("grey.jpg", GreyJpegBytes(300, 200));
    struct Case {
        std::string source;
        const char* copyName;
        int copyFormat;
        uint32_t width, height;
    };
    // The sources are written while this table is built, before the first Prepare. Numbers are
    // counted for each extension separately, so the first GIF gets QMIMG1.BMP although QMIMG1.JPG
    // is taken. The wide GIF shows that the size limit holds for converted sources as well: 800
    // becomes 497.
    const Case cases[] = {
        {P("grey.jpg"), "QMIMG1.JPG", kFormatJpeg, 300, 200},   // greyscale is converted
        {MakeSource("a.gif", 40, 30, kFormatGif), "QMIMG1.BMP", kFormatBmp, 40, 30},
        {MakeSource("a.tif", 40, 30, kFormatTiff), "QMIMG2.BMP", kFormatBmp, 40, 30},
        {MakeSource("a.bmp", 40, 30, kFormatBmp8), "QMIMG3.BMP", kFormatBmp, 40, 30},
        {MakeSource("big.gif", 800, 20, kFormatGif), "QMIMG4.BMP", kFormatBmp, 497, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string prepared;
        ASSERT_TRUE(m_preparer.Prepare(c.source, prepared, kPrepareBody)) << m_preparer.GetErrorText();
        EXPECT_EQ(prepared, OutName(c.copyName));
        CRasterImage result;
        ASSERT_EQ(result.LoadFile(prepared), kImageOk);
        EXPECT_EQ(result.GetFormat(), c.copyFormat);
        EXPECT_EQ(result.GetBitsPerPixel(), 24);
        EXPECT_EQ(result.GetWidth(), c.width);
        EXPECT_EQ(result.GetHeight(), c.height);
    }
}

TEST_F(ImagePreparerTest, AlphaIsBlendedOntoWhite)
{
    CRasterImage image;
    ASSERT_EQ(image.Allocate(2, 1, 32), kImageOk);
    // With alpha 0 nothing of the black is left and the pixel becomes white, 255 three times. With
    // alpha 255 the colour passes through unchanged.
    const uint8_t pixels[] = {0, 0, 0, 0, 10, 20, 30, 255};   // transparent black, opaque colour
    std::memcpy(image.GetPixels(), pixels, sizeof pixels);
    ASSERT_EQ(image.SaveFile(P("alpha.png"), kFormatPngAlpha), kImageOk);
    std::string prepared;
    ASSERT_TRUE(m_preparer.Prepare(P("alpha.png"), prepared, kPrepareBody)) << m_preparer.GetErrorText();
    CRasterImage result;
    ASSERT_EQ(result.LoadFile(prepared), kImageOk);
    const uint8_t expected[] = {255, 255, 255, 10, 20, 30};
    // Two pixels of three bytes make six. The size has to be checked first, so that memcmp does
    // not read past the end of a smaller buffer.
    ASSERT_EQ(result.GetBufferSize(), sizeof expected);
    EXPECT_EQ(std::memcmp(result.GetPixels(), expected, sizeof expected), 0);
}

TEST_F(ImagePreparerTest, NumberingSkipsTakenNamesOfTheSameExtension)
{
    std::string folder = ToStoredPath(m_root / "out");
    // Only the BMP name is taken here, so number 1 is still free for JPG while BMP moves on to 2.
    Write("out/QMIMG1.BMP", "x");
    EXPECT_EQ(CImagePreparer::MakeTempName(folder, "JPG"), folder + "\\QMIMG1.JPG");
    EXPECT_EQ(CImagePreparer::MakeTempName(folder, "BMP"), folder + "\\QMIMG2.BMP");
    Write("out/QMIMG1.JPG", "x");
    Write("out/QMIMG2.JPG", "x");
    std::string prepared;
    ASSERT_TRUE(m_preparer.Prepare(MakeJpeg("a.jpg", 20, 10), prepared, kPrepareBody));
    // Numbers 1 and 2 are taken for JPG by now, so the copy gets 3 and the file with number 1
    // keeps its content.
    EXPECT_EQ(prepared, OutName("QMIMG3.JPG"));
    EXPECT_EQ(Read("out/QMIMG1.JPG"), "x");
}

TEST_F(ImagePreparerTest, OutputFolderFallsBackToTheTemporaryFolder)
{
    const char* saved = std::getenv("TMPDIR");
    // The value is copied because the pointer from getenv may no longer be valid after setenv. An
    // empty optional means the variable was not set, which is not the same as set to an empty
    // text.
    std::optional<std::string> oldTmp = saved ? std::optional<std::string>(saved) : std::nullopt;
    std::filesystem::create_directories(m_root / "tmp");
    ::setenv("TMPDIR", P("tmp").c_str(), 1);
    std::string source = MakeSource("a.png", 10, 10, kFormatPng);
    std::string tmp = ToStoredPath(m_root / "tmp");
    // An empty folder name, a missing folder and a plain file all lead to the temporary folder,
    // where the numbers go on from 1 to 3. The last two cases name the real output folder, which
    // counts from 1 for itself.
    const std::pair<std::string, std::string> cases[] = {
        {"", tmp + "\\QMIMG1.BMP"},
        {P("missing"), tmp + "\\QMIMG2.BMP"},
        {P("a.png"), tmp + "\\QMIMG3.BMP"},             // a file is no folder
        {P("out") + "/", OutName("QMIMG1.BMP")},        // trailing separators are dropped
        {ToStoredPath(m_root / "out") + "\\\\", OutName("QMIMG2.BMP")},
    };
    for (const auto& [folder, expected] : cases) {
        m_preparer.SetOutputFolder(folder);
        std::string prepared;
        // These checks use EXPECT, because a failing ASSERT would leave the test here and TMPDIR
        // would stay changed for the tests that follow.
        EXPECT_TRUE(m_preparer.Prepare(source, prepared, kPrepareBody)) << m_preparer.GetErrorText();
        EXPECT_EQ(prepared, expected) << folder;
        EXPECT_TRUE(std::filesystem::is_regular_file(ToNativePath(prepared))) << prepared;
    }
    if (oldTmp)
        ::setenv("TMPDIR", oldTmp->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// Each failure names its reason in words; only a file that cannot be read is a file error.
TEST_F(ImagePreparerTest, BadSourcesFailWithTheirReason)
{
    Write("garbage.png", "this is not a picture at all");
    // The same bytes are stored under two extensions. With .dat no format is recognised, while
    // .png picks a reader that then finds the data corrupt, so the two messages differ.
    Write("garbage.dat", "this is not a picture at all");
    Write("empty.jpg", "");
    MakeJpeg("whole.jpg", 64, 64);
    Write("truncated.jpg", Read("whole.jpg").substr(0, 300));
    Write("huge.bmp", BmpBytes(100000, 100000, 24, 1));
    Write("zero.bmp", BmpBytes(0, 10, 24, 1));
    Write("short.bmp", BmpBytes(50, 50, 24, 3));
    Write("sparse.bmp", "");
    // Growing the file this way writes no picture data. It ends up one byte over the limit, the
    // smallest size that must be refused.
    std::filesystem::resize_file(m_root / "sparse.bmp", kMaxImageFileBytes + 1);
    std::filesystem::create_directories(m_root / "folder.png");
    const std::string corrupt = "Failed to load image: the picture's data is corrupt or truncated.";
    struct Case {
        std::string source;
        std::string text;
        bool fileError;
    };
    const Case cases[] = {
        {"", "Source path is empty.", false},
        {P("missing.png"), "File not found.", false},
        {P("garbage.dat"), "Failed to load image: not a picture in a format this program reads.", false},
        {P("garbage.png"), corrupt, false},    // read by its extension
        {P("empty.jpg"), corrupt, false},
        {P("truncated.jpg"), corrupt, false},
        {P("huge.bmp"), "Failed to load image: the picture is too large.", false},
        {P("zero.bmp"), corrupt, false},
        {P("short.bmp"), corrupt, false},
        {P("sparse.bmp"), "Failed to load image: the picture is too large (the file is larger than 512 MB).", true},
        {P("folder.png"), "Failed to load image: the file cannot be read (not a regular file).", true},
    };
    for (const Case& c : cases) {
        // The output path starts with old text to show that Prepare clears it on these failures
        // and does not just leave it alone.
        std::string prepared = "stale";
        EXPECT_FALSE(m_preparer.Prepare(c.source, prepared, kPrepareBody)) << c.source;
        EXPECT_EQ(prepared, "") << c.source;
        EXPECT_EQ(m_preparer.GetErrorText(), c.text) << c.source;
        EXPECT_EQ(m_preparer.HasFileError(), c.fileError) << c.source;
    }
    // None of the failed calls may leave a file in the output folder, not even an empty one.
    EXPECT_EQ(CountEntries("out"), 0u);
}

// Root reads any file, so only another user meets a file without read permission.
// Read where the file's mode binds the reader (root's capabilities dropped), so the case runs
// wherever the suite does.
TEST_F(ImagePreparerTest, UnreadableSourceIsAFileErrorWithTheSystemsReason)
{
    const std::string source = MakeSource("locked.png", 10, 10, kFormatPng);
    // The permissions are removed only after the picture has been written, since the file must be
    // valid and fail for no other reason than its mode.
    std::filesystem::permissions(ToNativePath(source), std::filesystem::perms::none);
    const std::string errorFile = P("error.txt");
    // The callback returns a single int, so the two answers are packed as bits: 2 means a failure
    // with a file error, and 3 would be both at once. The error text travels through a file
    // instead.
    enum : int { kPrepared = 1, kFileError = 2 };
    const int outcome = RunUnprivileged([&] {
        std::string prepared;
        const bool ok = m_preparer.Prepare(source, prepared, kPrepareBody);
        std::ofstream(errorFile, std::ios::binary) << m_preparer.GetErrorText();
        return (ok ? kPrepared : 0) | (m_preparer.HasFileError() ? kFileError : 0);
    });
    // A negative outcome has to be ruled out first. In -1 all bits are set, so the flag checks
    // below would say nothing.
    ASSERT_GE(outcome, 0) << "the unprivileged reader did not run";
    EXPECT_FALSE(outcome & kPrepared);
    std::ifstream error(errorFile, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(error), {}),
              "Failed to load image: the file cannot be read (Permission denied).");
    EXPECT_TRUE(outcome & kFileError);
}

// /proc exists as a folder but takes no files, for root as for anyone.
TEST_F(ImagePreparerTest, FailedWriteReplacesTheEarlierErrorText)
{
    m_preparer.SetOutputFolder("/proc");
    // The two sources fail in different steps. The PNG has to be converted and fails when the BMP
    // is saved, while the small JPEG needs no change and fails in the plain copy.
    const std::pair<std::string, std::string> cases[] = {
        {MakeSource("a.png", 10, 10, kFormatPng), "Failed to save image: the file cannot be written ("},
        {MakeJpeg("a.jpg", 10, 10), "Failed to copy image."},
    };
    for (const auto& [source, reason] : cases) {
        std::string prepared;
        // This call fails first and leaves its own text, "File not found.", which the next failure
        // must replace.
        EXPECT_FALSE(m_preparer.Prepare(P("missing.png"), prepared, kPrepareBody));
        EXPECT_FALSE(m_preparer.Prepare(source, prepared, kPrepareBody)) << source;
        // Only the start is compared, because the text in the parentheses comes from the system.
        EXPECT_EQ(m_preparer.GetErrorText().substr(0, reason.size()), reason) << source;
        // The name was chosen before the write failed.
        EXPECT_EQ(prepared.substr(0, 12), "\\proc\\QMIMG1") << source;
    }
}

TEST(ImagePreparer, ScaleImageToHeight)
{
    struct Case {
        uint32_t width, height, toHeight;
        bool result;
        uint32_t outWidth, outHeight;
    };
    // The new width is width * toHeight / height, rounded down: 101 * 25 / 50 gives 50. For a
    // width of 1, 1 * 10 / 20 gives 0, so the call is refused. The result is true only if the
    // image was changed, so a height that already fits returns false too.
    const Case cases[] = {
        {100, 50, 25, true, 50, 25},
        {101, 50, 25, true, 50, 25},    // the width is truncated
        {40, 20, 60, true, 120, 60},
        {40, 20, 20, false, 40, 20},    // already that height
        {40, 20, 0, false, 40, 20},     // a resize that cannot be done
        {1, 20, 10, false, 1, 20},      // nor one to no width
    };
    for (const Case& c : cases) {
        CRasterImage image;
        MakeCoordinateImage(image, c.width, c.height);
        EXPECT_EQ(ScaleImageToHeight(&image, c.toHeight), c.result) << c.width << "x" << c.height;
        EXPECT_EQ(image.GetWidth(), c.outWidth);
        EXPECT_EQ(image.GetHeight(), c.outHeight);
    }
    // An image without pixels has no height to scale from and, like a null pointer, must give
    // false instead of a division by zero or a crash.
    CRasterImage empty;
    EXPECT_FALSE(ScaleImageToHeight(&empty, 10));
    EXPECT_FALSE(ScaleImageToHeight(nullptr, 10));
}

} // namespace
