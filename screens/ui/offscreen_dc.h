#pragma once
// A memory device context with a bitmap of its own: one pre-rendered image of a themed part.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

class COffscreenDC {
public:
    COffscreenDC() = default;
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;
    ~COffscreenDC();

    // Replaces the bitmap by a new one of that size and selects it; false when it cannot be made.
    bool CreateBitmap(int nWidth, int nHeight);
    bool HasBitmap() const { return m_Bitmap.IsOk(); }
    wxMemoryDC& GetDC() { return m_DC; }
    // Copies the image's area from (nSrcX, nSrcY) to the target at (x, y).
    bool BlitTo(wxDC& target, int x, int y, int nWidth, int nHeight, int nSrcX = 0,
                int nSrcY = 0);

private:
    wxBitmap m_Bitmap;
    wxMemoryDC m_DC;
};
