// GIF through giflib: the first image of the file on its logical screen, at 8 bits with the
// transparent index of its graphics control block; written as one 8-bit image.
#include "foundation/image_codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Decodes the first image of a GIF held in memory into an 8-bit raster, and writes an 8-bit raster
// as a GIF held in a string. giflib does the coding and calls back for bytes: ReadGif takes them
// from the input block, WriteGif appends them to the output string, and a GifMemory carries the
// state of either. Decoding walks the records up to the image descriptor, sizes the raster from it
// and then reads the rows, in the order the file stores them. Encoding keeps the file's order too:
// screen, transparency, descriptor, rows. The closer types release giflib's objects on each early
// return.
struct GifMemory {
    ImageBytes in;
    // Stays at or below in.size, so the subtraction in ReadGif cannot wrap.
    size_t pos = 0;
    // Borrowed from EncodeGif's caller; null while decoding.
    std::string* out = nullptr;
};

int ReadGif(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* m = static_cast<GifMemory*>(gif->UserData);
    // With 30 bytes left, a request for 100 copies 30, and giflib takes the short count as a read
    // error. A negative count copies nothing.
    size_t n = std::min<size_t>(size_t(std::max(count, 0)), m->in.size - m->pos);
    std::memcpy(buffer, m->in.data + m->pos, n);
    m->pos += n;
    return int(n);
}

int WriteGif(GifFileType* gif, const GifByteType* buffer, int count)
{
    static_cast<GifMemory*>(gif->UserData)->out->append(reinterpret_cast<const char*>(buffer), size_t(count));
    return count;
}

struct GifReadCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
// Closing also writes the file's trailer through WriteGif, so the GifMemory and its string must
// outlive the handle.
struct GifWriteCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Skips extensions up to the first image; takes the transparent index on the way.
bool SeekFirstImage(GifFileType* gif, int& transparentIndex)
{
    for (;;) {
        GifRecordType type;
        // A file that reaches its trailer without an image fails here.
        if (DGifGetRecordType(gif, &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE)
            return false;
        if (type == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) != GIF_ERROR;
        if (type != EXTENSION_RECORD_TYPE)
            continue;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return false;
        GraphicsControlBlock control;
        // block[0] is the length of the sub-block and its data start at block + 1. A later control
        // block replaces the index of an earlier one.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparentIndex = control.TransparentColor;
        // The remaining sub-blocks must be read up to the null that ends them before the next
        // record can be read.
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return false;
    }
}

int ReadRows(GifFileType* gif, CRasterImage& image)
{
    const GifImageDesc& desc = gif->Image;
    std::vector<GifPixelType> line(size_t(desc.Width));
    // Interlaced rows come in four passes.
    static const int kStart[] = {0, 4, 2, 1};
    static const int kStep[] = {8, 8, 4, 2};
    int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        int step = desc.Interlace ? kStep[pass] : 1;
        // Rows arrive in file order but are stored at their final place: for a height of 10, the
        // interlaced passes fill rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
        for (int y = desc.Interlace ? kStart[pass] : 0; y < desc.Height; y += step) {
            if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
                return kImageBadData;
            uint8_t* row = image.GetPixels() + image.GetRowBytes() * uint32_t(desc.Top + y);
            // DecodeGif made the raster at least Left + Width wide and Top + Height high, so the
            // offset row fits.
            std::copy(line.begin(), line.end(), row + desc.Left);
        }
    }
    return kImageOk;
}

} // namespace

int DecodeGif(ImageBytes in, CRasterImage& image, int& transparentIndex)
{
    GifMemory memory{in};
    int error = 0;
    std::unique_ptr<GifFileType, GifReadCloser> gif(DGifOpen(&memory, ReadGif, &error));
    if (!gif)
        return kImageBadData;
    // Stays -1 when no control block names a transparent index.
    transparentIndex = -1;
    if (!SeekFirstImage(gif.get(), transparentIndex))
        return kImageBadData;
    const GifImageDesc& desc = gif->Image;
    if (desc.Left < 0 || desc.Top < 0 || desc.Width <= 0 || desc.Height <= 0)
        return kImageBadData;
    // An image may reach past its screen: a screen 100 wide with an image 20 wide at column 90
    // gives a raster of 110.
    uint32_t width = std::max<uint32_t>(uint32_t(gif->SWidth), uint32_t(desc.Left + desc.Width));
    uint32_t height = std::max<uint32_t>(uint32_t(gif->SHeight), uint32_t(desc.Top + desc.Height));
    int rc = CheckImageDimensions(width, height);
    if (rc == kImageOk)
        rc = image.Allocate(width, height, 8);
    if (rc != kImageOk)
        return rc;
    // The image's own colour map goes before the one shared by the file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    image.GetPalette() = ImagePalette{};
    for (int i = 0; map && i < std::min(map->ColorCount, 256); ++i)
        image.GetPalette()[i] = RgbQuad{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
    image.SetColourCount(map ? std::min(map->ColorCount, 256) : 0);
    int background = transparentIndex >= 0 ? transparentIndex : gif->SBackGroundColor;
    // Fills the parts of the screen that the image does not cover; ReadRows overwrites the rest.
    std::fill_n(image.GetPixels(), image.GetBufferSize(), uint8_t(background));
    return ReadRows(gif.get(), image);
}

int EncodeGif(const CRasterImage& image, const ImageWriteOptions& options, std::string& out)
{
    if (image.GetBitsPerPixel() != 8)
        return kImageBadArgument;
    // GIF colour tables hold a power of two entries, so 5 colours become 8.
    int colours = 2;
    while (colours < std::clamp(image.GetColourCount(), 2, 256))
        colours *= 2;
    std::vector<GifColorType> entries(static_cast<size_t>(colours));
    for (int i = 0; i < colours; ++i)
        entries[size_t(i)] = GifColorType{image.GetPalette()[i].red, image.GetPalette()[i].green,
                                          image.GetPalette()[i].blue};
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(colours, entries.data()));
    out.clear();
    GifMemory memory{};
    memory.out = &out;
    int error = 0;
    std::unique_ptr<GifFileType, GifWriteCloser> gif(EGifOpen(&memory, WriteGif, &error));
    if (!gif || !map)
        return kImageOutOfMemory;
    int width = int(image.GetWidth());
    int height = int(image.GetHeight());
    bool transparent = options.gifTransparentIndex >= 0 && options.gifTransparentIndex < colours;
    EGifSetGifVersion(gif.get(), transparent);
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()) == GIF_ERROR)
        return kImageWriteFailed;
    if (transparent) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, options.gifTransparentIndex};
        GifByteType block[4];
        size_t length = EGifGCBToExtension(&control, block);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), block) == GIF_ERROR)
            return kImageWriteFailed;
    }
    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return kImageWriteFailed;
    std::vector<GifPixelType> line(image.GetWidth());
    for (uint32_t y = 0; y < image.GetHeight(); ++y) {
        const uint8_t* row = image.GetPixels() + image.GetRowBytes() * y;
        // Caps each pixel at the last table entry: with 8 colours, a value of 200 is stored as 7.
        for (uint32_t x = 0; x < image.GetWidth(); ++x)
            line[x] = std::min<GifPixelType>(row[x], GifPixelType(colours - 1));
        if (EGifPutLine(gif.get(), line.data(), width) == GIF_ERROR)
            return kImageWriteFailed;
    }
    // Closed by hand, because the last writes can still fail and the closer drops the result;
    // release() prevents a second close.
    return EGifCloseFile(gif.release(), &error) == GIF_ERROR ? kImageWriteFailed : kImageOk;
}
