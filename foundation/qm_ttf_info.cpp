/*
 * Stores a font's description and file bytes; both branches must keep the same field order, since
 * no version is written.
 */
#include "foundation/qm_ttf_info.h"

#include "foundation/archive.h"

RV_IMPLEMENT_SERIAL(CQMTTFInfo)

void CQMTTFInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nWeight << m_bItalic << m_nCharSet << m_strFaceName;
        ar.WriteByteArray(m_FontData);
        return;
    }
    ar >> m_nWeight >> m_bItalic >> m_nCharSet >> m_strFaceName;
    ar.ReadByteArray(m_FontData);
}
