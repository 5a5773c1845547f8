/*
 * Loads pictures of many formats into one pixel buffer with a size, a depth and a palette, and
 * copies or moves such pictures between images. LoadFile and LoadMemory drop the old picture and
 * go through LoadBytes, which settles the format, to ReadFromSource, which decodes, converts to
 * the format's depth, reads the resolution and squares up fax pages. The decoders get the image
 * itself as their target. A failed load ends without pixels, and results travel as codes that
 * ImageResultText puts into words.
 */
#include "foundation/raster_image.h"

#include "foundation/atomic_file.h"
#include "foundation/image_codec.h"
#include "foundation/image_format.h"
#include "foundation/native_path.h"
#include "foundation/regular_file.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>

namespace {

size_t RowBytesFor(uint32_t width, int bitsPerPixel)
{
    // Rows carry no padding, and 1-bit rows are rounded up to whole bytes: 10 pixels take (10 + 7)
    // / 8 = 2. An unsupported depth gives 0, which Allocate refuses.
    switch (bitsPerPixel) {
    case 1: return (size_t(width) + 7) / 8;
    case 8: return width;
    case 24: return size_t(width) * 3;
    case 32: return size_t(width) * 4;
    default: return 0;
    }
}

// The depth each format code loads at.
int DepthOfFormat(int format)
{
    // DecodeAs converts to this depth after decoding; codes not listed, such as colour JPEG, end
    // at 24 bits.
    switch (format) {
    case kFormatPngAlpha:
    case kFormatTiffAlpha: return 32;
    case kFormatJpegGrey:
    case kFormatBmp8:
    case kFormatPcx8:
    case kFormatPng8:
    case kFormatTiff8:
    case kFormatTga8:
    case kFormatPsd8:
    case kFormatWbmp:
    case kFormatGif: return 8;
    case kFormatTiff1:
    case kFormatPng1:
    case kFormatBmp1: return 1;
    default: return 24;
    }
}

bool IsTiffFormat(int format)
{
    return format == kFormatTiff || format == kFormatTiff8 || format == kFormatTiffAlpha ||
           format == kFormatTiff1;
}

int ReadImageFile(const std::string& path, std::string& bytes, std::string& reason)
{
    std::filesystem::path native = ToNativePath(path);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(native, ec);
    // An oversized file is refused before it is read. When the size cannot be had, the read below
    // applies the same limit and supplies the reason.
    if (!ec && size > kMaxImageFileBytes) {
        reason = "the file is larger than " + std::to_string(kMaxImageFileBytes >> 20) + " MB";
        return kImageTooLarge;
    }
    return ReadRegularFile(native, bytes, &reason, kMaxImageFileBytes) ? kImageOk : kImageReadFailed;
}

// Per-metre figures become per centimetre; a figure without a unit stays as it is.
ImageResolution PerMetreToCm(const ImageResolution& res)
{
    if (res.unit != 1)
        return {res.x, res.y, kResUnitNone};
    return {res.x / 100, res.y / 100, kResUnitCm};
}

ImageResolution ResolutionOfFile(ImageBytes in, int format)
{
    // The unit codes differ by format: inch and centimetre are 1 and 2 in a JPEG but 2 and 3 in a
    // TIFF. A header that cannot be read gives 0 by 0, which also keeps ReadFromSource from
    // stretching the page. Formats without a case get 300 by 300 with no unit.
    ImageHeader header;
    switch (format) {
    case kFormatJpeg:
    case kFormatJpegGrey:
        if (ReadJpegHeader(in, header) != kImageOk)
            break;
        return {header.res.x, header.res.y,
                header.res.unit == 1 ? kResUnitInch : header.res.unit == 2 ? kResUnitCm : kResUnitNone};
    case kFormatBmp:
    case kFormatBmp8:
        if (ReadBmpHeader(in, header) != kImageOk)
            break;
        return PerMetreToCm(header.res);
    case kFormatPng:
    case kFormatPng8:
    case kFormatPng1:
        if (ReadPngHeader(in, header) != kImageOk)
            break;
        return PerMetreToCm(header.res);
    case kFormatTiff:
    case kFormatTiff8:
    case kFormatTiffAlpha:
    case kFormatTiff1:
        if (ReadTiffHeader(in, header) != kImageOk)
            break;
        return {header.res.x, header.res.y,
                header.res.unit == 2 ? kResUnitInch : header.res.unit == 3 ? kResUnitCm : kResUnitNone};
    default:
        return {300, 300, kResUnitNone};
    }
    return {0, 0, kResUnitNone};
}

} // namespace

std::string ImageResultText(int code)
{
    switch (code) {
    case kImageOk: return "no error";
    case kImageOutOfMemory: return "not enough memory for the picture";
    case kImageEmptyPath: return "no file named";
    case kImageReadFailed: return "the file cannot be read";
    case kImageWriteFailed: return "the file cannot be written";
    case kImageNoImage: return "not a picture in a format this program reads";
    case kImageBadData: return "the picture's data is corrupt or truncated";
    case kImageTooLarge: return "the picture is too large";
    case kImageBadArgument: return "a size, depth or page that does not fit the picture";
    default: return "error " + std::to_string(code);
    }
}

CRasterImage::CRasterImage() = default;

CRasterImage::~CRasterImage() = default;

void CRasterImage::FreePixels()
{
    // Palette, name, format and resolutions outlive the pixels.
    m_pixels.reset();
    m_nWidth = 0;
    m_nHeight = 0;
    m_nBitsPerPixel = 0;
    m_nColourCount = 0;
}

size_t CRasterImage::GetRowBytes() const
{
    return RowBytesFor(m_nWidth, m_nBitsPerPixel);
}

int CRasterImage::Allocate(uint32_t width, uint32_t height, int bitsPerPixel)
{
    // Carried across the reset, so that a colour count set before the allocation is not lost.
    int colourCount = m_nColourCount;
    FreePixels();
    m_nColourCount = colourCount;
    // A zero width also gives a row of 0 bytes, so this refuses empty pictures and unsupported
    // depths alike.
    if (RowBytesFor(width, bitsPerPixel) == 0 || height == 0)
        return kImageBadArgument;
    // The limits are tested before the byte count is multiplied out. A picture beyond them is
    // reported as a lack of memory, and the old pixels are gone by then.
    if (CheckImageDimensions(width, height) != kImageOk)
        return kImageOutOfMemory;
    m_pixels.reset(new (std::nothrow) uint8_t[RowBytesFor(width, bitsPerPixel) * height]);
    if (!m_pixels)
        return kImageOutOfMemory;
    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerPixel = bitsPerPixel;
    return kImageOk;
}

void CRasterImage::CopyAttributesFrom(const CRasterImage& other)
{
    m_palette = other.m_palette;
    m_nColourCount = other.m_nColourCount;
    m_nReadResX = other.m_nReadResX;
    m_nReadResY = other.m_nReadResY;
    m_nReadResUnit = other.m_nReadResUnit;
    m_strName = other.m_strName;
    m_nPage = other.m_nPage;
    m_nFormat = other.m_nFormat;
}

int CRasterImage::CopyFrom(const CRasterImage& other)
{
    // Without this test Allocate would free the very pixels that are to be copied.
    if (&other == this)
        return kImageOk;
    if (!other.HasImage()) {
        FreePixels();
        return kImageNoImage;
    }
    int rc = Allocate(other.m_nWidth, other.m_nHeight, other.m_nBitsPerPixel);
    if (rc != kImageOk)
        return rc;
    std::copy_n(other.m_pixels.get(), other.GetBufferSize(), m_pixels.get());
    CopyAttributesFrom(other);
    return kImageOk;
}

int CRasterImage::TakeFrom(CRasterImage& other)
{
    if (&other == this)
        return kImageOk;
    // An empty source leaves this image as it was, whereas CopyFrom empties it.
    if (!other.HasImage())
        return kImageNoImage;
    FreePixels();
    // The buffer changes hands without a copy. Name and page stay this image's own, while format
    // and read resolution are replaced by the source's.
    m_pixels = std::move(other.m_pixels);
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nBitsPerPixel = other.m_nBitsPerPixel;
    m_nColourCount = other.m_nColourCount;
    m_palette = other.m_palette;
    m_nFormat = other.m_nFormat;
    m_nReadResX = other.m_nReadResX;
    m_nReadResY = other.m_nReadResY;
    m_nReadResUnit = other.m_nReadResUnit;
    other.FreePixels();
    return kImageOk;
}

void CRasterImage::SetOutResolution(int x, int y, int unit)
{
    m_nOutResX = x;
    m_nOutResY = y;
    m_nOutResUnit = unit;
}

int CRasterImage::LoadFile(const std::string& path, bool keepAlpha, int format, int page)
{
    FreePixels();
    m_strFileError.clear();
    if (path.empty())
        return kImageEmptyPath;
    std::string bytes;
    int rc = ReadImageFile(path, bytes, m_strFileError);
    if (rc != kImageOk)
        return rc;
    rc = LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &path, keepAlpha, format,
                   page);
    // Set even when decoding failed, but not when the file could not be read.
    m_strName = path;
    return rc;
}

int CRasterImage::LoadMemory(const void* data, size_t size, bool keepAlpha, int format, int page)
{
    FreePixels();
    // A null pointer counts as zero bytes, whatever size says.
    int rc = LoadBytes(static_cast<const uint8_t*>(data), data ? size : 0, nullptr, keepAlpha, format, page);
    m_strName = "memory";
    return rc;
}

int CRasterImage::LoadBytes(const uint8_t* data, size_t size, const std::string* fileName, bool keepAlpha,
                            int format, int page)
{
    // A format given by the caller is used as it is; only an unknown one is guessed from the data
    // and, for a file, its name.
    if (format == kFormatUnknown)
        format = GuessImageFormat(data, size, fileName);
    if (format == kFormatUnknown)
        return kImageNoImage;
    // Dropping alpha means loading as plain PNG, which ends at 24 bits. keepAlpha has no effect on
    // a TIFF with alpha.
    if (!keepAlpha && format == kFormatPngAlpha)
        format = kFormatPng;
    return ReadFromSource(data, size, format, page);
}

int CRasterImage::ReadFromSource(const uint8_t* data, size_t size, int format, int page)
{
    int rc = DecodeAs(data, size, format, page);
    if (rc != kImageOk) {
        FreePixels();
        return rc;
    }
    // Must follow DecodeAs, where a depth conversion ends in TakeFrom and overwrites the format,
    // and come before ReadResolution, which chooses the header reader by it.
    m_nFormat = format;
    m_nPage = IsTiffFormat(format) ? page : 0;
    ReadResolution(data, size);
    if ((format == kFormatTiff || format == kFormatTiff8) && m_nReadResX != m_nReadResY && m_nReadResX != 0) {
        // Fax pages store non-square pixels; stretch the height so that they become square. A
        // stretch beyond four times is no fax resolution and would let a small file cost a huge
        // image, so such a page keeps its height, as does one that the stretch would take past
        // the image limits.
        double ratio = double(m_nReadResY) / m_nReadResX;
        // At 200 by 100 the ratio is 0.5, so 1000 rows become 2000. The floor of 0.25 prevents a
        // division by zero and bounds the result before it is converted to an integer. Ratios from
        // 0.75 to 1.25 count as square enough.
        uint32_t height = uint32_t(std::max(1.0, m_nHeight / std::max(ratio, 0.25)));
        if ((ratio < 0.75 || ratio > 1.25) && ratio >= 0.25 && CheckImageDimensions(m_nWidth, height) == kImageOk) {
            rc = Resize({m_nWidth, height}, 0);
            if (rc != kImageOk)
                FreePixels();
        }
    }
    return rc;
}

int CRasterImage::DecodeAs(const uint8_t* data, size_t size, int format, int page)
{
    ImageBytes in{data, size};
    int rc = kImageNoImage;
    switch (format) {
    case kFormatJpeg: rc = DecodeJpeg(in, false, *this); break;
    case kFormatJpegGrey:
        rc = DecodeJpeg(in, true, *this);
        FillGreyPalette(m_palette, 256, true);
        m_nColourCount = 256;
        break;
    case kFormatBmp:
    case kFormatBmp8:
    case kFormatBmp1: rc = DecodeBmp(in, *this); break;
    case kFormatPcx:
    case kFormatPcx8: rc = DecodePcx(in, *this); break;
    case kFormatPng:
    case kFormatPng8:
    case kFormatPngAlpha:
    case kFormatPng1: rc = DecodePng(in, *this); break;
    case kFormatTiff:
    case kFormatTiff8:
    case kFormatTiffAlpha:
    case kFormatTiff1: rc = DecodeTiff(in, page, format == kFormatTiff1, *this); break;
    case kFormatTga:
    case kFormatTga8: rc = DecodeTga(in, *this); break;
    case kFormatWbmp: rc = DecodeWbmp(in, *this); break;
    case kFormatGif: rc = DecodeGif(in, *this, m_nGifTransparentIndex); break;
    case kFormatEmf: rc = DecodeEmf(in, *this); break;
    case kFormatWmf: rc = DecodeWmf(in, *this); break;
    case kFormatPsd:
    case kFormatPsd8:
    case kFormatPhotoCd: rc = DecodeMagickImage(in, format, *this); break;
    default: return kImageNoImage;
    }
    if (rc != kImageOk)
        return rc;
    // Decoded pixels may have another depth than the format code stands for: a PNG decoded at 32
    // bits but loaded as plain PNG is brought to 24.
    rc = BringToDepth(DepthOfFormat(format));
    // Set after the conversion, because TakeFrom brings over the converted image's own count.
    if (format == kFormatTiff8 || format == kFormatGif)
        m_nColourCount = 256;
    return rc;
}

int CRasterImage::BringToDepth(int bitsPerPixel)
{
    if (m_nBitsPerPixel == bitsPerPixel)
        return kImageOk;
    CRasterImage converted;
    int rc = kImageOk;
    switch (bitsPerPixel) {
    case 1: rc = ConvertTo1BitInto(converted, m_nTwoColourThreshold); break;
    case 8: rc = ConvertTo8BitInto(converted); break;
    case 24: rc = ConvertTo24BitInto(converted); break;
    default: rc = ConvertTo32BitInto(converted); break;
    }
    // When a conversion fails, this image takes nothing over, and ReadFromSource then frees its
    // pixels.
    return rc != kImageOk ? rc : TakeFrom(converted);
}

void CRasterImage::ReadResolution(const uint8_t* data, size_t size)
{
    ImageResolution res = ResolutionOfFile({data, size}, m_nFormat);
    m_nReadResX = res.x;
    m_nReadResY = res.y;
    m_nReadResUnit = res.unit;
    // The output resolution starts as the one read, so a caller who wants another must set it
    // after loading.
    SetOutResolution(res.x, res.y, res.unit);
}
