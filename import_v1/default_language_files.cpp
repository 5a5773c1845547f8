/*
 * Keeps a list of language identifiers and file names in step with one INI section. Loading
 * rebuilds the list from the section; saving edits the file's present text, so the file must
 * already be readable then.
 */
#include "import_v1/default_language_files.h"

#include "import_v1/ini_section_reader.h"

#include "foundation/atomic_file.h"
#include "foundation/ini_text.h"
#include "foundation/native_path.h"

#include <cstdlib>
#include <fstream>

namespace v1 {

namespace {

constexpr const char* kSection = "DefaultLanguageFiles";

bool CanRead(const std::filesystem::path& path)
{
    std::error_code ec;
    // A stream can open a directory on Linux, hence the test for a regular file.
    return std::filesystem::is_regular_file(path, ec) && std::ifstream(path).good();
}

} // namespace

bool CDefaultLanguageFile::Exists(const std::string& folder) const
{
    return CanRead(ToNativePath(m_strFileName)) || CanRead(ToNativePath(folder + "\\" + m_strFileName));
}

bool CDefaultLanguageFiles::LoadINI()
{
    std::vector<std::string> entries;
    if (!ReadIniSection(&entries, m_strIniPath, kSection))
        return false;
    m_lstFiles.clear();
    // Keys and values alternate in entries; a last key without a value is dropped.
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
        uint32_t id = static_cast<uint32_t>(std::strtoul(entries[i].c_str(), nullptr, 10));
        m_lstFiles.push_back(std::make_unique<CDefaultLanguageFile>(id, entries[i + 1]));
    }
    return true;
}

bool CDefaultLanguageFiles::SaveINI() const
{
    std::string text;
    if (m_strIniPath.empty() || !ReadIniFile(m_strIniPath, text))
        return false;
    CIniText ini(std::move(text));
    // Only identifiers in the list are set; other keys of the section are not removed.
    for (const auto& file : m_lstFiles)
        if (!ini.SetString(kSection, std::to_string(file->m_nLanguageID), file->m_strFileName))
            return false;
    return WriteFileAtomic(m_strIniPath, ini.GetText());
}

std::string CDefaultLanguageFiles::GetFile(uint32_t id) const
{
    for (const auto& file : m_lstFiles)
        if (file->m_nLanguageID == id)
            return file->m_strFileName;
    return "NONE";
}

} // namespace v1
