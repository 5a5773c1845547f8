/*
 * Converts a raster image to a wxImage and draws it, whole or from a source offset on, to a device
 * context.
 */
#include "foundation/ui/simple_image_painter.h"

#include "foundation/simple_image.h"

#include <cstring>
#include <wx/bitmap.h>
#include <wx/dc.h>

wxImage CSimpleImagePainter::ToWxImage(const CRasterImage& image, int* result)
{
    std::vector<uint8_t> rgb;
    std::vector<uint8_t> alpha;
    const int code = image.GetRgbAlpha(rgb, alpha);
    if (result)
        *result = code;
    // On failure the returned image is empty, so a caller that passed no result can still tell by
    // IsOk.
    if (code != kImageOk)
        return {};
    const int width = static_cast<int>(image.GetWidth());
    const int height = static_cast<int>(image.GetHeight());
    // The false skips zeroing the pixels, which the copy overwrites.
    wxImage converted(width, height, false);
    std::memcpy(converted.GetData(), rgb.data(), rgb.size());
    if (!alpha.empty()) {
        // Allocates the alpha plane; before this GetAlpha returns null.
        converted.SetAlpha();
        std::memcpy(converted.GetAlpha(), alpha.data(), alpha.size());
    }
    return converted;
}

int CSimpleImagePainter::Draw(const CSimpleImage& image, wxDC* dc, int x, int y, int sourceX, int sourceY)
{
    if (!image.IsLoaded())
        return kSimpleImageDrawNotLoaded;
    if (!dc || !dc->IsOk())
        return kSimpleImageDrawNoDc;
    int result = kImageOk;
    wxImage pixels = ToWxImage(image.GetImage(), &result);
    if (result != kImageOk)
        return result;
    // The offset must name a pixel: in an image 100 wide, 99 passes and 100 is refused, so the
    // part cut out below is never empty.
    if (sourceX < 0 || sourceY < 0 || sourceX >= pixels.GetWidth() || sourceY >= pixels.GetHeight())
        return kImageBadArgument;
    if (sourceX > 0 || sourceY > 0)
        pixels = pixels.GetSubImage(wxRect(sourceX, sourceY, pixels.GetWidth() - sourceX,
                                           pixels.GetHeight() - sourceY));
    dc->DrawBitmap(wxBitmap(pixels), x, y, false);
    return kImageOk;
}
