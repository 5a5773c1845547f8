/*
 * Keeps the project's include entries and settles which folder their scripts are looked for in.
 * FindScriptsFolder makes the choice without changing anything, and GetScriptsFolder builds on it
 * and remembers the result.
 */
#include "project/global_include_list.h"

#include "foundation/archive.h"
#include "foundation/native_path.h"
#include "foundation/path_text.h"

#include <filesystem>
#include <utility>

namespace {

bool PathExists(const std::string& stored)
{
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    return std::filesystem::exists(ToNativePath(stored), ec);
}

} // namespace

void CGlobalIncludeList::AddBuiltInIncludes()
{
    std::string filename = kBuiltInInclude;
    if (!PathExists(filename))
        filename = "#RVDIR#\\Includes\\Scripts\\" + filename;
    auto include = std::make_unique<CGlobalIncludeLuaFile>();
    include->m_nRequired = 1;
    include->m_strFilename = std::move(filename);
    m_aFiles.push_back(std::move(include));
}

std::string CGlobalIncludeList::FindScriptsFolder(const std::string& programFolder) const
{
    // A remembered folder that no longer exists is treated like one never set.
    if (!m_strScriptsFolder.empty() && PathExists(m_strScriptsFolder))
        return WithoutTrailingSeparatorsKeepRoot(m_strScriptsFolder);
    return WithoutTrailingSeparatorsKeepRoot(programFolder) + "\\Includes\\Scripts";
}

std::string CGlobalIncludeList::GetScriptsFolder(const std::string& programFolder)
{
    const std::string folder = FindScriptsFolder(programFolder);
    // Only an unset or vanished folder is replaced; one that exists keeps the form it was set in,
    // even with a trailing separator.
    if (m_strScriptsFolder.empty() || !PathExists(m_strScriptsFolder))
        m_strScriptsFolder = folder;
    return folder;
}

void CGlobalIncludeList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObjectList(m_aFiles);
        return;
    }
    RemoveAll();
    ar.ReadObjectList(m_aFiles);
}
