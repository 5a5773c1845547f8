#pragma once
// The ways the built-in screen kinds make a vertical stack of texts and controls fit a control
// area that is too low for it: shrinking the gaps between the elements, cutting a pair of texts
// at the top and bottom of the area, and cutting an element down to a share of the area. Heights
// and sums are 64-bit so that rectangles read from files cannot overflow them.
#include <cstdint>
#include <functional>
#include <span>

class CStackLayoutShrink {
public:
    // The smallest gap the shrinking leaves.
    static constexpr int64_t kMinGap = 5;

    // Lowers a gap above the smallest by one pixel; false when it was not above it.
    static bool LowerGap(int64_t& gap);
    // In rounds, lowers every gap above the smallest by one pixel until fits() says the stack
    // fits; true when it does, false when no gap is left to lower.
    static bool ShrinkGaps(std::span<int64_t> gaps, const std::function<bool()>& fits);
    // Cuts the taller of two text heights (both when they are equal) one pixel at a time until
    // their sum is at most the limit. A limit below zero drives the heights below zero.
    static void ShrinkTextPair(int64_t& topHeight, int64_t& bottomHeight, int64_t limit);
    // While the height is more than the percentage of the available height and fits() says the
    // stack does not fit, takes one pixel off it; true when the stack fits.
    static bool ShrinkToShare(int64_t& height, double percent, int64_t available,
                              const std::function<bool()>& fits);
    // As ShrinkToShare, measuring the share of the first height and taking a pixel off both.
    static bool ShrinkPairToShare(int64_t& first, int64_t& second, double percent,
                                  int64_t available, const std::function<bool()>& fits);

private:
    static bool AboveShare(int64_t height, double percent, int64_t available);
};
