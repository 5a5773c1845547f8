// Wireless bitmaps (type 0): one bit per pixel, 1 white, rows padded to whole bytes.
#include "foundation/image_codec.h"

namespace {

// A multi-byte integer: seven bits per byte, high bit set on all but the last.
bool ReadMultiByte(ImageBytes in, size_t& pos, uint32_t& value)
{
    value = 0;
    // At most five bytes are read, enough for 32 bits. Input that ends early, or a fifth byte with
    // its high bit set, gives false.
    for (int n = 0; n < 5 && pos < in.size; ++n) {
        uint8_t b = in.data[pos++];
        value = value << 7 | (b & 0x7F);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// Groups are collected lowest first and written in reverse: 300 becomes 0x82 0x2C. The loop runs
// at least once, so 0 still gives one byte.
void AppendMultiByte(std::string& out, uint32_t value)
{
    char groups[5];
    int n = 0;
    do {
        groups[n++] = char(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n-- > 0)
        out.push_back(char(groups[n] | (n ? 0x80 : 0)));
}

} // namespace

int DecodeWbmp(ImageBytes in, CRasterImage& image)
{
    size_t pos = 0;
    uint32_t type = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    // The operands run in file order and each moves pos: type, a fixed header byte that must be 0,
    // width, height.
    if (!ReadMultiByte(in, pos, type) || type != 0 || pos >= in.size || in.data[pos++] != 0 ||
        !ReadMultiByte(in, pos, width) || !ReadMultiByte(in, pos, height))
        return kImageBadData;
    int rc = CheckImageDimensions(width, height);
    if (rc != kImageOk)
        return rc;
    size_t stride = (size_t(width) + 7) / 8;
    // Dividing the remaining bytes avoids a product that could overflow.
    if ((in.size - pos) / stride < height)
        return kImageBadData;
    rc = image.Allocate(width, height, 8);
    if (rc != kImageOk)
        return rc;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = in.data + pos + stride * y;
        uint8_t* out = image.GetPixels() + image.GetRowBytes() * y;
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
        for (uint32_t x = 0; x < width; ++x)
            out[x] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
    image.GetPalette() = ImagePalette{};
    image.GetPalette()[1] = RgbQuad{255, 255, 255, 0};
    image.SetColourCount(2);
    return kImageOk;
}

int EncodeWbmp(const CRasterImage& image, std::string& out)
{
    if (image.GetBitsPerPixel() != 8)
        return kImageBadArgument;
    // The type and the fixed header byte, both 0.
    out.assign(2, '\0');
    AppendMultiByte(out, image.GetWidth());
    AppendMultiByte(out, image.GetHeight());
    std::string row((image.GetWidth() + 7) / 8, '\0');
    for (uint32_t y = 0; y < image.GetHeight(); ++y) {
        const uint8_t* src = image.GetPixels() + image.GetRowBytes() * y;
        // The loop below only sets bits, so those of the previous row must be cleared first.
        std::fill(row.begin(), row.end(), '\0');
        for (uint32_t x = 0; x < image.GetWidth(); ++x)
            if (src[x])
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return kImageOk;
}
