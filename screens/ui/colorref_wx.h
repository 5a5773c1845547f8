#pragma once
// Colours of the client's records (COLORREF: red in the low byte, then green, then blue) as
// wxColour and back.
#include <cstdint>
#include <wx/colour.h>

inline wxColour ColourFromRef(uint32_t nColor)
{
    return wxColour(nColor & 0xFF, (nColor >> 8) & 0xFF, (nColor >> 16) & 0xFF);
}

inline uint32_t RefFromColour(const wxColour& colour)
{
    return static_cast<uint32_t>(colour.Red()) | (static_cast<uint32_t>(colour.Green()) << 8) |
           (static_cast<uint32_t>(colour.Blue()) << 16);
}
