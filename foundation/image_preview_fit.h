#pragma once
// How the image preview of the file dialog shows a picture: the size it is drawn at in the
// preview area, and the texts of its colour depth.
#include <string>

struct CPreviewSize {
    int width = 0;
    int height = 0;
    bool operator==(const CPreviewSize&) const = default;
};

class CImagePreviewFit {
public:
    // A picture that fits is shown at its size; a larger one is scaled by the smaller of the two
    // ratios in whole percent (truncated) to (side + 1) * percent / 100; a scale of 0 percent
    // leaves it at its size.
    static CPreviewSize Fit(int width, int height, int areaWidth, int areaHeight);
    // "8 bit (256 Colors)" and the like; "Unknown" for any other depth.
    static std::string DepthText(int bitsPerPixel);
};
