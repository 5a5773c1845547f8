/*
 * Checks the rules that place a window: the centred default, the rescue of a saved placement that
 * no display shows well enough, and the text form kept in the profile. The rules work on plain
 * rectangles, so the displays are made up here and no window is opened.
 */
#include "foundation/window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, DefaultCentresInTheWorkAreaCountingItsOrigin)
{
    // The default is 800 by 600, cut down to a smaller area, and centred from the area's own
    // origin: for the last case x is 1920 + (1280 - 800) / 2 = 2160 and y is 30 + (994 - 600) / 2
    // = 227.
    struct Case {
        CPlacementRect area;
        CPlacementRect expected;
    } cases[] = {
        {{0, 0, 1280, 1024}, {240, 212, 800, 600}},
        {{0, 0, 700, 500}, {0, 0, 700, 500}},
        // A work area that starts at 80 keeps the window inside it.
        {{80, 0, 1200, 1000}, {280, 200, 800, 600}},
        {{1920, 30, 1280, 994}, {2160, 227, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWindowPlacementRule::DefaultPlacement(c.area), c.expected) << c.area.x;
}

TEST(WindowPlacement, SavedPlacementOffEveryDisplayIsPulledBack)
{
    const std::vector<CPlacementRect> displays = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    CWindowPlacement onSecond{{1500, 100, 900, 700}, false};
    EXPECT_EQ(CWindowPlacementRule::PullBackOnScreen(onSecond, displays), onSecond);

    // The displays end at x = 3200, so a window at 4000 is out of reach. It gets the default
    // placement of the first display, losing its saved size but keeping its maximized state.
    CWindowPlacement gone{{4000, 100, 900, 700}, true};
    const CWindowPlacement pulled = CWindowPlacementRule::PullBackOnScreen(gone, displays);
    EXPECT_EQ(pulled.m_Rect, (CPlacementRect{240, 212, 800, 600}));
    EXPECT_TRUE(pulled.m_bMaximized);

    // A sliver of a title bar is not enough to grab.
    CWindowPlacement sliver{{-890, 10, 900, 700}, false};
    // Only 10 pixels of its width, -890 + 900, reach into the first display.
    EXPECT_NE(CWindowPlacementRule::PullBackOnScreen(sliver, displays), sliver);
}

TEST(WindowPlacement, ProfileTextRoundTripsAndRejectsGarbage)
{
    const CWindowPlacement placement{{-20, 35, 1024, 768}, true};
    const std::string text = CWindowPlacementRule::Format(placement);
    EXPECT_EQ(text, "-20,35,1024,768,1");
    EXPECT_EQ(CWindowPlacementRule::Parse(text), placement);
    // Refused are too few numbers, a zero width, a negative height, a flag other than 0 or 1,
    // trailing characters and non-numbers. A negative position is valid, as above.
    for (const char* bad : {"", "1,2,3", "1,2,0,4,0", "1,2,3,-4,0", "1,2,3,4,2", "1,2,3,4,0x", "a,b,c,d,e"})
        EXPECT_FALSE(CWindowPlacementRule::Parse(bad).has_value()) << bad;
}
