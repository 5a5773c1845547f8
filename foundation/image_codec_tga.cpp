// Targa: colour-mapped, true-colour (15, 16, 24, 32 bits) and grey images, raw or run-length;
// written raw at 8 bits with a colour map or at 24 bits.
#include "foundation/image_codec.h"

#include <algorithm>

namespace {

constexpr size_t kTgaHeaderSize = 18;
constexpr uint8_t kTopDown = 0x20;
constexpr uint8_t kRightToLeft = 0x10;

// ParseTga fills this once and the decoding helpers then rely on it without checking again. Both
// offsets count from the start of the input, and after a successful parse pixelOffset is not past
// its end.
struct TgaInfo {
    ImageHeader header;
    int type = 0;          // 1 mapped, 2 true colour, 3 grey
    bool rle = false;
    // The low four bits give the number of alpha bits per pixel; kTopDown and kRightToLeft are the
    // orientation bits.
    uint8_t descriptor = 0;
    // Palette index that the first stored map entry belongs to; entries below it are not in the
    // file.
    uint32_t mapFirst = 0;
    uint32_t mapLength = 0;
    int mapEntryBits = 0;
    size_t mapOffset = 0;
    size_t pixelOffset = 0;
};

// Reads the fixed header and accepts only the layouts that the pixel loop can handle. The header
// fields are set before the layout is judged, so a refused file of at least 18 bytes still reports
// its size and depth.
int ParseTga(ImageBytes in, TgaInfo& info)
{
    if (in.size < kTgaHeaderSize)
        return kImageBadData;
    const uint8_t* p = in.data;
    int imageType = p[2];
    // Bit 3 marks run-length data and the low bits the kind of image: 10 is 8 + 2, run-length true
    // colour.
    info.type = imageType & 7;
    info.rle = (imageType & 8) != 0;
    info.mapFirst = ReadLe16(p + 3);
    info.mapLength = ReadLe16(p + 5);
    info.mapEntryBits = p[7];
    info.header.width = ReadLe16(p + 12);
    info.header.height = ReadLe16(p + 14);
    info.header.bitsPerPixel = p[16];
    info.descriptor = p[17];
    int depth = info.header.bitsPerPixel;
    // Map entries land in a 256-entry palette, so first index plus length may not pass 256: 16 +
    // 240 is accepted, 16 + 241 is not.
    bool mapped = info.type == 1 && p[1] == 1 && depth == 8 && info.mapLength > 0 &&
                  info.mapFirst + info.mapLength <= 256 &&
                  (info.mapEntryBits == 15 || info.mapEntryBits == 16 || info.mapEntryBits == 24 ||
                   info.mapEntryBits == 32);
    bool trueColour = info.type == 2 && (depth == 15 || depth == 16 || depth == 24 || depth == 32);
    bool grey = info.type == 3 && depth == 8;
    // The mask refuses type bits that the split above would lose: 18 & 7 is 2 and would otherwise
    // pass as raw true colour.
    if ((imageType & ~0xB) != 0 || p[1] > 1 || !(mapped || trueColour || grey))
        return kImageBadData;
    info.mapOffset = kTgaHeaderSize + p[0];
    // Depends on the map flag and not on the type, because a true-colour file may carry a map that
    // has to be skipped. Entries take whole bytes, so 15 bits count as 2.
    size_t mapBytes = p[1] ? size_t(info.mapLength) * ((info.mapEntryBits + 7) / 8) : 0;
    info.pixelOffset = info.mapOffset + mapBytes;
    // This also proves that the whole map lies inside the input, which ReadColourMap needs.
    if (info.pixelOffset > in.size)
        return kImageBadData;
    return CheckImageDimensions(info.header.width, info.header.height);
}

// Five-bit channels are scaled so that 31 becomes 255 and 16 becomes 131. The top bit of a 16-bit
// value is ignored, and alpha is 255 unless the pixel has 32 bits.
RgbQuad ColourOf(const uint8_t* p, int bits)
{
    if (bits == 15 || bits == 16) {
        uint32_t v = ReadLe16(p);
        return RgbQuad{uint8_t((v & 0x1F) * 255 / 31), uint8_t(((v >> 5) & 0x1F) * 255 / 31),
                       uint8_t(((v >> 10) & 0x1F) * 255 / 31), 255};
    }
    return RgbQuad{p[0], p[1], p[2], bits == 32 ? p[3] : uint8_t(255)};
}

void ReadColourMap(ImageBytes in, const TgaInfo& info, CRasterImage& image)
{
    ImagePalette& palette = image.GetPalette();
    // Clears entries left from earlier use, since the file may fill only part of the palette.
    palette = ImagePalette{};
    int entryBytes = (info.mapEntryBits + 7) / 8;
    for (uint32_t i = 0; i < info.mapLength; ++i) {
        RgbQuad q = ColourOf(in.data + info.mapOffset + size_t(i) * entryBytes, info.mapEntryBits);
        palette[info.mapFirst + i] = RgbQuad{q.blue, q.green, q.red, 0};
    }
    // Pixels hold absolute indices, so the count includes the unused entries below mapFirst: first
    // 16 and length 16 give 32.
    image.SetColourCount(int(info.mapFirst + info.mapLength));
}

// One output byte means a palette index or grey level, copied as it is; otherwise the file's blue,
// green, red order becomes red, green, blue.
void StorePixel(const uint8_t* p, const TgaInfo& info, uint8_t* out, int outBytes)
{
    if (outBytes == 1) {
        *out = *p;
        return;
    }
    RgbQuad q = ColourOf(p, info.header.bitsPerPixel);
    out[0] = q.red;
    out[1] = q.green;
    out[2] = q.blue;
    if (outBytes == 4)
        out[3] = q.reserved;
}

// Pixels in file order (raw or run-length) into the image, honouring the stored orientation.
int DecodePixels(ImageBytes in, const TgaInfo& info, CRasterImage& image)
{
    uint32_t width = info.header.width;
    uint32_t height = info.header.height;
    size_t inBytes = size_t(info.header.bitsPerPixel + 7) / 8;
    int outBytes = image.GetBitsPerPixel() / 8;
    size_t pos = info.pixelOffset;
    uint32_t packetLeft = 0;
    bool packetRepeats = false;
    // Widened to 64 bits before multiplying, so that large sides cannot wrap the count.
    uint64_t total = uint64_t(width) * height;
    for (uint64_t n = 0; n < total; ++n) {
        // A packet starts with a count byte: 0x83 repeats one pixel 4 times, 0x02 is followed by 3
        // separate pixels. packetLeft is not reset at row ends, so a packet may run on into the
        // next row.
        if (info.rle && packetLeft == 0) {
            if (pos >= in.size)
                return kImageBadData;
            packetRepeats = (in.data[pos] & 0x80) != 0;
            packetLeft = (in.data[pos] & 0x7F) + 1u;
            ++pos;
        }
        if (pos + inBytes > in.size)
            return kImageBadData;
        uint32_t x = uint32_t(n % width);
        uint32_t y = uint32_t(n / width);
        // Without the top-down bit the first stored row is the bottom one: with height 10, y 0
        // goes to row 9.
        uint32_t row = info.descriptor & kTopDown ? y : height - 1 - y;
        uint32_t column = info.descriptor & kRightToLeft ? width - 1 - x : x;
        StorePixel(in.data + pos, info, image.GetPixels() + image.GetRowBytes() * row + size_t(column) * outBytes,
                   outBytes);
        if (info.rle) {
            --packetLeft;
            // A repeated pixel is stored once, so the position stays on it until the last repeat
            // is written.
            if (!packetRepeats || packetLeft == 0)
                pos += inBytes;
        } else {
            pos += inBytes;
        }
    }
    return kImageOk;
}

} // namespace

int ReadTgaHeader(ImageBytes in, ImageHeader& header)
{
    TgaInfo info;
    int rc = ParseTga(in, info);
    header = info.header;
    return rc;
}

int DecodeTga(ImageBytes in, CRasterImage& image)
{
    TgaInfo info;
    int rc = ParseTga(in, info);
    if (rc != kImageOk)
        return rc;
    // A 32-bit file that declares no alpha bits is read as 24 bits, and its fourth byte is
    // dropped.
    bool alpha = info.header.bitsPerPixel == 32 && (info.descriptor & 0x0F) != 0;
    int depth = info.type == 2 ? (alpha ? 32 : 24) : 8;
    rc = image.Allocate(info.header.width, info.header.height, depth);
    if (rc != kImageOk)
        return rc;
    if (info.type == 1) {
        ReadColourMap(in, info, image);
    } else if (info.type == 3) {
        FillGreyPalette(image.GetPalette(), 256, false);
        image.SetColourCount(256);
    } else {
        image.SetColourCount(0);
    }
    return DecodePixels(in, info, image);
}

int EncodeTga(const CRasterImage& image, std::string& out)
{
    int bpp = image.GetBitsPerPixel();
    if (bpp != 8 && bpp != 24)
        return kImageBadArgument;
    bool mapped = bpp == 8;
    // At least one entry is written, because ParseTga refuses a mapped file with an empty map.
    int colours = mapped ? std::clamp(image.GetColourCount(), 1, 256) : 0;
    out.clear();
    out.push_back(0);
    out.push_back(mapped ? 1 : 0);
    out.push_back(mapped ? 1 : 2);
    AppendLe16(out, 0);
    AppendLe16(out, uint32_t(colours));
    out.push_back(mapped ? 24 : 0);
    // Four zero bytes cover both 16-bit origin coordinates.
    AppendLe32(out, 0);
    AppendLe16(out, image.GetWidth());
    AppendLe16(out, image.GetHeight());
    out.push_back(char(bpp));
    out.push_back(char(kTopDown));
    for (int i = 0; i < colours; ++i) {
        const RgbQuad& q = image.GetPalette()[i];
        out += {char(q.blue), char(q.green), char(q.red)};
    }
    const uint8_t* pixels = image.GetPixels();
    size_t size = image.GetBufferSize();
    if (mapped) {
        out.append(reinterpret_cast<const char*>(pixels), size);
        return kImageOk;
    }
    out.reserve(out.size() + size);
    // Pixels are red first in memory and blue first in the file.
    for (size_t i = 0; i < size; i += 3)
        out += {char(pixels[i + 2]), char(pixels[i + 1]), char(pixels[i])};
    return kImageOk;
}
