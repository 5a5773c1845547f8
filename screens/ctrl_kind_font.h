#pragma once
// The fonts controls draw with: the control font of the screen's style when the style has custom
// fonts, else the description of the client system's default GUI font. Turning a description
// into a drawable font is the user interface's business.
#include "foundation/heap_optional.h"
#include "foundation/qm_font.h"

class CStyleData;
class CVYXScreenBase;

// The stock GUI font of the client system: 8 points at 96 pixels per inch, normal weight, ANSI
// characters, the system's default quality. The screens are drawn for a Windows client whatever
// the desktop they are designed on.
CQMFont DefaultGuiFontDescription();
// The style's control font when the style has custom fonts, else the default GUI font; a null
// style has no custom fonts.
CQMFont ControlFontForStyle(const CStyleData* style);
// The control font for a control of that screen; the default GUI font without a screen.
CQMFont MakeCtrlKindFont(const CVYXScreenBase* screen);
// The font kept in the slot, made for a control of that screen (MakeCtrlKindFont) when the
// slot is empty. The controls keep it until their window is destroyed.
const CQMFont& KeptCtrlKindFont(CHeapOptional<CQMFont>& kept, const CVYXScreenBase* screen);
