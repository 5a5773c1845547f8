#pragma once
// The picture strip at the left of the action wizard's pages: the wizard picture fitted to the
// strip's size (refitted only when the size changes). Without a picture it stays empty.
#include "foundation/raster_image.h"

#include <string>
#include <wx/bitmap.h>
#include <wx/window.h>

class CWizardImageStrip : public wxWindow {
public:
    CWizardImageStrip(wxWindow* parent, const std::string& imagePath);

    bool HasImage() const { return m_Image.HasImage(); }

private:
    void OnPaint(wxPaintEvent& event);

    CRasterImage m_Image;
    wxBitmap m_Fitted;
};
