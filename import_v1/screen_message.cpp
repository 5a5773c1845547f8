/*
 * Stores or loads a screen text as its ID, then its text.
 */
#include "import_v1/screen_message.h"

#include "import_v1/record_fields.h"

namespace v1 {

RV_IMPLEMENT_SERIAL(CScreenMessage)

void CScreenMessage::Serialize(CArchive& ar)
{
    SerializeBody(ar, m_strID, m_strText);
}

} // namespace v1
