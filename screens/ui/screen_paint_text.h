#pragma once
// Draws a text on any wxDC the way the client's text drawing does with its format flags (see
// text_measurer.h): broken into the lines the installed text measurer gives (the one layout
// used; the device context's own measure without one), tabs expanded, the mnemonic
// underlined, aligned in the rectangle and clipped to it unless kDrawTextNoClip. The background
// stays as it is (transparent).
#include "foundation/qm_font.h"
#include "screens/screen_geometry.h"

#include <cstdint>
#include <string_view>

class wxDC;

class CScreenPaintText {
public:
    // rect is in the device context's coordinates; crColor a COLORREF. Returns the height of
    // the text drawn (clipped, of the lines down to the rectangle's bottom), -1 when it cannot
    // be measured (nothing is drawn then).
    static int Draw(wxDC& dc, const CQMFont& font, const CRect& rect, std::string_view text,
                    uint32_t flags, uint32_t crColor);
    // The size the text takes drawn with the flags within maxWidth, measured on dc as Draw
    // measures; (0, 0) when it cannot be measured.
    static CSize Extent(wxDC& dc, const CQMFont& font, std::string_view text, uint32_t flags,
                        int32_t maxWidth);
    // One text line's height in the font on dc.
    static int32_t LineHeight(wxDC& dc, const CQMFont& font);
};
