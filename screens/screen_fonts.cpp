#include "screens/screen_fonts.h"

#include "screens/style_data.h"

CQMFont CScreenFonts::HeaderFont(const CStyleData& style)
{
    if (style.m_bCustomFonts)
        return style.m_aFonts[kStyleHeaderFont];
    CQMFont font = DefaultGuiFont();
    font.m_nWeight = 700;
    return font;
}

CQMFont CScreenFonts::SubheaderFont(const CStyleData& style)
{
    return style.m_bCustomFonts ? style.m_aFonts[kStyleSubheaderFont] : DefaultGuiFont();
}

CQMFont CScreenFonts::DefaultGuiFont()
{
    CQMFont font;
    font.m_strFaceName = "MS Shell Dlg";
    font.m_nHeight = -11;
    font.m_nWeight = 400;
    font.m_nCharSet = 0;
    return font;
}
