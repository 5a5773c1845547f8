// Windows metafiles: written as a placeable metafile whose one drawing record copies a
// device-independent bitmap onto the frame. Such a file is read back here, since ImageMagick's
// metafile renderer on this system draws no bitmap records; any other metafile goes to
// ImageMagick (image_codec_magick.cpp).
#include "foundation/image_codec.h"

#include <initializer_list>
#include <string_view>

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// Logical units an inch: one unit a pixel at 72 pixels an inch, so that readers rendering at
// that resolution give the image back at its own size.
constexpr uint32_t kUnitsPerInch = 72;
// Coordinates of the format are signed 16-bit numbers.
constexpr uint32_t kMaxSide = 0x7FFF;
constexpr uint32_t kHeaderWords = 9;
constexpr uint32_t kStretchDibFixedWords = 14;
constexpr uint32_t kSrcCopy = 0xCC0020;
constexpr size_t kBmpFileHeaderBytes = 14;
constexpr size_t kPlaceableBytes = 22;
constexpr size_t kHeaderBytes = 18;
// The 16-bit parameters of a bitmap record before its bitmap, the raster operation included.
constexpr size_t kStretchDibParamBytes = 22;

enum : uint16_t {
    kMetaEof = 0x0000,
    kMetaSetWindowOrg = 0x020B,
    kMetaSetWindowExt = 0x020C,
    kMetaStretchDib = 0x0F43,
};

// A record of 16-bit parameters.
void AppendRecord(std::string& out, uint16_t function, std::initializer_list<uint32_t> params)
{
    AppendLe32(out, 3 + uint32_t(params.size()));
    AppendLe16(out, function);
    for (uint32_t p : params)
        AppendLe16(out, p);
}

std::string PlaceableHeader(uint32_t width, uint32_t height)
{
    const uint16_t words[] = {uint16_t(kPlaceableKey & 0xFFFF), uint16_t(kPlaceableKey >> 16), 0, 0, 0,
                              uint16_t(width), uint16_t(height), uint16_t(kUnitsPerInch), 0, 0};
    std::string out;
    uint16_t checksum = 0;
    for (uint16_t word : words) {
        AppendLe16(out, word);
        checksum ^= word;
    }
    AppendLe16(out, checksum);
    return out;
}

int16_t Signed16(const uint8_t* p)
{
    return static_cast<int16_t>(ReadLe16(p));
}

// The bitmap of a metafile as this program writes it, as a BMP file: a 72-units-an-inch frame
// that one bitmap record fills pixel for pixel. False for any other metafile.
bool OwnBitmapMetafile(ImageBytes in, std::string& bmp)
{
    if (in.size < kPlaceableBytes + kHeaderBytes || ReadLe32(in.data) != kPlaceableKey ||
        ReadLe16(in.data + 14) != kUnitsPerInch)
        return false;
    const int width = Signed16(in.data + 10) - Signed16(in.data + 6);
    const int height = Signed16(in.data + 12) - Signed16(in.data + 8);
    std::string_view dib;
    size_t at = kPlaceableBytes + size_t(ReadLe16(in.data + kPlaceableBytes + 2)) * 2;
    for (;;) {
        if (at + 6 > in.size)
            return false;
        const size_t bytes = size_t(ReadLe32(in.data + at)) * 2;
        const uint32_t function = ReadLe16(in.data + at + 4);
        if (bytes < 6 || bytes > in.size - at)
            return false;
        if (function == kMetaEof)
            break;
        if (function == kMetaStretchDib && dib.empty() && bytes > 6 + kStretchDibParamBytes) {
            const uint8_t* p = in.data + at + 6;
            const bool whole = ReadLe32(p) == kSrcCopy && ReadLe16(p + 4) == 0 &&
                               Signed16(p + 6) == height && Signed16(p + 8) == width && ReadLe32(p + 10) == 0 &&
                               Signed16(p + 14) == height && Signed16(p + 16) == width && ReadLe32(p + 18) == 0;
            if (!whole)
                return false;
            dib = std::string_view(reinterpret_cast<const char*>(p) + kStretchDibParamBytes,
                                   bytes - 6 - kStretchDibParamBytes);
        } else if (function != kMetaSetWindowOrg && function != kMetaSetWindowExt) {
            return false;
        }
        at += bytes;
    }
    constexpr size_t kInfoBytes = 40;
    if (dib.size() < kInfoBytes || ReadLe32(reinterpret_cast<const uint8_t*>(dib.data())) != kInfoBytes ||
        ReadLe16(reinterpret_cast<const uint8_t*>(dib.data()) + 14) != 24)
        return false;
    bmp = "BM";
    AppendLe32(bmp, uint32_t(kBmpFileHeaderBytes + dib.size()));
    AppendLe32(bmp, 0);
    AppendLe32(bmp, uint32_t(kBmpFileHeaderBytes + kInfoBytes));
    bmp.append(dib);
    return true;
}

} // namespace

int DecodeWmf(ImageBytes in, CRasterImage& image)
{
    std::string bmp;
    if (!OwnBitmapMetafile(in, bmp))
        return DecodeMagickImage(in, kFormatWmf, image);
    return DecodeBmp(ImageBytes{reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size()}, image);
}

int EncodeWmf(const CRasterImage& image, std::string& out)
{
    const uint32_t width = image.GetWidth(), height = image.GetHeight();
    if (width > kMaxSide || height > kMaxSide)
        return kImageTooLarge;
    std::string bmp;
    int rc = EncodeBmp(image, ImageWriteOptions(), bmp);
    if (rc != kImageOk)
        return rc;
    const std::string_view dib = std::string_view(bmp).substr(kBmpFileHeaderBytes);
    const uint32_t dibWords = uint32_t((dib.size() + 1) / 2);
    const uint32_t stretchWords = kStretchDibFixedWords + dibWords;

    std::string records;
    AppendRecord(records, kMetaSetWindowOrg, {0, 0});
    AppendRecord(records, kMetaSetWindowExt, {height, width});
    AppendLe32(records, stretchWords);
    AppendLe16(records, kMetaStretchDib);
    AppendLe32(records, kSrcCopy);
    // Colours as RGB values; source height, width, y, x; destination height, width, y, x.
    for (uint32_t p : {0u, height, width, 0u, 0u, height, width, 0u, 0u})
        AppendLe16(records, p);
    records.append(dib);
    if (dib.size() % 2)
        records.push_back('\0');
    AppendRecord(records, kMetaEof, {});

    const uint32_t totalWords = kHeaderWords + uint32_t(records.size() / 2);
    out = PlaceableHeader(width, height);
    for (uint32_t word : {1u, kHeaderWords, 0x0300u})
        AppendLe16(out, word);
    AppendLe32(out, totalWords);
    AppendLe16(out, 0); // no objects
    AppendLe32(out, stretchWords);
    AppendLe16(out, 0);
    out += records;
    return kImageOk;
}
