#include "screens/stack_layout_shrink.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

TEST(StackLayoutShrink, TextPairLosesTheTallerTextFirst)
{
    struct Case {
        int64_t top, bottom, limit;
        int64_t wantTop, wantBottom;
    };
    const Case cases[] = {
        {20, 10, 40, 20, 10},  // fits: nothing changes
        {20, 10, 25, 15, 10},  // the difference covers the excess
        {132, 55, 99, 49, 49}, // the taller first, then both (an even rest)
        {30, 30, 55, 27, 27},  // equal heights: both, an odd excess costs one pixel more
        {10, 30, 25, 10, 15},  // the bottom text is the taller one
        {0, 0, -10, -5, -5},   // a limit below zero drives the heights below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " " << c.bottom << " " << c.limit);
        int64_t top = c.top, bottom = c.bottom;
        CStackLayoutShrink::ShrinkTextPair(top, bottom, c.limit);
        EXPECT_EQ(top, c.wantTop);
        EXPECT_EQ(bottom, c.wantBottom);
    }
}

TEST(StackLayoutShrink, TextPairAgreesWithThePixelRule)
{
    for (int64_t top = 0; top <= 40; top += 3) {
        for (int64_t bottom = 0; bottom <= 40; bottom += 4) {
            for (int64_t limit = -12; limit <= 80; limit += 7) {
                int64_t oneStepTop = top, oneStepBottom = bottom;
                CStackLayoutShrink::ShrinkTextPair(oneStepTop, oneStepBottom, limit);
                int64_t pixelTop = top, pixelBottom = bottom;
                while (pixelTop + pixelBottom > limit) {
                    const bool bTopTaller = pixelTop > pixelBottom;
                    const bool bBottomTaller = pixelBottom > pixelTop;
                    if (!bBottomTaller)
                        --pixelTop;
                    if (!bTopTaller)
                        --pixelBottom;
                }
                ASSERT_EQ(oneStepTop, pixelTop) << top << " " << bottom << " " << limit;
                ASSERT_EQ(oneStepBottom, pixelBottom) << top << " " << bottom << " " << limit;
            }
        }
    }
}

// A control area from a damaged file may put the limit billions of pixels away.
TEST(StackLayoutShrink, TextPairCopesWithAFarLimit)
{
    int64_t top = 11, bottom = 0;
    CStackLayoutShrink::ShrinkTextPair(top, bottom, -4000000000);
    EXPECT_EQ(top, -2000000000);
    EXPECT_EQ(bottom, -2000000000);
}

TEST(StackLayoutShrink, GapsShrinkInRoundsDownToFive)
{
    std::array<int64_t, 4> gaps{30, 5, 45, 5};
    // 154 in all, 26 pixels too many: 13 rounds take one pixel off each gap above five.
    const int64_t heights = 69;
    const int64_t available = 128;
    EXPECT_TRUE(CStackLayoutShrink::ShrinkGaps(gaps, [&] {
        return std::accumulate(gaps.begin(), gaps.end(), heights) <= available;
    }));
    EXPECT_EQ(gaps, (std::array<int64_t, 4>{17, 5, 32, 5}));

    std::array<int64_t, 3> few{30, 10, 5};
    EXPECT_FALSE(CStackLayoutShrink::ShrinkGaps(few, [] { return false; }));
    EXPECT_EQ(few, (std::array<int64_t, 3>{5, 5, 5}));

    int64_t gap = 5;
    EXPECT_FALSE(CStackLayoutShrink::LowerGap(gap));
    EXPECT_EQ(gap, 5);
}

TEST(StackLayoutShrink, ShareShrinkingStopsAtTheShareOrWhenItFits)
{
    // 8 is the first height not above 15 percent of 59.
    int64_t height = 11;
    EXPECT_FALSE(CStackLayoutShrink::ShrinkToShare(height, 15, 59, [] { return false; }));
    EXPECT_EQ(height, 8);

    // Fitting at 41 stops the cutting although 41 is still above 40 percent of 99.
    height = 66;
    EXPECT_TRUE(CStackLayoutShrink::ShrinkToShare(height, 40, 99, [&] { return height <= 41; }));
    EXPECT_EQ(height, 41);

    int64_t first = 13, second = 13;
    EXPECT_TRUE(CStackLayoutShrink::ShrinkPairToShare(first, second, 10, 59,
                                                      [&] { return first + second < 18; }));
    EXPECT_EQ(first, 8);
    EXPECT_EQ(second, 8);

    // Without available height there is no share to cut down to.
    height = 50;
    EXPECT_FALSE(CStackLayoutShrink::ShrinkToShare(height, 10, 0, [] { return false; }));
    EXPECT_FALSE(
        CStackLayoutShrink::ShrinkPairToShare(first, second, 10, -3, [] { return false; }));
    EXPECT_EQ(height, 50);
    EXPECT_EQ(first, 8);
}
