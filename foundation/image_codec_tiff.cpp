// TIFF through libtiff, read from and written to memory. Bilevel pages can be read as 1 bit;
// everything else goes through the library's RGBA reader.
#include "foundation/image_codec.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The bytes a TIFF handle reads or writes; writing grows the text.
struct TiffMemory {
    // Used for reading only; once out is set, Size and Data ignore this pointer and the size
    // beside it.
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::string* out = nullptr;
    uint64_t pos = 0;

    size_t Size() const { return out ? out->size() : size; }
    const uint8_t* Data() const { return out ? reinterpret_cast<const uint8_t*>(out->data()) : data; }
};

// Gives a short count at the end of the data: at position 90 of 100, a request for 20 bytes
// returns 10. A position at or past the end returns 0, which also keeps the subtraction below from
// wrapping.
tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* m = static_cast<TiffMemory*>(handle);
    if (count < 0 || m->pos >= m->Size())
        return 0;
    size_t n = std::min<size_t>(size_t(count), m->Size() - m->pos);
    std::memcpy(buffer, m->Data() + m->pos, n);
    m->pos += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* m = static_cast<TiffMemory*>(handle);
    if (!m->out || count < 0)
        return 0;
    // The library may seek back to patch offsets it wrote earlier, so the text grows only when a
    // write passes its end. Resizing fills a gap left by a forward seek with zeros.
    if (m->pos + uint64_t(count) > m->out->size())
        m->out->resize(m->pos + uint64_t(count));
    std::memcpy(m->out->data() + m->pos, buffer, size_t(count));
    m->pos += uint64_t(count);
    return count;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* m = static_cast<TiffMemory*>(handle);
    uint64_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->Size() : 0;
    // The offset is unsigned; a negative step arrives as a huge value and wraps round to the right
    // position. A position past the end is allowed, and ReadProc and WriteProc deal with it.
    m->pos = base + offset;
    return m->pos;
}

int CloseProc(thandle_t)
{
    // Nothing to release: the TiffMemory belongs to the caller, which must keep it alive until the
    // handle is closed.
    return 0;
}

toff_t SizeProc(thandle_t handle)
{
    return static_cast<TiffMemory*>(handle)->Size();
}

int MapProc(thandle_t, void**, toff_t*)
{
    // Zero tells the library that mapping is not available, so it reads through ReadProc.
    return 0;
}

void UnmapProc(thandle_t, void*, toff_t) {}

int Silence(TIFF*, void*, const char*, const char*, va_list)
{
    // A nonzero result marks the message as handled, which keeps it from the library's global
    // handlers.
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// Opens a handle over the caller's memory, with limits and message handlers that apply to this
// handle alone. The result is empty on failure.
TiffHandle OpenTiff(TiffMemory& memory, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    // Caps any one allocation by the library at four bytes for each pixel of the largest image, so
    // that sizes claimed by a damaged file cannot demand more.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(kMaxImagePixels * 4));
    TIFFOpenOptionsSetErrorHandlerExtR(options, Silence, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Silence, nullptr);
    TIFF* tif = TIFFClientOpenExt("memory", mode, &memory, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                  MapProc, UnmapProc, options);
    // The library copies the options while opening, so they can go whether or not the open
    // succeeded.
    TIFFOpenOptionsFree(options);
    return TiffHandle(tif);
}

// Describes the handle's current directory, so DecodeTiff must select the page first. Sample tags
// that are absent take the library's defaults.
ImageHeader HeaderOf(TIFF* tif)
{
    ImageHeader header;
    uint16_t bitsPerSample = 1;
    uint16_t samples = 1;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &header.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &header.height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // Both fields come from the file: their product can pass what an int holds.
    header.bitsPerPixel = static_cast<int>(static_cast<uint32_t>(bitsPerSample) * samples);
    float x = 0;
    float y = 0;
    uint16_t unit = RESUNIT_NONE;
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y)) {
        TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
        // Zero stands for an unusable resolution. The comparisons also fail for NaN, and the upper
        // bound keeps the conversion within an int; fractions are cut, so 72.5 becomes 72.
        auto clampRes = [](float v) { return v > 0 && v < 1e9f ? int(v) : 0; };
        header.res = {clampRes(x), clampRes(y), unit};
    } else {
        header.res = {0, 0, RESUNIT_NONE};
    }
    return header;
}

// Tells whether ReadBilevel can take the page, and hands back the photometric value it needs.
// Tiled pages are excluded because the library's scanline calls work on strips only.
bool IsBilevelStrips(TIFF* tif, uint16_t& photometric)
{
    uint16_t bitsPerSample = 1;
    uint16_t samples = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
        return false;
    return bitsPerSample == 1 && samples == 1 && !TIFFIsTiled(tif) &&
           (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
}

// 1 bit with 0 white and 1 black, as fax pages are stored.
int ReadBilevel(TIFF* tif, uint16_t photometric, CRasterImage& image)
{
    // The library writes a full scanline straight into each image row, so the two sizes must match
    // or the read would run over the row.
    if (TIFFScanlineSize64(tif) != image.GetRowBytes())
        return kImageBadData;
    for (uint32_t y = 0; y < image.GetHeight(); ++y) {
        uint8_t* row = image.GetPixels() + image.GetRowBytes() * y;
        if (TIFFReadScanline(tif, row, y, 0) < 0)
            return kImageBadData;
        // Where the file has 0 as black the bits are flipped, so 0x0F becomes 0xF0 and 0 means
        // white in either case.
        if (photometric == PHOTOMETRIC_MINISBLACK)
            for (size_t i = 0; i < image.GetRowBytes(); ++i)
                row[i] = uint8_t(~row[i]);
    }
    image.GetPalette() = ImagePalette{};
    image.GetPalette()[0] = RgbQuad{255, 255, 255, 0};
    image.SetColourCount(2);
    return kImageOk;
}

int ReadRgba(TIFF* tif, CRasterImage& image)
{
    // The image buffer itself serves as the raster, so the image must have 32 bits per pixel and
    // rows without gaps.
    auto* raster = reinterpret_cast<uint32_t*>(image.GetPixels());
    // The final 0 asks the library to carry on after a decoding error, so a partly damaged page
    // can still give an image.
    if (!TIFFReadRGBAImageOriented(tif, image.GetWidth(), image.GetHeight(), raster, ORIENTATION_TOPLEFT, 0))
        return kImageBadData;
    uint8_t* p = image.GetPixels();
    // The library packs each pixel into a 32-bit number. Taking the number out first and then
    // storing its channels gives red, green, blue, alpha in memory on any byte order, and makes
    // the in-place change possible.
    for (size_t i = 0; i < size_t(image.GetWidth()) * image.GetHeight(); ++i, p += 4) {
        uint32_t v = 0;
        std::memcpy(&v, p, 4);
        p[0] = uint8_t(TIFFGetR(v));
        p[1] = uint8_t(TIFFGetG(v));
        p[2] = uint8_t(TIFFGetB(v));
        p[3] = uint8_t(TIFFGetA(v));
    }
    image.SetColourCount(0);
    return kImageOk;
}

void SetLayoutTags(TIFF* tif, const CRasterImage& image)
{
    int bpp = image.GetBitsPerPixel();
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, image.GetWidth());
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, image.GetHeight());
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bpp == 1 ? 1 : 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, bpp <= 8 ? 1 : bpp / 8);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    const ImagePalette& palette = image.GetPalette();
    if (bpp == 1) {
        // The darker of the two entries decides which bit value is declared black. A page from
        // ReadBilevel has white at 0, so 765 against 0 selects MINISWHITE and the bits go out
        // unchanged.
        int dark0 = palette[0].red + palette[0].green + palette[0].blue;
        int dark1 = palette[1].red + palette[1].green + palette[1].blue;
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, dark0 <= dark1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE);
    } else if (bpp == 8) {
        uint16_t map[3][256];
        for (int i = 0; i < 256; ++i) {
            // Colour maps hold 16-bit values; multiplying by 257 repeats the byte, so 255 becomes
            // 65535 and 0 stays 0.
            map[0][i] = uint16_t(palette[i].red * 257);
            map[1][i] = uint16_t(palette[i].green * 257);
            map[2][i] = uint16_t(palette[i].blue * 257);
        }
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        TIFFSetField(tif, TIFFTAG_COLORMAP, map[0], map[1], map[2]);
    } else {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    }
    if (bpp == 32) {
        // Declares the fourth sample as alpha that is not multiplied into the colours.
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
}

} // namespace

// Reports the first page, which opening the handle has already loaded. The dimensions are passed
// on without the check that DecodeTiff makes.
int ReadTiffHeader(ImageBytes in, ImageHeader& header)
{
    TiffMemory memory{in.data, in.size};
    // The "m" turns off memory mapping.
    TiffHandle tif = OpenTiff(memory, "rm");
    if (!tif)
        return kImageBadData;
    header = HeaderOf(tif.get());
    return kImageOk;
}

int DecodeTiff(ImageBytes in, int page, bool oneBit, CRasterImage& image)
{
    TiffMemory memory{in.data, in.size};
    TiffHandle tif = OpenTiff(memory, "rm");
    if (!tif)
        return kImageBadData;
    // Pages count from 0. A page that cannot be selected is reported as a bad argument, not as bad
    // data.
    if (page < 0 || !TIFFSetDirectory(tif.get(), tdir_t(page)))
        return kImageBadArgument;
    ImageHeader header = HeaderOf(tif.get());
    int rc = CheckImageDimensions(header.width, header.height);
    if (rc != kImageOk)
        return rc;
    uint16_t photometric = 0;
    // The 1-bit form is only a request: a page that does not qualify is read as 32 bits, so
    // callers must look at the depth of the result.
    bool bilevel = oneBit && IsBilevelStrips(tif.get(), photometric);
    rc = image.Allocate(header.width, header.height, bilevel ? 1 : 32);
    if (rc != kImageOk)
        return rc;
    return bilevel ? ReadBilevel(tif.get(), photometric, image) : ReadRgba(tif.get(), image);
}

int EncodeTiff(const CRasterImage& image, const ImageWriteOptions& options, std::string& out)
{
    int bpp = image.GetBitsPerPixel();
    if (bpp != 1 && bpp != 8 && bpp != 24 && bpp != 32)
        return kImageBadArgument;
    // The range is checked before the cast, which would otherwise turn 65537 into 1, a valid
    // compression.
    if (options.tiffCompression < 0 || options.tiffCompression > 0xFFFF ||
        !TIFFIsCODECConfigured(uint16_t(options.tiffCompression)))
        return kImageBadArgument;
    out.clear();
    TiffMemory memory;
    memory.out = &out;
    // Declared after memory, so on every return the handle is closed while the memory it writes
    // through still exists.
    TiffHandle tif = OpenTiff(memory, "w");
    if (!tif)
        return kImageWriteFailed;
    SetLayoutTags(tif.get(), image);
    TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, options.tiffCompression);
    // The default strip height is worked out from the row size, so the layout tags must be set
    // before this.
    TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif.get(), 0));
    if (options.res.x > 0 && options.res.y > 0) {
        TIFFSetField(tif.get(), TIFFTAG_XRESOLUTION, float(options.res.x));
        TIFFSetField(tif.get(), TIFFTAG_YRESOLUTION, float(options.res.y));
        TIFFSetField(tif.get(), TIFFTAG_RESOLUTIONUNIT, options.res.unit);
    }
    // The library may change the buffer it is given while encoding, so each row is copied and the
    // const image stays untouched.
    std::vector<uint8_t> row(image.GetRowBytes());
    for (uint32_t y = 0; y < image.GetHeight(); ++y) {
        std::copy_n(image.GetPixels() + image.GetRowBytes() * y, row.size(), row.begin());
        if (TIFFWriteScanline(tif.get(), row.data(), y, 0) < 0)
            return kImageWriteFailed;
    }
    // Closing reports no result, so the data is flushed here, where a failure can still be
    // returned.
    if (!TIFFFlush(tif.get()))
        return kImageWriteFailed;
    tif.reset();
    return kImageOk;
}
