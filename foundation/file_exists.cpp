/*
 * Tests follow symbolic links and answer false, rather than throwing, when the file system reports
 * an error; an empty stored path is rejected before it is converted.
 */
#include "foundation/file_exists.h"

#include "foundation/native_path.h"

#include <system_error>

namespace fs = std::filesystem;

bool FileExists(const fs::path& native)
{
    std::error_code ec;
    return fs::is_regular_file(native, ec);
}

bool FolderExists(const fs::path& native)
{
    std::error_code ec;
    return fs::is_directory(native, ec);
}

bool StoredFileExists(std::string_view stored)
{
    return !stored.empty() && FileExists(ToNativePath(stored));
}

bool StoredFolderExists(std::string_view stored)
{
    return !stored.empty() && FolderExists(ToNativePath(stored));
}
