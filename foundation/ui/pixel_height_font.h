#pragma once
// A font of a height in pixels. wxFont finds one by measuring one point size after another until
// the text fits the height: tens of milliseconds at the first use of a face, before the window that
// shows it can paint. The point size it found is kept in the profile with what the search depends
// on (face, height, style, the screen's text resolution), so that the next start makes the same
// font at that size at once. Anything else, or a profile without the entry, searches again and
// keeps the new answer. One entry is kept: the fonts made this way mostly stay the same.
#include <string>
#include <wx/font.h>

class CPixelHeightFont {
public:
    static constexpr const char* kSection = "PixelHeightFont";
    static constexpr const char* kKey = "Font";
    static constexpr const char* kPointSizeKey = "PointSize";

    // info states its size in pixels (wxFontInfo(wxSize(width, height))); a size in points is
    // made as it is.
    static wxFont Make(const wxFontInfo& info);
    // What the point size found for info depends on, as the profile keeps it; empty when it
    // cannot be kept (a face name across lines).
    static std::string KeyOf(const wxFontInfo& info);
};
