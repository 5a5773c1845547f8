#pragma once
// A BMP or JPEG picture held for a design-time screen, as loaded from a prepared copy. This is
// the data half: the pixels and what is known of them. Drawing them belongs to the UI, which
// takes the pixels from GetImage().
#include "foundation/raster_image.h"

#include <cstdint>
#include <string>

// File types by the name's extension.
enum : int { kSimpleImageNoType = 0, kSimpleImageBmp = 1, kSimpleImageJpeg = 2 };

// LoadFile's own results; any other non-zero result is an image error code (raster_image.h).
enum : int { kSimpleImageNoFile = 1, kSimpleImageUnsupported = 2 };

class CSimpleImage {
public:
    CSimpleImage() = default;
    virtual ~CSimpleImage() = default;
    CSimpleImage(const CSimpleImage&) = delete;
    CSimpleImage& operator=(const CSimpleImage&) = delete;

    // Releases the pixels and clears the loaded flag, file type, size and depth.
    void Free();

    // 0 on success; kSimpleImageNoFile for an empty path or a missing file;
    // kSimpleImageUnsupported unless the extension is ".bmp", ".jpg" or ".jpeg" (any case);
    // otherwise the image error code. A file whose content is not of its extension's kind fails
    // with kImageBadData. Any failure leaves the object empty.
    int LoadFile(const std::string& path);

    // Both return 1 when nothing is loaded, else 0 or the image error code; on failure the
    // picture is as before. Resize resamples bicubically at the current depth (the same size
    // does nothing); ReduceTo8Bit quantises to at most 256 colours.
    int Resize(uint32_t width, uint32_t height);
    int ReduceTo8Bit();

    bool IsLoaded() const { return m_bLoaded; }
    int GetFileType() const { return m_nFileType; }
    uint32_t GetWidth() const { return m_nWidth; }
    uint32_t GetHeight() const { return m_nHeight; }
    // 1, 8 or 24: a 4-bit file is held at 8 bits, a 16- or 32-bit file at 24.
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    const CRasterImage& GetImage() const { return m_image; }

private:
    void TakeResult(CRasterImage& result);

    CRasterImage m_image;
    bool m_bLoaded = false;
    int m_nFileType = kSimpleImageNoType;
    uint32_t m_nWidth = 0;
    uint32_t m_nHeight = 0;
    int m_nBitsPerPixel = 0;
};
