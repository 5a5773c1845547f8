#include "import_v1/server_data_file.h"

#include "import_v1/record_fields.h"

namespace v1 {

void CServerDataFile::Serialize(CArchive& ar, uint32_t codePage)
{
    uint32_t unused1 = 0;
    uint32_t unused2 = 0;
    // The password is compared byte for byte, as it always was: a code page that turned its
    // letters into "?" would let any other letters of that count in.
    SerializeFields(ar, unused1, unused2, m_strServerPassword, m_strServerText1, m_strServerText2,
                    m_strServerText3, m_strServerText4, m_bPasswordProtected, m_strServerText5,
                    m_nServerNumber);
    CByteTextCodePageScope texts(ar, codePage);
    SerializeList(ar, m_lstVersions);
}

std::string CServerDataFile::Load(std::string_view bytes, uint32_t codePage)
{
    CArchive ar(bytes);
    Serialize(ar, codePage);
    return ar.GetError();
}

std::string CServerDataFile::Store()
{
    std::string bytes;
    CArchive ar(bytes);
    Serialize(ar, kWesternCodePage);
    return bytes;
}

bool CServerDataFile::AcceptsPassword(bool passwordEntered, const std::string& password) const
{
    if (!m_bPasswordProtected)
        return true;
    return passwordEntered && password == m_strServerPassword;
}

} // namespace v1
