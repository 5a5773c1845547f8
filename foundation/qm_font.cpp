#include "foundation/qm_font.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <algorithm>
#include <cstdlib>

RV_IMPLEMENT_SERIAL(CQMFont)

bool CQMFont::operator==(const CQMFont& other) const
{
    return m_nHeight == other.m_nHeight && m_nWeight == other.m_nWeight &&
           m_bItalic == other.m_bItalic && m_bUnderline == other.m_bUnderline &&
           m_bStrikeOut == other.m_bStrikeOut && m_nCharSet == other.m_nCharSet &&
           m_nAngle == other.m_nAngle && m_bAntiAlias == other.m_bAntiAlias &&
           m_strFaceName == other.m_strFaceName;
}

void CQMFont::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t{1} << m_nHeight << m_nWeight << m_bItalic << m_bUnderline << m_bStrikeOut
           << m_nCharSet << m_strFaceName << m_bAntiAlias;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_nHeight >> m_nWeight >> m_bItalic >> m_bUnderline >> m_bStrikeOut >>
        m_nCharSet >> m_strFaceName >> m_bAntiAlias;
}

bool CQMFont::ReadXml(CXmlDocument& doc, bool bCollectNames, std::vector<std::string>* pNameList)
{
    if (!XMLGoToElem(doc, "FontData"))
        return false;
    doc.IntoElement();
    if (XMLReadString(doc, "FontName", m_strFaceName) && bCollectNames && pNameList &&
        std::find(pNameList->begin(), pNameList->end(), m_strFaceName) == pNameList->end())
        pNameList->push_back(m_strFaceName);
    XMLReadByte(doc, "CharacterSet", m_nCharSet);
    XMLReadInt(doc, "Height", m_nHeight);
    XMLReadInt(doc, "Weight", m_nWeight);
    XMLReadByte(doc, "Italic", m_bItalic);
    XMLReadByte(doc, "Underline", m_bUnderline);
    XMLReadByte(doc, "StrikeOut", m_bStrikeOut);
    int antiAlias = m_bAntiAlias ? 1 : 0;
    XMLReadInt(doc, "AntiAlias", antiAlias);
    m_bAntiAlias = antiAlias != 0;
    doc.OutOfElement();
    return true;
}

bool CQMFont::WriteXml(CXmlDocument& doc) const
{
    if (!doc.AddElement("FontData", nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteString(doc, "FontName", m_strFaceName);
    XMLWriteByte(doc, "CharacterSet", m_nCharSet);
    XMLWriteInt(doc, "Height", m_nHeight);
    XMLWriteInt(doc, "Weight", m_nWeight);
    XMLWriteByte(doc, "Italic", m_bItalic);
    XMLWriteByte(doc, "Underline", m_bUnderline);
    XMLWriteByte(doc, "StrikeOut", m_bStrikeOut);
    XMLWriteInt(doc, "AntiAlias", m_bAntiAlias ? 1 : 0);
    doc.OutOfElement();
    return true;
}

int32_t PointSizeToFontHeight(int32_t points, int32_t pixelsPerInch)
{
    int64_t product = int64_t{points} * pixelsPerInch;
    int64_t magnitude = (std::llabs(product) + 36) / 72;
    return static_cast<int32_t>(product < 0 ? magnitude : -magnitude);
}

int32_t FontHeightToPointSize(int32_t height, int32_t pixelsPerInch)
{
    if (pixelsPerInch == 0)
        return 0;
    return static_cast<int32_t>(-(int64_t{height} * 72 / pixelsPerInch));
}
