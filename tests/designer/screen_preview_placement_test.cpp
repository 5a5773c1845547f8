// Where the preview controls draw a picture: at its own size when it fits inside the 5-pixel
// margins, else shrunk by the smaller ratio in whole per cent, (w + 1) x per cent / 100; always
// centred.
#include "designer/screen_preview_placement.h"

#include <gtest/gtest.h>

TEST(ScreenPreviewPlacementTest, ShrinksByTheSmallerRatioAndCentres)
{
    struct Case {
        CSize client;
        CSize picture;
        SScreenPreviewPlacement expected;
    };
    const Case cases[] = {
        // Fits: own size, centred in the area inside the margins.
        {{300, 200}, {100, 50}, {{100, 50}, {100, 75}}},
        {{110, 60}, {100, 50}, {{100, 50}, {5, 5}}},
        // Wider than the area: 250 / 503 -> 49 %, height 190 / 390 -> 48 %: 48 % wins.
        {{260, 200}, {503, 390}, {{241, 187}, {9, 6}}},
        // Taller: 90 / 390 -> 23 % against 290 / 503 -> 57 %.
        {{300, 100}, {503, 390}, {{115, 89}, {92, 5}}},
        // One pixel too wide: 99 %, and the extra pixel of (w + 1).
        {{110, 110}, {101, 50}, {{100, 50}, {5, 30}}},
    };
    for (const Case& c : cases) {
        const auto placed = CScreenPreviewPlacement::Place(c.client, c.picture);
        ASSERT_TRUE(placed.has_value()) << c.client.cx << "x" << c.client.cy;
        EXPECT_EQ(placed->drawn, c.expected.drawn) << c.client.cx << "x" << c.client.cy;
        EXPECT_EQ(placed->at, c.expected.at) << c.client.cx << "x" << c.client.cy;
    }
}

TEST(ScreenPreviewPlacementTest, NothingWithoutRoomOrPixels)
{
    EXPECT_FALSE(CScreenPreviewPlacement::Place({10, 100}, {50, 50}));
    EXPECT_FALSE(CScreenPreviewPlacement::Place({100, 8}, {50, 50}));
    EXPECT_FALSE(CScreenPreviewPlacement::Place({100, 100}, {0, 50}));
    // A sliver of an area: 0 % of the picture.
    EXPECT_FALSE(CScreenPreviewPlacement::Place({11, 500}, {503, 390}));
}
