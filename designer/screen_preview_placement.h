#pragma once
// Where a preview control draws its picture of a screen: inside a 5-pixel margin, at its own size
// when it fits, else shrunk keeping its proportions by the smaller of the two ratios (in whole
// per cent), and centred.
#include "screens/screen_geometry.h"

#include <optional>

struct SScreenPreviewPlacement {
    CSize drawn; // the picture's drawn size
    CPoint at;   // its top-left corner in the control's client area

    bool operator==(const SScreenPreviewPlacement&) const = default;
};

class CScreenPreviewPlacement {
public:
    static constexpr int32_t kMargin = 5;

    // The placement of a picture of the size in a client area of the size; none when the area
    // left inside the margins is empty or the picture would have no pixels.
    static std::optional<SScreenPreviewPlacement> Place(CSize client, CSize picture);
};
