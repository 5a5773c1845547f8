/*
 * Works out an image's format code from its bytes, with the file name as a fallback.
 * GuessImageFormat compares signatures in FormatByContent, asks FormatFromExtension when none
 * matches and a name is given, then passes the code to RefineByDepth, which reads the header to
 * pick a code for the depth. The signature tests run in order and the first match wins. A header
 * that can't be read leaves the general code in place.
 */
#include "foundation/image_format.h"

#include "platform/ansi_text.h"
#include "foundation/image_codec.h"
#include "foundation/raster_image.h"

#include <cstring>

namespace {

// The size test comes before memcmp, so a short buffer gives false instead of a read past its end.
// The length is passed in because some signatures hold a zero byte, such as "II*\0", where strlen
// would stop at 3.
bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t length, size_t at = 0)
{
    return size >= at + length && std::memcmp(data + at, magic, length) == 0;
}

bool LooksLikePcx(const uint8_t* data, size_t size)
{
    // One signature byte, 0x0A, would match many unrelated files, so the encoding, version and
    // depth bytes must hold plausible values too. A PCX header is 128 bytes long.
    if (size < 128 || data[0] != 0x0A || data[2] != 1)
        return false;
    int version = data[1];
    int bits = data[3];
    return (version == 0 || version == 2 || version == 3 || version == 4 || version == 5) &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

bool LooksLikeWmf(const uint8_t* data, size_t size)
{
    if (StartsWith(data, size, "\xD7\xCD\xC6\x9A", 4))
        return true; // placeable header
    // Without the placeable header the file begins with the standard one of 18 bytes: type 1 or 2,
    // its own size in words (9 * 2 = 18), then the version.
    return size >= 18 && (ReadLe16(data) == 1 || ReadLe16(data) == 2) && ReadLe16(data + 2) == 9 &&
           (ReadLe16(data + 4) == 0x0100 || ReadLe16(data + 4) == 0x0300);
}

// The format by content alone, before refinement by depth.
int FormatByContent(const uint8_t* data, size_t size)
{
    if (StartsWith(data, size, "BM", 2) && size >= 30)
        return kFormatBmp;
    if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6))
        return kFormatGif;
    if (StartsWith(data, size, "\xFF\xD8\xFF", 3))
        return kFormatJpeg;
    if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8))
        return kFormatPng;
    if (LooksLikePcx(data, size))
        return kFormatPcx;
    if (StartsWith(data, size, "II*\0", 4) || StartsWith(data, size, "MM\0*", 4))
        return kFormatTiff;
    // A leading 1 is too common to decide by itself, so the signature at offset 40 must match as
    // well; it ends at 40 + 4 = 44.
    if (size >= 44 && ReadLe32(data) == 1 && StartsWith(data, size, " EMF", 4, 40))
        return kFormatEmf;
    if (LooksLikeWmf(data, size))
        return kFormatWmf;
    if (StartsWith(data, size, "8BPS", 4))
        return kFormatPsd;
    if (StartsWith(data, size, "PCD_IPI", 7, 2048))
        return kFormatPhotoCd;
    // This signature lies in a footer, 18 bytes before the end. The size is tested first because
    // size - 18 would wrap around for a tiny file.
    if (size >= 44 && StartsWith(data, size, "TRUEVISION-XFILE.", 17, size - 18))
        return kFormatTga;
    return kFormatUnknown;
}

int RefineByDepth(int format, ImageBytes in)
{
    ImageHeader header;
    switch (format) {
    case kFormatJpeg:
        if (ReadJpegHeader(in, header) == kImageOk && header.bitsPerPixel <= 8)
            return kFormatJpegGrey;
        return format;
    case kFormatBmp:
        if (ReadBmpHeader(in, header) != kImageOk || header.bitsPerPixel > 8)
            return format;
        // A 4-bit BMP gives kFormatBmp8 too, as only 1 bit has a code of its own.
        return header.bitsPerPixel == 1 ? kFormatBmp1 : kFormatBmp8;
    case kFormatPcx:
        return ReadPcxHeader(in, header) == kImageOk && header.bitsPerPixel <= 8 ? kFormatPcx8 : format;
    case kFormatPng:
        if (ReadPngHeader(in, header) != kImageOk)
            return format;
        if (header.colourType == 6)
            return kFormatPngAlpha;
        if (header.bitsPerPixel == 1)
            return kFormatPng1;
        // Colour type 3 means a palette, so an 8-bit grey PNG keeps kFormatPng.
        return header.bitsPerPixel <= 8 && header.colourType == 3 ? kFormatPng8 : format;
    case kFormatTiff:
        if (ReadTiffHeader(in, header) != kImageOk)
            return format;
        if (header.bitsPerPixel == 32)
            return kFormatTiffAlpha;
        if (header.bitsPerPixel == 1)
            return kFormatTiff1;
        return header.bitsPerPixel <= 8 ? kFormatTiff8 : format;
    case kFormatTga:
        return ReadTgaHeader(in, header) == kImageOk && header.bitsPerPixel <= 8 ? kFormatTga8 : format;
    case kFormatPsd:
        if (ReadPsdHeader(in, header) != kImageOk)
            return format;
        // Bitmap, grey, indexed and duotone files hold one channel of at most 8 bits.
        return header.colourType == 0 || header.colourType == 1 || header.colourType == 2 ||
                       header.colourType == 8
                   ? kFormatPsd8
                   : format;
    default:
        return format;
    }
}

} // namespace

int FormatFromExtension(const std::string& path)
{
    // The last dot may belong to a folder: "a.b\pic" yields ".b\pic", which matches no entry.
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return kFormatUnknown;
    static const struct {
        const char* extension;
        int format;
    } kTable[] = {{".bmp", kFormatBmp},  {".gif", kFormatGif},  {".wbmp", kFormatWbmp}, {".wbm", kFormatWbmp},
                  {".tga", kFormatTga},  {".jpeg", kFormatJpeg}, {".jpg", kFormatJpeg},  {".tif", kFormatTiff},
                  {".tiff", kFormatTiff}, {".pcx", kFormatPcx},  {".png", kFormatPng},   {".wmf", kFormatWmf},
                  {".emf", kFormatEmf}};
    std::string_view extension(path.data() + dot, path.size() - dot);
    for (const auto& entry : kTable)
        if (AnsiEqualNoCase(extension, entry.extension))
            return entry.format;
    return kFormatUnknown;
}

int GuessImageFormat(const uint8_t* data, size_t size, const std::string* fileName)
{
    int format = FormatByContent(data, size);
    if (format == kFormatUnknown && fileName)
        format = FormatFromExtension(*fileName);
    // A code taken from the name is refined in the same way; if the header can't be read, that
    // code stands.
    return RefineByDepth(format, {data, size});
}
