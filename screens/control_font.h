#pragma once
// The font of the control kinds that show a window (the static text has a rule of its own): the
// fifth font of the screen's style when the style has custom fonts, otherwise the description of
// the system's default GUI font. Turning the description into a drawable font is the user
// interface's; where that fails, it falls back to DefaultGuiFont() as well.
#include "foundation/qm_font.h"

class CStyleData;

// The description of the client system's default GUI font.
CQMFont DefaultGuiFont();
// The control font for a screen of that style; the default GUI font without a style.
CQMFont MakeControlFont(const CStyleData* style);
