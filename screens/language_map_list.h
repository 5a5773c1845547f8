#pragma once
// The client languages the program knows: the language map file "Languages\language_map.xml"
// (root "VYX70LanguageMap", one "Language" per language) and the message files of the
// "Languages" folder that hold each language's standard texts.
#include "screens/vyx_language_map.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CVYXLanguageFile;

class CLanguageMapList {
public:
    CLanguageMapList() = default;
    CLanguageMapList(const CLanguageMapList&) = delete;
    CLanguageMapList& operator=(const CLanguageMapList&) = delete;
    virtual ~CLanguageMapList() = default;

    // Replaces the languages with those of the map file. On failure keeps them and stores
    // "File not found", "Invalid XML file" or "Invalid language map file" as the error text.
    bool LoadMapFile(std::string_view path);
    // Gives each language the path of the first "*.xml" message file of the folder whose
    // language it is (a later matching file replaces an earlier one). Nothing when the folder
    // does not exist; unreadable files are skipped.
    void AssignMessageFiles(std::string_view folder);
    // Reads a message file (root "VYX70Messages") into the table. False when the table is null
    // or the file is missing, not XML, of another root or its table does not read.
    static bool LoadMessageFile(std::string_view path, CVYXLanguageFile* pFile);
    // The first language of that Primary holding every given secondary id (any language of that
    // Primary when none is given), or null.
    CVYXLanguageMap* FindLanguage(int32_t nPrimary, const std::vector<uint8_t>& secondary) const;

    const std::string& GetLastError() const { return m_strLastError; }
    const std::vector<std::unique_ptr<CVYXLanguageMap>>& GetLanguages() const
    {
        return m_aLanguages;
    }
    std::vector<std::unique_ptr<CVYXLanguageMap>>& GetLanguages() { return m_aLanguages; }

private:
    std::vector<std::unique_ptr<CVYXLanguageMap>> m_aLanguages;
    std::string m_strLastError;
};
