/*
 * Looks in two places and stops at the first hit: a lookup in the data folder that ignores case,
 * then a walk along the PATH folders from left to right. A file check that fails with an error
 * counts as not found, because the error_code overloads do not throw.
 */
#include "project/upx_locator.h"

#include "foundation/native_path.h"
#include "foundation/path_text.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string FindOnPath()
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    std::error_code ec;
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / "upx";
        // An empty PATH part, as between the colons of "/bin::/usr/bin", is skipped; joined with
        // "upx" it would name a file in the current folder.
        if (end > start && fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return {};
}

} // namespace

std::string CUpxLocator::Find(const std::string& dataFolder)
{
    const fs::path native = ToNativePath(WithoutTrailingSeparatorsKeepRoot(dataFolder));
    // The folder's own name goes into the looked-up text, so that its case is ignored too:
    // "/opt/app/Data" is searched from "/opt/app" for "Data/upx.exe".
    const fs::path shipped = ResolvePathNoCase(
        native.parent_path(), native.filename().string() + "/" + kUpxFile);
    std::error_code ec;
    if (fs::is_regular_file(shipped, ec))
        return shipped.string();
    return FindOnPath();
}
