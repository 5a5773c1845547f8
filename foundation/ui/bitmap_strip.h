#pragma once
// The small pictures of tabs and lists: one file of the program's data folder holding a row of
// square pictures side by side, cut into its pictures; pixels of the strip's mask colour are
// transparent.
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/colour.h>

class CBitmapStrip {
public:
    static constexpr int kSize = 16;

    // The pictures of "Data\Bitmaps\<name>" in the program folder, left to right; none when the
    // file cannot be read or is not kSize high.
    static std::vector<wxBitmap> Load(const std::string& name, const wxColour& mask);
};
