#pragma once
// The server side of the project: the server scripts ("Server Script" and the author's own), the
// server screen lists, and what the build writes into the server configuration file about the
// client data file and the client executable. Owns its scripts and screen lists.
//
// Binary form: a 32-bit 1, the scripts and the screen lists (tagged object lists), the zip CRC
// information's own form, CurrentDatLocation, DatFailRule, CurrentEXEVersion,
// CurrentEXELocation, ClientFailRule, BuildDataSignature (numbers 32 bits).
// XML form: "ServerFileData" holding "Events", "ScreenDataLists", "DatFile" (the zip CRC
// information, "CurrentDatLocation", "DatFailRule") and "EXEFile" ("CurrentEXEVersion",
// "CurrentEXELocation", "ClientFailRule", "BuildDataSignature").
#include "project/scripts_and_screens.h"
#include "project/zip_file_crc_info.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSessionVarList;
class CXmlDocument;

class CServerFileData : public CScriptsAndScreens {
    RV_DECLARE_SERIAL(CServerFileData)
public:
    static constexpr const char* kServerScriptName = "Server Script";
    // The record's element under the project's root.
    static constexpr const char* kElement = "ServerFileData";
    // Five lines, each ended by CR LF.
    static const char* const kDefaultServerScript;

    // Empty lists, then ResetDefaults.
    CServerFileData();
    ~CServerFileData() override;

    // No screen lists, only "Server Script" with its default text, no zip CRC information, empty
    // texts, ClientFailRule 0 and DatFailRule 2.
    void ResetDefaults();
    // Deletes every script, then appends "Server Script" with the default text.
    void AddDefaultServerScript();

    // Every script's text and every server screen's texts, expanded with the list.
    void ExpandVariables(const CSessionVarList& vars);
    void SetBuildDataSignature(std::string signature) { m_strBuildDataSignature = std::move(signature); }

    // Reading skips the leading word unchecked and replaces both lists.
    void Serialize(CArchive& ar) override;
    // Adds "ServerFileData" after the child position; false when the document has no element to
    // add it to.
    bool SaveXML(CXmlDocument& doc, const SScreenListContext& context = {}) const;
    // Reads the "ServerFileData" at the child position, else the first such child. The scripts
    // and screen lists are replaced (none when their elements are missing; "Server Script" is
    // not added back); a missing value keeps its field. False, nothing changed, when there is
    // none. Screens left out are reported to pProblems.
    bool LoadXML(CXmlDocument& doc, std::vector<std::string>* pProblems = nullptr,
                 const SScreenListContext& context = {});

    CZipFileCRCInfo m_ZipCRCInfo;        // what the last build put into the client data file
    std::string m_strCurrentDatLocation;
    int32_t m_nClientFailRule = 0;       // rule numbers are the client's to interpret
    std::string m_strCurrentEXEVersion;
    std::string m_strCurrentEXELocation;
    std::string m_strBuildDataSignature; // of the build settings the last build used
    int32_t m_nDatFailRule = 2;

private:
    void ReadDatFile(CXmlDocument& doc);
    void ReadEXEFile(CXmlDocument& doc);
};
