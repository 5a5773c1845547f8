/*
 * Keeps a bitmap selected in a memory DC for repeated copying; CreateBitmap must succeed before
 * BlitTo can copy.
 */
#include "screens/ui/offscreen_dc.h"

COffscreenDC::~COffscreenDC()
{
    m_DC.SelectObject(wxNullBitmap);
}

bool COffscreenDC::CreateBitmap(int nWidth, int nHeight)
{
    // The old bitmap leaves the DC before it is replaced; after a failure none is held.
    m_DC.SelectObject(wxNullBitmap);
    m_Bitmap = wxBitmap();
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    if (!m_Bitmap.Create(nWidth, nHeight))
        return false;
    m_DC.SelectObject(m_Bitmap);
    return m_DC.IsOk();
}

bool COffscreenDC::BlitTo(wxDC& target, int x, int y, int nWidth, int nHeight, int nSrcX,
                          int nSrcY)
{
    if (!HasBitmap())
        return false;
    return target.Blit(x, y, nWidth, nHeight, &m_DC, nSrcX, nSrcY);
}
