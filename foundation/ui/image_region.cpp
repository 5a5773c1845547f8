/*
 * Turns a picture into two complementary regions. Create converts the image to a 24-bit copy,
 * resizes that if asked, and lets BitmapToRegion scan it for pixels that differ from the
 * transparent colour; the rest of the rectangle becomes the see-through region. m_bSet is raised
 * last, so after a failed Create both getters return null.
 */
#include "foundation/ui/image_region.h"

#include "foundation/raster_image.h"
#include "foundation/ui/simple_image_painter.h"

#include <wx/bitmap.h>

namespace {

// Runs are gathered into a region of their own and added to the result in batches: one union
// of a large region per batch is much cheaper than one per run.
constexpr int kRunsPerBatch = 2000;

} // namespace

wxRegion BitmapToRegion(const wxBitmap& bitmap, const wxColour& transparent)
{
    wxRegion result;
    if (!bitmap.IsOk())
        return result;
    const wxImage image = bitmap.ConvertToImage();
    const unsigned char* pixels = image.GetData();
    const int width = image.GetWidth();
    const unsigned char red = transparent.Red(), green = transparent.Green(), blue = transparent.Blue();
    auto isOpaque = [&](int x, int y) {
        // Three bytes per pixel, row after row: with width 10, pixel (3, 2) starts at byte (2 * 10
        // + 3) * 3 = 69.
        const unsigned char* pixel = pixels + (static_cast<size_t>(y) * width + x) * 3;
        return pixel[0] != red || pixel[1] != green || pixel[2] != blue;
    };
    wxRegion batch;
    int runs = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < width;) {
            if (!isOpaque(x, y)) {
                ++x;
                continue;
            }
            // Each horizontal run becomes one rectangle: opaque pixels at x = 1, 2 and 4 give a
            // run at 1 of width 2 and one at 4 of width 1.
            const int start = x;
            while (x < width && isOpaque(x, y))
                ++x;
            batch.Union(wxRect(start, y, x - start, 1));
            if (++runs % kRunsPerBatch == 0) {
                result.Union(batch);
                batch.Clear();
            }
        }
    }
    // Adds the runs left since the last full batch.
    result.Union(batch);
    return result;
}

bool CImageRegion::Create(const CRasterImage& image, const wxSize* size, const wxColour& transparent)
{
    Free();
    CRasterImage working;
    if (image.ConvertTo24BitInto(working) != kImageOk)
        return false;
    if (size && (size->x != static_cast<int>(working.GetWidth()) ||
                 size->y != static_cast<int>(working.GetHeight()))) {
        // Checked before the casts, which would turn -1 into a huge unsigned size.
        if (size->x <= 0 || size->y <= 0 ||
            working.Resize({static_cast<uint32_t>(size->x), static_cast<uint32_t>(size->y)}) != kImageOk)
            return false;
    }
    int result = kImageOk;
    const wxImage pixels = CSimpleImagePainter::ToWxImage(working, &result);
    if (result != kImageOk)
        return false;
    const wxRect whole(0, 0, pixels.GetWidth(), pixels.GetHeight());
    m_opaque = BitmapToRegion(wxBitmap(pixels), transparent);
    m_opaque.Intersect(whole);
    m_transparent = wxRegion(whole);
    m_transparent.Subtract(m_opaque);
    m_bSet = true;
    return true;
}

void CImageRegion::Free()
{
    m_opaque.Clear();
    m_transparent.Clear();
    m_bSet = false;
}
