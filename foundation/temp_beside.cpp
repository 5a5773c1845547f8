#include "foundation/temp_beside.h"

#include "platform/ascii_char.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kAttempts = 100;

bool IsTempName(const char* name)
{
    return std::strncmp(name, CTempBeside::kPrefix, std::strlen(CTempBeside::kPrefix)) == 0;
}

} // namespace

CTempBeside::~CTempBeside()
{
    if (!m_strPath.empty())
        ::unlink(m_strPath.c_str());
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

int CTempBeside::Create(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path();
    RemoveStale(folder, target.filename().native());
    const std::filesystem::path base = folder.empty() ? std::filesystem::path(".") : folder;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = (base / (std::string(kPrefix) + "XXXXXX")).string();
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        // The lock lives on a descriptor of its own, so the writer may close its descriptor (to
        // learn of a late write error) before the rename.
        const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        struct stat st {};
        // Another program's RemoveStale may have taken the new file between its creation and the
        // lock: then it is gone (no links) or still locked by that program, and we try again.
        if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 &&
            st.st_nlink > 0) {
            m_strPath = std::move(path);
            m_lockFd = lockFd;
            return fd;
        }
        const int error = errno;
        if (lockFd >= 0)
            ::close(lockFd);
        ::close(fd);
        if (lockFd < 0) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

void CTempBeside::Keep()
{
    m_strPath.clear();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

bool CTempBeside::IsEarlierTempOf(std::string_view name, std::string_view targetName)
{
    constexpr size_t kRandom = 6;
    if (targetName.empty() || name.size() != targetName.size() + 2 + kRandom || name.front() != '.' ||
        name.substr(1, targetName.size()) != targetName || name[targetName.size() + 1] != '.')
        return false;
    bool lower = false, upper = false, digit = false;
    for (const char c : name.substr(name.size() - kRandom)) {
        const bool isLower = c >= 'a' && c <= 'z', isUpper = c >= 'A' && c <= 'Z';
        if (!isLower && !isUpper && !IsAsciiDigit(c))
            return false;
        lower |= isLower;
        upper |= isUpper;
        digit |= IsAsciiDigit(c);
    }
    return int{lower} + int{upper} + int{digit} >= 2;
}

void CTempBeside::RemoveStale(const std::filesystem::path& folder, std::string_view targetName)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name) && !IsEarlierTempOf(entry->d_name, targetName))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // Removed while locked, so that its writer (should it start now) sees it has no links.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}
