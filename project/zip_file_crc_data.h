#pragma once
// One member of a zip archive as its central directory records it: the stored name and CRC-32.
//
// Binary form (no leading version word): the name as an archive text, then the CRC as 32 bits.
// XML form: "ZipFileCRCData" holding "FN" and "CRC" (decimal).
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>
#include <utility>

class CXmlDocument;

class CZipFileCRCData : public CSerialObject {
    RV_DECLARE_SERIAL(CZipFileCRCData)
public:
    CZipFileCRCData() = default;
    CZipFileCRCData(std::string name, uint32_t crc) : m_strFN(std::move(name)), m_nCRC(crc) {}

    void Serialize(CArchive& ar) override;
    // Adds "ZipFileCRCData" as the next child of the current element.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the "ZipFileCRCData" at the child position, or the first one among the children;
    // false when there is none. Missing values keep their fields.
    bool LoadXML(CXmlDocument& doc);

    const std::string& GetFN() const { return m_strFN; }
    void SetFN(std::string name) { m_strFN = std::move(name); }
    uint32_t GetCRC() const { return m_nCRC; }
    void SetCRC(uint32_t crc) { m_nCRC = crc; }

private:
    std::string m_strFN;
    uint32_t m_nCRC = 0;
};
