/*
 * Checks how a position becomes a fraction of its range and how that fraction becomes a row of
 * blocks.
 */
#include "screens/progress_geometry.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

TEST(ProgressGeometry, FractionOverTheFullRange)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t nPos, nLower, nUpper;
        double f;
    };
    // An empty range such as 7..7 gives 0, and a position below the range is held at 0. The span
    // from kMin to kMax does not fit in int32_t, so that row needs wider arithmetic.
    const Case cases[] = {
        {50, 0, 100, 0.5},   {-5, 0, 100, 0.0},   {7, 7, 7, 0.0},
        {kMax, kMin, kMax, 1.0}, {0, -100, 100, 0.5}, {100, 0, 100, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CProgressGeometry::Fraction(c.nPos, c.nLower, c.nUpper), c.f)
            << c.nPos << " in " << c.nLower << ".." << c.nUpper;
}

TEST(ProgressGeometry, BlocksByThicknessAndLook)
{
    // Half of 200 is 100 filled. Eight blocks of 10, or ten of 8 in the rounded look, both cover
    // 80 of it.
    const CProgressBlocks plain = CProgressGeometry::Layout(200, 15, false, 0.5);
    EXPECT_EQ(plain.nBlockLength, 10);
    EXPECT_EQ(plain.nFilled, 100);
    EXPECT_EQ(plain.nBlocks, 8);
    EXPECT_FALSE(plain.bPartialLast);
    const CProgressBlocks rounded = CProgressGeometry::Layout(200, 15, true, 0.5);
    EXPECT_EQ(rounded.nBlockLength, 8);
    EXPECT_EQ(rounded.nBlocks, 10);
    // Full: a last, partial block; 99 percent ends with the last whole block.
    EXPECT_TRUE(CProgressGeometry::Layout(200, 15, false, 1.0).bPartialLast);
    EXPECT_FALSE(CProgressGeometry::Layout(200, 15, false, 0.99).bPartialLast);
    EXPECT_EQ(CProgressGeometry::Layout(200, 15, false, 0.0).nBlocks, 0);
}
