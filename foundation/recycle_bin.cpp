/*
 * Claims a name in the trash before touching the file: the info text is built, an info file is
 * created under a free name, and only then is the file renamed into "files" under that same name,
 * which is what pairs the two. A failed rename removes the info file again. Failures return false
 * and, if the caller passed a string, fill it with a message ending in the text of errno.
 */
#include "foundation/recycle_bin.h"

#include "foundation/clock.h"
#include "foundation/unique_fd.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool FailWithErrno(std::string* error, const std::string& text)
{
    if (error)
        *error = text + ": " + std::strerror(errno);
    return false;
}

fs::path TrashFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is ignored and the HOME default is used.
    if (dataHome && *dataHome == '/')
        return fs::path(dataHome) / "Trash";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "/") / ".local" / "share" / "Trash";
}

bool MakeFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder's existence decides, because create_directories also returns false when the
    // folder was already there.
    return fs::is_directory(folder, ec);
}

// The original path as the trash info file keeps it: percent-encoded bytes, slashes kept.
std::string EscapePath(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-_.~", c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        // High four bits first, then the low four: a space (0x20) becomes "%20". The unsigned char
        // keeps both indexes within 0 to 15.
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

std::string DeletionDate()
{
    std::time_t now = std::chrono::system_clock::to_time_t(Clock().Now());
    std::tm fields {};
    ::localtime_r(&now, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
    return text;
}

// Reserves a name in the trash by creating its info file exclusively; returns the name or "".
std::string ReserveName(const fs::path& infoFolder, const std::string& name, const std::string& info)
{
    for (int n = 1; n < 10000; ++n) {
        // For "a.txt" the names tried are "a.txt", "a.txt.2", "a.txt.3" and so on up to
        // "a.txt.9999".
        std::string candidate = n == 1 ? name : name + "." + std::to_string(n);
        fs::path infoPath = infoFolder / (candidate + ".trashinfo");
        int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return {};
        bool ok = WriteAll(fd, info);
        // close comes first in the expression so that the descriptor is closed even after a failed
        // write.
        ok = ::close(fd) == 0 && ok;
        if (ok)
            return candidate;
        ::unlink(infoPath.c_str());
        return {};
    }
    return {};
}

} // namespace

bool MoveToRecycleBin(const std::string& path, std::string* error)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // A path ending in a slash has an empty filename, which would leave no name to reserve.
    if (ec || absolute.filename().empty()) {
        errno = EINVAL;
        return FailWithErrno(error, "Cannot move \"" + path + "\" to the trash");
    }
    fs::path trash = TrashFolder();
    if (!MakeFolder(trash / "files") || !MakeFolder(trash / "info"))
        return FailWithErrno(error, "Cannot create the trash folder \"" + trash.string() + "\"");
    std::string info = "[Trash Info]\nPath=" + EscapePath(absolute.string()) +
                       "\nDeletionDate=" + DeletionDate() + "\n";
    std::string name = ReserveName(trash / "info", absolute.filename().string(), info);
    if (name.empty())
        return FailWithErrno(error, "Cannot write the trash information for \"" + path + "\"");
    if (::rename(absolute.c_str(), (trash / "files" / name).c_str()) != 0) {
        // unlink may change errno, and the message must give the reason rename failed.
        int saved = errno;
        ::unlink((trash / "info" / (name + ".trashinfo")).c_str());
        errno = saved;
        return FailWithErrno(error, "Cannot move \"" + path + "\" to the trash");
    }
    return true;
}
