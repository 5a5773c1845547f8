#include "screens/preview_folder.h"

#include "foundation/native_path.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A temporary files folder we may remove things below: given, absolute and not a root.
bool IsUsableTempFolder(const std::string& folder, std::string* refusal)
{
    const fs::path native = ToNativePath(folder).lexically_normal();
    std::string why;
    if (folder.empty())
        why = "The temporary files folder is not set.";
    else if (!native.is_absolute())
        why = "The temporary files folder is not an absolute path: " + folder;
    else if (native == native.root_path() || native.relative_path() == ".")
        why = "The temporary files folder is the root folder: " + folder;
    if (why.empty())
        return true;
    if (refusal)
        *refusal = why;
    return false;
}

// The process a preview folder is named after is gone: no process has that id. A process of
// another user still counts as running.
bool IsDeadProcessFolder(const std::string& name)
{
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0)
        return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

fs::path SharedFolder(const std::string& tempFilesFolder)
{
    return ToNativePath(tempFilesFolder).lexically_normal() / CPreviewFolder::kFolderName;
}

} // namespace

std::string CPreviewFolder::ProcessFolder(const std::string& tempFilesFolder, std::string* refusal)
{
    if (!IsUsableTempFolder(tempFilesFolder, refusal))
        return {};
    return (SharedFolder(tempFilesFolder) / std::to_string(getpid())).string();
}

bool CPreviewFolder::Purge(const std::string& tempFilesFolder, std::string* refusal)
{
    const std::string own = ProcessFolder(tempFilesFolder, refusal);
    if (own.empty())
        return false;
    std::error_code ec;
    // A symbolic link in our folder's place is removed itself, never followed.
    fs::remove_all(own, ec);
    // Only an empty shared folder goes: another environment may still hold its previews there.
    fs::remove(SharedFolder(tempFilesFolder), ec);
    return true;
}

void CPreviewFolder::RemoveStale(const std::string& tempFilesFolder)
{
    if (!IsUsableTempFolder(tempFilesFolder, nullptr))
        return;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(SharedFolder(tempFilesFolder), ec)) {
        // A symbolic link in a folder's place is removed itself, never followed.
        if (IsDeadProcessFolder(entry.path().filename().string()))
            fs::remove_all(entry.path(), ec);
    }
}
