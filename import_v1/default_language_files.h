#pragma once
// The default message file of each version-1.0 language, kept in the section
// "DefaultLanguageFiles" of an INI file (key: the language identifier in decimal; value: the
// file name).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace v1 {

class CDefaultLanguageFile {
public:
    CDefaultLanguageFile(uint32_t id, std::string fileName)
        : m_nLanguageID(id), m_strFileName(std::move(fileName)) {}

    // True when the file can be read as named, or as "<folder>\<name>".
    bool Exists(const std::string& folder) const;

    uint32_t m_nLanguageID = 0;
    std::string m_strFileName;
};

class CDefaultLanguageFiles {
public:
    // Replaces the entries with those of the INI file; false when the path is empty or the file
    // cannot be read (the entries then stay).
    bool LoadINI();
    // Writes every entry into the INI file, keeping its other lines; the file is replaced whole or
    // not at all. False when the path is empty or the file cannot be written.
    bool SaveINI() const;
    // The file name of the first entry with that identifier, else "NONE".
    std::string GetFile(uint32_t id) const;

    std::string m_strIniPath = "NONE";
    std::vector<std::unique_ptr<CDefaultLanguageFile>> m_lstFiles;
};

} // namespace v1
