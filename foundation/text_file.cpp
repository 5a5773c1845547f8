#include "foundation/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kBlockSize = 8192;

class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Fills block as far as the file allows; returns the byte count, or -1 on a read error.
ssize_t ReadBlock(int fd, char* block)
{
    size_t filled = 0;
    while (filled < kBlockSize) {
        ssize_t got = ::read(fd, block + filled, kBlockSize - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(filled);
}

} // namespace

int CTextFile::Load(const std::filesystem::path& path)
{
    m_text.clear();
    int result = ReadText(path);
    if (result == kLoaded)
        m_path = path;
    else
        m_text.clear();
    SplitLines();
    return result;
}

int CTextFile::ReadText(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return kNoStatus;
    CFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0)
        return kCannotOpen;
    // Only regular files: a folder cannot be read and a device may never end.
    if (!S_ISREG(status.st_mode))
        return kCannotOpen;
    if (status.st_size > kMaxSize)
        return kTooLarge;
    char block[kBlockSize];
    size_t total = 0;
    for (;;) {
        ssize_t got = ReadBlock(file.Get(), block);
        if (got < 0)
            return kCannotOpen;
        if (got == 0)
            return kLoaded;
        // A file that grows past the limit while it is read is refused like a larger one.
        total += static_cast<size_t>(got);
        if (total > static_cast<size_t>(kMaxSize))
            return kTooLarge;
        m_text.append(block, ::strnlen(block, static_cast<size_t>(got)));
    }
}

void CTextFile::SplitLines()
{
    if (m_text.empty())
        m_lines.Split("", "\r\n", false);
    else
        m_lines.Split(m_text, "\r\n", true);
}
