/*
 * Turns a relative path into one below a given folder, working on the text alone without touching
 * the disk.
 */
#include "foundation/folder_relative_path.h"

#include "foundation/native_path.h"

#include <filesystem>

std::string ResolveAgainstFolder(const std::string& path, const std::string& folder)
{
    const std::filesystem::path native = ToNativePath(path);
    if (path.empty() || folder.empty() || native.is_absolute())
        return path;
    // Folder "/p/q" with "../a.txt" gives "/p/a.txt".
    return (std::filesystem::path(folder) / native).lexically_normal().string();
}
