#pragma once
// One update server of the client: where the client looks for its server configuration files,
// over HTTP, HTTPS, FTP or the local network. The client data holds them as an ordered list and
// hands them to the client in their binary form.
//
// The password is kept in plain text in every form: the client reads it from the binary form and
// older projects hold it so in "Password". It is never to be logged.
//
// Binary form: a 32-bit 1, LocationType, Location, UserName, Password, Title, Timeout, Port,
// UseHTTPAuthentication, UsePassiveMode (note UserName before Password). XML form: the element
// "ServerFileLocation" with one child per field; the login name is spelled "UserName".
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;
class CSessionVarList;

class CServerFileLocation : public CSerialObject {
    RV_DECLARE_SERIAL(CServerFileLocation)
public:
    enum : int32_t { TypeHTTP = 0, TypeHTTPS = 1, TypeFTP = 2, TypeLAN = 3 };

    CServerFileLocation() = default;

    void Serialize(CArchive& ar) override;
    // Adds "ServerFileLocation" after the child position; false when the document has no
    // element to add it to. Without the password the element has no "Password" (copies on the
    // clipboard).
    bool SaveXML(CXmlDocument& doc, bool withPassword = true) const;
    // Reads the "ServerFileLocation" at the child position, else the first child of that name;
    // a missing field keeps its value. False, nothing changed, when there is none.
    bool LoadXML(CXmlDocument& doc);

    // Replaces the list's variables in Location, Password, UserName and Title.
    void ExpandVariables(const CSessionVarList& vars);
    // "HTTP", "HTTPS", "FTP" or "LAN"; empty for any other type number.
    std::string GetLocationTypeName() const;

    int32_t m_nLocationType = TypeHTTP;
    std::string m_strLocation;  // address, or network path, of the server configuration files
    std::string m_strPassword;
    std::string m_strUserName;
    std::string m_strTitle;     // the name shown for the entry
    int32_t m_nTimeout = 30;
    int32_t m_nPort = 0;
    uint32_t m_bUseHTTPAuthentication = 0;
    uint32_t m_bUsePassiveMode = 1;
};
