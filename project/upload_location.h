#pragma once
// One target to which publishing sends the server files: an FTP server, an SFTP server or a
// folder reached by file copy. The build settings hold them as an ordered list.
//
// The password is plain in memory and in the binary form (which serves only in-memory copies),
// and enciphered in the XML form, which the project file and the clipboard carry. It is never to
// be logged.
//
// Binary form: a 32-bit 1, ID, UploadMethod, Location, Timeout, Port, Username, Password,
// Account, UsePassiveMode, LastUploadDate, Upload. XML form: "UploadLocation" with one child per
// field; the login name is spelled "Username", "Password" holds the Base64 text of the password
// enciphered under the password key (see GetPasswordKey).
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;
class CSessionVarList;

class CUploadLocation : public CSerialObject {
    RV_DECLARE_SERIAL(CUploadLocation)
public:
    enum : int32_t { MethodFTP = 0, MethodSFTP = 1, MethodCopy = 2 };

    // The key text of the stored passwords. Every project written so far uses this one, so a
    // different key makes their passwords unreadable (they then load as empty).
    static constexpr char kDefaultPasswordKey[] = "k7pl9qx31vb8nf2hz5cjw";
    static const std::string& GetPasswordKey();
    // Replaces the key text for the rest of the run; an empty text restores the default.
    static void SetPasswordKey(std::string key);

    CUploadLocation() = default;

    void Serialize(CArchive& ar) override;
    // Adds "UploadLocation" after the child position; false when the document has no element to
    // add it to. Without the password the element has no "Password" child (the clipboard's form:
    // a copied location never carries its password).
    bool SaveXML(CXmlDocument& doc, bool withPassword = true) const;
    // Reads the "UploadLocation" at the child position, else the first child of that name; a
    // missing field, or a password that does not decipher, keeps its value. False, nothing
    // changed, when there is none.
    bool LoadXML(CXmlDocument& doc);

    // Replaces the list's variables in Location, Username, Password and Account.
    void ExpandVariables(const CSessionVarList& vars);
    // "FTP", "SFTP" or "Copy"; empty for any other method number.
    std::string GetUploadMethodName() const;
    // "Never" for 0, else the local time as "%m/%d/%Y %I:%M%p" (03/07/2009 02:05PM).
    std::string GetLastUploadText() const;

    // Every field equal, texts compared exactly.
    bool operator==(const CUploadLocation& other) const;

    std::string m_strID;  // the name shown in lists, by which publishing finds it again
    int32_t m_nUploadMethod = MethodFTP;
    std::string m_strLocation;  // server address and path, or the target folder
    int32_t m_nTimeout = 30;
    int32_t m_nPort = 21;
    std::string m_strUsername;
    std::string m_strPassword;
    std::string m_strAccount;   // FTP account
    uint32_t m_bUsePassiveMode = 1;
    uint32_t m_nLastUploadDate = 0;  // seconds since 1 January 1970; 0 for never
    uint32_t m_bUpload = 1;          // the location takes part in publishing
};
