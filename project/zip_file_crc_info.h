#pragma once
// The members of one zip archive (the client data file) with their CRC-32 values, in directory
// order. A publish compares the list of the archive it built with the list the upload location
// holds, to tell whether the archive must be sent again.
//
// Binary form (no leading version word): a tagged object list of CZipFileCRCData.
// XML form: "ZipFileCRCInfo" holding one "ZipFileCRCData" per entry.
#include "foundation/serial_object.h"
#include "project/zip_file_crc_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CXmlDocument;

class CZipFileCRCInfo : public CSerialObject {
    RV_DECLARE_SERIAL(CZipFileCRCInfo)
public:
    // The member the comparison matches by name only: its content changes with every build.
    static constexpr const char* kProjectDataEntry = "_RVProjDT.dat";

    CZipFileCRCInfo() = default;

    void Serialize(CArchive& ar) override;
    // Adds "ZipFileCRCInfo" as the next child of the current element, also for an empty list.
    bool SaveXML(CXmlDocument& doc) const;
    // Empties the list, then reads the "ZipFileCRCInfo" at the child position or the first one
    // among the children; false when there is none. Entries are read in document order.
    bool LoadXML(CXmlDocument& doc);

    // Replaces the list with the members of the archive at path (stored form allowed). False
    // when the file does not exist or lists no member; an archive that cannot be listed leaves
    // the list empty and gives true.
    bool ReadFromZip(const std::string& path);

    // True when both lists have as many entries and every entry of this list has a namesake
    // (exact, case-sensitive) in the other with the same CRC; for kProjectDataEntry only the
    // name must be there. A name held more than once pairs its entries in list order.
    bool IsSameAs(const CZipFileCRCInfo& other) const;

    // The first entry whose name equals name exactly, or null.
    const CZipFileCRCData* Find(std::string_view name) const;

    void Add(std::string name, uint32_t crc);
    void RemoveAll() { m_aEntries.clear(); }
    const std::vector<std::unique_ptr<CZipFileCRCData>>& GetEntries() const { return m_aEntries; }

private:
    std::vector<std::unique_ptr<CZipFileCRCData>> m_aEntries;
};
