#pragma once
// How a build stamps the client executable: whether it rewrites the version resource and with
// which texts, and whether it replaces the client's icon and with which icon file. Embedded in
// the build settings (element "RVResourceStampData"); parts of it feed the build-settings
// signature.
//
// Binary form: a 32-bit 1, StampExecutable (32 bits), the twelve texts from Comments to
// Trademarks in declaration order, UseCustomIcon (32 bits), IconFile.
#include <cstdint>
#include <string>

class CArchive;
class CSessionVarList;
class CXmlDocument;

class CRVResourceStampData {
public:
    // Empty texts and both flags 0.
    CRVResourceStampData() = default;
    // Filled from the version resource of the file at path (see InitFromFileVersion).
    explicit CRVResourceStampData(const std::string& path);
    virtual ~CRVResourceStampData() = default;
    CRVResourceStampData(const CRVResourceStampData&) = default;
    CRVResourceStampData& operator=(const CRVResourceStampData&) = default;

    // Takes the texts from the version resource of the program file at path (stored form
    // allowed): the fixed file version, the product version (its "ProductVersion" string read as
    // up to four numbers, else the fixed product version) and the strings of the first
    // translation. Whatever the file lacks becomes empty, a missing version "0.0.0.0". Stamping
    // and the custom icon are switched off.
    void InitFromFileVersion(const std::string& path);
    // Replaces the list's variables in every text but PrivateBuild (a build writes the
    // signature there); nothing with a null list.
    void ExpandVariables(const CSessionVarList* vars);

    void Serialize(CArchive& ar);
    // Adds "RVResourceStampData" as the next child of the current element.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the "RVResourceStampData" at the child position or the first one among the
    // children; false when there is none. Missing values keep their fields.
    bool LoadXML(CXmlDocument& doc);

    uint32_t GetStampExecutable() const { return m_bStampExecutable; }
    void SetStampExecutable(uint32_t value) { m_bStampExecutable = value; }
    const std::string& GetComments() const { return m_strComments; }
    void SetComments(const std::string& value) { m_strComments = value; }
    const std::string& GetCompanyName() const { return m_strCompanyName; }
    void SetCompanyName(const std::string& value) { m_strCompanyName = value; }
    const std::string& GetCopyright() const { return m_strCopyright; }
    void SetCopyright(const std::string& value) { m_strCopyright = value; }
    const std::string& GetFileDescription() const { return m_strFileDescription; }
    void SetFileDescription(const std::string& value) { m_strFileDescription = value; }
    const std::string& GetFileVersion() const { return m_strFileVersion; }
    void SetFileVersion(const std::string& value) { m_strFileVersion = value; }
    const std::string& GetInternalName() const { return m_strInternalName; }
    void SetInternalName(const std::string& value) { m_strInternalName = value; }
    const std::string& GetPrivateBuild() const { return m_strPrivateBuild; }
    void SetPrivateBuild(const std::string& value) { m_strPrivateBuild = value; }
    const std::string& GetProductName() const { return m_strProductName; }
    void SetProductName(const std::string& value) { m_strProductName = value; }
    const std::string& GetProductVersion() const { return m_strProductVersion; }
    void SetProductVersion(const std::string& value) { m_strProductVersion = value; }
    const std::string& GetSpecialBuild() const { return m_strSpecialBuild; }
    void SetSpecialBuild(const std::string& value) { m_strSpecialBuild = value; }
    const std::string& GetOriginalFilename() const { return m_strOriginalFilename; }
    void SetOriginalFilename(const std::string& value) { m_strOriginalFilename = value; }
    const std::string& GetTrademarks() const { return m_strTrademarks; }
    void SetTrademarks(const std::string& value) { m_strTrademarks = value; }
    uint32_t GetUseCustomIcon() const { return m_bUseCustomIcon; }
    void SetUseCustomIcon(uint32_t value) { m_bUseCustomIcon = value; }
    const std::string& GetIconFile() const { return m_strIconFile; }
    void SetIconFile(const std::string& value) { m_strIconFile = value; }

private:
    struct TextField {
        const char* name; // the XML element, named like the field
        std::string CRVResourceStampData::*member;
    };
    // The twelve texts from Comments to Trademarks, in declaration order.
    static const TextField kTexts[12];

    uint32_t m_bStampExecutable = 0;
    std::string m_strComments;
    std::string m_strCompanyName;
    std::string m_strCopyright;
    std::string m_strFileDescription;
    std::string m_strFileVersion;
    std::string m_strInternalName;
    std::string m_strPrivateBuild;
    std::string m_strProductName;
    std::string m_strProductVersion;
    std::string m_strSpecialBuild;
    std::string m_strOriginalFilename;
    std::string m_strTrademarks;
    uint32_t m_bUseCustomIcon = 0;
    std::string m_strIconFile;
};
