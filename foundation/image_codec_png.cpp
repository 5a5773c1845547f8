// PNG through libpng. libpng reports errors by longjmp, so every function that calls it sets the
// jump point itself and keeps only plain locals; C++ objects are made before or after.
#include "foundation/image_codec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// Converts between PNG data in memory and rasters of 1, 8, 24 or 32 bits. A reader or writer
// object owns libpng's two structs, and callbacks move the bytes between libpng and the input
// block or output string. ReadInfo parses the header and chooses transforms, DecodePng allocates a
// raster to match, and ReadRows fills it through a table of row pointers. Encoding prepares the
// palette and row table before WriteRows runs the library. An error jumps to the setjmp of the
// function then running, which returns an error code.
[[noreturn]] void OnPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct PngReader {
    ImageBytes in;
    // Never passes in.size, which keeps the subtraction in ReadFromMemory from wrapping.
    size_t pos = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;

    explicit PngReader(ImageBytes bytes) : in(bytes)
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
        // If either struct cannot be made, info stays null, which ReadInfo tests before it uses
        // png.
        if (png)
            info = png_create_info_struct(png);
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    // Not copyable: the destructor frees the structs, and ReadInfo gives libpng the address of
    // this very object.
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count)
{
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below runs just when enough bytes remain.
    if (count > reader->in.size - reader->pos)
        png_error(png, "truncated");
    std::memcpy(out, reader->in.data + reader->pos, count);
    reader->pos += count;
}

// What the rows will look like after the transforms chosen by ReadInfo.
struct PngLayout {
    ImageHeader header;
    // Bits per pixel of the raster, whereas header.bitsPerPixel describes the file: 16-bit RGB is
    // 48 there and 24 here.
    int depth = 0;
    int paletteCount = 0;
    png_color palette[256];
};

// With setUpTransforms false it stops after the header fields, which is enough for ReadPngHeader;
// depth and palette then keep their defaults.
int ReadInfo(PngReader& reader, PngLayout& layout, bool setUpTransforms)
{
    if (!reader.info)
        return kImageOutOfMemory;
    if (setjmp(png_jmpbuf(reader.png)))
        return kImageBadData;
    png_structp png = reader.png;
    png_infop info = reader.info;
    png_set_read_fn(png, &reader, ReadFromMemory);
    // Makes png_read_info fail on a larger side, before a raster is allocated.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    int colourType = png_get_color_type(png, info);
    layout.header.width = png_get_image_width(png, info);
    layout.header.height = png_get_image_height(png, info);
    layout.header.bitsPerPixel = bitDepth * png_get_channels(png, info);
    layout.header.colourType = colourType;
    png_uint_32 resX = 0;
    png_uint_32 resY = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &resX, &resY, &unit))
        layout.header.res = {int(resX & 0x7FFFFFFF), int(resY & 0x7FFFFFFF), unit == PNG_RESOLUTION_METER ? 1 : 0};
    if (!setUpTransforms)
        return kImageOk;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp entries = nullptr;
        if (png_get_PLTE(png, info, &entries, &layout.paletteCount))
            std::memcpy(layout.palette, entries, sizeof(png_color) * size_t(layout.paletteCount));
        // 1-bit rows stay packed eight pixels to a byte. Indexes of 2 and 4 bits are unpacked to a
        // byte each, without scaling, so they still point into the palette.
        layout.depth = bitDepth == 1 ? 1 : 8;
        if (bitDepth < 8 && bitDepth > 1)
            png_set_packing(png);
    } else if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth == 1) {
        layout.paletteCount = 2;
        layout.palette[0] = png_color{0, 0, 0};
        layout.palette[1] = png_color{255, 255, 255};
        layout.depth = 1;
    } else {
        // A transparent colour in a tRNS chunk counts as alpha, because png_set_expand turns it
        // into a full alpha channel.
        bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        png_set_expand(png);
        png_set_strip_16(png);
        // Together these transforms bring the remaining types to 8-bit RGB or RGBA: 8-bit grey
        // becomes 24 bits, and 16-bit grey with alpha becomes 32.
        png_set_gray_to_rgb(png);
        layout.depth = alpha ? 32 : 24;
    }
    // Needed so that png_read_image runs the passes of an interlaced file and delivers whole rows.
    png_set_interlace_handling(png);
    // Comes after the last transform; from here on libpng reports the transformed row size, which
    // ReadRows compares.
    png_read_update_info(png, info);
    return kImageOk;
}

int ReadRows(PngReader& reader, png_bytepp rows, size_t rowBytes)
{
    // Set again because the jump point made in ReadInfo ended with that call.
    if (setjmp(png_jmpbuf(reader.png)))
        return kImageBadData;
    // libpng writes this many bytes through each row pointer, so it must equal the raster's own
    // row size.
    if (png_get_rowbytes(reader.png, reader.info) != rowBytes)
        return kImageBadData;
    png_read_image(reader.png, rows);
    return kImageOk;
}

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngWriter()
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
};

void WriteToString(png_structp png, png_bytep data, size_t count)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

// With a null flush function libpng would use its stdio one, which takes the io pointer for a
// FILE, while here it is a string.
void FlushNothing(png_structp) {}

int WriteRows(PngWriter& writer, const CRasterImage& image, const ImageWriteOptions& options,
              const png_color* palette, int paletteCount, png_bytepp rows, std::string& out)
{
    if (!writer.info)
        return kImageOutOfMemory;
    if (setjmp(png_jmpbuf(writer.png)))
        return kImageWriteFailed;
    png_structp png = writer.png;
    png_infop info = writer.info;
    png_set_write_fn(png, &out, WriteToString, FlushNothing);
    int bpp = image.GetBitsPerPixel();
    int colourType = bpp == 32 ? PNG_COLOR_TYPE_RGBA : bpp == 24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE;
    // 1-bit and 8-bit rasters are both written as palette images, so their rows go out as they
    // are.
    png_set_IHDR(png, info, image.GetWidth(), image.GetHeight(), bpp == 1 ? 1 : 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (paletteCount > 0)
        png_set_PLTE(png, info, palette, paletteCount);
    // The chunk is left out unless both values are positive. Like the palette, it must be set
    // before png_write_info writes the header chunks.
    if (options.res.x > 0 && options.res.y > 0)
        png_set_pHYs(png, info, png_uint_32(options.res.x), png_uint_32(options.res.y),
                     options.res.unit == 1 ? PNG_RESOLUTION_METER : PNG_RESOLUTION_UNKNOWN);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return kImageOk;
}

} // namespace

int ReadPngHeader(ImageBytes in, ImageHeader& header)
{
    PngReader reader(in);
    PngLayout layout;
    int rc = ReadInfo(reader, layout, false);
    // Copied even on failure, when some fields may still have their defaults.
    header = layout.header;
    return rc;
}

int DecodePng(ImageBytes in, CRasterImage& image)
{
    PngReader reader(in);
    PngLayout layout;
    int rc = ReadInfo(reader, layout, true);
    if (rc == kImageOk)
        rc = CheckImageDimensions(layout.header.width, layout.header.height);
    if (rc == kImageOk)
        rc = image.Allocate(layout.header.width, layout.header.height, layout.depth);
    if (rc != kImageOk)
        return rc;
    // Cleared first, so entries beyond the file's palette do not keep old colours.
    ImagePalette& palette = image.GetPalette();
    palette = ImagePalette{};
    for (int i = 0; i < layout.paletteCount; ++i)
        palette[i] = RgbQuad{layout.palette[i].blue, layout.palette[i].green, layout.palette[i].red, 0};
    image.SetColourCount(layout.depth <= 8 ? layout.paletteCount : 0);
    // The table belongs to this function and not to ReadRows, so that a longjmp there skips no
    // destructor.
    std::vector<png_bytep> rows(image.GetHeight());
    for (uint32_t y = 0; y < image.GetHeight(); ++y)
        rows[y] = image.GetPixels() + image.GetRowBytes() * y;
    return ReadRows(reader, rows.data(), image.GetRowBytes());
}

int EncodePng(const CRasterImage& image, const ImageWriteOptions& options, std::string& out)
{
    int bpp = image.GetBitsPerPixel();
    // A PNG palette holds 1 to 256 entries, hence the clamp; at 24 and 32 bits the count is 0 and
    // no palette is written.
    int paletteCount = bpp == 1 ? 2 : bpp == 8 ? std::clamp(image.GetColourCount(), 1, 256) : 0;
    png_color palette[256];
    for (int i = 0; i < paletteCount; ++i) {
        const RgbQuad& q = image.GetPalette()[i];
        palette[i] = png_color{q.red, q.green, q.blue};
    }
    std::vector<png_bytep> rows(image.GetHeight());
    for (uint32_t y = 0; y < image.GetHeight(); ++y)
        rows[y] = const_cast<png_bytep>(image.GetPixels() + image.GetRowBytes() * y);
    // Cleared before writing starts, since WriteToString appends; a failure later on can leave
    // part of a file in out.
    out.clear();
    PngWriter writer;
    return WriteRows(writer, image, options, palette, paletteCount, rows.data(), out);
}
