/*
 * Turns a position within a range into a filled fraction, and that fraction into pixel and block
 * counts.
 */
#include "screens/progress_geometry.h"

#include <algorithm>

double CProgressGeometry::Fraction(int32_t nPos, int32_t nLower, int32_t nUpper)
{
    // Widened before subtracting, since bounds of opposite sign can lie further apart than 32 bits
    // can hold.
    const int64_t nSpan = static_cast<int64_t>(nUpper) - nLower;
    if (nSpan == 0)
        return 0.0;
    const double f = static_cast<double>(static_cast<int64_t>(nPos) - nLower) / nSpan;
    return std::clamp(f, 0.0, 1.0);
}

CProgressBlocks CProgressGeometry::Layout(int32_t nLength, int32_t nThickness, bool bXPStyle,
                                          double f)
{
    CProgressBlocks blocks;
    blocks.nBlockLength =
        bXPStyle ? 8 : static_cast<int32_t>(static_cast<float>(nThickness) * 2.0f / 3.0f);
    blocks.nFilled = static_cast<int32_t>(std::max(nLength, 0) * f);
    // For example, 50 filled pixels with 8-pixel blocks give 50 / 10 = 5.
    if (blocks.nBlockLength > 0)
        blocks.nBlocks = blocks.nFilled / (blocks.nBlockLength + kBlockGap);
    blocks.bPartialLast = f == 1.0;
    return blocks;
}
