#pragma once
// Whether and how a build signs the client executable: the signing tool, certificate and key
// files, time-stamp address, description, description address and extra arguments. Embedded in
// the build settings (element "CodeSigningData"); all but CodeSignLocation feed the
// build-settings signature.
//
// Binary form: a 32-bit 1, the six texts from CodeSignLocation to DescriptionURL,
// CodeSignSetups and CodeSigningTool (32 bits each), Arguments.
#include <cstdint>
#include <string>

class CArchive;
class CSessionVarList;
class CXmlDocument;

class CCodeSigningData {
public:
    // Empty texts, both numbers 0.
    CCodeSigningData() = default;
    virtual ~CCodeSigningData() = default;
    CCodeSigningData(const CCodeSigningData&) = default;
    CCodeSigningData& operator=(const CCodeSigningData&) = default;

    // Replaces the list's variables in the seven texts; nothing with a null list.
    void ExpandVariables(const CSessionVarList* vars);

    void Serialize(CArchive& ar);
    // Adds "CodeSigningData" as the next child of the current element.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the "CodeSigningData" at the child position or the first one among the children;
    // false when there is none. Missing values keep their fields.
    bool LoadXML(CXmlDocument& doc);

    const std::string& GetCodeSignLocation() const { return m_strCodeSignLocation; }
    void SetCodeSignLocation(const std::string& value) { m_strCodeSignLocation = value; }
    const std::string& GetSPCFilename() const { return m_strSPCFilename; }
    void SetSPCFilename(const std::string& value) { m_strSPCFilename = value; }
    const std::string& GetPVKFilename() const { return m_strPVKFilename; }
    void SetPVKFilename(const std::string& value) { m_strPVKFilename = value; }
    const std::string& GetTimeStampURL() const { return m_strTimeStampURL; }
    void SetTimeStampURL(const std::string& value) { m_strTimeStampURL = value; }
    const std::string& GetDescription() const { return m_strDescription; }
    void SetDescription(const std::string& value) { m_strDescription = value; }
    const std::string& GetDescriptionURL() const { return m_strDescriptionURL; }
    void SetDescriptionURL(const std::string& value) { m_strDescriptionURL = value; }
    uint32_t GetCodeSignSetups() const { return m_bCodeSignSetups; }
    void SetCodeSignSetups(uint32_t value) { m_bCodeSignSetups = value; }
    int32_t GetCodeSigningTool() const { return m_nCodeSigningTool; }
    void SetCodeSigningTool(int32_t value) { m_nCodeSigningTool = value; }
    const std::string& GetArguments() const { return m_strArguments; }
    void SetArguments(const std::string& value) { m_strArguments = value; }

private:
    struct TextField {
        const char* name; // the XML element, named like the field
        std::string CCodeSigningData::*member;
    };
    // The six texts from CodeSignLocation to DescriptionURL, in declaration order.
    static const TextField kTexts[6];

    std::string m_strCodeSignLocation;
    std::string m_strSPCFilename;
    std::string m_strPVKFilename;
    std::string m_strTimeStampURL;
    std::string m_strDescription;
    std::string m_strDescriptionURL;
    uint32_t m_bCodeSignSetups = 0;
    int32_t m_nCodeSigningTool = 0;
    std::string m_strArguments;
};
