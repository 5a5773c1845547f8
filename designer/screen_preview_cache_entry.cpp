/*
 * Supplies a picture at the size asked for, making a new copy only when the kept one has another
 * size. TakeSizeFromFull has to run once m_Full is rendered, as Scaled compares the request with
 * the size it stores.
 */
#include "designer/screen_preview_cache_entry.h"

void CScreenPreviewCacheEntry::TakeSizeFromFull()
{
    m_nWidth = static_cast<int32_t>(m_Full.GetWidth());
    m_nHeight = static_cast<int32_t>(m_Full.GetHeight());
}

const CRasterImage* CScreenPreviewCacheEntry::Scaled(CSize drawn)
{
    if (m_nKey == 0 || !m_Full.HasImage())
        return nullptr;
    const bool bScaledHasSize = m_Scaled.HasImage() &&
                                static_cast<int32_t>(m_Scaled.GetWidth()) == drawn.cx &&
                                static_cast<int32_t>(m_Scaled.GetHeight()) == drawn.cy;
    if (!bScaledHasSize) {
        // Each new size starts from the full picture, so repeated resizing does not add up its
        // losses.
        if (m_Scaled.CopyFrom(m_Full) != kImageOk)
            return nullptr;
        if (drawn.cx != m_nWidth || drawn.cy != m_nHeight) {
            const ImageSize size{static_cast<uint32_t>(drawn.cx), static_cast<uint32_t>(drawn.cy)};
            if (m_Scaled.Resize(size, kResizeMode) != kImageOk) {
                // A failed copy is dropped, so the next call starts again.
                m_Scaled.FreePixels();
                return nullptr;
            }
        }
    }
    m_nLastDrawnWidth = drawn.cx;
    m_nLastDrawnHeight = drawn.cy;
    return &m_Scaled;
}
