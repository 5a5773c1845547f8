#pragma once
// The rectangle tracker of the layout editor: a one-pixel line just outside a rectangle with
// eight square handles outside it, the hit test of those handles, and the adjustment a rectangle
// gets while it is dragged or sized: first the minimum size, then, with bounds, held inside them
// edge by edge (left, top, right, bottom), so that a rectangle larger than the bounds ends flush
// with their right and bottom edges.
#include "screens/screen_geometry.h"

#include <array>

class CScreenEditorTracker {
public:
    // Handles in the order of their numbers; kHandleMiddle is the inside (a move).
    enum EHandle {
        kHandleNone = -1,
        kHandleTopLeft = 0,
        kHandleTopRight = 1,
        kHandleBottomRight = 2,
        kHandleBottomLeft = 3,
        kHandleTop = 4,
        kHandleRight = 5,
        kHandleBottom = 6,
        kHandleLeft = 7,
        kHandleMiddle = 8,
    };
    // The side of a handle square.
    static constexpr int32_t kHandleSize = 6;
    // The smallest width and height a tracked rectangle keeps.
    static constexpr int32_t kMinTrackSize = 8;

    // No bounds.
    explicit CScreenEditorTracker(const CRect& rect) : m_rect(rect) {}
    // Bounds (all zero = none) and the tracked rectangle.
    CScreenEditorTracker(const CRect& bounds, const CRect& rect) : m_bounds(bounds), m_rect(rect) {}

    const CRect& GetRect() const { return m_rect; }
    const CRect& GetBounds() const { return m_bounds; }
    bool HasBounds() const { return m_bounds != CRect{}; }

    // The square of a handle (0 to 7), outside the rectangle.
    CRect GetHandleRect(int handle) const;
    std::array<CRect, 8> GetHandleRects() const;
    // The outline one pixel outside the rectangle.
    CRect GetOutlineRect() const;
    // Everything the tracker draws on.
    CRect GetDrawnRect() const;

    // A handle (0 to 7), kHandleMiddle inside the rectangle, else kHandleNone.
    int HitTest(CPoint point) const;
    // The rectangle after the handle was dragged by the distance from the rectangle the drag
    // started with: the handle's edges follow, no edge passes its opposite one (inversion is not
    // allowed), and the result is adjusted.
    CRect Track(int handle, CPoint distance) const;
    // The minimum size for a sized edge, then the bounds (a move keeps width and height).
    void AdjustRect(int handle, CRect& rect) const;

private:
    CRect m_bounds;
    CRect m_rect;
};
