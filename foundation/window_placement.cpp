/*
 * Treats placement as two independent axes: a saved rectangle is kept if it overlaps one work area
 * enough both across and down, otherwise a centred default replaces it. Format and Parse carry the
 * same five numbers in the same order, so a formatted placement with a positive size reads back
 * equal.
 */
#include "foundation/window_placement.h"

#include <algorithm>
#include <cstdio>

namespace {

// How much of the window must lie on a display for the user to grab and move it.
constexpr int kMinimumVisible = 48;

// Zero when the spans just touch and negative when there is a gap between them.
int Overlap(int start1, int length1, int start2, int length2)
{
    return std::min(start1 + length1, start2 + length2) - std::max(start1, start2);
}

// Centring 800 in a 1920-wide area that starts at 0 gives a start of 560.
void PlaceOnAxis(int areaStart, int areaLength, int wanted, int& start, int& length)
{
    if (areaLength >= wanted) {
        length = wanted;
        start = areaStart + (areaLength - wanted) / 2;
        return;
    }
    length = areaLength;
    start = areaStart;
}

} // namespace

bool CPlacementRect::Intersects(const CPlacementRect& other) const
{
    return Overlap(x, width, other.x, other.width) > 0 && Overlap(y, height, other.y, other.height) > 0;
}

CPlacementRect CWindowPlacementRule::DefaultPlacement(const CPlacementRect& workArea)
{
    CPlacementRect rect;
    PlaceOnAxis(workArea.x, workArea.width, kDefaultWidth, rect.x, rect.width);
    PlaceOnAxis(workArea.y, workArea.height, kDefaultHeight, rect.y, rect.height);
    return rect;
}

CWindowPlacement CWindowPlacementRule::PullBackOnScreen(const CWindowPlacement& saved,
                                                        const std::vector<CPlacementRect>& workAreas)
{
    // With no displays known there is nothing to check against, and front() below needs at least
    // one entry.
    if (workAreas.empty())
        return saved;
    for (const CPlacementRect& area : workAreas) {
        const CPlacementRect& r = saved.m_Rect;
        // Both axes must pass on the same display. A window starting at x 780 on an area 800 wide
        // shows only 20 there, so that area does not keep it.
        if (Overlap(r.x, r.width, area.x, area.width) >= kMinimumVisible &&
            Overlap(r.y, r.height, area.y, area.height) >= kMinimumVisible)
            return saved;
    }
    CWindowPlacement pulled;
    pulled.m_Rect = DefaultPlacement(workAreas.front());
    // Only the rectangle is replaced; a maximized window stays maximized.
    pulled.m_bMaximized = saved.m_bMaximized;
    return pulled;
}

std::string CWindowPlacementRule::Format(const CWindowPlacement& placement)
{
    const CPlacementRect& r = placement.m_Rect;
    char text[96];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", r.x, r.y, r.width, r.height,
                  placement.m_bMaximized ? 1 : 0);
    return text;
}

std::optional<CWindowPlacement> CWindowPlacementRule::Parse(const std::string& text)
{
    CWindowPlacement placement;
    CPlacementRect& r = placement.m_Rect;
    int maximized = 0;
    int consumed = 0;
    // %n is not counted in the result of 5. Comparing consumed with the size rejects trailing
    // text: "1,2,3,4,1x" stops at 9 of 10 characters.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d%n", &r.x, &r.y, &r.width, &r.height, &maximized,
                    &consumed) != 5 ||
        consumed != static_cast<int>(text.size()))
        return std::nullopt;
    if (r.width <= 0 || r.height <= 0 || (maximized != 0 && maximized != 1))
        return std::nullopt;
    placement.m_bMaximized = maximized == 1;
    return placement;
}
