#pragma once
// Rectangles, points and sizes of screen geometry, in pixels. A rectangle's right and bottom
// edges lie outside it, as in the client's window system. Values come from files, so arithmetic
// on them wraps around in 32 bits instead of overflowing.
#include <cstdint>

// a + b and a - b with 32-bit wrap-around.
inline int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const CPoint&) const = default;
};

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;

    bool operator==(const CSize&) const = default;
};

struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return WrapSub(right, left); }
    int32_t Height() const { return WrapSub(bottom, top); }
    // Empty when it has no area.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    CRect Offset(CPoint by) const
    {
        return {WrapAdd(left, by.x), WrapAdd(top, by.y), WrapAdd(right, by.x),
                WrapAdd(bottom, by.y)};
    }
    // Moved back by the point: the opposite of Offset.
    CRect OffsetBack(CPoint by) const
    {
        return {WrapSub(left, by.x), WrapSub(top, by.y), WrapSub(right, by.x),
                WrapSub(bottom, by.y)};
    }

    bool operator==(const CRect&) const = default;
};
