/*
 * Creates a folder path from the top down, stopping at the first folder that cannot be made; those
 * already created stay.
 */
#include "foundation/create_folder_tree.h"

#include "platform/ascii_char.h"
#include "foundation/file_exists.h"
#include "foundation/native_path.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace {

// Makes sure one folder exists, creating it when missing.
bool EnsureFolder(const std::string& path)
{
    if (FolderExists(path))
        return true;
    if (::mkdir(path.c_str(), 0777) == 0)
        return true;
    // Something else may have created the name since the first check; looking again accepts it
    // only if it is a folder.
    return errno == EEXIST && FolderExists(path);
}

} // namespace

bool CreateFolderTree(std::string_view path)
{
    while (!path.empty() && IsAsciiSpace(path.front()))
        path.remove_prefix(1);
    while (!path.empty() && (IsAsciiSpace(path.back()) || path.back() == '\\' || path.back() == '/'))
        path.remove_suffix(1);
    // The added slash lets the loop reach the last folder: "/a/b/" yields "/a", then "/a/b".
    std::string prepared = ToNativePath(path).string() + "/";
    if (prepared.size() <= 2 || prepared.front() != '/')
        return false;
    for (size_t slash = prepared.find('/', 1); slash != std::string::npos;
         slash = prepared.find('/', slash + 1)) {
        // Doubled slashes enclose no name.
        if (slash > 0 && prepared[slash - 1] == '/')
            continue;
        if (!EnsureFolder(prepared.substr(0, slash)))
            return false;
    }
    return true;
}
