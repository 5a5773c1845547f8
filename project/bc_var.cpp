/*
 * Moves one name and value pair between memory, a binary archive and XML. Serialize handles both
 * directions with one field order, so a change there alters reading and writing together.
 */
#include "project/bc_var.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <cstdint>

RV_IMPLEMENT_SERIAL(CBCVar)

void CBCVar::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(1);
    ar.Exchange(m_strName, m_strValue);
}

bool CBCVar::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("BCVar", nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteString(doc, "Name", m_strName);
    XMLWriteString(doc, "Value", m_strValue);
    doc.OutOfElement();
    return true;
}

bool CBCVar::LoadXML(CXmlDocument& doc)
{
    // Returning before IntoElement leaves both fields as they were.
    if (!XMLGoToElem(doc, "BCVar"))
        return false;
    doc.IntoElement();
    XMLReadString(doc, "Name", m_strName);
    XMLReadString(doc, "Value", m_strValue);
    doc.OutOfElement();
    return true;
}
