#include "platform/shell_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// An environment value that holds an absolute path; relative values are ignored, as the XDG
// base directories require.
std::string AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return WithoutTrailingSlash(value);
}

std::string BelowHome(std::string_view relative)
{
    std::string home = GetHomeFolderPath();
    if (home.empty())
        return {};
    if (relative.empty())
        return home;
    return (home == "/" ? std::string() : home) + "/" + std::string(relative);
}

// The value of a user-dirs.dirs line such as XDG_DOCUMENTS_DIR="$HOME/Documents", with $HOME
// expanded; empty when the line does not name this folder or the value is not a path.
std::string UserDirFromLine(const std::string& line, const std::string& key)
{
    if (line.compare(0, key.size(), key) != 0)
        return {};
    std::string value = line.substr(key.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return {};
    value = value.substr(1, value.size() - 2);
    // A NUL byte would cut the path short wherever it is used.
    if (value.find('\0') != std::string::npos)
        return {};
    constexpr std::string_view kHome = "$HOME";
    if (value.compare(0, kHome.size(), kHome) == 0) {
        std::string rest = value.substr(kHome.size());
        if (!rest.empty() && rest.front() != '/')
            return {};
        return WithoutTrailingSlash(BelowHome(rest.empty() ? "" : rest.substr(1)));
    }
    return value.front() == '/' ? WithoutTrailingSlash(value) : std::string();
}

} // namespace

std::string GetHomeFolderPath()
{
    std::string home = AbsoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return {};
    return WithoutTrailingSlash(found->pw_dir);
}

std::string GetXdgConfigHome()
{
    std::string path = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    return path.empty() ? BelowHome(".config") : path;
}

std::string GetXdgDataHome()
{
    std::string path = AbsoluteFromEnvironment("XDG_DATA_HOME");
    return path.empty() ? BelowHome(".local/share") : path;
}

std::string GetXdgConfigDir()
{
    const char* value = std::getenv("XDG_CONFIG_DIRS");
    std::string list = value ? value : "";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        std::string entry = list.substr(start, end == std::string::npos ? end : end - start);
        if (!entry.empty() && entry.front() == '/')
            return WithoutTrailingSlash(entry);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return "/etc/xdg";
}

std::string GetXdgUserDir(std::string_view name, std::string_view fallback)
{
    std::string config = GetXdgConfigHome();
    std::ifstream file(config + "/user-dirs.dirs");
    std::string key = "XDG_" + std::string(name) + "_DIR=";
    std::string line;
    std::string found;
    // The last assignment wins, as when the file is read by a shell.
    while (!config.empty() && std::getline(file, line)) {
        std::string value = UserDirFromLine(line, key);
        if (!value.empty())
            found = value;
    }
    return found.empty() ? BelowHome(fallback) : found;
}

std::string GetTempFolderPath()
{
    std::string path = AbsoluteFromEnvironment("TMPDIR");
    return path.empty() ? "/tmp" : path;
}
