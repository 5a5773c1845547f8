/*
 * Fits a picture into a client area less its margins, shrinking by whole per cent when it is too
 * large, and centres the result.
 */
#include "designer/screen_preview_placement.h"

#include <algorithm>

std::optional<SScreenPreviewPlacement> CScreenPreviewPlacement::Place(CSize client, CSize picture)
{
    const CSize area{client.cx - 2 * kMargin, client.cy - 2 * kMargin};
    if (area.cx <= 0 || area.cy <= 0 || picture.cx <= 0 || picture.cy <= 0)
        return std::nullopt;
    CSize drawn = picture;
    if (picture.cx > area.cx || picture.cy > area.cy) {
        // 64 bits: the sizes come from pictures and windows, the products must not overflow.
        const int64_t percent = std::min(int64_t{area.cy} * 100 / picture.cy,
                                         int64_t{area.cx} * 100 / picture.cx);
        // For an area of 200 x 100 and a picture of 400 x 300, percent is min(33, 50) = 33 and
        // drawn is 132 x 99. Percent is below 100 here, so the added 1 cannot push the result past
        // the area.
        drawn = {static_cast<int32_t>((int64_t{picture.cx} + 1) * percent / 100),
                 static_cast<int32_t>((int64_t{picture.cy} + 1) * percent / 100)};
    }
    // An area under one per cent of the picture's size gives percent 0 and so no placement.
    if (drawn.cx <= 0 || drawn.cy <= 0)
        return std::nullopt;
    return SScreenPreviewPlacement{
        drawn, {(area.cx - drawn.cx) / 2 + kMargin, (area.cy - drawn.cy) / 2 + kMargin}};
}
