#pragma once
// How the client's window shows itself in the task bar: its title, its visibility setting (a
// number only the client interprets) and an optional custom icon file. Embedded in the client
// data and carried to the client in the binary form.
//
// Binary form: a 32-bit 1, TaskbarTitle, TaskbarVisibility, UseCustomIcon, custom icon file.
// XML form: "RVWindowSettings"; the icon file's element is named "m_strCustomIcon".
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CXmlDocument;

class CRVWindowSettings : public CSerialObject {
    RV_DECLARE_SERIAL(CRVWindowSettings)
public:
    CRVWindowSettings() = default;

    // Applies the defaults again.
    void Reset();

    void Serialize(CArchive& ar) override;
    // Adds "RVWindowSettings" after the child position; false when the document has no element
    // to add it to.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the first "RVWindowSettings" child of the current element; a missing field keeps its
    // value. False, nothing changed, when there is none.
    bool LoadXML(CXmlDocument& doc);

    std::string m_strTaskbarTitle = "%ProductName% Update";
    int32_t m_nTaskbarVisibility = 0;
    uint32_t m_bUseCustomIcon = 0;
    std::string m_strCustomIcon;
};
