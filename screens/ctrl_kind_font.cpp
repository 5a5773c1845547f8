/*
 * Picks a control's font from its screen's style and fills a control's font slot on first request.
 */
#include "screens/ctrl_kind_font.h"

#include "screens/vyx_screen_base.h"

CQMFont DefaultGuiFontDescription()
{
    CQMFont font;
    font.m_strFaceName = "MS Shell Dlg";
    // Negative means character height, not cell height: 8 * 96 / 72 = 10.67, rounded to 11.
    font.m_nHeight = -11;
    font.m_nWeight = 400;
    font.m_nCharSet = 0;
    font.m_bAntiAlias = false;
    return font;
}

CQMFont ControlFontForStyle(const CStyleData* style)
{
    if (style && style->m_bCustomFonts)
        return style->m_aFonts[kStyleControlFont];
    return DefaultGuiFontDescription();
}

CQMFont MakeCtrlKindFont(const CVYXScreenBase* screen)
{
    return ControlFontForStyle(screen ? &screen->m_Style : nullptr);
}

const CQMFont& KeptCtrlKindFont(CHeapOptional<CQMFont>& kept, const CVYXScreenBase* screen)
{
    // A filled slot is returned as it is, even if the style has changed since.
    if (!kept)
        kept = MakeCtrlKindFont(screen);
    return *kept;
}
