#include "foundation/image_info.h"

#include "foundation/archive.h"

#include <utility>

// Written out rather than through RV_IMPLEMENT_SERIAL: this class is stored with schema 0, and
// a reader that checks schemas would refuse any other number.
const CRuntimeClass* CImageInfo::GetThisClass()
{
    static const CRuntimeClass runtimeClass{
        "CImageInfo", 0, []() -> std::unique_ptr<CSerialObject> { return std::make_unique<CImageInfo>(); }};
    return &runtimeClass;
}
[[maybe_unused]] static const bool rvSerialRegistered_CImageInfo =
    CSerialClassRegistry::Register(*CImageInfo::GetThisClass());

CImageInfo::CImageInfo(std::string sourcePath, int32_t kind)
    : m_strSourcePath(std::move(sourcePath)), m_nKind(kind)
{
}

void CImageInfo::Serialize(CArchive& ar)
{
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
