#include "screens/ctrl_kind_font.h"

#include "screens/vyx_screen_base.h"

CQMFont DefaultGuiFontDescription()
{
    CQMFont font;
    font.m_strFaceName = "MS Shell Dlg";
    font.m_nHeight = -11;
    font.m_nWeight = 400;
    return font;
}

CQMFont MakeCtrlKindFont(const CVYXScreenBase* screen)
{
    if (!screen || !screen->m_Style.m_bCustomFonts)
        return DefaultGuiFontDescription();
    return screen->m_Style.m_aFonts[kStyleControlFont];
}
