#pragma once
// A font description that differs from every default (face, height, weight, style, character
// set), for the tests of the font conversion and the font dialog.
#include "foundation/qm_font.h"

inline CQMFont SampleFont()
{
    CQMFont font;
    font.m_strFaceName = "DejaVu Serif";
    font.m_nHeight = -21;
    font.m_nWeight = 700;
    font.m_bItalic = 1;
    font.m_bUnderline = 1;
    font.m_nCharSet = 204;
    return font;
}
