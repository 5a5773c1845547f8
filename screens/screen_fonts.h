#pragma once
// The two banner fonts of a screen, as descriptions: the header font (the style's font 0 when the
// style has custom fonts, else the client system's default GUI font made bold) and the subheader
// font (the style's font 1, else the default GUI font unchanged). Turning a description into a
// drawable font is the user interface's; where that fails it falls back to the default GUI font
// the same way.
#include "foundation/qm_font.h"

class CStyleData;

class CScreenFonts {
public:
    static CQMFont HeaderFont(const CStyleData& style);
    static CQMFont SubheaderFont(const CStyleData& style);
};
