#pragma once
// One screen theme: a named, stored style with the folder that holds its theme file and the images
// the style names. Theme files are XML documents with the root "VYX7ThemeData".
#include "foundation/serial_object.h"
#include "screens/style_data.h"

#include <cstdint>
#include <string>

class CXmlDocument;

class CVYXThemeData : public CSerialObject {
    RV_DECLARE_SERIAL(CVYXThemeData)
public:
    CVYXThemeData() = default;

    // Binary form (in-memory copies only): DWORD 1 (version, ignored on reading), the default
    // flag, name, file path, folder, then the style's binary form.
    void Serialize(CArchive& ar) override;
    // Adds "Name", "IsDefault" and the style's "StyleData" as children of the current element, in
    // that order. Always true.
    bool SaveXML(CXmlDocument& doc) const;

    int32_t m_bIsDefault = 0;   // nonzero for the built-in theme, which the designer keeps as it is
    std::string m_strName;      // the key by which projects refer to the theme
    std::string m_strFilePath;  // the theme file, a native path
    std::string m_strFolder;    // the theme's folder, a native path without trailing separator
    CStyleData m_StyleData;
};

// Makes target an exact copy of source through their binary forms, as every copy of a style or a
// theme is made.
void CopyBySerialize(const CSerialObject& source, CSerialObject& target);
