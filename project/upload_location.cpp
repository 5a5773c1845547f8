/*
 * Holds one upload target: stores it in archive and XML form, expands its variables, gives display
 * texts and compares records. In XML the password is encrypted with a key shared by the whole
 * process, taken from the profile at first use and replaceable through SetPasswordKey. The key in
 * force must therefore be the same when a document is written and when it is read. The archive
 * form does not involve the key.
 */
#include "project/upload_location.h"

#include "foundation/app_context.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/session_var_list.h"
#include "project/record_values.h"

#include <ctime>
#include <utility>

RV_IMPLEMENT_SERIAL(CUploadLocation)

namespace {

constexpr uint32_t kUploadLocationVersion = 1;
constexpr const char* kUploadLocationElement = "UploadLocation";

// The key is a setting of the profile ("Keys", "UploadPasswordKey") whose default is the key
// every project file and client of this version uses.
std::string& PasswordKey()
{
    // Runs once, on the first call, so the application context must be ready by then and later
    // changes to the profile setting go unnoticed. An empty setting counts as missing, so the key
    // starts out as the default.
    static std::string key = [] {
        std::string value = AppContext().GetProfileString("Keys", "UploadPasswordKey",
                                                          CUploadLocation::kDefaultPasswordKey);
        return value.empty() ? std::string(CUploadLocation::kDefaultPasswordKey) : value;
    }();
    return key;
}

} // namespace

const std::string& CUploadLocation::GetPasswordKey()
{
    // Refers to the one shared string, so a reference kept by a caller shows the new key after
    // SetPasswordKey.
    return PasswordKey();
}

void CUploadLocation::SetPasswordKey(std::string key)
{
    // The first call still reads the profile before the assignment replaces the result, so the
    // profile cannot override a key set here. An empty key brings back the built-in default, not
    // the profile's setting. No lock guards the string, so it must not change while another thread
    // uses it.
    PasswordKey() = key.empty() ? std::string(kDefaultPasswordKey) : std::move(key);
}

void CUploadLocation::Serialize(CArchive& ar)
{
    // Both chains must list the fields in the same order. The version read back selects nothing,
    // so a new field would also be expected in data stored before it existed.
    if (ar.IsStoring()) {
        ar << kUploadLocationVersion << m_strID << m_nUploadMethod << m_strLocation << m_nTimeout
           << m_nPort << m_strUsername << m_strPassword << m_strAccount << m_bUsePassiveMode
           << m_nLastUploadDate << m_bUpload;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_strID >> m_nUploadMethod >> m_strLocation >> m_nTimeout >> m_nPort
       >> m_strUsername >> m_strPassword >> m_strAccount >> m_bUsePassiveMode
       >> m_nLastUploadDate >> m_bUpload;
}

bool CUploadLocation::SaveXML(CXmlDocument& doc, bool withPassword) const
{
    if (!doc.AddElement(kUploadLocationElement, nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteString(doc, "ID", m_strID);
    XMLWriteInt(doc, "UploadMethod", m_nUploadMethod);
    XMLWriteString(doc, "Location", m_strLocation);
    XMLWriteInt(doc, "Timeout", m_nTimeout);
    XMLWriteInt(doc, "Port", m_nPort);
    XMLWriteString(doc, "Username", m_strUsername);
    // Without the password the element is left out altogether, not written empty.
    if (withPassword)
        XMLWriteEncryptedString(doc, "Password", m_strPassword, GetPasswordKey());
    XMLWriteString(doc, "Account", m_strAccount);
    XMLWriteUInt(doc, "UsePassiveMode", m_bUsePassiveMode);
    XMLWriteDWord(doc, "LastUploadDate", m_nLastUploadDate);
    XMLWriteUInt(doc, "Upload", m_bUpload);
    doc.OutOfElement();
    return true;
}

bool CUploadLocation::LoadXML(CXmlDocument& doc)
{
    if (!XMLGoToElem(doc, kUploadLocationElement))
        return false;
    doc.IntoElement();
    XMLReadString(doc, "ID", m_strID);
    XMLReadInt(doc, "UploadMethod", m_nUploadMethod);
    XMLReadString(doc, "Location", m_strLocation);
    XMLReadInt(doc, "Timeout", m_nTimeout);
    XMLReadInt(doc, "Port", m_nPort);
    XMLReadString(doc, "Username", m_strUsername);
    // Decrypts with the key in force now, so a different key has to be set before loading.
    XMLReadEncryptedString(doc, "Password", m_strPassword, GetPasswordKey());
    XMLReadString(doc, "Account", m_strAccount);
    XMLReadUInt(doc, "UsePassiveMode", m_bUsePassiveMode);
    XMLReadDWord(doc, "LastUploadDate", m_nLastUploadDate);
    XMLReadUInt(doc, "Upload", m_bUpload);
    doc.OutOfElement();
    return true;
}

void CUploadLocation::ExpandVariables(const CSessionVarList& vars)
{
    // The expanded text replaces the variables for good, so a record whose variables are still
    // needed must be expanded as a copy. The ID is left alone.
    m_strLocation = vars.Expand(m_strLocation);
    m_strUsername = vars.Expand(m_strUsername);
    m_strPassword = vars.Expand(m_strPassword);
    m_strAccount = vars.Expand(m_strAccount);
}

std::string CUploadLocation::GetUploadMethodName() const
{
    switch (m_nUploadMethod) {
    case MethodFTP: return "FTP";
    case MethodSFTP: return "SFTP";
    case MethodCopy: return "Copy";
    default: return {};
    }
}

std::string CUploadLocation::GetLastUploadText() const
{
    // Zero stands for no upload yet and is never shown as a date.
    if (m_nLastUploadDate == 0)
        return "Never";
    std::time_t when = static_cast<std::time_t>(m_nLastUploadDate);
    std::tm local{};
    char text[64];
    if (!localtime_r(&when, &local) || !std::strftime(text, sizeof text, "%m/%d/%Y %I:%M", &local))
        return {};
    // AM and PM whatever the locale: the text is the same in every installation.
    return std::string(text) + (local.tm_hour < 12 ? "AM" : "PM");
}

bool CUploadLocation::operator==(const CUploadLocation& other) const
{
    // Compares the whole record, bookkeeping included: two targets with the same settings differ
    // once their last upload dates do. A new field must be added here, or changes to it go
    // undetected.
    return m_strID == other.m_strID && m_nUploadMethod == other.m_nUploadMethod &&
           m_strLocation == other.m_strLocation && m_nTimeout == other.m_nTimeout &&
           m_nPort == other.m_nPort && m_strUsername == other.m_strUsername &&
           m_strPassword == other.m_strPassword && m_strAccount == other.m_strAccount &&
           m_bUsePassiveMode == other.m_bUsePassiveMode &&
           m_nLastUploadDate == other.m_nLastUploadDate && m_bUpload == other.m_bUpload;
}
