/*
 * Chooses between a style's control font and a fixed fallback, returning a copy either way.
 */
#include "screens/text_ctrl_fonts.h"

#include "screens/style_data.h"

CQMFont CTextCtrlFonts::DefaultGuiFont()
{
    CQMFont font;
    font.m_strFaceName = "MS Shell Dlg";
    // 8 points * 96 / 72 = 10.67, rounded to 11; a negative height means character height, not
    // cell height.
    font.m_nHeight = -11;
    font.m_nWeight = 400;
    font.m_nCharSet = 0;
    font.m_bAntiAlias = false;
    return font;
}

CQMFont CTextCtrlFonts::ControlFont(const CStyleData* style)
{
    if (style && style->m_bCustomFonts)
        return style->m_aFonts[kStyleControlFont];
    return DefaultGuiFont();
}
