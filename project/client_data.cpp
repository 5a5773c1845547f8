/*
 * Holds the update client's settings and carries them through defaults, variable expansion, a
 * binary form and an XML form. Scripts and screen lists are left to the base class, and the nested
 * records read and write themselves; the methods here fix the order and handle the remaining
 * fields. The constructor goes through ResetDefaults, so on a new object LoadXML, which keeps a
 * field whose value is missing, falls back to the defaults. A new stored member has to be added to
 * ResetDefaults, Serialize, SaveXML and LoadXML alike.
 */
#include "project/client_data.h"

#include "foundation/archive.h"
#include "foundation/guid_generator.h"
#include "foundation/unique_name_generator.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/record_values.h"
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "screens/session_var_list.h"

RV_IMPLEMENT_SERIAL(CClientData)

namespace {

constexpr uint32_t kClientDataVersion = 1;
constexpr const char* kServersElement = "ServerFileLocations";

} // namespace

const char* const CClientData::kDefaultClientScript =
    "--------------------------------------------\r\n"
    "-- The purpose of the Client Script is to\r\n"
    "-- welcome the user to the update and then\r\n"
    "-- download and run the Server Script.\r\n"
    "--------------------------------------------\r\n"
    "\r\n"
    "Screen.Show(\"Client Screens\");\r\n";

CClientData::CClientData()
{
    ResetDefaults();
}

CClientData::~CClientData() = default;

void CClientData::ResetDefaults()
{
    AddDefaultClientScript();
    m_aScreenLists.clear();
    m_aServerFileLocations.clear();
    m_UpdateInterval.Reset();
    m_WindowSettings.Reset();
    m_aPluginNames.clear();
    m_bCreateLogFile = 1;
    m_strLogFilePath = kDefaultLogFilePath;
    m_nActionDetail = 1;
    m_nWriteMode = 0;
    // Generated anew on each call, so resetting a record replaces the key it had.
    m_strEncryptionKey = CGuidGenerator().NewGuidText();
    m_strShortFileName = kDefaultShortFileName;
}

void CClientData::AddDefaultClientScript()
{
    ResetToOneScript(kClientScriptName, kDefaultClientScript);
}

void CClientData::ExpandVariables(const CSessionVarList& vars)
{
    // Texts are replaced in place, so the variable names are gone afterwards; run this on a copy
    // when the project must keep them.
    ExpandScriptsAndScreens(vars);
    for (const auto& server : m_aServerFileLocations)
        server->ExpandVariables(vars);
    m_WindowSettings.m_strCustomIcon = vars.Expand(m_WindowSettings.m_strCustomIcon);
    m_WindowSettings.m_strTaskbarTitle = vars.Expand(m_WindowSettings.m_strTaskbarTitle);
    m_strEncryptionKey = vars.Expand(m_strEncryptionKey);
    m_strShortFileName = vars.Expand(m_strShortFileName);
    m_strLogFilePath = vars.Expand(m_strLogFilePath);
}

void CClientData::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(kClientDataVersion);
    SerializeScriptsAndScreens(ar);
    ar.ExchangeObjectList(m_aServerFileLocations);
    m_UpdateInterval.Serialize(ar);
    m_WindowSettings.Serialize(ar);
    ar.ExchangeStringList(m_aPluginNames);
    // m_nWriteMode and m_nActionDetail have the same type, so swapping them would still compile
    // but exchange their values in existing data.
    ar.Exchange(m_bCreateLogFile, m_strLogFilePath, m_nWriteMode, m_nActionDetail,
                m_strEncryptionKey, m_strShortFileName);
}

bool CClientData::SaveXML(CXmlDocument& doc, const SScreenListContext& context) const
{
    if (!doc.AddElement(kElement, nullptr, false, true))
        return false;
    doc.IntoElement();
    SaveScriptsAndScreensXML(doc, context);
    XMLWriteObList(doc, &m_aServerFileLocations, kServersElement);
    m_UpdateInterval.SaveXML(doc);
    m_WindowSettings.SaveXML(doc);
    XMLWriteStringList(doc, &m_aPluginNames, "ActionPlugins", "Plugin");

    // Each IntoElement needs its OutOfElement: without the one closing this block, "UpdateServers"
    // would be written inside "LogFileData" instead of beside it.
    doc.AddElement("LogFileData", nullptr, false, true);
    doc.IntoElement();
    XMLWriteUInt(doc, "CreateLogFile", m_bCreateLogFile);
    XMLWriteString(doc, "LogFilePath", m_strLogFilePath);
    XMLWriteInt(doc, "WriteMode", m_nWriteMode);
    XMLWriteInt(doc, "ActionDetail", m_nActionDetail);
    doc.OutOfElement();

    doc.AddElement("UpdateServers", nullptr, false, true);
    doc.IntoElement();
    XMLWriteString(doc, "EncryptionKey", m_strEncryptionKey);
    XMLWriteString(doc, "ShortFileName", m_strShortFileName);
    doc.OutOfElement();

    doc.OutOfElement();
    return true;
}

bool CClientData::LoadXML(CXmlDocument& doc, std::vector<std::string>* pProblems,
                          const SScreenListContext& context)
{
    if (!XMLGoToElem(doc, kElement))
        return false;
    doc.IntoElement();
    // Must come before the two removals below, since it fills the script list they search.
    LoadScriptsAndScreensXML(doc, pProblems, context);
    // Older projects kept their global functions as client scripts; they now live in the
    // global include scripts.
    RemoveScript("Global Functions");
    RemoveScript("Globals");
    ReadServerFileLocations(doc);
    m_UpdateInterval.LoadXML(doc);
    m_WindowSettings.LoadXML(doc);
    XMLReadStringList(doc, &m_aPluginNames, "ActionPlugins", "Plugin");
    ReadLogFileData(doc);
    ReadUpdateServers(doc);
    doc.OutOfElement();
    return true;
}

void CClientData::RemoveScript(std::string_view name)
{
    // A negative position means there is no such script, and the list stays as it is.
    int nPos = FindScriptPos(name);
    if (nPos >= 0)
        m_aScripts.erase(m_aScripts.begin() + nPos);
}

void CClientData::ReadServerFileLocations(CXmlDocument& doc)
{
    // Cleared before the search, so a document without the element leaves no servers from an
    // earlier load.
    m_aServerFileLocations.clear();
    if (!XMLFindFirstChild(doc, kServersElement))
        return;
    doc.IntoElement();
    while (doc.FindChildElement("ServerFileLocation")) {
        // Each entry is read into an object of its own, and only one that loads joins the list; a
        // failed one is freed at the end of its turn.
        auto server = std::make_unique<CServerFileLocation>();
        // The reader leaves this entry as the child position, so the search goes on after it.
        if (server->LoadXML(doc))
            m_aServerFileLocations.push_back(std::move(server));
    }
    doc.OutOfElement();
}

void CClientData::ReadLogFileData(CXmlDocument& doc)
{
    // Without the element all four fields keep their values, and the document has not gone down a
    // level that would need leaving.
    if (!XMLFindFirstChild(doc, "LogFileData"))
        return;
    doc.IntoElement();
    XMLReadUInt(doc, "CreateLogFile", m_bCreateLogFile);
    XMLReadString(doc, "LogFilePath", m_strLogFilePath);
    XMLReadInt(doc, "WriteMode", m_nWriteMode);
    XMLReadInt(doc, "ActionDetail", m_nActionDetail);
    doc.OutOfElement();
}

void CClientData::ReadUpdateServers(CXmlDocument& doc)
{
    // As with the log data, a missing element leaves both fields alone.
    if (!XMLFindFirstChild(doc, "UpdateServers"))
        return;
    doc.IntoElement();
    XMLReadString(doc, "EncryptionKey", m_strEncryptionKey);
    XMLReadString(doc, "ShortFileName", m_strShortFileName);
    doc.OutOfElement();
}

void CClientData::GetUpdateServerTitles(std::vector<std::string>& titles) const
{
    // Nothing is cleared first, so a caller that wants these titles alone must pass an empty
    // vector.
    for (const auto& server : m_aServerFileLocations)
        titles.push_back(server->m_strTitle);
}

std::string CClientData::GetUniqueUpdateServerTitle() const
{
    std::vector<std::string> titles;
    GetUpdateServerTitles(titles);
    // With no servers the proposed title comes back as it is; once it is taken, the number after
    // the space moves on, to 2 if that is free.
    return CUniqueNameGenerator(" ", "", 1).MakeUniqueName("Ravolin Server 1", titles);
}
