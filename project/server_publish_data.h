#pragma once
// The publish record kept as the ".tsx" file on every upload location: what the last publish
// there sent (client version, build-settings signature, CRC list of the client data file) and on
// which days. The publish step stamps a fresh record from the files of the current build, reads
// the location's record into a second one, compares the two and writes the first back.
//
// XML form, root "RV20ServerData":
//   ClientExe:  Version, LastPublishDate, BuildDataSignature
//   ClientData: LastPublishDate, ZipFileCRCInfo
//   ServerFile: LastPublishDate
// Publish days are Julian day numbers in decimal text.
#include "project/zip_file_crc_info.h"

#include <cstdint>
#include <string>

class CXmlDocument;

class CServerPublishData {
public:
    // Empty and not valid.
    CServerPublishData() = default;
    // Empty, then stamped with the client executable at path.
    explicit CServerPublishData(const std::string& clientExePath);
    virtual ~CServerPublishData() = default;

    // Makes the record valid, sets today, the data and server file publish days to today's
    // Julian day number (by the program's clock) and the client version to the executable's
    // fixed file version ("" when it has none). The client publish day is left to the caller.
    void Stamp(const std::string& clientExePath);
    void SetBuildDataSignature(const std::string& signature) { m_strBuildDataSignature = signature; }

    // Adds "RV20ServerData" after the current element (as the root of an empty document).
    // False, adding nothing, for a record that was never stamped.
    bool SaveXML(CXmlDocument& doc) const;
    // Finds "RV20ServerData" at the current level and reads what it holds; missing parts keep
    // their values. False when there is no such element (a text that did not parse has none;
    // CXmlDocument::GetLastError says why). Reading does not make the record valid.
    bool LoadXML(CXmlDocument& doc);

    const std::string& GetClientVersion() const { return m_strClientVersion; }
    void SetClientVersion(const std::string& version) { m_strClientVersion = version; }
    const std::string& GetClientPublishDate() const { return m_strClientPublishDate; }
    void SetClientPublishDate(const std::string& day) { m_strClientPublishDate = day; }
    const std::string& GetDataPublishDate() const { return m_strDataPublishDate; }
    void SetDataPublishDate(const std::string& day) { m_strDataPublishDate = day; }
    const CZipFileCRCInfo& GetCRCInfo() const { return m_crcInfo; }
    CZipFileCRCInfo& GetCRCInfo() { return m_crcInfo; }
    const std::string& GetServerFilePublishDate() const { return m_strServerFilePublishDate; }
    void SetServerFilePublishDate(const std::string& day) { m_strServerFilePublishDate = day; }
    const std::string& GetToday() const { return m_strToday; }
    const std::string& GetBuildDataSignature() const { return m_strBuildDataSignature; }
    bool IsValid() const { return m_bValid != 0; }

private:
    void ReadClientExe(CXmlDocument& doc);
    void ReadClientData(CXmlDocument& doc);
    void ReadServerFile(CXmlDocument& doc);

    std::string m_strClientVersion;
    std::string m_strClientPublishDate;
    std::string m_strDataPublishDate;
    CZipFileCRCInfo m_crcInfo;
    std::string m_strServerFilePublishDate;
    std::string m_strToday;
    std::string m_strBuildDataSignature;
    int32_t m_bValid = 0;
};
