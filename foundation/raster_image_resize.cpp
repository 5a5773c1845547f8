// Resizing and cropping; both build a new image so that a failure leaves the old one whole.
#include "foundation/raster_image.h"

#include "foundation/image_codec.h"
#include "foundation/image_resample.h"

#include <algorithm>
#include <vector>

namespace {

// Resamples an image to a new size or cuts a rectangle out of it. The source's depth picks the
// way: bits are taken from the nearest pixel, palette indices are copied or go through R, G, B and
// back, and 24 and 32 bits are filtered channel by channel with the filter the mode names,
// bilinear for an unknown mode. Resizing and cropping in place fill a temporary image and take it
// over on success.
ResampleFilter FilterForColour(int mode, bool enlarging)
{
    switch (mode) {
    case 1: return ResampleFilter::CatmullRom;
    case 2: return enlarging ? ResampleFilter::Triangle : ResampleFilter::Box;
    case 3: return enlarging ? ResampleFilter::CatmullRom : ResampleFilter::Box;
    case 4: return ResampleFilter::Nearest;
    case 5: return ResampleFilter::Mitchell;
    case 6: return ResampleFilter::Lanczos3;
    case 7: return ResampleFilter::BSpline;
    default: return ResampleFilter::Triangle;
    }
}

// Palette indices cannot be blended: resample the colours and take the nearest entry.
bool ResamplePaletted(const CRasterImage& source, CRasterImage& dest)
{
    uint32_t width = source.GetWidth();
    uint32_t height = source.GetHeight();
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y)
        ExpandRowToRgb(source, y, &rgb[size_t(width) * 3 * y]);
    std::vector<uint8_t> resized(size_t(dest.GetWidth()) * dest.GetHeight() * 3);
    if (!ResampleChannels(rgb.data(), width, height, 3, resized.data(), dest.GetWidth(), dest.GetHeight(),
                          ResampleFilter::Triangle))
        return false;
    // A stored count of 0 would leave no entry to search, and one above 256 would run past the
    // palette.
    int count = std::clamp(source.GetColourCount(), 1, 256);
    // A small direct-mapped cache of colour -> nearest entry; a miss costs one palette search.
    constexpr size_t kCacheSize = 4096;
    // Colours use 24 bits, so this marker matches none of them and an unused slot is a miss.
    std::vector<uint32_t> cachedColour(kCacheSize, 0xFFFFFFFF);
    std::vector<uint8_t> cachedIndex(kCacheSize);
    uint8_t* out = dest.GetPixels();
    for (size_t i = 0; i < resized.size() / 3; ++i) {
        const uint8_t* p = &resized[i * 3];
        uint32_t colour = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        // The product wraps at 32 bits and its top 12 bits give a slot from 0 to 4095; colour 1
        // lands in slot 2531. A change of kCacheSize needs another shift.
        size_t slot = (colour * 2654435761u) >> 20;
        if (cachedColour[slot] != colour) {
            cachedColour[slot] = colour;
            cachedIndex[slot] = uint8_t(NearestPaletteIndex(source.GetPalette().data(), count, p[0], p[1], p[2]));
        }
        out[i] = cachedIndex[slot];
    }
    return true;
}

void Resize1Bit(const CRasterImage& source, CRasterImage& dest)
{
    const uint8_t* src = source.GetPixels();
    for (uint32_t y = 0; y < dest.GetHeight(); ++y) {
        // Rounds down to a source row, which stays below the source height: from 3 rows to 6, row
        // 5 reads 5 * 3 / 6 = 2.
        const uint8_t* row = src + source.GetRowBytes() * (uint64_t(y) * source.GetHeight() / dest.GetHeight());
        uint8_t* out = dest.GetPixels() + dest.GetRowBytes() * y;
        std::fill_n(out, dest.GetRowBytes(), 0);
        for (uint32_t x = 0; x < dest.GetWidth(); ++x) {
            uint32_t sx = uint32_t(uint64_t(x) * source.GetWidth() / dest.GetWidth());
            if (row[sx / 8] & (0x80 >> (sx % 8)))
                out[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
}

bool ResizeByDepth(const CRasterImage& source, CRasterImage& dest, int mode)
{
    // Growth on one side is enough: 100 x 100 to 200 x 50 counts as enlarging, so mode 2 takes the
    // bilinear filter for both sides.
    bool enlarging = dest.GetWidth() > source.GetWidth() || dest.GetHeight() > source.GetHeight();
    switch (source.GetBitsPerPixel()) {
    case 1:
        Resize1Bit(source, dest);
        return true;
    case 8:
        // Nearest copies indices unblended, so they stay valid in the palette; mode 2 uses it for
        // shrinking in place of the area average. Other modes are resampled as colours with the
        // bilinear filter, whichever they name.
        if (mode == 4 || (mode == 2 && !enlarging))
            return ResampleChannels(source.GetPixels(), source.GetWidth(), source.GetHeight(), 1, dest.GetPixels(),
                                    dest.GetWidth(), dest.GetHeight(), ResampleFilter::Nearest);
        return ResamplePaletted(source, dest);
    default:
        return ResampleChannels(source.GetPixels(), source.GetWidth(), source.GetHeight(),
                                source.GetBitsPerPixel() / 8, dest.GetPixels(), dest.GetWidth(), dest.GetHeight(),
                                FilterForColour(mode, enlarging));
    }
}

} // namespace

int CRasterImage::Resize(ImageSize size, int mode)
{
    CRasterImage resized;
    int rc = resized.ResizeFrom(*this, size.cx, size.cy, mode);
    return rc != kImageOk ? rc : TakeFrom(resized);
}

int CRasterImage::ResizeFrom(const CRasterImage& source, uint32_t width, uint32_t height, int mode)
{
    if (!source.HasImage())
        return kImageNoImage;
    // Allocate would free the pixels about to be read. Resize calls back on a temporary, which is
    // not the source, so this does not recurse again.
    if (&source == this)
        return Resize({width, height}, mode);
    if (width == 0 || height == 0)
        return kImageBadArgument;
    if (width == source.m_nWidth && height == source.m_nHeight)
        return CopyFrom(source);
    if (CheckImageDimensions(width, height) != kImageOk)
        return kImageTooLarge;
    int rc = Allocate(width, height, source.m_nBitsPerPixel);
    if (rc != kImageOk)
        return rc;
    if (!ResizeByDepth(source, *this, mode)) {
        FreePixels();
        return kImageTooLarge;
    }
    CopyAttributesFrom(source);
    return kImageOk;
}

int CRasterImage::Crop(int left, int top, int right, int bottom)
{
    if (!HasImage())
        return kImageNoImage;
    // Right and bottom are exclusive: 10 to 30 keeps columns 10 to 29. The signed tests come
    // first, so right and bottom are positive when cast to unsigned.
    if (left < 0 || top < 0 || left >= right || top >= bottom || uint32_t(right) > m_nWidth ||
        uint32_t(bottom) > m_nHeight)
        return kImageBadArgument;
    CRasterImage cropped;
    int rc = cropped.Allocate(uint32_t(right - left), uint32_t(bottom - top), m_nBitsPerPixel);
    if (rc != kImageOk)
        return rc;
    for (uint32_t y = 0; y < cropped.m_nHeight; ++y) {
        const uint8_t* row = m_pixels.get() + GetRowBytes() * (uint32_t(top) + y);
        uint8_t* out = cropped.m_pixels.get() + cropped.GetRowBytes() * y;
        if (m_nBitsPerPixel != 1) {
            size_t bytesPerPixel = size_t(m_nBitsPerPixel / 8);
            std::copy_n(row + size_t(left) * bytesPerPixel, cropped.GetRowBytes(), out);
            continue;
        }
        std::fill_n(out, cropped.GetRowBytes(), 0);
        // The left edge may fall inside a byte, so bits are moved one at a time: with left = 3,
        // pixel 0 comes from mask 0x10 and goes to 0x80.
        for (uint32_t x = 0; x < cropped.m_nWidth; ++x) {
            uint32_t sx = uint32_t(left) + x;
            if (row[sx / 8] & (0x80 >> (sx % 8)))
                out[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    cropped.CopyAttributesFrom(*this);
    return TakeFrom(cropped);
}
