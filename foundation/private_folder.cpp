#include "foundation/private_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr size_t kUniqueLength = 6;

// The lock lives on the folder itself and ends with the process; O_CLOEXEC keeps programs the
// owner starts from holding it after the owner is gone.
int OpenFolder(const fs::path& path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
}

// A folder another process removed between its making and its locking has no links left.
bool IsRemoved(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) != 0 || st.st_nlink == 0;
}

bool IsUniqueName(const std::string& name, std::string_view prefix)
{
    return name.size() == prefix.size() + kUniqueLength && name.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

CPrivateFolder::~CPrivateFolder()
{
    Remove();
}

bool CPrivateFolder::Create(const fs::path& parent, std::string_view prefix, std::string* error)
{
    Remove();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = (parent / (std::string(prefix) + std::string(kUniqueLength, 'X'))).string();
        if (!::mkdtemp(name.data())) {
            if (error)
                *error = "Cannot create a folder in \"" + parent.string() + "\": " + std::strerror(errno);
            return false;
        }
        int fd = OpenFolder(name);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && !IsRemoved(fd)) {
            m_path = name;
            m_lockFd = fd;
            return true;
        }
        if (fd >= 0)
            ::close(fd);
    }
    if (error)
        *error = "Cannot create a folder in \"" + parent.string() + "\": the folders made were removed";
    return false;
}

void CPrivateFolder::Remove()
{
    if (!m_path.empty()) {
        std::error_code ec;
        fs::remove_all(m_path, ec);
        m_path.clear();
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

void CPrivateFolder::RemoveAbandoned(const fs::path& parent, std::string_view prefix)
{
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, ec)) {
        const fs::path& path = entry.path();
        if (!IsUniqueName(path.filename().string(), prefix) || !entry.is_directory(ec) ||
            entry.is_symlink(ec))
            continue;
        int fd = OpenFolder(path);
        if (fd < 0)
            continue;
        // The lock is held while removing, so an owner that has just made the folder and waits
        // for its lock finds it removed and makes another.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            fs::remove_all(path, ec);
        ::close(fd);
    }
}
