#include "foundation/ui/layered_image_painter.h"

#include "foundation/raster_image.h"
#include "foundation/ui/simple_image_painter.h"

#include <wx/bitmap.h>
#include <wx/clntdata.h>
#include <wx/dcclient.h>
#include <wx/nonownedwnd.h>
#include <wx/region.h>
#include <wx/window.h>

namespace {

// The picture a window shows, kept with the window (which deletes it).
class CLayeredPicture : public wxClientData {
public:
    wxBitmap m_bitmap;
};

// Every pixel that is not fully transparent: the shape of a window made shaped, so the desktop
// shows through the rest even without a compositing window manager.
wxRegion VisibleRegion(const wxImage& pixels)
{
    wxRegion visible;
    const unsigned char* alpha = pixels.GetAlpha();
    for (int y = 0; y < pixels.GetHeight(); ++y) {
        for (int x = 0; x < pixels.GetWidth();) {
            if (alpha[static_cast<size_t>(y) * pixels.GetWidth() + x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < pixels.GetWidth() && alpha[static_cast<size_t>(y) * pixels.GetWidth() + x] != 0)
                ++x;
            visible.Union(wxRect(start, y, x - start, 1));
        }
    }
    return visible;
}

} // namespace

bool CLayeredImagePainter::IsSupported(wxWindow* window)
{
    return window && window->CanSetTransparent();
}

int CLayeredImagePainter::Paint(wxWindow* window, const CRasterImage* image)
{
    if (!window)
        return kNoWindow;
    auto* topLevel = wxDynamicCast(window, wxNonOwnedWindow);
    if (!window->GetHandle() || window->IsBeingDeleted())
        return kNotAWindow;
    if (!topLevel || !IsSupported(window))
        return kNotSupported;
    if (!image || !image->HasImage())
        return kNoImage;
    if (image->GetBitsPerPixel() != 32)
        return kNoAlpha;
    int result = kImageOk;
    const wxImage pixels = CSimpleImagePainter::ToWxImage(*image, &result);
    if (result != kImageOk || !pixels.HasAlpha())
        return kNoAlpha;

    auto* picture = dynamic_cast<CLayeredPicture*>(window->GetClientObject());
    if (!picture) {
        picture = new CLayeredPicture;
        window->SetClientObject(picture);
        window->Bind(wxEVT_PAINT, [window](wxPaintEvent&) {
            wxPaintDC dc(window);
            if (auto* shown = dynamic_cast<CLayeredPicture*>(window->GetClientObject()))
                dc.DrawBitmap(shown->m_bitmap, 0, 0, true);
        });
    }
    // The toolkit's bitmap keeps the alpha channel and blends it (premultiplied) when drawn.
    picture->m_bitmap = wxBitmap(pixels);
    window->SetClientSize(pixels.GetSize());
    if (topLevel->HasFlag(wxFRAME_SHAPED))
        topLevel->SetShape(VisibleRegion(pixels));
    window->Refresh();
    return kOk;
}

int CLayeredImagePainter::PaintFile(wxWindow* window, const std::string& path)
{
    CRasterImage image;
    if (image.LoadFile(path, true) != kImageOk)
        return kCannotLoad;
    return Paint(window, &image);
}
