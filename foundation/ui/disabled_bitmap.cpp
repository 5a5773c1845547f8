#include "foundation/ui/disabled_bitmap.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <utility>

namespace {

// The lightest grey the picture gets; its darkest shade becomes black.
constexpr int kLightestGrey = 144;
// Only pixels at least this opaque set the picture's range of shades; fainter edges go darker.
constexpr unsigned char kSeenAlpha = 160;

int Lightness(const unsigned char* rgb)
{
    return (rgb[0] * 299 + rgb[1] * 587 + rgb[2] * 114) / 1000;
}

// The darkest and lightest shade of the picture's opaque pixels.
std::pair<int, int> ShadeRange(const wxImage& image)
{
    const unsigned char* const data = image.GetData();
    const unsigned char* const alpha = image.GetAlpha();
    const int pixels = image.GetWidth() * image.GetHeight();
    int darkest = 255;
    int lightest = 0;
    for (int i = 0; i < pixels; ++i) {
        if (alpha[i] < kSeenAlpha)
            continue;
        darkest = std::min(darkest, Lightness(data + 3 * i));
        lightest = std::max(lightest, Lightness(data + 3 * i));
    }
    return {darkest, std::max(darkest + 1, lightest)};
}

} // namespace

wxBitmap MakeDisabledBitmap(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return bitmap;
    wxImage image = bitmap.ConvertToImage();
    if (!image.HasAlpha())
        image.InitAlpha();
    const auto [darkest, lightest] = ShadeRange(image);
    const int range = lightest - darkest;
    unsigned char* const data = image.GetData();
    unsigned char* const alpha = image.GetAlpha();
    const int pixels = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < pixels; ++i) {
        unsigned char* rgb = data + 3 * i;
        const int shade = std::clamp(Lightness(rgb) - darkest, 0, range) * kLightestGrey / range;
        rgb[0] = rgb[1] = rgb[2] = static_cast<unsigned char>(shade);
        // The smoothed edges of thin lines, twice as opaque, keep the lines from fading out.
        alpha[i] = static_cast<unsigned char>(std::min(255, 2 * alpha[i]));
    }
    return wxBitmap(image);
}
