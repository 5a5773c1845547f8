#pragma once
// The in-memory image: an uncompressed pixel buffer of 1, 8, 24 or 32 bits per pixel with its
// palette, the format it came from, its resolution and the options used when writing it.
// Drawing is the UI's business: it takes the pixels through GetRgbAlpha (wxImage's layout).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Result codes of the image operations; 0 is success.
enum : int {
    kImageOk = 0,
    kImageOutOfMemory = 1,
    kImageEmptyPath = 2,
    kImageReadFailed = 3,     // the file could not be opened or read
    kImageWriteFailed = 4,    // the file could not be written
    kImageNoImage = 5,        // no image, an unknown format, or a format nothing here reads or writes
    kImageBadData = 6,        // corrupt or truncated image data
    kImageTooLarge = 7,       // dimensions or file size beyond the limits below
    kImageBadArgument = 17,   // a rectangle, size, depth or page that does not fit the image
};

// What a result code means, in words for a message: "the picture's data is corrupt or truncated".
std::string ImageResultText(int code);

// Format codes (stored by callers; keep the numbers).
enum : int {
    kFormatJpeg = 0,
    kFormatJpegGrey = 1,
    kFormatBmp = 2,
    kFormatBmp8 = 3,
    kFormatPcx = 4,
    kFormatPcx8 = 5,
    kFormatPng = 6,
    kFormatPng8 = 7,
    kFormatPngAlpha = 8,
    kFormatTiff = 9,
    kFormatTiff8 = 10,
    kFormatTiffAlpha = 11,
    kFormatTga = 12,
    kFormatTga8 = 13,
    kFormatWmf = 14,
    kFormatEmf = 15,
    kFormatPsd = 16,
    kFormatPsd8 = 17,
    kFormatWbmp = 18,
    kFormatTiff1 = 19,
    kFormatPng1 = 20,
    kFormatBmp1 = 21,
    kFormatPhotoCd = 22,
    kFormatUnknown = 23,
    kFormatGif = 24,
};

// Resolution units.
enum : int { kResUnitNone = 1, kResUnitInch = 2, kResUnitCm = 3 };

// Hostile files must not make us allocate without bound.
constexpr uint32_t kMaxImageSide = 32768;
constexpr uint64_t kMaxImagePixels = 64ull * 1024 * 1024;
constexpr uint64_t kMaxImageFileBytes = 512ull * 1024 * 1024;

// One palette entry in the Windows RGBQUAD order.
struct RgbQuad {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
};
using ImagePalette = std::array<RgbQuad, 256>;

// A resolution: x and y with a unit of the enum above, or in a file format's own convention.
struct ImageResolution {
    int x = 0;
    int y = 0;
    int unit = 0;
};

struct ImageSize {
    uint32_t cx = 0;
    uint32_t cy = 0;
};

class CRasterImage {
public:
    CRasterImage();
    virtual ~CRasterImage();
    CRasterImage(const CRasterImage&) = delete;
    CRasterImage& operator=(const CRasterImage&) = delete;

    virtual void FreePixels();

    // Bytes of one row: (width + 7) / 8 at 1 bit, width at 8, 3 x width at 24 (R, G, B),
    // 4 x width at 32 (R, G, B, A); 0 for any other depth. Rows run top to bottom, no gaps.
    size_t GetRowBytes() const;
    size_t GetBufferSize() const { return GetRowBytes() * m_nHeight; }

    // Frees the image and allocates an uninitialised buffer; palette and colour count untouched.
    int Allocate(uint32_t width, uint32_t height, int bitsPerPixel);
    int AllocateSize(ImageSize size, int bitsPerPixel) { return Allocate(size.cx, size.cy, bitsPerPixel); }
    int CopyFrom(const CRasterImage& other);
    int TakeFrom(CRasterImage& other);

    // A file that cannot be read gives kImageReadFailed, or kImageTooLarge beyond
    // kMaxImageFileBytes, whatever the format, with the reason in GetFileError().
    int LoadFile(const std::string& path, bool keepAlpha = false, int format = kFormatUnknown, int page = 0);
    // Why the last LoadFile could not read its file (the system's reason or the size limit);
    // empty when the file was read, whatever became of its content.
    const std::string& GetFileError() const { return m_strFileError; }
    int LoadMemory(const void* data, size_t size, bool keepAlpha = false, int format = kFormatUnknown,
                   int page = 0);
    // Format kFormatUnknown takes the code from the path's extension. The file is replaced atomically.
    int SaveFile(const std::string& path, int format = kFormatUnknown) const;

    int ConvertTo24Bit();
    int ConvertTo24BitInto(CRasterImage& dest) const;
    // palette null: quantise to at most 256 colours; else dither to its first colourCount entries.
    int ConvertTo8BitInto(CRasterImage& dest, int colourCount = 256, const RgbQuad* palette = nullptr) const;
    int ConvertTo1BitInto(CRasterImage& dest, int threshold) const;
    int ConvertToTwoColour8BitInto(CRasterImage& dest, int threshold) const;
    int ConvertTo32BitInto(CRasterImage& dest) const;

    // Modes: 0 bilinear, 1 bicubic, 2 bilinear up / area average down, 3 bicubic up / area
    // average down, 4 nearest pixel, 5 Mitchell, 6 Lanczos, 7 B-spline.
    int Resize(ImageSize size, int mode = 0);
    int ResizeFrom(const CRasterImage& source, uint32_t width, uint32_t height, int mode);
    int Crop(int left, int top, int right, int bottom);

    // Packed R, G, B per pixel, and for 32-bit images one alpha byte per pixel (else alpha is
    // emptied): the layout wxImage takes.
    int GetRgbAlpha(std::vector<uint8_t>& rgb, std::vector<uint8_t>& alpha) const;

    bool HasImage() const { return m_pixels != nullptr; }
    uint8_t* GetPixels() { return m_pixels.get(); }
    const uint8_t* GetPixels() const { return m_pixels.get(); }
    uint32_t GetWidth() const { return m_nWidth; }
    uint32_t GetHeight() const { return m_nHeight; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    int GetColourCount() const { return m_nColourCount; }
    void SetColourCount(int count) { m_nColourCount = count; }
    ImagePalette& GetPalette() { return m_palette; }
    const ImagePalette& GetPalette() const { return m_palette; }
    int GetFormat() const { return m_nFormat; }
    const std::string& GetName() const { return m_strName; }
    int GetPage() const { return m_nPage; }

    int GetReadResX() const { return m_nReadResX; }
    int GetReadResY() const { return m_nReadResY; }
    int GetReadResUnit() const { return m_nReadResUnit; }
    int GetOutResX() const { return m_nOutResX; }
    int GetOutResY() const { return m_nOutResY; }
    int GetOutResUnit() const { return m_nOutResUnit; }
    void SetOutResolution(int x, int y, int unit);

    int GetTwoColourThreshold() const { return m_nTwoColourThreshold; }
    void SetTwoColourThreshold(int threshold) { m_nTwoColourThreshold = threshold; }
    int GetJpegQuality() const { return m_nJpegQuality; }
    void SetJpegQuality(int quality) { m_nJpegQuality = quality; }
    // Writes progressive JPEG files when set.
    bool GetJpegOption() const { return m_bJpegOption; }
    void SetJpegOption(bool progressive) { m_bJpegOption = progressive; }
    // The TIFF compression scheme written (1 none, 5 LZW, 8 deflate, 32773 PackBits).
    int GetTiffOption() const { return m_nTiffOption; }
    void SetTiffOption(int compression) { m_nTiffOption = compression; }
    // Writes 8-bit BMP files with their rows top-down when set.
    bool GetBmp8Option() const { return m_bBmp8Option; }
    void SetBmp8Option(bool topDown) { m_bBmp8Option = topDown; }
    int GetGifTransparentIndex() const { return m_nGifTransparentIndex; }
    void SetGifTransparentIndex(int index) { m_nGifTransparentIndex = index; }

private:
    int LoadBytes(const uint8_t* data, size_t size, const std::string* fileName, bool keepAlpha,
                  int format, int page);
    int ReadFromSource(const uint8_t* data, size_t size, int format, int page);
    int DecodeAs(const uint8_t* data, size_t size, int format, int page);
    int BringToDepth(int bitsPerPixel);
    void ReadResolution(const uint8_t* data, size_t size);
    void CopyAttributesFrom(const CRasterImage& other);
    int EncodeFile(int format, std::string& out) const;
    int Save8Bit(const CRasterImage& image, int format, std::string& out) const;
    int Save1Bit(const CRasterImage& image, int format, std::string& out) const;
    ImageResolution GetWriteResolution(int format) const;

    int m_nReadResX = 0;
    int m_nReadResY = 0;
    int m_nReadResUnit = 0;
    uint32_t m_nWidth = 0;
    uint32_t m_nHeight = 0;
    int m_nBitsPerPixel = 0;
    int m_nColourCount = 0;
    ImagePalette m_palette{};
    int m_nFormat = kFormatUnknown;
    std::string m_strName;
    std::string m_strFileError;
    int m_nPage = 0;
    std::unique_ptr<uint8_t[]> m_pixels;
    int m_nTwoColourThreshold = 128;
    int m_nJpegQuality = 75;
    bool m_bJpegOption = false;
    int m_nOutResX = 300;
    int m_nOutResY = 300;
    int m_nOutResUnit = kResUnitNone;
    int m_nTiffOption = 1;
    bool m_bBmp8Option = false;
    int m_nGifTransparentIndex = -1;
};
