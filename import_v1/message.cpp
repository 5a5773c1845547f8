/*
 * Stores or loads a message as section, key and text, in that order.
 */
#include "import_v1/message.h"

#include "import_v1/record_fields.h"

namespace v1 {

RV_IMPLEMENT_SERIAL(CMessage)

void CMessage::Serialize(CArchive& ar)
{
    CTextLossScope loss(ar, m_TextLoss);
    SerializeBody(ar, m_strSection, m_strKey, m_strText);
}

} // namespace v1
