#pragma once
// The identity of one client language: a Windows primary language id and the sub-language
// (secondary) ids it covers, with its display name, reading order, message file and whether it
// is the project's default language.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>
#include <vector>

class CXmlDocument;

class CVYXLanguageMap : public CSerialObject {
    RV_DECLARE_SERIAL(CVYXLanguageMap)
public:
    CVYXLanguageMap() = default;
    CVYXLanguageMap(const CVYXLanguageMap& other) = default;
    CVYXLanguageMap& operator=(const CVYXLanguageMap& other) = default;

    // DWORD 1 (version, ignored on reading), Name, MsgFile, DWORD RTL, DWORD Default,
    // DWORD Primary, the secondary ids as a byte array.
    void Serialize(CArchive& ar) override;
    // Adds "Language" (Name, RTL when set, Default, Primary, Secondary with one "ID" each) as a
    // child of the current element and comes out of it. MsgFile is not written.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads the current "Language" child, or the current element when it is a "Language".
    // "Name" and "Primary" are required; the other fields keep their values when absent, except
    // the secondary ids, which are always replaced.
    bool LoadXML(CXmlDocument& doc);

    // Copies every field from source to target; nothing when either is null.
    static void CopyLanguage(const CVYXLanguageMap* source, CVYXLanguageMap* target);
    // True when a and b have the same Primary and every secondary id of a is among b's (a
    // without secondary ids matches any b of that Primary). Not symmetric.
    static bool IsSameLanguage(const CVYXLanguageMap* a, const CVYXLanguageMap* b);
    // True when every id of wanted is among the language's secondary ids.
    bool HasSecondaryIds(const std::vector<uint8_t>& wanted) const;

    std::string m_strName;
    int32_t m_nPrimary = -1;
    int32_t m_bRTL = 0;
    std::vector<uint8_t> m_aSecondary;
    // Path of the language's message file; set at run time, carried by the binary form only.
    std::string m_strMsgFile;
    int32_t m_bDefault = 0;

private:
    void ReadSecondaryIds(CXmlDocument& doc);
};
