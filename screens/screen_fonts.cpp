/*
 * Works out a screen's header and subheader font descriptions from its style on each call, keeping
 * nothing between calls.
 */
#include "screens/screen_fonts.h"

#include "screens/ctrl_kind_font.h"

#include "screens/style_data.h"

CQMFont CScreenFonts::HeaderFont(const CStyleData& style)
{
    if (style.m_bCustomFonts)
        return style.m_aFonts[kStyleHeaderFont];
    // A local copy, so the bold weight affects this result alone.
    CQMFont font = DefaultGuiFontDescription();
    font.m_nWeight = 700;
    return font;
}

CQMFont CScreenFonts::SubheaderFont(const CStyleData& style)
{
    return style.m_bCustomFonts ? style.m_aFonts[kStyleSubheaderFont] : DefaultGuiFontDescription();
}
