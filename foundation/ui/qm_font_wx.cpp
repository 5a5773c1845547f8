/*
 * Translates a font description into a wxFont and back. Both directions use kScreenPixelsPerInch,
 * so a height makes the round trip unchanged, though it comes back negative.
 */
#include "foundation/ui/qm_font_wx.h"

#include "foundation/qm_font.h"
#include "foundation/ui/ansi_wx_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool CQMFontWx::CreateGdiFont(const CQMFont& description, wxFont* font)
{
    if (!font)
        return false;
    const int pixels = std::abs(description.m_nHeight);
    wxFontInfo info(wxSize(0, pixels ? pixels : 16));
    info.FaceName(AnsiToWx(description.m_strFaceName))
        .Italic(description.m_bItalic != 0)
        .Underlined(description.m_bUnderline != 0)
        .Strikethrough(description.m_bStrikeOut != 0);
    wxFont made(info);
    // Stated as points at the screen's resolution so that SetFromFont gets the same height back.
    made.SetFractionalPointSize(pixels * 72.0 / kScreenPixelsPerInch);
    // A weight of 0 or less leaves the font's default weight; others are clamped to the 1 to 1000
    // that wx accepts.
    if (description.m_nWeight > 0)
        made.SetNumericWeight(std::clamp<int>(description.m_nWeight, 1, 1000));
    if (!made.IsOk())
        return false;
    *font = made;
    return true;
}

void CQMFontWx::SetFromFont(CQMFont& description, const wxFont& font)
{
    if (!font.IsOk())
        return;
    std::string face;
    // A face name that cannot be converted leaves the old one in place.
    if (WxToAnsi(font.GetFaceName(), &face))
        description.m_strFaceName = face;
    // Rounded, not cut off: at 96 pixels per inch, 12 points give -16 and 10 points, 13.33 pixels,
    // give -13.
    description.m_nHeight =
        -static_cast<int32_t>(std::lround(font.GetFractionalPointSize() * kScreenPixelsPerInch / 72.0));
    description.m_nWeight = font.GetNumericWeight();
    description.m_bItalic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
    description.m_bUnderline = font.GetUnderlined() ? 1 : 0;
    description.m_bStrikeOut = font.GetStrikethrough() ? 1 : 0;
}
