#pragma once
// One picture of a preview control's cache: the rendering of a screen at its own size, and the
// copy shrunk to the size the control last drew it at, remade from the full picture only when
// that size changes.
#include "foundation/raster_image.h"
#include "screens/screen_geometry.h"

#include <cstdint>

class CScreenPreviewCacheEntry {
public:
    // Resampling of the shrunk copy: Lanczos (CRasterImage::Resize).
    static constexpr int kResizeMode = 6;

    explicit CScreenPreviewCacheEntry(uint64_t nKey) : m_nKey(nKey) {}
    virtual ~CScreenPreviewCacheEntry() = default;
    CScreenPreviewCacheEntry(const CScreenPreviewCacheEntry&) = delete;
    CScreenPreviewCacheEntry& operator=(const CScreenPreviewCacheEntry&) = delete;

    // Width and height from the full picture, once it is rendered.
    void TakeSizeFromFull();
    // The picture at the drawn size: the kept copy when it has that size, else a new copy of the
    // full picture resized to it. Null when there is no full picture or it cannot be resized.
    const CRasterImage* Scaled(CSize drawn);

    const uint64_t m_nKey;         // the screen's instance id; only compared
    CRasterImage m_Full;           // 24 bits per pixel, the rendering at its own size
    int32_t m_nWidth = 0;          // the full picture's size
    int32_t m_nHeight = 0;
    int32_t m_nLastDrawnWidth = 0; // the size the scaled copy was last prepared at
    int32_t m_nLastDrawnHeight = 0;
    CRasterImage m_Scaled;
};
