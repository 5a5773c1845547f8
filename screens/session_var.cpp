/*
 * Carries one variable to and from two forms, the binary archive and an XML element. Both XML
 * methods step into the element and back out, so a caller can go on with its neighbours.
 */
#include "screens/session_var.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <utility>

RV_IMPLEMENT_SERIAL(CSessionVar)

CSessionVar::CSessionVar(std::string name, std::string value, int32_t type)
    : m_strName(std::move(name)), m_strValue(std::move(value)), m_nType(type)
{
}

void CSessionVar::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(1);
    // One call serves reading and writing, so the order of these fields is the stored format.
    ar.Exchange(m_strName, m_strValue, m_nType);
}

bool CSessionVar::LoadXML(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, "SessionVar"))
        return false;
    doc.IntoElement();
    XMLReadString(doc, "Name", m_strName);
    XMLReadString(doc, "Value", m_strValue);
    // Starts from the present type, so an element without "Type" leaves a newly made variable a
    // project variable (10).
    int type = m_nType;
    if (XMLReadInt(doc, "Type", type))
        m_nType = type;
    doc.OutOfElement();
    return true;
}

bool CSessionVar::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("SessionVar", nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteString(doc, "Name", m_strName);
    XMLWriteString(doc, "Value", m_strValue);
    XMLWriteInt(doc, "Type", m_nType);
    doc.OutOfElement();
    return true;
}
