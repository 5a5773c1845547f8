/*
 * Computes the size at which a picture is drawn in a preview area and names its colour depth.
 */
#include "foundation/image_preview_fit.h"

#include <algorithm>

CPreviewSize CImagePreviewFit::Fit(int width, int height, int areaWidth, int areaHeight)
{
    if (width <= 0 || height <= 0 || (width <= areaWidth && height <= areaHeight))
        return {width, height};
    // For 1000 x 500 in 200 x 200, min(20, 40) gives 20 percent, and so 1001 * 20 / 100 = 200 by
    // 501 * 20 / 100 = 100.
    const int percent = std::min(areaWidth * 100 / width, areaHeight * 100 / height);
    if (percent < 1)
        return {width, height};
    return {(width + 1) * percent / 100, (height + 1) * percent / 100};
}

std::string CImagePreviewFit::DepthText(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1: return "1 bit (Monochrome)";
    case 4: return "4 bit (16 Colors)";
    case 8: return "8 bit (256 Colors)";
    case 16: return "16 bit (65536 Colors)";
    case 24: return "24 bit (16M Colors)";
    case 32: return "32 bit (4 Billion Colors)";
    default: return "Unknown";
    }
}
