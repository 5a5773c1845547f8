/*
 * Loads one picture file, gives it a transparent colour and cuts it into squares from the left.
 */
#include "foundation/ui/bitmap_strip.h"

#include "foundation/app_context.h"
#include "foundation/native_path.h"
#include "foundation/raster_image.h"
#include "foundation/ui/simple_image_painter.h"

std::vector<wxBitmap> CBitmapStrip::Load(const std::string& name, const wxColour& mask)
{
    const auto path = ResolvePathNoCase(AppContext().GetInstallFolder(), "Data\\Bitmaps\\" + name);
    CRasterImage image;
    if (image.LoadFile(path.string()) != kImageOk)
        return {};
    wxImage pixels = CSimpleImagePainter::ToWxImage(image);
    if (!pixels.IsOk() || pixels.GetHeight() != kSize)
        return {};
    // Set before the cutting, since each sub-image takes the mask over from the whole.
    pixels.SetMaskColour(mask.Red(), mask.Green(), mask.Blue());
    std::vector<wxBitmap> pictures;
    // Only whole squares count: a width of 50 gives pictures at 0, 16 and 32 and leaves out the
    // last 2 columns.
    for (int x = 0; x + kSize <= pixels.GetWidth(); x += kSize)
        pictures.emplace_back(pixels.GetSubImage(wxRect(x, 0, kSize, kSize)));
    return pictures;
}
