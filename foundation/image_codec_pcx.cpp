// PCX: 1 bit in one or four planes, 8 bits with palette, 8 bits in three or four planes; written
// at 8 bits with palette or 24 bits in three planes, run-length coded.
#include "foundation/image_codec.h"

#include <algorithm>
#include <vector>

namespace {

// Converts between run-length coded PCX data and 8-bit or 24-bit rasters. ParsePcx checks the
// header first, and the later steps rely on the plane layout and line size it accepted. For each
// row DecodeLine unpacks the bytes of all planes into one buffer, then StoreLine merges them into
// pixels. The stream position and an unfinished run pass from one line to the next. Encoding
// splits each row into planes and codes them one at a time, with the palette last for 8 bits.
constexpr size_t kPcxHeaderSize = 128;
constexpr size_t kPaletteTail = 769; // marker byte 12 and 256 RGB entries

struct PcxInfo {
    ImageHeader header;
    int bitsPerPlane = 0;
    int planes = 0;
    // Size of one plane's part of a line; it may include padding beyond the width.
    uint32_t bytesPerLine = 0;
};

int ParsePcx(ImageBytes in, PcxInfo& info)
{
    if (in.size < kPcxHeaderSize || in.data[0] != 0x0A || in.data[2] != 1)
        return kImageBadData;
    uint32_t xMin = ReadLe16(in.data + 4);
    uint32_t yMin = ReadLe16(in.data + 6);
    uint32_t xMax = ReadLe16(in.data + 8);
    uint32_t yMax = ReadLe16(in.data + 10);
    // The bounds are inclusive: 0 to 639 is 640 pixels. Testing them first keeps the unsigned
    // subtraction from wrapping.
    if (xMax < xMin || yMax < yMin)
        return kImageBadData;
    info.bitsPerPlane = in.data[3];
    info.planes = in.data[65];
    info.bytesPerLine = ReadLe16(in.data + 66);
    info.header.width = xMax - xMin + 1;
    info.header.height = yMax - yMin + 1;
    info.header.bitsPerPixel = info.bitsPerPlane * info.planes;
    info.header.res = {int(ReadLe16(in.data + 12)), int(ReadLe16(in.data + 14)), 0};
    bool supported = (info.bitsPerPlane == 1 && (info.planes == 1 || info.planes == 4)) ||
                     (info.bitsPerPlane == 8 && (info.planes == 1 || info.planes == 3 || info.planes == 4));
    // Each plane's line must hold the full width, or StoreLine would read past it. For 10 pixels
    // at 1 bit the least is (10 + 7) / 8 = 2 bytes.
    if (!supported || info.bytesPerLine < (size_t(info.header.width) * info.bitsPerPlane + 7) / 8)
        return kImageBadData;
    return CheckImageDimensions(info.header.width, info.header.height);
}

void ReadPalette(ImageBytes in, const PcxInfo& info, ImagePalette& palette)
{
    palette = ImagePalette{};
    if (info.bitsPerPlane == 1 && info.planes == 1) {
        palette[1] = RgbQuad{255, 255, 255, 0};
        return;
    }
    // DecodePcx calls this for palette images only, so four planes here means 1 bit each, with 16
    // colours in the header.
    if (info.planes == 4) {
        for (int i = 0; i < 16; ++i)
            palette[i] = RgbQuad{in.data[16 + i * 3 + 2], in.data[16 + i * 3 + 1], in.data[16 + i * 3], 0};
        return;
    }
    // The palette is found from the end of the file: with 1000 bytes the marker is at 231 and the
    // colours start at 232. Without it, pixel values are shown as grey levels.
    if (in.size < kPcxHeaderSize + kPaletteTail || in.data[in.size - kPaletteTail] != 12) {
        FillGreyPalette(palette, 256, false);
        return;
    }
    const uint8_t* p = in.data + in.size - kPaletteTail + 1;
    for (int i = 0; i < 256; ++i)
        palette[i] = RgbQuad{p[i * 3 + 2], p[i * 3 + 1], p[i * 3], 0};
}

// One scan line (all planes) out of the run-length stream.
bool DecodeLine(ImageBytes in, size_t& pos, uint8_t* line, size_t size, uint32_t& pendingRun, uint8_t& runValue)
{
    size_t n = 0;
    while (n < size) {
        // A run may cross the end of a line. With one byte of room and a run of 5, one is written
        // and 4 stay pending for the next call.
        if (pendingRun > 0) {
            size_t take = std::min<size_t>(pendingRun, size - n);
            std::fill_n(line + n, take, runValue);
            n += take;
            pendingRun -= uint32_t(take);
            continue;
        }
        if (pos >= in.size)
            return false;
        uint8_t b = in.data[pos++];
        // Bytes below 0xC0 stand for themselves. Others hold a count in their low six bits and are
        // followed by the value: 0xC5 0x07 gives five sevens, and 0xC0 takes its value byte but
        // yields nothing.
        if (b < 0xC0) {
            line[n++] = b;
            continue;
        }
        if (pos >= in.size)
            return false;
        pendingRun = b & 0x3F;
        runValue = in.data[pos++];
    }
    return true;
}

void StoreLine(const uint8_t* line, const PcxInfo& info, uint8_t* out, uint32_t width)
{
    const uint32_t bpl = info.bytesPerLine;
    for (uint32_t x = 0; x < width; ++x) {
        if (info.bitsPerPlane == 8 && info.planes == 1) {
            out[x] = line[x];
        } else if (info.bitsPerPlane == 8) {
            // Planes lie one after another, bpl bytes apart. A fourth plane is decoded with the
            // line but not stored.
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = line[c * bpl + x];
        } else {
            uint8_t index = 0;
            // Gathers one bit from each plane, the first plane lowest. Pixel 10 is bit 5 of byte
            // 1; plane bits 1, 0, 1, 0 give index 5.
            for (int plane = 0; plane < info.planes; ++plane)
                index |= uint8_t(((line[plane * bpl + x / 8] >> (7 - x % 8)) & 1) << plane);
            out[x] = index;
        }
    }
}

void EncodeRun(std::string& out, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i < size;) {
        size_t run = 1;
        // Six bits of count allow 63 at most, so 64 equal bytes become a run of 63 and a single
        // byte.
        while (i + run < size && run < 63 && data[i + run] == data[i])
            ++run;
        // A lone byte of 0xC0 or more would be read as a count, so it is written as a run of one:
        // 0xC8 becomes 0xC1 0xC8.
        if (run > 1 || data[i] >= 0xC0)
            out.push_back(char(0xC0 | run));
        out.push_back(char(data[i]));
        i += run;
    }
}

} // namespace

int ReadPcxHeader(ImageBytes in, ImageHeader& header)
{
    PcxInfo info;
    int rc = ParsePcx(in, info);
    // Copied even on failure, when it may hold values that did not pass the checks.
    header = info.header;
    return rc;
}

int DecodePcx(ImageBytes in, CRasterImage& image)
{
    PcxInfo info;
    int rc = ParsePcx(in, info);
    if (rc != kImageOk)
        return rc;
    // 1-bit files are also stored at 8 bits, one palette index per pixel.
    bool colour = info.bitsPerPlane == 8 && info.planes > 1;
    rc = image.Allocate(info.header.width, info.header.height, colour ? 24 : 8);
    if (rc != kImageOk)
        return rc;
    if (!colour) {
        ReadPalette(in, info, image.GetPalette());
        image.SetColourCount(info.bitsPerPlane == 8 ? 256 : 1 << info.planes);
    }
    std::vector<uint8_t> line(size_t(info.bytesPerLine) * info.planes);
    size_t pos = kPcxHeaderSize;
    uint32_t pendingRun = 0;
    uint8_t runValue = 0;
    for (uint32_t y = 0; y < info.header.height; ++y) {
        if (!DecodeLine(in, pos, line.data(), line.size(), pendingRun, runValue))
            return kImageBadData;
        StoreLine(line.data(), info, image.GetPixels() + image.GetRowBytes() * y, info.header.width);
    }
    return kImageOk;
}

int EncodePcx(const CRasterImage& image, std::string& out)
{
    int bpp = image.GetBitsPerPixel();
    if (bpp != 8 && bpp != 24)
        return kImageBadArgument;
    uint32_t width = image.GetWidth();
    uint32_t height = image.GetHeight();
    int planes = bpp == 8 ? 1 : 3;
    // Rounds up to an even size: 5 becomes 6, and 6 stays 6.
    uint32_t bytesPerLine = (width + 1) & ~1u;
    out.assign(kPcxHeaderSize, '\0');
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    std::string dims;
    AppendLe16(dims, 0);
    AppendLe16(dims, 0);
    AppendLe16(dims, width - 1);
    AppendLe16(dims, height - 1);
    AppendLe16(dims, 72);
    AppendLe16(dims, 72);
    // Six 16-bit fields, 12 bytes, replace offsets 4 to 15 without moving the rest of the header.
    out.replace(4, dims.size(), dims);
    out[65] = char(planes);
    out[66] = char(bytesPerLine & 0xFF);
    out[67] = char(bytesPerLine >> 8);
    out[68] = 1;
    // Starts as zeros, and the loops write just width bytes, so the padding byte of an odd width
    // stays zero.
    std::vector<uint8_t> plane(bytesPerLine);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = image.GetPixels() + image.GetRowBytes() * y;
        for (int c = 0; c < planes; ++c) {
            for (uint32_t x = 0; x < width; ++x)
                plane[x] = planes == 1 ? row[x] : row[x * 3 + c];
            // Coded plane by plane, so no run crosses from one plane to the next.
            EncodeRun(out, plane.data(), plane.size());
        }
    }
    if (bpp == 24)
        return kImageOk;
    // The marker and 768 colour bytes must end the file, as ReadPalette looks for them 769 bytes
    // from its end.
    out.push_back(12);
    for (const RgbQuad& q : image.GetPalette())
        out += {char(q.red), char(q.green), char(q.blue)};
    return kImageOk;
}
