/*
 * Stores and loads the identifier, then the name, in that order.
 */
#include "import_v1/lang_id.h"

#include "import_v1/record_fields.h"

namespace v1 {

RV_IMPLEMENT_SERIAL(CLangID)

void CLangID::Serialize(CArchive& ar)
{
    SerializeBody(ar, m_nLangID, m_strLangName);
}

} // namespace v1
