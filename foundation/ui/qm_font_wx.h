#pragma once
// A font description as a wxFont and back. The height is the design's logical height at the
// design-time screen's resolution: negative is the character height in pixels, positive the
// cell height (taken as the same size here). The angle has no place in a wxFont: the painter
// rotates text itself, and SetFromFont keeps the description's angle; likewise wxFont has no
// quality, so the anti-alias flag stays in the description, and fonts here cover every script,
// so the character set is the description's alone (it stays as it was).
#include <wx/font.h>

class CQMFont;

class CQMFontWx {
public:
    // False, *font left alone, when wx cannot make the font.
    static bool CreateGdiFont(const CQMFont& description, wxFont* font);
    // Takes face, size, weight, italic, underline and strike-out from the font;
    // nothing happens for an invalid font.
    static void SetFromFont(CQMFont& description, const wxFont& font);
};
