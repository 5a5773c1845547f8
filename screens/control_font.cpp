#include "screens/control_font.h"

#include "screens/style_data.h"

// The stock GUI font of the client system: 8 points at 96 pixels per inch, normal weight, ANSI
// characters, the system's default quality.
CQMFont DefaultGuiFont()
{
    CQMFont font;
    font.m_nHeight = -11;
    font.m_nWeight = 400;
    font.m_nCharSet = 0;
    font.m_strFaceName = "MS Shell Dlg";
    font.m_bAntiAlias = false;
    return font;
}

CQMFont MakeControlFont(const CStyleData* style)
{
    if (!style || !style->m_bCustomFonts)
        return DefaultGuiFont();
    return style->m_aFonts[kStyleControlFont];
}
