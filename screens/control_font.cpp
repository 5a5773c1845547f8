#include "screens/control_font.h"

#include "screens/style_data.h"

CQMFont DefaultGuiFontDescription()
{
    CQMFont font;
    font.m_strFaceName = "MS Shell Dlg";
    font.m_nHeight = -11;
    font.m_nWeight = 400;
    font.m_nCharSet = 0;
    return font;
}

CQMFont ControlFontDescription(const CStyleData* style)
{
    if (style && style->m_bCustomFonts)
        return style->m_aFonts[kStyleControlFont];
    return DefaultGuiFontDescription();
}
