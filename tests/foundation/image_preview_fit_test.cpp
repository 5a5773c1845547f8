/*
 * Checks the size a picture is shown at inside an area, and the text for a colour depth.
 */
#include "foundation/image_preview_fit.h"

#include <gtest/gtest.h>

TEST(ImagePreviewFit, LargePicturesShrinkByWholePercent)
{
    // For 3000x1500 the width allows 142/3000 = 4.73 percent, cut to 4, hence 120x60; 300x100 gets
    // 47 percent, hence 141x47.
    struct Case {
        int width, height, areaWidth, areaHeight;
        CPreviewSize shown;
    } cases[] = {
        {3000, 1500, 142, 116, {120, 60}},
        {100, 50, 142, 116, {100, 50}},
        {142, 116, 142, 116, {142, 116}},
        {300, 100, 142, 116, {141, 47}},
        // Under one percent: left at its size.
        {30000, 100, 142, 116, {30000, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImagePreviewFit::Fit(c.width, c.height, c.areaWidth, c.areaHeight), c.shown) << c.width;
    EXPECT_EQ(CImagePreviewFit::DepthText(8), "8 bit (256 Colors)");
    EXPECT_EQ(CImagePreviewFit::DepthText(2), "Unknown");
}
