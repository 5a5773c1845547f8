#pragma once
// ImageMagick's core library, opened on first use for the formats that only it reads here
// (Photoshop, Photo CD, Windows metafiles). The library and the dozens it brings would cost every
// start of the program, while few projects hold such images.
//
// The library runs confined: a security policy, set once, allows its Photoshop, Photo CD and
// Windows-metafile readers and nothing else (no other coder, no delegate program, no module,
// no file named from inside an image), one thread, and limits on memory, width, height and pixels
// that match the program's own image limits; each read has a time limit of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MagickPixels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;           // width x height x 4, rows from the top
    std::vector<uint8_t> paletteRgb;     // the image's own colour map, 3 bytes a colour; empty
                                         // when it has none
};

class CMagickLibrary {
public:
    // The file opened: the soname of Debian's ImageMagick 6 core at 16 bits per sample.
    static constexpr const char* kFileName = "libMagickCore-6.Q16.so.6";
    // How long one read may take.
    static constexpr int kReadSeconds = 10;

    // Decodes the first image of data with the reader named by coder ("PSD", "PCD" or "WMF").
    // Returns an image code: kImageOk, kImageNoImage when the library or the reader is missing,
    // kImageTooLarge beyond the limits or the time, else kImageBadData.
    static int Read(const char* coder, const uint8_t* data, size_t size, MagickPixels& pixels);
    // Whether the library could be opened and confined (it opens on the first call).
    static bool IsAvailable();
};
