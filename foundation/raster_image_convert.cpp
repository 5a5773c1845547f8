// Depth conversions and the pixels handed to the UI.
#include "foundation/raster_image.h"

#include "foundation/image_codec.h"
#include "foundation/image_quantize.h"

#include <algorithm>
#include <vector>

// Brings pixels from one depth to another, with packed R, G, B rows as the common middle form. The
// row expander looks indices up in the palette, copies 24-bit rows and blends 32-bit pixels over
// white. Conversions that fill a destination set its colour count after copying the attributes, so
// that the copy cannot overwrite it. The destination must be another object than the source, since
// allocating frees its pixels. The call for the UI keeps alpha apart instead of blending it.
void ExpandRowToRgb(const CRasterImage& image, uint32_t y, uint8_t* rgb)
{
    const uint8_t* row = image.GetPixels() + image.GetRowBytes() * y;
    const ImagePalette& palette = image.GetPalette();
    uint32_t width = image.GetWidth();
    switch (image.GetBitsPerPixel()) {
    case 1:
    case 8:
        for (uint32_t x = 0; x < width; ++x, rgb += 3) {
            // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
            int index = image.GetBitsPerPixel() == 8 ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
            rgb[0] = palette[index].red;
            rgb[1] = palette[index].green;
            rgb[2] = palette[index].blue;
        }
        break;
    case 24: std::copy_n(row, size_t(width) * 3, rgb); break;
    default:
        for (uint32_t x = 0; x < width; ++x, rgb += 3) {
            const uint8_t* p = row + size_t(x) * 4;
            // Blends over white, rounding to nearest: 0 at alpha 128 gives (0 + 255 * 127 + 127) /
            // 255 = 127, and alpha 0 gives 255 whatever the colour.
            for (int c = 0; c < 3; ++c)
                rgb[c] = uint8_t((p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255);
        }
        break;
    }
}

// Compares the colour's squared length with that of a grey at the threshold, the channels weighing
// the same. At 128 the limit is 49152: grey 128 is dark, grey 129 (49923) is light. At 255 even
// white is dark.
bool IsLightColour(int r, int g, int b, int threshold)
{
    return r * r + g * g + b * b > 3 * threshold * threshold;
}

namespace {

// The start every conversion into another image shares: nothing without an image, a plain copy
// when the image already has the depth, else the destination allocated at it. True when the
// caller goes on to convert; otherwise rc is the conversion's result.
bool BeginConversion(const CRasterImage& source, CRasterImage& dest, int bits, int& rc)
{
    if (!source.HasImage()) {
        rc = kImageNoImage;
        return false;
    }
    // The copy also ends the caller's work, so a palette or threshold passed for a depth the image
    // already has is not applied.
    if (source.GetBitsPerPixel() == bits) {
        rc = dest.CopyFrom(source);
        return false;
    }
    rc = dest.Allocate(source.GetWidth(), source.GetHeight(), bits);
    return rc == kImageOk;
}

} // namespace

int CRasterImage::ConvertTo24Bit()
{
    if (!HasImage())
        return kImageNoImage;
    if (m_nBitsPerPixel == 24)
        return kImageOk;
    // Converting into this object would free the pixels still being read; the temporary also
    // leaves the image as it was when the conversion fails.
    CRasterImage converted;
    int rc = ConvertTo24BitInto(converted);
    return rc != kImageOk ? rc : TakeFrom(converted);
}

int CRasterImage::ConvertTo24BitInto(CRasterImage& dest) const
{
    int rc = kImageOk;
    if (!BeginConversion(*this, dest, 24, rc))
        return rc;
    for (uint32_t y = 0; y < m_nHeight; ++y)
        ExpandRowToRgb(*this, y, dest.m_pixels.get() + dest.GetRowBytes() * y);
    dest.CopyAttributesFrom(*this);
    dest.m_nColourCount = 0;
    return kImageOk;
}

int CRasterImage::ConvertTo32BitInto(CRasterImage& dest) const
{
    int rc = kImageOk;
    if (!BeginConversion(*this, dest, 32, rc))
        return rc;
    std::vector<uint8_t> rgb(size_t(m_nWidth) * 3);
    for (uint32_t y = 0; y < m_nHeight; ++y) {
        ExpandRowToRgb(*this, y, rgb.data());
        uint8_t* out = dest.m_pixels.get() + dest.GetRowBytes() * y;
        for (uint32_t x = 0; x < m_nWidth; ++x, out += 4) {
            std::copy_n(&rgb[size_t(x) * 3], 3, out);
            out[3] = 255;
        }
    }
    dest.CopyAttributesFrom(*this);
    dest.m_nColourCount = 0;
    return kImageOk;
}

int CRasterImage::ConvertTo8BitInto(CRasterImage& dest, int colourCount, const RgbQuad* palette) const
{
    int rc = kImageOk;
    if (!BeginConversion(*this, dest, 8, rc))
        return rc;
    dest.CopyAttributesFrom(*this);
    dest.m_nColourCount = 256;
    // The indices 0 and 1 carry over unchanged, and the return comes before the palette reset
    // below, which would turn both colours black.
    if (m_nBitsPerPixel == 1) {
        for (uint32_t y = 0; y < m_nHeight; ++y) {
            const uint8_t* row = m_pixels.get() + GetRowBytes() * y;
            uint8_t* out = dest.m_pixels.get() + dest.GetRowBytes() * y;
            for (uint32_t x = 0; x < m_nWidth; ++x)
                out[x] = (row[x / 8] >> (7 - x % 8)) & 1;
        }
        return kImageOk;
    }
    std::vector<uint8_t> rgb;
    const uint8_t* source = m_pixels.get();
    // Dithering and quantising take the whole image as packed R, G, B; a 24-bit buffer already has
    // that layout, a 32-bit one is flattened over white first.
    if (m_nBitsPerPixel == 32) {
        rgb.resize(size_t(m_nWidth) * m_nHeight * 3);
        for (uint32_t y = 0; y < m_nHeight; ++y)
            ExpandRowToRgb(*this, y, &rgb[size_t(m_nWidth) * 3 * y]);
        source = rgb.data();
    }
    dest.m_palette = ImagePalette{};
    if (palette) {
        colourCount = std::clamp(colourCount, 1, 256);
        std::copy_n(palette, colourCount, dest.m_palette.begin());
        DitherToPalette(source, m_nWidth, m_nHeight, palette, colourCount, dest.m_pixels.get());
        return kImageOk;
    }
    QuantizeRgb(source, size_t(m_nWidth) * m_nHeight, dest.m_pixels.get(), dest.m_palette);
    return kImageOk;
}

int CRasterImage::ConvertTo1BitInto(CRasterImage& dest, int threshold) const
{
    int rc = kImageOk;
    if (!BeginConversion(*this, dest, 1, rc))
        return rc;
    std::vector<uint8_t> rgb(size_t(m_nWidth) * 3);
    for (uint32_t y = 0; y < m_nHeight; ++y) {
        ExpandRowToRgb(*this, y, rgb.data());
        uint8_t* out = dest.m_pixels.get() + dest.GetRowBytes() * y;
        // The buffer comes uninitialised and the loop only sets bits, so dark pixels and the spare
        // bits of the last byte rely on this fill: 10 pixels leave 6 bits over.
        std::fill_n(out, dest.GetRowBytes(), 0);
        for (uint32_t x = 0; x < m_nWidth; ++x)
            if (IsLightColour(rgb[x * 3], rgb[x * 3 + 1], rgb[x * 3 + 2], threshold))
                out[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    dest.CopyAttributesFrom(*this);
    dest.m_palette = ImagePalette{};
    dest.m_palette[1] = RgbQuad{255, 255, 255, 255};
    dest.m_nColourCount = 2;
    return kImageOk;
}

int CRasterImage::ConvertToTwoColour8BitInto(CRasterImage& dest, int threshold) const
{
    // Does without the shared start: an 8-bit source must be thresholded too, not copied as it is.
    if (!HasImage())
        return kImageNoImage;
    int rc = dest.Allocate(m_nWidth, m_nHeight, 8);
    if (rc != kImageOk)
        return rc;
    std::vector<uint8_t> rgb(size_t(m_nWidth) * 3);
    for (uint32_t y = 0; y < m_nHeight; ++y) {
        ExpandRowToRgb(*this, y, rgb.data());
        uint8_t* out = dest.m_pixels.get() + dest.GetRowBytes() * y;
        for (uint32_t x = 0; x < m_nWidth; ++x)
            out[x] = IsLightColour(rgb[x * 3], rgb[x * 3 + 1], rgb[x * 3 + 2], threshold) ? 1 : 0;
    }
    dest.CopyAttributesFrom(*this);
    dest.m_palette = ImagePalette{};
    dest.m_palette[1] = RgbQuad{255, 255, 255, 0};
    dest.m_nColourCount = 2;
    return kImageOk;
}

int CRasterImage::GetRgbAlpha(std::vector<uint8_t>& rgb, std::vector<uint8_t>& alpha) const
{
    alpha.clear();
    if (!HasImage())
        return kImageNoImage;
    size_t pixels = size_t(m_nWidth) * m_nHeight;
    rgb.resize(pixels * 3);
    if (m_nBitsPerPixel != 32) {
        for (uint32_t y = 0; y < m_nHeight; ++y)
            ExpandRowToRgb(*this, y, &rgb[size_t(m_nWidth) * 3 * y]);
        return kImageOk;
    }
    alpha.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        // The colours go out unblended; the row expander would mix them with white, and drawing
        // with the alpha would then lighten them again.
        std::copy_n(m_pixels.get() + i * 4, 3, &rgb[i * 3]);
        alpha[i] = m_pixels[i * 4 + 3];
    }
    return kImageOk;
}
