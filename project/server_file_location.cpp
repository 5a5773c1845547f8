/*
 * Stores one update server entry in archive and XML form, fills in its variables and names its
 * type. Serialize moves the fields as a bare sequence, so only their order identifies them, while
 * SaveXML and LoadXML go by element name. ExpandVariables overwrites the fields themselves, so a
 * record saved afterwards holds the expanded text.
 */
#include "project/server_file_location.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/session_var_list.h"

RV_IMPLEMENT_SERIAL(CServerFileLocation)

namespace {

constexpr uint32_t kServerFileLocationVersion = 1;
constexpr const char* kServerFileLocationElement = "ServerFileLocation";

} // namespace

void CServerFileLocation::Serialize(CArchive& ar)
{
    // The storing and loading chains must keep the same fields in the same order, as no names are
    // written to realign them.
    if (ar.IsStoring()) {
        ar << kServerFileLocationVersion << m_nLocationType << m_strLocation << m_strUserName
           << m_strPassword << m_strTitle << m_nTimeout << m_nPort << m_bUseHTTPAuthentication << m_bUsePassiveMode;
        return;
    }
    // The version is read only to step past it; no value is refused or changes what follows.
    uint32_t version = 0;
    ar >> version >> m_nLocationType >> m_strLocation >> m_strUserName >> m_strPassword
       >> m_strTitle >> m_nTimeout >> m_nPort >> m_bUseHTTPAuthentication >> m_bUsePassiveMode;
}

bool CServerFileLocation::SaveXML(CXmlDocument& doc, bool withPassword) const
{
    if (!doc.AddElement(kServerFileLocationElement, nullptr, false, true))
        return false;
    // Pairs with OutOfElement below, which puts the document back on the caller's level for
    // whatever is added next.
    doc.IntoElement();
    XMLWriteInt(doc, "LocationType", m_nLocationType);
    XMLWriteString(doc, "Location", m_strLocation);
    XMLWriteString(doc, "UserName", m_strUserName);
    if (withPassword)
        XMLWriteString(doc, "Password", m_strPassword);
    XMLWriteString(doc, "Title", m_strTitle);
    XMLWriteInt(doc, "Timeout", m_nTimeout);
    XMLWriteInt(doc, "Port", m_nPort);
    XMLWriteUInt(doc, "UseHTTPAuthentication", m_bUseHTTPAuthentication);
    XMLWriteUInt(doc, "UsePassiveMode", m_bUsePassiveMode);
    doc.OutOfElement();
    return true;
}

bool CServerFileLocation::LoadXML(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, kServerFileLocationElement))
        return false;
    doc.IntoElement();
    XMLReadInt(doc, "LocationType", m_nLocationType);
    XMLReadString(doc, "Location", m_strLocation);
    XMLReadString(doc, "UserName", m_strUserName);
    XMLReadString(doc, "Password", m_strPassword);
    XMLReadString(doc, "Title", m_strTitle);
    XMLReadInt(doc, "Timeout", m_nTimeout);
    XMLReadInt(doc, "Port", m_nPort);
    XMLReadUInt(doc, "UseHTTPAuthentication", m_bUseHTTPAuthentication);
    XMLReadUInt(doc, "UsePassiveMode", m_bUsePassiveMode);
    doc.OutOfElement();
    return true;
}

void CServerFileLocation::ExpandVariables(const CSessionVarList& vars)
{
    m_strLocation = vars.Expand(m_strLocation);
    m_strPassword = vars.Expand(m_strPassword);
    m_strUserName = vars.Expand(m_strUserName);
    m_strTitle = vars.Expand(m_strTitle);
}

std::string CServerFileLocation::GetLocationTypeName() const
{
    // The type number is loaded unchecked, so a value such as 4 can arrive here and gives an empty
    // name.
    switch (m_nLocationType) {
    case TypeHTTP: return "HTTP";
    case TypeHTTPS: return "HTTPS";
    case TypeFTP: return "FTP";
    case TypeLAN: return "LAN";
    default: return {};
    }
}
