#pragma once
// Reads one INI file (build-constants files and the like) with the private-profile rules of
// CIniText. The file is read afresh by every call, so it may change between calls.
#include <string>
#include <vector>

class CIniFile {
public:
    CIniFile() = default;
    virtual ~CIniFile() = default;

    // Sets the path (stored form; backslashes are allowed). With mustExist set and no file at the
    // path, the path stays empty and the result is 1; otherwise 0.
    int SetFileName(const std::string& path, bool mustExist);
    const std::string& GetFileName() const { return m_strFileName; }

    // The value (at most 8191 characters), or the default when the file, the section or the key
    // is missing or the file cannot be read.
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;

    // Appends the key of every line of the section in file order: the text before the first '='
    // (a line without '=' gives an empty key). False, adding nothing, when pList is null or the
    // section's text (its lines, each followed by a NUL) reaches 65532 characters: the platform
    // reports a section cut at its 65534-character buffer with that count. A missing file or
    // section gives true and adds nothing.
    bool GetSectionKeys(const std::string& section, std::vector<std::string>* pList) const;

private:
    std::string m_strFileName;
};
