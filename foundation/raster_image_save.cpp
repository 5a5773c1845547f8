// Saving: which encoder writes which format code, at which depth and resolution.
#include "foundation/raster_image.h"

#include "foundation/atomic_file.h"
#include "foundation/image_codec.h"
#include "foundation/image_format.h"
#include "foundation/native_path.h"

#include <cmath>

namespace {

// Pixels per metre of a resolution held per inch or per centimetre.
int PerMetre(int value, int unit)
{
    // 300 per inch gives 300 / 0.0254 = 11811 and 118 per centimetre gives 11800. A unit other
    // than the inch counts as the centimetre, so callers check for a unit first.
    return unit == kResUnitInch ? int(std::lround(value / 0.0254)) : value * 100;
}

} // namespace

// Turns the output resolution into the numbers and unit code of the format itself, so unit 1 means
// inches for JPEG but metres for PNG and no unit for TIFF.
ImageResolution CRasterImage::GetWriteResolution(int format) const
{
    bool hasUnit = m_nOutResUnit == kResUnitInch || m_nOutResUnit == kResUnitCm;
    switch (format) {
    case kFormatJpeg:
        return {m_nOutResX, m_nOutResY, m_nOutResUnit == kResUnitInch ? 1 : m_nOutResUnit == kResUnitCm ? 2 : 0};
    case kFormatBmp:
    case kFormatBmp8:
        // BMP stores pixels per metre and no unit, so a bare ratio cannot be expressed and is left
        // out as 0.
        if (!hasUnit)
            return {0, 0, 0};
        return {PerMetre(m_nOutResX, m_nOutResUnit), PerMetre(m_nOutResY, m_nOutResUnit), 0};
    case kFormatPng:
    case kFormatPng8:
    case kFormatPng1:
        // With unit 0 PNG takes the two values as an aspect ratio, so they go out unscaled.
        if (!hasUnit)
            return {m_nOutResX, m_nOutResY, 0};
        return {PerMetre(m_nOutResX, m_nOutResUnit), PerMetre(m_nOutResY, m_nOutResUnit), 1};
    case kFormatTiff:
    case kFormatTiff8:
    case kFormatTiffAlpha:
    case kFormatTiff1:
        return {m_nOutResX, m_nOutResY, hasUnit ? m_nOutResUnit : kResUnitNone};
    default:
        return {0, 0, 1};
    }
}

int CRasterImage::SaveFile(const std::string& path, int format) const
{
    if (!HasImage())
        return kImageNoImage;
    if (path.empty())
        return kImageEmptyPath;
    if (format == kFormatUnknown)
        format = FormatFromExtension(path);
    if (format == kFormatUnknown)
        return kImageNoImage;
    // The whole file is encoded in memory first, so a failed conversion or encoding leaves a file
    // already at the path untouched.
    std::string bytes;
    int rc = EncodeFile(format, bytes);
    if (rc != kImageOk)
        return rc;
    return WriteFileAtomic(ToNativePath(path), bytes) ? kImageOk : kImageWriteFailed;
}

// Goes over the format twice: first to bring the pixels to the depth it needs, in a copy so that
// this image stays as it is, then to pick the encoder. The 8-bit, two-colour and 1-bit formats
// leave early through their own helpers.
int CRasterImage::EncodeFile(int format, std::string& out) const
{
    ImageWriteOptions options;
    options.res = GetWriteResolution(format);
    options.jpegQuality = m_nJpegQuality;
    options.jpegProgressive = m_bJpegOption;
    options.tiffCompression = m_nTiffOption;
    CRasterImage copy;
    const CRasterImage* image = this;
    int rc = kImageOk;
    switch (format) {
    case kFormatJpeg:
    case kFormatBmp:
    case kFormatPcx:
    case kFormatPng:
    case kFormatTiff:
    case kFormatTga:
    case kFormatPsd:
    case kFormatWmf:
    case kFormatEmf:
        // A 32-bit image is blended over white here, as these formats are written at 24 bits.
        if (m_nBitsPerPixel != 24) {
            rc = ConvertTo24BitInto(copy);
            image = &copy;
        }
        break;
    case kFormatPngAlpha:
    case kFormatTiffAlpha:
        if (m_nBitsPerPixel != 32) {
            rc = ConvertTo32BitInto(copy);
            image = &copy;
        }
        break;
    case kFormatBmp8:
    case kFormatPcx8:
    case kFormatPng8:
    case kFormatTiff8:
    case kFormatTga8:
    case kFormatPsd8:
    case kFormatGif:
        // Called for 8-bit images too, which the conversion copies without quantising them again.
        rc = ConvertTo8BitInto(copy);
        return rc != kImageOk ? rc : Save8Bit(copy, format, out);
    case kFormatWbmp:
        rc = ConvertToTwoColour8BitInto(copy, m_nTwoColourThreshold);
        return rc != kImageOk ? rc : Save8Bit(copy, format, out);
    case kFormatTiff1:
    case kFormatPng1:
    case kFormatBmp1:
        rc = ConvertTo1BitInto(copy, m_nTwoColourThreshold);
        return rc != kImageOk ? rc : Save1Bit(copy, format, out);
    default:
        return kImageNoImage; // greyscale JPEG and Photo CD have no writer here
    }
    // Covers both conversions above; without it an encoder would be handed a copy with no picture.
    if (rc != kImageOk)
        return rc;
    switch (format) {
    case kFormatJpeg: return EncodeJpeg(*image, options, out);
    case kFormatBmp: return EncodeBmp(*image, options, out);
    case kFormatPcx: return EncodePcx(*image, out);
    case kFormatTga: return EncodeTga(*image, out);
    case kFormatPsd: return EncodePsd(*image, out);
    case kFormatWmf: return EncodeWmf(*image, out);
    case kFormatEmf: return EncodeEmf(*image, out);
    case kFormatPng:
    case kFormatPngAlpha: return EncodePng(*image, options, out);
    // The two TIFF formats are what is left; a format added to the first switch needs its own case
    // here or it is written as TIFF.
    default: return EncodeTiff(*image, options, out);
    }
}

// The pixels and palette come from image, the options from this object, since the settings belong
// to the image being saved and not to its converted copy.
int CRasterImage::Save8Bit(const CRasterImage& image, int format, std::string& out) const
{
    ImageWriteOptions options;
    options.res = GetWriteResolution(format);
    options.tiffCompression = m_nTiffOption;
    options.bmpTopDown = m_bBmp8Option;
    options.gifTransparentIndex = m_nGifTransparentIndex;
    switch (format) {
    case kFormatBmp8: return EncodeBmp(image, options, out);
    case kFormatPcx8: return EncodePcx(image, out);
    case kFormatPng8: return EncodePng(image, options, out);
    case kFormatTiff8: return EncodeTiff(image, options, out);
    case kFormatTga8: return EncodeTga(image, out);
    case kFormatPsd8: return EncodePsd(image, out);
    case kFormatWbmp: return EncodeWbmp(image, out);
    default: return EncodeGif(image, options, out);
    }
}

int CRasterImage::Save1Bit(const CRasterImage& image, int format, std::string& out) const
{
    ImageWriteOptions options;
    options.res = GetWriteResolution(format);
    options.tiffCompression = m_nTiffOption;
    switch (format) {
    case kFormatTiff1: return EncodeTiff(image, options, out);
    case kFormatPng1: return EncodePng(image, options, out);
    default: return EncodeBmp(image, options, out);
    }
}
