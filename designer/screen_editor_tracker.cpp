/*
 * Works out the geometry of a rectangle tracker: where its handles lie, which one a point hits,
 * and which rectangle a drag gives. The stored rectangle is never changed here: Track moves edges
 * on a copy and hands it to AdjustRect for the minimum size and the bounds. A caller therefore
 * passes the whole distance since the drag began, not the last step.
 */
#include "designer/screen_editor_tracker.h"

#include <algorithm>

namespace {

// The left and top edges belong to the rectangle, the right and bottom ones do not: a square from
// 10 to 16 holds 15 but not 16. An empty rectangle holds no point.
bool TrackerHolds(const CRect& rect, CPoint point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

// Which edges a handle moves: left, top, right, bottom.
struct SHandleEdges {
    bool bLeft, bTop, bRight, bBottom;
};

// Moving all four edges is what makes kHandleMiddle a move; an unknown number moves none.
SHandleEdges EdgesOf(int handle)
{
    switch (handle) {
    case CScreenEditorTracker::kHandleTopLeft: return {true, true, false, false};
    case CScreenEditorTracker::kHandleTopRight: return {false, true, true, false};
    case CScreenEditorTracker::kHandleBottomRight: return {false, false, true, true};
    case CScreenEditorTracker::kHandleBottomLeft: return {true, false, false, true};
    case CScreenEditorTracker::kHandleTop: return {false, true, false, false};
    case CScreenEditorTracker::kHandleRight: return {false, false, true, false};
    case CScreenEditorTracker::kHandleBottom: return {false, false, false, true};
    case CScreenEditorTracker::kHandleLeft: return {true, false, false, false};
    case CScreenEditorTracker::kHandleMiddle: return {true, true, true, true};
    default: return {false, false, false, false};
    }
}

} // namespace

CRect CScreenEditorTracker::GetHandleRect(int handle) const
{
    constexpr int32_t s = kHandleSize;
    const CRect& r = m_rect;
    // Outside the one-pixel line, which lies one pixel outside the rectangle.
    const int32_t left = r.left - 1 - s;
    const int32_t top = r.top - 1 - s;
    // The right edge is exclusive, so the line is drawn on column r.right itself and the handle
    // starts one further. For a rectangle from 100 to 150 the left square covers 93 to 98 and the
    // right one 151 to 156.
    const int32_t right = r.right + 1;
    const int32_t bottom = r.bottom + 1;
    const int32_t midX = r.left + (r.Width() - s) / 2;
    const int32_t midY = r.top + (r.Height() - s) / 2;
    CPoint at;
    switch (handle) {
    case kHandleTopLeft: at = {left, top}; break;
    case kHandleTopRight: at = {right, top}; break;
    case kHandleBottomRight: at = {right, bottom}; break;
    case kHandleBottomLeft: at = {left, bottom}; break;
    case kHandleTop: at = {midX, top}; break;
    case kHandleRight: at = {right, midY}; break;
    case kHandleBottom: at = {midX, bottom}; break;
    case kHandleLeft: at = {left, midY}; break;
    default: return {};
    }
    return {at.x, at.y, at.x + s, at.y + s};
}

std::array<CRect, 8> CScreenEditorTracker::GetHandleRects() const
{
    std::array<CRect, 8> rects;
    for (int handle = 0; handle < 8; ++handle)
        rects[static_cast<size_t>(handle)] = GetHandleRect(handle);
    return rects;
}

CRect CScreenEditorTracker::GetOutlineRect() const
{
    return {m_rect.left - 1, m_rect.top - 1, m_rect.right + 1, m_rect.bottom + 1};
}

CRect CScreenEditorTracker::GetDrawnRect() const
{
    // One handle plus the line, 7 pixels, which is exactly how far the outer squares reach.
    constexpr int32_t out = kHandleSize + 1;
    return {m_rect.left - out, m_rect.top - out, m_rect.right + out, m_rect.bottom + out};
}

int CScreenEditorTracker::HitTest(CPoint point) const
{
    // On a tiny rectangle the squares can overlap; the lower number wins, so a corner goes before
    // an edge. The outline itself belongs to neither test and gives kHandleNone.
    for (int handle = 0; handle < 8; ++handle) {
        if (TrackerHolds(GetHandleRect(handle), point))
            return handle;
    }
    return TrackerHolds(m_rect, point) ? kHandleMiddle : kHandleNone;
}

CRect CScreenEditorTracker::Track(int handle, CPoint distance) const
{
    const SHandleEdges edges = EdgesOf(handle);
    CRect rect = m_rect;
    if (edges.bLeft)
        rect.left = WrapAdd(rect.left, distance.x);
    if (edges.bRight)
        rect.right = WrapAdd(rect.right, distance.x);
    if (edges.bTop)
        rect.top = WrapAdd(rect.top, distance.y);
    if (edges.bBottom)
        rect.bottom = WrapAdd(rect.bottom, distance.y);
    AdjustRect(handle, rect);
    return rect;
}

void CScreenEditorTracker::AdjustRect(int handle, CRect& rect) const
{
    const bool bMove = handle == kHandleMiddle;
    const SHandleEdges edges = EdgesOf(handle);
    // The minimum size: the dragged edge stops short of its opposite one.
    if (!bMove) {
        // An edge dragged past its opposite gives a negative width, which is caught here too. With
        // 100 to 150 and the left handle dragged by 60, left becomes 160 and is set back to 142. A
        // handle that moves neither side leaves a narrow width as it is.
        if (rect.Width() < kMinTrackSize) {
            if (edges.bLeft)
                rect.left = rect.right - kMinTrackSize;
            else if (edges.bRight)
                rect.right = rect.left + kMinTrackSize;
        }
        if (rect.Height() < kMinTrackSize) {
            if (edges.bTop)
                rect.top = rect.bottom - kMinTrackSize;
            else if (edges.bBottom)
                rect.bottom = rect.top + kMinTrackSize;
        }
    }
    if (!HasBounds())
        return;
    // Taken before any edge is held, so that a move can shift the opposite edge along.
    const int32_t width = rect.Width();
    const int32_t height = rect.Height();
    if (rect.left < m_bounds.left) {
        rect.left = m_bounds.left;
        if (bMove)
            rect.right = rect.left + width;
    }
    if (rect.top < m_bounds.top) {
        rect.top = m_bounds.top;
        if (bMove)
            rect.bottom = rect.top + height;
    }
    // Runs after the left edge, so it has the last word: with bounds 0 to 100, a moved rectangle
    // 120 wide ends at -20 to 100. When sizing, only the edge outside is cut, even if that leaves
    // less than the minimum.
    if (rect.right > m_bounds.right) {
        rect.right = m_bounds.right;
        if (bMove)
            rect.left = rect.right - width;
    }
    if (rect.bottom > m_bounds.bottom) {
        rect.bottom = m_bounds.bottom;
        if (bMove)
            rect.top = rect.bottom - height;
    }
}
