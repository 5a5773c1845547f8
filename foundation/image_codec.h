#pragma once
// The file-format codecs behind CRasterImage. Decoders fill the image at the depth nearest to the
// file's own (1 bit, 8 bits with palette, 24 or 32 bits); CRasterImage brings it to the depth
// the format code asks for. Every decoder checks the dimensions before it allocates.
#include "foundation/little_endian.h"
#include "foundation/raster_image.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What a format's header tells without decoding the pixels.
struct ImageHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitsPerPixel = 0;     // per pixel in the file, all samples together
    int colourType = 0;       // PNG colour type; 0 elsewhere
    ImageResolution res;      // in the format's own convention
};

// How to write one file; the resolution is already in the format's own convention.
struct ImageWriteOptions {
    ImageResolution res;
    int jpegQuality = 75;
    bool jpegProgressive = false;
    int tiffCompression = 1;
    bool bmpTopDown = false;
    int gifTransparentIndex = -1;
};

struct ImageBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// kImageOk when width x height fits the limits, else kImageTooLarge (kImageBadData when empty).
int CheckImageDimensions(uint64_t width, uint64_t height);
// The palette entry that is nearest to (r, g, b) among the first count entries.
int NearestPaletteIndex(const RgbQuad* palette, int count, int r, int g, int b);
// A grey ramp: entry n = (n, n, n) with the reserved byte given.
void FillGreyPalette(ImagePalette& palette, int count, bool reservedIsGrey);

int ReadJpegHeader(ImageBytes in, ImageHeader& header);
int DecodeJpeg(ImageBytes in, bool grey, CRasterImage& image);
int EncodeJpeg(const CRasterImage& image, const ImageWriteOptions& options, std::string& out);

int ReadPngHeader(ImageBytes in, ImageHeader& header);
int DecodePng(ImageBytes in, CRasterImage& image);
int EncodePng(const CRasterImage& image, const ImageWriteOptions& options, std::string& out);

int ReadTiffHeader(ImageBytes in, ImageHeader& header);
// oneBit: read a bilevel page as 1 bit with 0 white, 1 black.
int DecodeTiff(ImageBytes in, int page, bool oneBit, CRasterImage& image);
int EncodeTiff(const CRasterImage& image, const ImageWriteOptions& options, std::string& out);

int DecodeGif(ImageBytes in, CRasterImage& image, int& transparentIndex);
int EncodeGif(const CRasterImage& image, const ImageWriteOptions& options, std::string& out);

int ReadBmpHeader(ImageBytes in, ImageHeader& header);
int DecodeBmp(ImageBytes in, CRasterImage& image);
int EncodeBmp(const CRasterImage& image, const ImageWriteOptions& options, std::string& out);

int ReadPcxHeader(ImageBytes in, ImageHeader& header);
int DecodePcx(ImageBytes in, CRasterImage& image);
int EncodePcx(const CRasterImage& image, std::string& out);

int ReadTgaHeader(ImageBytes in, ImageHeader& header);
int DecodeTga(ImageBytes in, CRasterImage& image);
int EncodeTga(const CRasterImage& image, std::string& out);

// WBMP decodes to 8 bits with two colours: 0 black, 1 white.
int DecodeWbmp(ImageBytes in, CRasterImage& image);
int EncodeWbmp(const CRasterImage& image, std::string& out);

// Photoshop's header: colourType holds its colour mode (0 bitmap, 1 grey, 2 indexed, 3 RGB...).
int ReadPsdHeader(ImageBytes in, ImageHeader& header);
// Photoshop, Photo CD and Windows metafiles through ImageMagick: 32 bits, or 8 bits with the
// file's own colour map for an indexed or grey Photoshop file read as kFormatPsd8.
int DecodeMagickImage(ImageBytes in, int format, CRasterImage& image);
// Enhanced metafiles, rendered to 24 bits at 72 pixels an inch; written from 24-bit pixels.
int DecodeEmf(ImageBytes in, CRasterImage& image);
int EncodeEmf(const CRasterImage& image, std::string& out);
// Windows metafiles: those written by EncodeWmf are read as the bitmap they hold, any other
// through ImageMagick. Written as a placeable metafile at 72 units an inch holding the 24-bit
// pixels as one bitmap; kImageTooLarge beyond the format's 32767 units a side.
int DecodeWmf(ImageBytes in, CRasterImage& image);
int EncodeWmf(const CRasterImage& image, std::string& out);
// An uncompressed Photoshop file of one 8-bit indexed or three RGB channels.
int EncodePsd(const CRasterImage& image, std::string& out);

// One row of any depth as packed R, G, B; 32-bit pixels are blended by their alpha onto white.
void ExpandRowToRgb(const CRasterImage& image, uint32_t y, uint8_t* rgb);
// The two-colour test: true when the colour lies farther from black than the threshold allows.
bool IsLightColour(int r, int g, int b, int threshold);
