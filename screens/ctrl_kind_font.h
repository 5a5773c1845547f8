#pragma once
// The font of a control kind's window, made once per window and kept until the window goes: the
// fifth font of the screen's style when the style has custom fonts, else the description of the
// client system's default GUI font.
#include "foundation/qm_font.h"

class CVYXScreenBase;

// The description of the default GUI font of the client's window system.
CQMFont DefaultGuiFontDescription();
// The control font for a control of that screen; the default GUI font without a screen.
CQMFont MakeCtrlKindFont(const CVYXScreenBase* screen);
