/*
 * Names autosave files by date and time and deletes the oldest by sorting those names. NewFileName
 * and Purge depend on each other: a name must match kCopyPattern to be counted, and its
 * zero-padded parts, year first, make alphabetical order the order of age.
 */
#include "project/autosave_copies.h"

#include "foundation/clock.h"
#include "foundation/native_path.h"
#include "foundation/wildcard_match.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kCopyPattern = "autosave_*.rv2";

} // namespace

std::string CAutosaveCopies::FolderBeside(const std::string& projectPath)
{
    const size_t separator = projectPath.find_last_of("\\/");
    if (separator == std::string::npos)
        return {};
    return projectPath.substr(0, separator) + "\\" + kFolderName;
}

std::string CAutosaveCopies::NewFileName()
{
    std::time_t now = std::chrono::system_clock::to_time_t(Clock().Now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "autosave_%Y-%m-%d_%H-%M-%S.", &local);
    return std::string(name) + "rv2";
}

void CAutosaveCopies::Purge(const std::string& folder, long level)
{
    std::vector<fs::path> copies;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ToNativePath(folder), ec)) {
        if (entry.is_regular_file(ec) && WildcardMatch(entry.path().filename().string(), kCopyPattern))
            copies.push_back(entry.path());
    }
    std::sort(copies.begin(), copies.end());
    const long count = static_cast<long>(copies.size());
    if (count < level)
        return;
    // One more than the surplus goes, to make room for the next copy: with 7 copies and level 5, 3
    // are deleted and 4 remain. For a level of 0 or less the cap at count applies and all go.
    const long excess = std::min(count, count - level + 1);
    for (long i = 0; i < excess; ++i) {
        fs::permissions(copies[i], fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(copies[i], ec);
    }
}
