// Windows bitmaps: 1, 4, 8, 16, 24 and 32 bits, uncompressed, bit fields or RLE; written
// uncompressed at 1, 8 or 24 bits.
#include "foundation/image_codec.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kBmpFileHeaderSize = 14;
enum { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3 };

// What ParseBmp learns from the headers; the palette and pixel steps work from this and do not
// parse the headers again. Offsets count from the start of the file.
struct BmpInfo {
    ImageHeader header;
    bool topDown = false;
    uint32_t compression = kBiRgb;
    size_t paletteOffset = 0;
    int paletteEntrySize = 4;
    int paletteCount = 0;
    uint32_t masks[3] = {0, 0, 0};
    size_t pixelOffset = 0;
};

// Used when the file brings no masks: five bits per colour at 16 bits, eight per colour otherwise.
// ParseBmp overwrites them for bit-field files.
void DefaultMasks(BmpInfo& info)
{
    if (info.header.bitsPerPixel == 16) {
        info.masks[0] = 0x7C00;
        info.masks[1] = 0x03E0;
        info.masks[2] = 0x001F;
    } else {
        info.masks[0] = 0xFF0000;
        info.masks[1] = 0x00FF00;
        info.masks[2] = 0x0000FF;
    }
}

int ParseInfoHeader(ImageBytes in, uint32_t infoSize, BmpInfo& info)
{
    const uint8_t* p = in.data + kBmpFileHeaderSize;
    int64_t height = 0;
    // The 12-byte header has 16-bit unsigned sizes, no compression field and 3-byte palette
    // entries. Its palette count stays 0, which ParseBmp turns into the full palette.
    if (infoSize == 12) {
        info.header.width = ReadLe16(p + 4);
        height = ReadLe16(p + 6);
        info.header.bitsPerPixel = int(ReadLe16(p + 10));
        info.paletteEntrySize = 3;
    } else {
        if (infoSize < 40 || in.size < kBmpFileHeaderSize + infoSize)
            return kImageBadData;
        int32_t width = int32_t(ReadLe32(p + 4));
        // Signed, because a negative height marks rows stored top first. The 64-bit variable lets
        // the lowest 32-bit value be negated without overflow.
        height = int32_t(ReadLe32(p + 8));
        if (width <= 0)
            return kImageBadData;
        info.header.width = uint32_t(width);
        info.header.bitsPerPixel = int(ReadLe16(p + 14));
        info.compression = ReadLe32(p + 16);
        info.header.res = {int32_t(ReadLe32(p + 24)), int32_t(ReadLe32(p + 28)), 1};
        // Limited to 256 before the conversion to int, so a huge count cannot turn negative.
        info.paletteCount = int(std::min<uint32_t>(ReadLe32(p + 32), 256));
    }
    info.topDown = height < 0;
    info.header.height = uint32_t(std::llabs(height));
    return kImageOk;
}

int ParseBmp(ImageBytes in, BmpInfo& info)
{
    // These 30 bytes cover the file header and every field read from a 12-byte info header;
    // ParseInfoHeader checks the length again for longer ones.
    if (in.size < kBmpFileHeaderSize + 16 || in.data[0] != 'B' || in.data[1] != 'M')
        return kImageBadData;
    uint32_t infoSize = ReadLe32(in.data + kBmpFileHeaderSize);
    if (infoSize != 12 && infoSize < 40)
        return kImageBadData;
    int rc = ParseInfoHeader(in, infoSize, info);
    if (rc != kImageOk)
        return rc;
    int bpp = info.header.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return kImageBadData;
    // Each run-length scheme is tied to one depth, and bit fields to 16 or 32 bits; other pairings
    // are refused, so the decoding steps need not test for them.
    bool rleOk = (info.compression == kBiRle8 && bpp == 8) || (info.compression == kBiRle4 && bpp == 4);
    bool fieldsOk = info.compression == kBiBitFields && (bpp == 16 || bpp == 32);
    if (info.compression != kBiRgb && !rleOk && !fieldsOk)
        return kImageBadData;
    // No resolution in the file, so the unit set by ParseInfoHeader is withdrawn.
    if (info.header.res.x == 0 && info.header.res.y == 0)
        info.header.res.unit = 0;
    info.paletteOffset = kBmpFileHeaderSize + infoSize;
    DefaultMasks(info);
    if (fieldsOk) {
        // Masks follow a 40-byte header and lie inside the longer ones at the same place.
        size_t at = kBmpFileHeaderSize + 40;
        if (in.size < at + 12)
            return kImageBadData;
        for (int c = 0; c < 3; ++c)
            info.masks[c] = ReadLe32(in.data + at + 4 * c);
        // After a 40-byte header the three masks push the palette back 12 bytes, from 54 to 66.
        // Longer headers already count the masks in infoSize.
        if (infoSize == 40)
            info.paletteOffset += 12;
    }
    // A count of 0 means the full palette: 16 entries at 4 bits.
    if (bpp <= 8 && info.paletteCount == 0)
        info.paletteCount = 1 << bpp;
    info.pixelOffset = ReadLe32(in.data + 10);
    return CheckImageDimensions(info.header.width, info.header.height);
}

void ReadPalette(ImageBytes in, const BmpInfo& info, CRasterImage& image)
{
    // Counts only whole entries inside the file. A palette cut short leaves the remaining colours
    // at their reset value, while the colour count stays as the header gives it.
    size_t available = info.paletteOffset < in.size ? (in.size - info.paletteOffset) / info.paletteEntrySize : 0;
    int count = int(std::min<size_t>(size_t(info.paletteCount), available));
    ImagePalette& palette = image.GetPalette();
    palette = ImagePalette{};
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = in.data + info.paletteOffset + size_t(i) * info.paletteEntrySize;
        palette[i] = RgbQuad{p[0], p[1], p[2], 0};
    }
    image.SetColourCount(info.paletteCount);
}

// Scales a masked field to 0 to 255. With mask 0x7C00 the shift is 10 and the maximum 31, so a
// field of 16 gives 16 * 255 / 31 = 131. The 64-bit product leaves room for a mask as wide as the
// pixel.
uint8_t FieldValue(uint32_t pixel, uint32_t mask)
{
    // An empty mask has no lowest bit to shift to and would lead to a division by zero.
    if (mask == 0)
        return 0;
    int shift = std::countr_zero(mask);
    uint64_t maxValue = mask >> shift;
    return uint8_t(((pixel & mask) >> shift) * uint64_t(255) / maxValue);
}

// Converts one stored row to the depth DecodeBmp allocated: 1 bit stays packed, 4 bits widen to
// one index per byte, and the rest become R, G, B. The row must be complete, which DecodePixels
// checks beforehand.
void DecodeRow(const uint8_t* row, const BmpInfo& info, uint8_t* out, uint32_t width)
{
    switch (info.header.bitsPerPixel) {
    case 1: std::copy_n(row, (width + 7) / 8, out); break;
    case 4:
        for (uint32_t x = 0; x < width; ++x)
            out[x] = x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4;
        break;
    case 8: std::copy_n(row, width, out); break;
    case 24:
        for (uint32_t x = 0; x < width; ++x) {
            // The file stores blue first, so the outer two bytes change places.
            out[x * 3] = row[x * 3 + 2];
            out[x * 3 + 1] = row[x * 3 + 1];
            out[x * 3 + 2] = row[x * 3];
        }
        break;
    default: {
        int bytes = info.header.bitsPerPixel / 8;
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t pixel = bytes == 2 ? ReadLe16(row + x * 2) : ReadLe32(row + size_t(x) * 4);
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = FieldValue(pixel, info.masks[c]);
        }
        break;
    }
    }
}

// Run-length rows into 8-bit indices, bottom row first as stored.
int DecodeRle(ImageBytes in, const BmpInfo& info, std::vector<uint8_t>& indices)
{
    uint32_t width = info.header.width;
    uint32_t height = info.header.height;
    bool four = info.compression == kBiRle4;
    // Pixels that the codes skip keep index 0.
    indices.assign(size_t(width) * height, 0);
    size_t pos = info.pixelOffset;
    uint32_t x = 0;
    uint32_t y = 0;
    auto put = [&](uint32_t value) {
        // Pixels beyond the row or the image are dropped but still counted, so an overlong run
        // neither writes outside indices nor wraps into the next row.
        if (x < width && y < height)
            indices[size_t(y) * width + x] = uint8_t(value);
        ++x;
    };
    // Ends at the end-of-bitmap code or once y passes the last row, so a file without that code is
    // accepted if its rows are complete.
    while (y < height) {
        if (pos + 2 > in.size)
            return kImageBadData;
        uint32_t count = in.data[pos];
        uint32_t value = in.data[pos + 1];
        pos += 2;
        if (count > 0) {
            // At 4 bits the value byte holds two colours that alternate: count 5 with 0x12 gives
            // 1, 2, 1, 2, 1.
            for (uint32_t i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return kImageOk;
        } else if (value == 2) {
            // A move right and up by two byte counts; the pixels passed over are not written.
            if (pos + 2 > in.size)
                return kImageBadData;
            x += in.data[pos];
            y += in.data[pos + 1];
            pos += 2;
        } else {
            // Literal pixels, 3 or more, as smaller values are the codes above. Five 4-bit pixels
            // take 3 bytes.
            size_t bytes = four ? (value + 1) / 2 : value;
            if (pos + bytes > in.size)
                return kImageBadData;
            for (uint32_t i = 0; i < value; ++i)
                put(four ? (i % 2 ? in.data[pos + i / 2] & 0x0F : in.data[pos + i / 2] >> 4) : in.data[pos + i]);
            // Literal data is padded to an even length, so 3 bytes advance the position by 4.
            pos += (bytes + 1) & ~size_t(1);
        }
    }
    return kImageOk;
}

int DecodePixels(ImageBytes in, const BmpInfo& info, CRasterImage& image)
{
    uint32_t height = info.header.height;
    if (info.compression == kBiRle8 || info.compression == kBiRle4) {
        std::vector<uint8_t> indices;
        int rc = DecodeRle(in, info, indices);
        if (rc != kImageOk)
            return rc;
        // Run-length data exists only at 4 and 8 bits, both held as one byte per pixel, so a row
        // is GetWidth() bytes. The first decoded row is the bottom one.
        for (uint32_t y = 0; y < height; ++y)
            std::copy_n(&indices[size_t(y) * image.GetWidth()], image.GetWidth(),
                        image.GetPixels() + image.GetRowBytes() * (height - 1 - y));
        return kImageOk;
    }
    // Rows are padded to 4 bytes: 10 pixels at 24 bits fill 30 bytes and take 32.
    size_t stride = (size_t(info.header.width) * info.header.bitsPerPixel + 31) / 32 * 4;
    // Dividing the remaining bytes avoids a product that could overflow. The width was checked to
    // be above 0, so stride is not 0.
    if (info.pixelOffset > in.size || (in.size - info.pixelOffset) / stride < height)
        return kImageBadData;
    for (uint32_t y = 0; y < height; ++y) {
        uint32_t target = info.topDown ? y : height - 1 - y;
        DecodeRow(in.data + info.pixelOffset + stride * y, info, image.GetPixels() + image.GetRowBytes() * target,
                  info.header.width);
    }
    return kImageOk;
}

} // namespace

int ReadBmpHeader(ImageBytes in, ImageHeader& header)
{
    BmpInfo info;
    int rc = ParseBmp(in, info);
    // Copied even on failure, so the header means something only when the result is kImageOk.
    header = info.header;
    return rc;
}

int DecodeBmp(ImageBytes in, CRasterImage& image)
{
    BmpInfo info;
    int rc = ParseBmp(in, info);
    if (rc != kImageOk)
        return rc;
    int bpp = info.header.bitsPerPixel;
    // 4-bit files widen to 8 bits, and 16- and 32-bit files become 24, which drops any alpha.
    int depth = bpp == 1 ? 1 : bpp <= 8 ? 8 : 24;
    // Comes after ParseBmp has checked the dimensions and before the palette and rows are written
    // into the image.
    rc = image.Allocate(info.header.width, info.header.height, depth);
    if (rc != kImageOk)
        return rc;
    if (depth <= 8)
        ReadPalette(in, info, image);
    else
        image.SetColourCount(0);
    return DecodePixels(in, info, image);
}

int EncodeBmp(const CRasterImage& image, const ImageWriteOptions& options, std::string& out)
{
    int bpp = image.GetBitsPerPixel();
    if (bpp != 1 && bpp != 8 && bpp != 24)
        return kImageBadArgument;
    uint32_t width = image.GetWidth();
    uint32_t height = image.GetHeight();
    // At least one entry is written at 8 bits, because a stored count of 0 would be read back as
    // 256.
    int colours = bpp == 24 ? 0 : bpp == 1 ? 2 : std::clamp(image.GetColourCount(), 1, 256);
    size_t stride = (size_t(width) * bpp + 31) / 32 * 4;
    // Pixels follow the two headers and the palette: 14 + 40 + 256 * 4 = 1078 for a full 8-bit
    // palette.
    uint32_t offset = uint32_t(kBmpFileHeaderSize + 40 + colours * 4);
    // The option applies to 8-bit images only; other depths are written bottom row first.
    bool topDown = bpp == 8 && options.bmpTopDown;
    out.clear();
    out.reserve(offset + stride * height);
    out += "BM";
    AppendLe32(out, uint32_t(offset + stride * height));
    AppendLe32(out, 0);
    AppendLe32(out, offset);
    AppendLe32(out, 40);
    AppendLe32(out, width);
    // A negative height tells readers, ParseInfoHeader among them, that the top row comes first.
    AppendLe32(out, topDown ? uint32_t(-int32_t(height)) : height);
    AppendLe16(out, 1);
    AppendLe16(out, uint32_t(bpp));
    AppendLe32(out, kBiRgb);
    AppendLe32(out, uint32_t(stride * height));
    AppendLe32(out, uint32_t(options.res.x));
    AppendLe32(out, uint32_t(options.res.y));
    AppendLe32(out, uint32_t(colours));
    AppendLe32(out, 0);
    for (int i = 0; i < colours; ++i) {
        const RgbQuad& q = image.GetPalette()[i];
        out += {char(q.blue), char(q.green), char(q.red), 0};
    }
    // One buffer serves all rows; at 24 bits the padding past the last pixel is not written again
    // and stays zero.
    std::string row(stride, '\0');
    for (uint32_t n = 0; n < height; ++n) {
        const uint8_t* src = image.GetPixels() + image.GetRowBytes() * (topDown ? n : height - 1 - n);
        if (bpp == 24) {
            for (uint32_t x = 0; x < width; ++x) {
                row[x * 3] = char(src[x * 3 + 2]);
                row[x * 3 + 1] = char(src[x * 3 + 1]);
                row[x * 3 + 2] = char(src[x * 3]);
            }
        } else {
            std::copy_n(src, image.GetRowBytes(), row.begin());
        }
        out += row;
    }
    return kImageOk;
}
