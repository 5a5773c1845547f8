#pragma once
// One session variable: a token such as "%ProductName%" (delimiters included) and the text that
// replaces it wherever it stands.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;

// Type of a built-in variable: its value comes from the system when the project loads, and it
// is never saved in XML.
inline constexpr int32_t kSessionVarBuiltIn = 0;
// Type of a variable of the project.
inline constexpr int32_t kSessionVarProject = 10;

class CSessionVar : public CSerialObject {
    RV_DECLARE_SERIAL(CSessionVar)
public:
    CSessionVar() = default;
    CSessionVar(std::string name, std::string value, int32_t type);

    // DWORD 1 (version, ignored on reading), Name, Value, DWORD Type.
    void Serialize(CArchive& ar) override;
    // Reads the current "SessionVar" child, or else the first one; fields that are absent keep
    // their values. False when there is no "SessionVar" child.
    bool LoadXML(CXmlDocument& doc);
    // Adds "SessionVar" (Name, Value, Type) as a child of the current element; it becomes the
    // child position.
    bool SaveXML(CXmlDocument& doc) const;

    std::string m_strName;
    std::string m_strValue;
    int32_t m_nType = kSessionVarProject;
};
