#pragma once
// The font descriptions the control kinds draw with. Turning a description into a drawable font
// is the user interface's business; a description that cannot be made into one falls back there
// to DefaultGuiFontDescription.
#include "foundation/qm_font.h"

class CStyleData;

// The description of the system's default GUI font: the standard Windows one, as the screens are
// drawn for a Windows client whatever the desktop they are designed on.
CQMFont DefaultGuiFontDescription();

// The font of a control kind: the style's control font when the style has custom fonts, else the
// default GUI font. A null style has no custom fonts.
CQMFont ControlFontDescription(const CStyleData* style);
