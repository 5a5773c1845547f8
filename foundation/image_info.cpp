/*
 * Saves and loads one picture record through an archive and cuts the file name out of its prepared
 * path.
 */
#include "foundation/image_info.h"

#include "foundation/archive.h"

#include <utility>

// Stored with schema 0, unlike most records.
RV_IMPLEMENT_SERIAL_SCHEMA(CImageInfo, 0)

CImageInfo::CImageInfo(std::string sourcePath, int32_t kind)
    : m_strSourcePath(std::move(sourcePath)), m_nKind(kind)
{
}

void CImageInfo::Serialize(CArchive& ar)
{
    // Both branches must keep the same field order, since the values are told apart by position
    // alone.
    if (ar.IsStoring())
        ar << m_strSourcePath << m_strPreparedPath << m_nKind;
    else
        ar >> m_strSourcePath >> m_strPreparedPath >> m_nKind;
}

std::string CImageInfo::GetPreparedFileName() const
{
    size_t slash = m_strPreparedPath.rfind('\\');
    return slash == std::string::npos ? m_strPreparedPath : m_strPreparedPath.substr(slash + 1);
}
