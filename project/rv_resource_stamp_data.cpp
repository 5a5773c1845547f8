/*
 * Fills, expands, stores and reads the texts and flags a build stamps into the client executable.
 * The archive form, the XML form and the expansion of variables walk one table of names and member
 * pointers, so they agree on the same twelve texts. The flags and the icon file stand outside that
 * table and are handled by lines of their own. Filling from a program file also goes around it,
 * because some resource strings have other names than the XML elements and both versions are
 * formatted from numbers.
 */
#include "project/rv_resource_stamp_data.h"

#include "foundation/archive.h"
#include "foundation/file_version_info.h"
#include "foundation/native_path.h"
#include "foundation/version_resource.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "screens/session_var_list.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// A version text read the way "%d.%d.%d.%d" scans it: up to four decimal numbers joined by
// points, reading stopping at the first part that is not one; each number is kept as a 16-bit
// word and parts not read are 0.
void ParseVersionWords(const std::string& text, uint32_t& ms, uint32_t& ls)
{
    uint32_t words[4] = {};
    const char* scan = text.c_str();
    for (uint32_t& word : words) {
        char* end = nullptr;
        long value = std::strtol(scan, &end, 10);
        // No number here, as after the first point of "1..3", ends the scan and leaves this word
        // and the later ones 0.
        if (end == scan)
            break;
        // Only the low 16 bits stay, so 65537 becomes 1 and cannot spill into the neighbouring
        // half when the words are packed.
        word = static_cast<uint32_t>(value) & 0xFFFF;
        // The number before the stop is already stored: "1.2 beta" gives 1, 2, 0, 0.
        if (*end != '.')
            break;
        scan = end + 1;
    }
    ms = (words[0] << 16) | words[1];
    ls = (words[2] << 16) | words[3];
}

// The strings of the resource's first translation; fields it lacks stay empty.
class CFirstTranslation {
public:
    // Keeps a reference, so the resource must outlive this object.
    explicit CFirstTranslation(const CVersionResource& resource) : m_resource(resource)
    {
        uint16_t language = 0;
        uint16_t codePage = 0;
        m_bHasTable = resource.GetFirstTranslation(language, codePage);
        // The table's name is the language and then the code page, four hex digits each: 0x0409
        // and 0x04b0 give "040904b0".
        std::snprintf(m_szTable, sizeof m_szTable, "%04x%04x", language, codePage);
    }

    bool Query(const char* name, std::string& value) const
    {
        // Without a translation no lookup is made, since m_szTable then names no real table.
        return m_bHasTable && m_resource.QueryString(m_szTable, name, value);
    }
    std::string Get(const char* name) const
    {
        std::string value;
        Query(name, value);
        return value;
    }

private:
    const CVersionResource& m_resource;
    bool m_bHasTable = false;
    char m_szTable[16] = {};
};

} // namespace

// Serialize exchanges the texts in this order and without names, so moving a row changes the
// binary form. A changed name makes LoadXML pass over the element in files already saved.
const CRVResourceStampData::TextField CRVResourceStampData::kTexts[12] = {
    {"Comments", &CRVResourceStampData::m_strComments},
    {"CompanyName", &CRVResourceStampData::m_strCompanyName},
    {"Copyright", &CRVResourceStampData::m_strCopyright},
    {"FileDescription", &CRVResourceStampData::m_strFileDescription},
    {"FileVersion", &CRVResourceStampData::m_strFileVersion},
    {"InternalName", &CRVResourceStampData::m_strInternalName},
    {"PrivateBuild", &CRVResourceStampData::m_strPrivateBuild},
    {"ProductName", &CRVResourceStampData::m_strProductName},
    {"ProductVersion", &CRVResourceStampData::m_strProductVersion},
    {"SpecialBuild", &CRVResourceStampData::m_strSpecialBuild},
    {"OriginalFilename", &CRVResourceStampData::m_strOriginalFilename},
    {"Trademarks", &CRVResourceStampData::m_strTrademarks},
};

CRVResourceStampData::CRVResourceStampData(const std::string& path)
{
    InitFromFileVersion(path);
}

void CRVResourceStampData::InitFromFileVersion(const std::string& path)
{
    CVersionResource resource;
    VersionFixedInfo fixed;
    // Either failure zeroes the fixed numbers but does not end the work: a resource that was read
    // but has no fixed information can still supply its strings below.
    if (!CFileVersionInfo::ReadVersionResource(ToNativePath(path), resource) || !resource.GetFixedInfo(fixed))
        fixed = VersionFixedInfo();
    CFirstTranslation strings(resource);

    std::string productVersion;
    if (strings.Query("ProductVersion", productVersion) && !productVersion.empty())
        ParseVersionWords(productVersion, fixed.productVersionMS, fixed.productVersionLS);

    m_bStampExecutable = 0;
    m_bUseCustomIcon = 0;
    m_strIconFile.clear();
    m_strComments = strings.Get("Comments");
    m_strCompanyName = strings.Get("CompanyName");
    m_strCopyright = strings.Get("LegalCopyright");
    m_strFileDescription = strings.Get("FileDescription");
    // Taken from the fixed numbers alone; the resource's "FileVersion" string is not consulted.
    m_strFileVersion = FormatVersionNumbers(fixed.fileVersionMS, fixed.fileVersionLS);
    m_strInternalName = strings.Get("InternalName");
    m_strPrivateBuild = strings.Get("PrivateBuild");
    m_strProductName = strings.Get("ProductName");
    m_strProductVersion = FormatVersionNumbers(fixed.productVersionMS, fixed.productVersionLS);
    m_strSpecialBuild = strings.Get("SpecialBuild");
    m_strOriginalFilename = strings.Get("OriginalFilename");
    m_strTrademarks = strings.Get("LegalTrademarks");
}

void CRVResourceStampData::ExpandVariables(const CSessionVarList* vars)
{
    if (!vars)
        return;
    for (const TextField& field : kTexts)
        if (field.member != &CRVResourceStampData::m_strPrivateBuild)
            this->*field.member = vars->Expand(this->*field.member);
    // The icon file is not in kTexts, so the loop above does not reach it.
    m_strIconFile = vars->Expand(m_strIconFile);
}

// One sequence of calls with no branch on direction, so a reordered or added call changes what is
// stored and what is read alike.
void CRVResourceStampData::Serialize(CArchive& ar)
{
    ar.ExchangeVersion(1);
    ar.Exchange(m_bStampExecutable);
    for (const TextField& field : kTexts)
        ar.Exchange(this->*field.member);
    ar.Exchange(m_bUseCustomIcon, m_strIconFile);
}

bool CRVResourceStampData::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("RVResourceStampData", nullptr, false, true))
        return false;
    doc.IntoElement();
    XMLWriteUInt(doc, "StampExecutable", m_bStampExecutable);
    for (const TextField& field : kTexts)
        XMLWriteString(doc, field.name, this->*field.member);
    XMLWriteUInt(doc, "UseCustomIcon", m_bUseCustomIcon);
    XMLWriteString(doc, "IconFile", m_strIconFile);
    doc.OutOfElement();
    return true;
}

bool CRVResourceStampData::LoadXML(CXmlDocument& doc)
{
    // Returns before any field is touched, so the object stays as it was.
    if (!XMLGoToElem(doc, "RVResourceStampData"))
        return false;
    doc.IntoElement();
    XMLReadUInt(doc, "StampExecutable", m_bStampExecutable);
    for (const TextField& field : kTexts)
        XMLReadString(doc, field.name, this->*field.member);
    XMLReadUInt(doc, "UseCustomIcon", m_bUseCustomIcon);
    XMLReadString(doc, "IconFile", m_strIconFile);
    doc.OutOfElement();
    return true;
}
