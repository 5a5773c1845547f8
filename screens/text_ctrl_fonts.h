#pragma once
// The font descriptions the scrolling text and the group box draw with (the static text has a
// rule of its own). Turning a description into a drawable font is the user interface's business;
// a description that cannot be made into one falls back there to DefaultGuiFont.
#include "foundation/qm_font.h"

class CStyleData;

class CTextCtrlFonts {
public:
    // The stock GUI font of the client system: 8 points at 96 pixels per inch, normal weight,
    // ANSI characters, the system's default quality. The screens are drawn for a Windows client
    // whatever the desktop they are designed on.
    static CQMFont DefaultGuiFont();
    // The style's control font when the style has custom fonts, else the default GUI font. A
    // null style has no custom fonts.
    static CQMFont ControlFont(const CStyleData* style);
};
