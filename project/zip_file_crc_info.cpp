/*
 * Fills a list of names and CRCs from a zip directory, an archive or an XML document, and compares
 * two such lists. Each of the three loaders empties the list first, so entries of two sources do
 * not mix and a failed load does not leave the old ones behind. The order of the entries matters,
 * because Find and IsSameAs use it to tell entries of the same name apart.
 */
#include "project/zip_file_crc_info.h"

#include "foundation/archive.h"
#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "foundation/zip_directory.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <vector>

RV_IMPLEMENT_SERIAL(CZipFileCRCInfo)

void CZipFileCRCInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObjectList(m_aEntries);
        return;
    }
    RemoveAll();
    ar.ReadObjectList(m_aEntries);
}

bool CZipFileCRCInfo::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("ZipFileCRCInfo", nullptr, false, true))
        return false;
    doc.IntoElement();
    for (const auto& entry : m_aEntries)
        entry->SaveXML(doc);
    doc.OutOfElement();
    return true;
}

bool CZipFileCRCInfo::LoadXML(CXmlDocument& doc)
{
    RemoveAll();
    if (!XMLGoToElem(doc, "ZipFileCRCInfo"))
        return false;
    doc.IntoElement();
    // The search goes on from the child read last, so the loop relies on the entry's LoadXML
    // leaving the element it entered.
    while (doc.FindChildElement("ZipFileCRCData")) {
        auto entry = std::make_unique<CZipFileCRCData>();
        if (entry->LoadXML(doc))
            m_aEntries.push_back(std::move(entry));
    }
    doc.OutOfElement();
    return true;
}

bool CZipFileCRCInfo::ReadFromZip(const std::string& path)
{
    RemoveAll();
    std::error_code error;
    // With the error_code overload a path that cannot be examined gives false here instead of
    // throwing.
    if (!std::filesystem::exists(ToNativePath(path), error))
        return false;
    CZipDirectory directory;
    // Members in folders count as well: the list describes the whole archive.
    if (directory.Read(path, "*.*", true) != 0)
        return true;
    for (const auto& member : directory.GetEntries())
        Add(member->m_strName, member->m_nCrc32);
    return !m_aEntries.empty();
}

bool CZipFileCRCInfo::IsSameAs(const CZipFileCRCInfo& other) const
{
    // With equal sizes, and each entry below paired with a different one of the other list,
    // nothing can be left over there; one pass over this list is enough.
    if (m_aEntries.size() != other.m_aEntries.size())
        return false;
    // The n-th entry of a name is matched with the n-th entry of that name in the other list, so
    // that an archive holding one name twice is not taken for one holding the first copy twice.
    std::unordered_map<std::string_view, std::vector<const CZipFileCRCData*>> otherByName;
    // The keys are views of the names held by the entries, not copies. Neither list may change
    // while the two maps are in use.
    for (const auto& entry : other.m_aEntries)
        otherByName[entry->GetFN()].push_back(entry.get());
    std::unordered_map<std::string_view, size_t> seen;
    for (const auto& entry : m_aEntries) {
        auto namesakes = otherByName.find(entry->GetFN());
        // Counts from 0 within one name. With CRCs 1 and 2 for "a" here and 1 and 1 there, the
        // second "a" has occurrence 1 and compares 2 with 1: not the same. If the other list has a
        // single "a", occurrence 1 reaches its count and the lists differ.
        size_t occurrence = seen[entry->GetFN()]++;
        if (namesakes == otherByName.end() || occurrence >= namesakes->second.size())
            return false;
        // This comes after the namesake test, so the entry must still be present in the other
        // list; its CRC alone is ignored.
        if (entry->GetFN() == kProjectDataEntry)
            continue;
        if (namesakes->second[occurrence]->GetCRC() != entry->GetCRC())
            return false;
    }
    return true;
}

const CZipFileCRCData* CZipFileCRCInfo::Find(std::string_view name) const
{
    // The pointer returned belongs to the list. Add does not invalidate it, since the vector holds
    // pointers and the entries themselves stay in place; RemoveAll and each loader do.
    for (const auto& entry : m_aEntries)
        if (entry->GetFN() == name)
            return entry.get();
    return nullptr;
}

void CZipFileCRCInfo::Add(std::string name, uint32_t crc)
{
    m_aEntries.push_back(std::make_unique<CZipFileCRCData>(std::move(name), crc));
}
