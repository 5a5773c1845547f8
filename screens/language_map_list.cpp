/*
 * Builds the list of languages from the map file, then ties message files to them by comparing
 * languages. AssignMessageFiles works on the languages already loaded, so LoadMapFile comes first.
 * Each successful load builds new language objects, so message files have to be assigned again
 * after it.
 */
#include "screens/language_map_list.h"

#include "foundation/file_exists.h"
#include "foundation/file_info_array.h"
#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "screens/vyx_language_file.h"

#include <filesystem>

namespace {

// The folder with every trailing separator replaced by exactly one backslash.
std::string WithOneBackslash(std::string_view folder)
{
    // "Languages//" becomes "Languages\", while an empty folder becomes "\" alone.
    std::string result(folder);
    while (!result.empty() && (result.back() == '\\' || result.back() == '/'))
        result.pop_back();
    return result + '\\';
}

} // namespace

bool CLanguageMapList::LoadMapFile(std::string_view path)
{
    m_strLastError.clear();
    if (!StoredFileExists(path)) {
        m_strLastError = "File not found";
        return false;
    }
    CXmlDocument doc;
    if (!doc.LoadFile(path)) {
        m_strLastError = "Invalid XML file";
        return false;
    }
    if (!doc.FindElement("VYX70LanguageMap")) {
        m_strLastError = "Invalid language map file";
        return false;
    }
    // The old languages are destroyed here, so pointers obtained earlier from FindLanguage or
    // GetLanguages must not be used after a successful load.
    m_aLanguages.clear();
    // A language that does not read is dropped without failing the load, so the result can be true
    // with an empty list.
    while (doc.FindChildElement("Language")) {
        auto language = std::make_unique<CVYXLanguageMap>();
        if (language->LoadXML(doc))
            m_aLanguages.push_back(std::move(language));
    }
    return true;
}

void CLanguageMapList::AssignMessageFiles(std::string_view folder)
{
    const std::string prefix = WithOneBackslash(folder);
    if (!StoredFolderExists(prefix))
        return;
    CFileInfoArray files;
    files.FindFiles(prefix, "*.xml", false, 0, false);
    for (const CFileInfo& info : files) {
        const std::string name = std::filesystem::path(info.m_strPath).filename().string();
        const std::string path = prefix + name;
        CVYXLanguageFile table;
        if (!LoadMessageFile(path, &table))
            continue;
        for (const auto& language : m_aLanguages) {
            // The break leaves the loop over languages, not the one over files: a file serves at
            // most one language, the first that matches, and later files can still overwrite its
            // path.
            if (CVYXLanguageMap::IsSameLanguage(language.get(), &table.m_Language)) {
                language->m_strMsgFile = path;
                break;
            }
        }
    }
}

bool CLanguageMapList::LoadMessageFile(std::string_view path, CVYXLanguageFile* pFile)
{
    if (!pFile || !StoredFileExists(path))
        return false;
    CXmlDocument doc;
    if (!doc.LoadFile(path) || !doc.FindElement("VYX70Messages"))
        return false;
    return pFile->LoadXML(doc);
}

CVYXLanguageMap* CLanguageMapList::FindLanguage(int32_t nPrimary,
                                                const std::vector<uint8_t>& secondary) const
{
    for (const auto& language : m_aLanguages) {
        // The given ids must all be in the language, which may hold more.
        if (language->m_nPrimary == nPrimary && language->HasSecondaryIds(secondary))
            return language.get();
    }
    return nullptr;
}
