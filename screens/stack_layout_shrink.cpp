#include "screens/stack_layout_shrink.h"

#include <algorithm>

bool CStackLayoutShrink::LowerGap(int64_t& gap)
{
    if (gap <= kMinGap)
        return false;
    --gap;
    return true;
}

bool CStackLayoutShrink::ShrinkGaps(std::span<int64_t> gaps, const std::function<bool()>& fits)
{
    while (!fits()) {
        bool bLowered = false;
        for (int64_t& gap : gaps)
            bLowered = LowerGap(gap) || bLowered;
        if (!bLowered)
            return false;
    }
    return true;
}

// Worked out in one step rather than pixel by pixel: the limit may lie two billion pixels away
// when the control area comes from a damaged file. The taller height first loses the difference
// (or the whole excess when that is smaller); the rest comes off both, a pixel each per step, so
// an odd rest costs one pixel more.
void CStackLayoutShrink::ShrinkTextPair(int64_t& topHeight, int64_t& bottomHeight, int64_t limit)
{
    const int64_t excess = topHeight + bottomHeight - limit;
    if (excess <= 0)
        return;
    int64_t& taller = topHeight >= bottomHeight ? topHeight : bottomHeight;
    const int64_t difference = topHeight >= bottomHeight ? topHeight - bottomHeight
                                                         : bottomHeight - topHeight;
    const int64_t alone = std::min(excess, difference);
    taller -= alone;
    const int64_t both = (excess - alone + 1) / 2;
    topHeight -= both;
    bottomHeight -= both;
}

// The share is compared as floating point, as a percentage of the available height. Without
// available height no share is defined, and nothing is cut (the cutting would never end).
bool CStackLayoutShrink::AboveShare(int64_t height, double percent, int64_t available)
{
    if (available <= 0)
        return false;
    return static_cast<double>(height) / static_cast<double>(available) * 100.0 > percent;
}

bool CStackLayoutShrink::ShrinkToShare(int64_t& height, double percent, int64_t available,
                                       const std::function<bool()>& fits)
{
    bool bFits = fits();
    while (!bFits && AboveShare(height, percent, available)) {
        --height;
        bFits = fits();
    }
    return bFits;
}

bool CStackLayoutShrink::ShrinkPairToShare(int64_t& first, int64_t& second, double percent,
                                           int64_t available, const std::function<bool()>& fits)
{
    bool bFits = fits();
    while (!bFits && AboveShare(first, percent, available)) {
        --first;
        --second;
        bFits = fits();
    }
    return bFits;
}
