/*
 * Copies a version record and passes it through an archive in one fixed order.
 */
#include "import_v1/version_data.h"

#include "import_v1/record_fields.h"

namespace v1 {

RV_IMPLEMENT_SERIAL(CVersionData)

CVersionData::CVersionData(const CVersionData& other)
    : CSerialObject(other), m_strVersion(other.m_strVersion), m_strSpare1(other.m_strSpare1),
      m_strUpdateSize(other.m_strUpdateSize), m_strSpare2(other.m_strSpare2),
      m_lstIdentifiers(CopyList(other.m_lstIdentifiers)), m_lstActions(CopyList(other.m_lstActions))
{
}

void CVersionData::Serialize(CArchive& ar)
{
    CTextLossScope loss(ar, m_TextLoss);
    // This order is the record's layout: four texts, the identifiers, then the actions. Changing
    // it would make records stored earlier unreadable.
    SerializeBody(ar, m_strVersion, m_strSpare1, m_strUpdateSize, m_strSpare2);
    SerializeList(ar, m_lstIdentifiers);
    SerializeList(ar, m_lstActions);
}

} // namespace v1
