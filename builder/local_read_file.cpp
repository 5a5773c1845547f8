/*
 * Opens a file, judges it through the open descriptor and keeps either its size or an errno value.
 * A refused folder or device still holds its descriptor until the destructor closes it.
 */
#include "builder/local_read_file.h"

#include "foundation/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// O_NONBLOCK matters for a pipe: a plain open would wait for a writer before fstat could refuse
// it.
CLocalReadFile::CLocalReadFile(const std::string& path)
    : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
{
    struct stat st {};
    if (m_fd < 0)
        m_error = errno;
    else if (::fstat(m_fd, &st) != 0)
        m_error = errno;
    else if (S_ISDIR(st.st_mode))
        m_error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        m_error = EINVAL;
    else
        m_size = uint64_t(st.st_size);
}

CLocalReadFile::~CLocalReadFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

ssize_t CLocalReadFile::Read(char* buffer, size_t length)
{
    return ReadRetrying(m_fd, buffer, length);
}
