#pragma once
// Everything the project says about the update client itself: its scripts, its screen lists, the
// update servers it fetches its server configuration file from, the minimum update interval, its
// window settings, the action plug-ins it carries, its log file settings, and the key text and
// base name of the server files. The build writes a working copy of it, in its binary form, into
// the client data file. Owns every object of its lists.
//
// Binary form: a 32-bit 1; the client scripts, the screen lists and the update servers (tagged
// object lists); the update interval's and the window settings' own forms; the plug-in names (a
// text list); CreateLogFile; LogFilePath; WriteMode; ActionDetail; EncryptionKey; ShortFileName.
// The client reads it, so the order is fixed.
//
// EncryptionKey is kept as plain text, as the project file and the client data file hold it; it
// must never be written to a log or a report.
#include "project/rv_window_settings.h"
#include "project/scripts_and_screens.h"
#include "project/server_file_location.h"
#include "project/update_interval.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSessionVarList;
class CXmlDocument;

class CClientData : public CScriptsAndScreens {
    RV_DECLARE_SERIAL(CClientData)
public:
    static constexpr const char* kClientScriptName = "Client Script";
    // The record's element under the project's root.
    static constexpr const char* kElement = "ClientData";
    // Seven lines, each ended by CR LF.
    static const char* const kDefaultClientScript;
    static constexpr const char* kDefaultShortFileName = "Update";
    static constexpr const char* kDefaultLogFilePath = "%SourceFolder%\\%ProductName% Update Log.txt";

    // Empty lists, then ResetDefaults.
    CClientData();
    ~CClientData() override;

    // Only "Client Script" with its default text; no screen lists, update servers or plug-ins;
    // the embedded records' defaults; a log file at the default path; a new GUID as the key.
    void ResetDefaults();
    // Deletes every client script, then appends "Client Script" with the default text.
    void AddDefaultClientScript();

    // Appends the update servers' titles in their order.
    void GetUpdateServerTitles(std::vector<std::string>& titles) const;
    // "Ravolin Server 1", or the same with the first number no update server's title has
    // (without regard to case).
    std::string GetUniqueUpdateServerTitle() const;

    // Expands the list's variables in every script's text, every screen, every update server,
    // the window's icon file and title, EncryptionKey, ShortFileName and LogFilePath. Script
    // names, the registry key and the plug-in names stay as they are.
    void ExpandVariables(const CSessionVarList& vars);

    // Reading skips the leading word unchecked and replaces the lists.
    void Serialize(CArchive& ar) override;
    // Adds "ClientData" after the child position; false when the document has no element to add
    // it to.
    bool SaveXML(CXmlDocument& doc, const SScreenListContext& context = {}) const;
    // Reads the "ClientData" at the child position, else the first such child. The lists are
    // replaced (empty when their elements are missing); the scripts "Global Functions" and
    // "Globals" of older projects are dropped; a missing value keeps its field. False, nothing
    // changed, when there is none. Screens left out are reported to pProblems.
    bool LoadXML(CXmlDocument& doc, std::vector<std::string>* pProblems = nullptr,
                 const SScreenListContext& context = {});

    std::vector<std::unique_ptr<CServerFileLocation>> m_aServerFileLocations; // update servers
    CUpdateInterval m_UpdateInterval;
    CRVWindowSettings m_WindowSettings;
    std::vector<std::string> m_aPluginNames; // action plug-ins the client must carry
    std::string m_strEncryptionKey;  // the build hands the server file key through it
    std::string m_strShortFileName;  // the build hands the server files' base name through it
    uint32_t m_bCreateLogFile = 1;
    std::string m_strLogFilePath;
    int32_t m_nWriteMode = 0;        // log settings the client interprets
    int32_t m_nActionDetail = 1;

private:
    void RemoveScript(std::string_view name);
    void ReadServerFileLocations(CXmlDocument& doc);
    void ReadLogFileData(CXmlDocument& doc);
    void ReadUpdateServers(CXmlDocument& doc);
};
