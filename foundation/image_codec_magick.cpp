// Photoshop, Photo CD and Windows metafiles: decoded by ImageMagick (magick_library.h); the
// Photoshop header and writer are small enough to be our own.
#include "foundation/image_codec.h"
#include "foundation/magick_library.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// Decodes WMF, PSD and Photo CD data through ImageMagick, and reads PSD headers and writes flat
// PSD files directly. DecodeMagickImage picks the coder by format and receives the pixels as RGBA
// in a MagickPixels, which TakeIndexed or TakeRgba moves into the raster. Indexed PSD files take a
// separate path that rewrites the header before the library sees it. The pixel loops here walk the
// buffer as one run, so they rely on raster rows without padding.
constexpr size_t kPsdHeaderBytes = 26;

uint16_t Be16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

uint32_t Be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void PutBe16(std::string& out, uint32_t value)
{
    out += char(value >> 8 & 0xFF);
    out += char(value & 0xFF);
}

void PutBe32(std::string& out, uint32_t value)
{
    PutBe16(out, value >> 16);
    PutBe16(out, value & 0xFFFF);
}

// A null result makes DecodeMagickImage report kImageNoImage.
const char* CoderOf(int format)
{
    switch (format) {
    case kFormatWmf: return "WMF";
    case kFormatPsd:
    case kFormatPsd8: return "PSD";
    case kFormatPhotoCd: return "PCD";
    default: return nullptr;
    }
}

// 8 bits through the image's own colour map, when every pixel is one of its colours.
bool TakeIndexed(const MagickPixels& pixels, CRasterImage& image)
{
    const size_t colours = pixels.paletteRgb.size() / 3;
    // An image without a colour map, or with more colours than 8 bits can number, is left to
    // TakeRgba.
    if (colours == 0 || colours > 256)
        return false;
    std::unordered_map<uint32_t, uint8_t> index;
    ImagePalette& palette = image.GetPalette();
    for (size_t i = 0; i < colours; ++i) {
        const uint8_t* rgb = &pixels.paletteRgb[i * 3];
        palette[i] = RgbQuad{rgb[2], rgb[1], rgb[0], 0};
        // emplace keeps the first of two equal colours, so duplicates map to the lowest index. The
        // key packs a colour as 0xRRGGBB: 255, 128, 0 becomes 0xFF8000.
        index.emplace(uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2], uint8_t(i));
    }
    if (image.Allocate(pixels.width, pixels.height, 8) != kImageOk)
        return false;
    uint8_t* out = image.GetPixels();
    for (size_t i = 0; i < size_t(pixels.width) * pixels.height; ++i) {
        const uint8_t* rgba = &pixels.rgba[i * 4];
        // Alpha takes no part in the match.
        auto found = index.find(uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2]);
        if (found == index.end()) {
            // Drops the half-filled 8-bit raster; the caller then builds a 32-bit one.
            image.FreePixels();
            return false;
        }
        out[i] = found->second;
    }
    image.SetColourCount(int(colours));
    return true;
}

// The library refuses indexed Photoshop files, yet reads the same bytes as grey: each grey level
// is then the palette index, and the colour map comes from the file itself.
int DecodeIndexedPsd(ImageBytes in, CRasterImage& image)
{
    constexpr size_t kColourMapBytes = 768;
    // The map's length field follows the header, so 26 + 4 + 768 = 798 bytes must be there before
    // the map is used.
    if (in.size < kPsdHeaderBytes + 4 + kColourMapBytes || Be32(in.data + kPsdHeaderBytes) != kColourMapBytes)
        return kImageBadData;
    const uint8_t* map = in.data + kPsdHeaderBytes + 4;
    std::string grey(reinterpret_cast<const char*>(in.data), kPsdHeaderBytes);
    // Low byte of the big-endian colour mode at offset 24; the high byte is already zero, since
    // the mode read as 2.
    grey[25] = 1; // grey mode
    // A colour map length of zero, as the map itself is left out. A file of 1000 bytes thus
    // becomes 26 + 4 + 202 = 232.
    grey.append(4, '\0');
    grey.append(reinterpret_cast<const char*>(map + kColourMapBytes),
                in.size - kPsdHeaderBytes - 4 - kColourMapBytes);
    MagickPixels pixels;
    int rc = CMagickLibrary::Read("PSD", reinterpret_cast<const uint8_t*>(grey.data()), grey.size(), pixels);
    if (rc != kImageOk)
        return rc;
    ImagePalette& palette = image.GetPalette();
    // The file keeps 256 reds, then greens, then blues: entry 5 takes its red from map[5], green
    // from map[261] and blue from map[517].
    for (size_t i = 0; i < 256; ++i)
        palette[i] = RgbQuad{map[512 + i], map[256 + i], map[i], 0};
    rc = image.Allocate(pixels.width, pixels.height, 8);
    if (rc != kImageOk)
        return rc;
    uint8_t* out = image.GetPixels();
    // Red, green and blue are equal in a grey pixel, so the first byte of each four is the level,
    // which is the index.
    for (size_t i = 0; i < size_t(pixels.width) * pixels.height; ++i)
        out[i] = pixels.rgba[i * 4];
    image.SetColourCount(256);
    return kImageOk;
}

int TakeRgba(const MagickPixels& pixels, CRasterImage& image)
{
    int rc = image.Allocate(pixels.width, pixels.height, 32);
    if (rc != kImageOk)
        return rc;
    std::memcpy(image.GetPixels(), pixels.rgba.data(), pixels.rgba.size());
    return kImageOk;
}

} // namespace

int ReadPsdHeader(ImageBytes in, ImageHeader& header)
{
    // The signature and version 1 are required; the large document variant, version 2, is refused.
    if (in.size < kPsdHeaderBytes || std::memcmp(in.data, "8BPS", 4) != 0 ||
        Be16(in.data + 4) != 1)
        return kImageBadData;
    // Height comes before width in this format.
    header.height = Be32(in.data + 14);
    header.width = Be32(in.data + 18);
    // Channels times bits per channel, each up to 65535: unsigned, so that no product overflows.
    header.bitsPerPixel = int(std::min<uint32_t>(uint32_t(Be16(in.data + 12)) * Be16(in.data + 22), 0xFFFF));
    header.colourType = Be16(in.data + 24); // the colour mode
    return CheckImageDimensions(header.width, header.height);
}

int DecodeMagickImage(ImageBytes in, int format, CRasterImage& image)
{
    const char* coder = CoderOf(format);
    if (!coder)
        return kImageNoImage;
    if (format == kFormatPsd || format == kFormatPsd8) {
        ImageHeader header;
        int rc = ReadPsdHeader(in, header);
        if (rc != kImageOk)
            return rc;
        // Applies to both PSD formats, so an indexed file yields an 8-bit raster even when
        // kFormatPsd is asked for.
        if (header.colourType == 2)
            return DecodeIndexedPsd(in, image);
    }
    MagickPixels pixels;
    int rc = CMagickLibrary::Read(coder, in.data, in.size, pixels);
    if (rc != kImageOk)
        return rc;
    // Falls through to 32 bits when the colours do not fit a palette.
    if (format == kFormatPsd8 && TakeIndexed(pixels, image))
        return kImageOk;
    return TakeRgba(pixels, image);
}

int EncodePsd(const CRasterImage& image, std::string& out)
{
    const int bits = image.GetBitsPerPixel();
    if (bits != 8 && bits != 24)
        return kImageBadArgument;
    const uint32_t width = image.GetWidth();
    const uint32_t height = image.GetHeight();
    const int channels = bits == 8 ? 1 : 3;
    // The fields up to the colour mode add up to 26 bytes, the size ReadPsdHeader expects. A 10 by
    // 10 image at 8 bits takes 26 + 4 + 768 + 4 + 4 + 2 + 100 = 908 bytes in all.
    out.assign("8BPS");
    PutBe16(out, 1);
    out.append(6, '\0');
    PutBe16(out, channels);
    PutBe32(out, height);
    PutBe32(out, width);
    PutBe16(out, 8);
    PutBe16(out, bits == 8 ? 2 : 3); // indexed or RGB
    if (bits == 8) {
        // The colour map: 256 reds, then 256 greens, then 256 blues.
        PutBe32(out, 768);
        const ImagePalette& palette = image.GetPalette();
        for (int channel = 0; channel < 3; ++channel)
            for (const RgbQuad& entry : palette)
                out += char(channel == 0 ? entry.red : channel == 1 ? entry.green : entry.blue);
    } else {
        PutBe32(out, 0);
    }
    PutBe32(out, 0); // image resources
    PutBe32(out, 0); // layers and masks
    PutBe16(out, 0); // raw planes follow
    const uint8_t* pixels = image.GetPixels();
    const size_t count = size_t(width) * height;
    // PSD stores one whole plane after another, while the raster interleaves: the green of pixel 2
    // is read from 2 * 3 + 1 = 7.
    for (int channel = 0; channel < channels; ++channel)
        for (size_t i = 0; i < count; ++i)
            out += char(pixels[i * channels + channel]);
    return kImageOk;
}
