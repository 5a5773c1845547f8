#pragma once
// Shapes windows from pictures: the region of a picture's pixels that are not a given
// transparent colour, and the regions of one image kept for a window (what is opaque and what
// is see-through).
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/region.h>

class CRasterImage;
class wxBitmap;

// Every pixel whose red, green and blue are not the transparent colour; empty when there is none.
wxRegion BitmapToRegion(const wxBitmap& bitmap, const wxColour& transparent);

class CImageRegion {
public:
    virtual ~CImageRegion() = default;

    // The regions of the image, sized to *size first when given and different; false (and
    // nothing set) when the image cannot be converted or resized.
    bool Create(const CRasterImage& image, const wxSize* size, const wxColour& transparent);
    // Null until Create has succeeded.
    const wxRegion* GetOpaqueRegion() const { return m_bSet ? &m_opaque : nullptr; }
    const wxRegion* GetTransparentRegion() const { return m_bSet ? &m_transparent : nullptr; }
    void Free();

private:
    bool m_bSet = false;
    wxRegion m_opaque;
    wxRegion m_transparent;
};
