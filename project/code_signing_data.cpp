/*
 * Carries one set of signing settings through variable expansion, the binary archive and XML. The
 * table of member pointers drives a loop over six texts in each of the four methods, while
 * Arguments and the two numbers are handled by name. A text added to the table therefore reaches
 * every form at once, but also shifts what follows it in the binary form.
 */
#include "project/code_signing_data.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/session_var_list.h"

// Table order is the archive's order, so reordering entries would make existing binary data load
// into the wrong fields.
const CCodeSigningData::TextField CCodeSigningData::kTexts[6] = {
    {"CodeSignLocation", &CCodeSigningData::m_strCodeSignLocation},
    {"SPCFilename", &CCodeSigningData::m_strSPCFilename},
    {"PVKFilename", &CCodeSigningData::m_strPVKFilename},
    {"TimeStampURL", &CCodeSigningData::m_strTimeStampURL},
    {"Description", &CCodeSigningData::m_strDescription},
    {"DescriptionURL", &CCodeSigningData::m_strDescriptionURL},
};

void CCodeSigningData::ExpandVariables(const CSessionVarList* vars)
{
    if (!vars)
        return;
    for (const TextField& field : kTexts)
        this->*field.member = vars->Expand(this->*field.member);
    // Arguments is stored after the two numbers, outside kTexts, so the loop above misses it.
    m_strArguments = vars->Expand(m_strArguments);
}

void CCodeSigningData::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(1);
    for (const TextField& field : kTexts)
        ar.Exchange(this->*field.member);
    ar.Exchange(m_bCodeSignSetups, m_nCodeSigningTool, m_strArguments);
}

bool CCodeSigningData::SaveXML(CXmlDocument& doc) const
{
    // Failure returns before IntoElement, so OutOfElement is owed only once the element has been
    // entered.
    if (!doc.AddElement("CodeSigningData", nullptr, false, true))
        return false;
    doc.IntoElement();
    for (const TextField& field : kTexts)
        XMLWriteString(doc, field.name, this->*field.member);
    XMLWriteUInt(doc, "CodeSignSetups", m_bCodeSignSetups);
    XMLWriteInt(doc, "CodeSigningTool", m_nCodeSigningTool);
    XMLWriteString(doc, "Arguments", m_strArguments);
    doc.OutOfElement();
    return true;
}

bool CCodeSigningData::LoadXML(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, "CodeSigningData"))
        return false;
    doc.IntoElement();
    // Read results are ignored: an element with no values in it still counts as loaded.
    for (const TextField& field : kTexts)
        XMLReadString(doc, field.name, this->*field.member);
    XMLReadUInt(doc, "CodeSignSetups", m_bCodeSignSetups);
    XMLReadInt(doc, "CodeSigningTool", m_nCodeSigningTool);
    XMLReadString(doc, "Arguments", m_strArguments);
    doc.OutOfElement();
    return true;
}
