/*
 * Path helpers for file jobs: they split off folders, check characters, expand a source into
 * records and tidy up empty folders. ListJobFiles empties the list first, even when it then fails,
 * so no earlier result survives.
 */
#include "foundation/file_job_paths.h"

#include "platform/ansi_text.h"
#include "foundation/wildcard.h"

#include <unistd.h>

// "/a/b//c" gives "/a/b". A file directly under the root, such as "/c", gives "" just like a bare
// name.
std::string JobFolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    std::string folder = path.substr(0, slash);
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool HasInvalidPathChar(std::string_view text, std::string_view extra)
{
    for (char c : text)
        if (c == '\0' || c == '"' || c == '<' || c == '>' || c == '|' ||
            extra.find(c) != std::string_view::npos)
            return true;
    return false;
}

bool ListJobFiles(CFileInfoArray& files, const std::string& source, bool bRecurse,
                  bool bIncludeFolders, const CancelFlag* pCancel)
{
    files.clear();
    size_t slash = source.find_last_of('/');
    if (slash == std::string::npos)
        return false;
    std::string name = source.substr(slash + 1);
    // AddFile inserts a record even for a missing path, so a true result does not prove that
    // anything exists; HasExistingFile tells that.
    if (!HasWildcards(name)) {
        files.AddFile(source, 0);
        return true;
    }
    files.FindFiles(source.substr(0, slash + 1), name, bRecurse, 0, bIncludeFolders, pCancel);
    return true;
}

bool HasExistingFile(const CFileInfoArray& files)
{
    for (const CFileInfo& info : files)
        if (info.m_dwAttributes != kNoFileAttributes && !info.IsDirectory())
            return true;
    return false;
}

void RemoveFolderIfEmpty(const std::string& folder, const std::string& keep)
{
    // JobFolderOf returns "" for a path without a usable folder, and that must not reach rmdir.
    if (folder.empty() || AnsiEqualNoCase(folder, keep))
        return;
    ::rmdir(folder.c_str()); // fails, as intended, when anything is left in it
}
