#pragma once
// Where a progress bar's blocks lie: the filled fraction of the range and the blocks that fill
// it. Shared by the bar's window and anything that checks its drawing.
#include <cstdint>

struct CProgressBlocks {
    int32_t nBlockLength = 0; // pixels along the bar
    int32_t nFilled = 0;      // pixels of the bar that the fraction fills
    int32_t nBlocks = 0;      // whole blocks, 2 pixels apart
    bool bPartialLast = false; // the fraction is exactly 1: a last, partial block ends the bar
};

class CProgressGeometry {
public:
    // Blocks are 2 pixels apart.
    static constexpr int32_t kBlockGap = 2;

    // (position - lower) / (upper - lower) over the full 32-bit range; 0 below the lower bound
    // and when both bounds are equal (an empty bar, never a division by zero); at most 1.
    static double Fraction(int32_t nPos, int32_t nLower, int32_t nUpper);
    // A block is 8 pixels long in the rounded look, else two thirds of the bar's thickness
    // (truncated); the filled length is the bar length times the fraction (truncated).
    static CProgressBlocks Layout(int32_t nLength, int32_t nThickness, bool bXPStyle, double f);
};
