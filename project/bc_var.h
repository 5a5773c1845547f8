#pragma once
// One user build constant of the build settings: a name and its value. The document turns the
// names into "#"-delimited constants for expansion; this record only stores them.
//
// Binary form: a 32-bit 1, Name, Value. XML form: "BCVar" holding "Name" and "Value".
#include "foundation/serial_object.h"

#include <string>
#include <utility>

class CXmlDocument;

class CBCVar : public CSerialObject {
    RV_DECLARE_SERIAL(CBCVar)
public:
    CBCVar() = default;
    CBCVar(std::string name, std::string value)
        : m_strName(std::move(name)), m_strValue(std::move(value))
    {
    }

    void Serialize(CArchive& ar) override;
    // Adds "BCVar" as the next child of the current element.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the "BCVar" at the child position or the first one among the children; false when
    // there is none. Missing values keep their fields.
    bool LoadXML(CXmlDocument& doc);

    const std::string& GetName() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }
    const std::string& GetValue() const { return m_strValue; }
    void SetValue(std::string value) { m_strValue = std::move(value); }

private:
    std::string m_strName;
    std::string m_strValue;
};
