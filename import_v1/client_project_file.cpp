#include "import_v1/client_project_file.h"

#include "import_v1/record_fields.h"

namespace v1 {

void CClientProjectFile::Serialize(CArchive& ar)
{
    uint32_t unused1 = 0;
    uint32_t unused2 = 0;
    SerializeFields(ar, unused1, unused2);
    m_projectInfo.Serialize(ar);
    SerializeList(ar, m_lstScreens);
    SerializeList(ar, m_lstLanguages);
    SerializeList(ar, m_lstVariables);
    SerializeList(ar, m_lstServerLocations);
}

std::string CClientProjectFile::Load(std::string_view bytes)
{
    CArchive ar(bytes);
    Serialize(ar);
    return ar.GetError();
}

std::string CClientProjectFile::Store()
{
    std::string bytes;
    CArchive ar(bytes);
    Serialize(ar);
    return bytes;
}

} // namespace v1
