// JPEG through libjpeg-turbo. Its error manager leaves by longjmp, so each function that calls
// the library sets the jump point itself and keeps only plain locals.
#include "foundation/image_codec.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <vector>

namespace {

// Reads JPEG headers, decodes JPEG data to 8-bit grey or 24-bit RGB, and compresses 24-bit
// rasters. A reader or writer object owns the library's state together with the error table and
// jump point, and its destructor cleans up after success and failure alike. Decoding has two steps
// on the same reader: ReadHeader parses as far as the image size, then DecodeJpeg allocates the
// raster and picks the output colours before ReadScanlines starts decompression. Library errors
// return to the setjmp of the function then running, which turns them into a return code.
struct JpegErrors {
    // Must stay the first member: the library keeps a pointer to this part alone, and the handlers
    // cast it back to JpegErrors to reach the jump point.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// A file that ends early is an error here; the library would otherwise pad it with grey.
void OnJpegMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

void InstallErrors(JpegErrors& errors)
{
    // Fills the whole table, so it has to come before the two handlers are replaced.
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
}

struct JpegReader {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    // Set once creation has returned, so that the destructor does not destroy a struct that was
    // not set up.
    bool created = false;
    ~JpegReader()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

int ReadHeader(JpegReader& reader, ImageBytes in, ImageHeader& header)
{
    InstallErrors(reader.errors);
    reader.cinfo.err = &reader.errors.manager;
    if (setjmp(reader.errors.jump))
        return kImageBadData;
    jpeg_create_decompress(&reader.cinfo);
    reader.created = true;
    // The library reads straight from this memory, which must stay valid until the last scan line
    // is decoded.
    jpeg_mem_src(&reader.cinfo, in.data, static_cast<unsigned long>(in.size));
    jpeg_read_header(&reader.cinfo, TRUE);
    header.width = reader.cinfo.image_width;
    header.height = reader.cinfo.image_height;
    // Describes the file and not the decoded raster: one component gives 8, three give 24, four
    // give 32.
    header.bitsPerPixel = 8 * reader.cinfo.num_components;
    header.res = {reader.cinfo.X_density, reader.cinfo.Y_density, reader.cinfo.density_unit};
    return kImageOk;
}

bool IsCmyk(const jpeg_decompress_struct& cinfo)
{
    // YCCK counts as well, because the library converts it to CMYK but not to RGB.
    return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
}

// CMYK samples as Adobe writes them (inverted) become RGB.
void CmykToRgb(const uint8_t* cmyk, uint8_t* rgb, uint32_t width)
{
    // With inverted samples 255 means no ink, so a plain product darkens by black: a sample of 200
    // with black at 128 gives 200 * 128 / 255 = 100.
    for (uint32_t x = 0; x < width; ++x, cmyk += 4, rgb += 3)
        for (int c = 0; c < 3; ++c)
            rgb[c] = uint8_t(cmyk[c] * cmyk[3] / 255);
}

int ReadScanlines(JpegReader& reader, CRasterImage& image, uint8_t* cmykRow)
{
    // Set again because the jump point left by ReadHeader belongs to a call that has already
    // returned.
    if (setjmp(reader.errors.jump))
        return kImageBadData;
    jpeg_decompress_struct& cinfo = reader.cinfo;
    jpeg_start_decompress(&cinfo);
    // The raster was sized from the header, so a different output size would not match its rows.
    if (cinfo.output_width != image.GetWidth() || cinfo.output_height != image.GetHeight())
        return kImageBadData;
    while (cinfo.output_scanline < cinfo.output_height) {
        uint8_t* row = image.GetPixels() + image.GetRowBytes() * cinfo.output_scanline;
        JSAMPROW target = cmykRow ? cmykRow : row;
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (cmykRow)
            CmykToRgb(cmykRow, row, image.GetWidth());
    }
    // Reads on to the end marker, so a file cut off after its last row still fails through
    // OnJpegMessage.
    jpeg_finish_decompress(&cinfo);
    return kImageOk;
}

struct JpegWriter {
    jpeg_compress_struct cinfo{};
    JpegErrors errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool created = false;
    ~JpegWriter()
    {
        if (created)
            jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

int Compress(JpegWriter& writer, const CRasterImage& image, const ImageWriteOptions& options)
{
    InstallErrors(writer.errors);
    writer.cinfo.err = &writer.errors.manager;
    if (setjmp(writer.errors.jump))
        return kImageWriteFailed;
    jpeg_compress_struct& cinfo = writer.cinfo;
    jpeg_create_compress(&cinfo);
    writer.created = true;
    jpeg_mem_dest(&cinfo, &writer.buffer, &writer.size);
    cinfo.image_width = image.GetWidth();
    cinfo.image_height = image.GetHeight();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space to be set, and resets quality, progression and density, so those follow
    // it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(options.jpegQuality, 1, 100), TRUE);
    if (options.jpegProgressive)
        jpeg_simple_progression(&cinfo);
    // JFIF stores each density in 16 bits. A value outside 1 to 65535 on either axis drops both,
    // leaving a 1:1 ratio without a unit.
    bool hasDensity = options.res.x > 0 && options.res.y > 0 && options.res.x <= 0xFFFF && options.res.y <= 0xFFFF;
    cinfo.write_JFIF_header = TRUE;
    cinfo.density_unit = hasDensity ? UINT8(options.res.unit) : 0;
    cinfo.X_density = hasDensity ? UINT16(options.res.x) : 1;
    cinfo.Y_density = hasDensity ? UINT16(options.res.y) : 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.GetPixels() + image.GetRowBytes() * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Flushes the remaining data and settles writer.buffer and writer.size, which EncodeJpeg reads
    // after success.
    jpeg_finish_compress(&cinfo);
    return kImageOk;
}

} // namespace

int ReadJpegHeader(ImageBytes in, ImageHeader& header)
{
    JpegReader reader;
    return ReadHeader(reader, in, header);
}

int DecodeJpeg(ImageBytes in, bool grey, CRasterImage& image)
{
    JpegReader reader;
    ImageHeader header;
    int rc = ReadHeader(reader, in, header);
    if (rc == kImageOk)
        rc = CheckImageDimensions(header.width, header.height);
    if (rc == kImageOk)
        rc = image.Allocate(header.width, header.height, grey ? 8 : 24);
    if (rc != kImageOk)
        return rc;
    image.SetColourCount(0);
    bool cmyk = !grey && IsCmyk(reader.cinfo);
    // Takes effect because it is set after the header is read, which fills in a default, and
    // before decompression starts.
    reader.cinfo.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // Lives here and not in ReadScanlines, so that a longjmp there skips no destructor. It stays
    // empty unless the rows come as CMYK.
    std::vector<uint8_t> cmykRow(cmyk ? size_t(header.width) * 4 : 0);
    return ReadScanlines(reader, image, cmyk ? cmykRow.data() : nullptr);
}

int EncodeJpeg(const CRasterImage& image, const ImageWriteOptions& options, std::string& out)
{
    if (image.GetBitsPerPixel() != 24)
        return kImageBadArgument;
    JpegWriter writer;
    int rc = Compress(writer, image, options);
    if (rc == kImageOk)
        out.assign(reinterpret_cast<const char*>(writer.buffer), writer.size);
    return rc;
}
