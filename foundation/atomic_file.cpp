#include "foundation/atomic_file.h"

#include "foundation/fail.h"
#include "foundation/kernel_copy.h"
#include "foundation/regular_file.h"
#include "foundation/temp_beside.h"
#include "foundation/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemError(const std::string& what, const std::filesystem::path& path)
{
    return what + " \"" + path.string() + "\": " + std::strerror(errno);
}

// A new temporary file beside path, with the permissions of the file it is to replace (new files
// get the usual 0666 & ~umask). -1 when it cannot be created.
int CreateTempBeside(const std::filesystem::path& path, CTempBeside& temp)
{
    int fd = temp.Create(path);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    return fd;
}

// Makes the temporary file whose contents were written (bWritten) durable and renames it over
// path; the temporary goes on any failure.
bool CommitTemp(int fd, bool bWritten, CTempBeside& temp, const std::filesystem::path& path,
                std::string* error)
{
    bool ok = bWritten && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        return Fail(error, SystemError("Cannot write", path));
    if (::rename(temp.GetPath().c_str(), path.c_str()) != 0)
        return Fail(error, SystemError("Cannot replace", path));
    temp.Keep();
    return true;
}

// Copies the rest of in (nSize bytes by its status) to out: in the kernel where it can, else
// through a buffer.
bool CopyAll(int in, int out, uint64_t nSize)
{
    const KernelCopyResult kernel = KernelCopy(in, out, nSize, [](uint64_t) { return true; });
    if (kernel != KernelCopyResult::Unsupported)
        return kernel == KernelCopyResult::Copied;
    // Not between these files: the offsets stand where the kernel stopped.
    std::string buffer(size_t(1) << 20, '\0');
    for (;;) {
        const ssize_t n = ReadRetrying(in, buffer.data(), buffer.size());
        if (n <= 0)
            return n == 0;
        if (!WriteAll(out, std::string_view(buffer.data(), static_cast<size_t>(n))))
            return false;
    }
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error)
{
    return WriteFileAtomicWith(path, [data](int fd) { return WriteAll(fd, data); }, error);
}

bool WriteFileAtomicWith(const std::filesystem::path& path, const std::function<bool(int fd)>& write,
                         std::string* error)
{
    CTempBeside temp;
    CUniqueFd fd(CreateTempBeside(path, temp));
    if (fd.Get() < 0)
        return Fail(error, SystemError("Cannot create a temporary file for", path));
    const bool bWritten = write(fd.Get());
    return CommitTemp(fd.Release(), bWritten, temp, path, error);
}

bool CopyFileAtomic(const std::filesystem::path& source, const std::filesystem::path& path,
                    std::string* error)
{
    std::string reason;
    int in = OpenRegularFile(source, &reason);
    if (in < 0)
        return Fail(error, FileProblemText("open", source, reason));
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        std::string text = SystemError("Cannot read", source);
        ::close(in);
        return Fail(error, text);
    }
    CTempBeside temp;
    int fd = CreateTempBeside(path, temp);
    if (fd < 0) {
        std::string text = SystemError("Cannot create a temporary file for", path);
        ::close(in);
        return Fail(error, text);
    }
    const bool bCopied = CopyAll(in, fd, static_cast<uint64_t>(st.st_size));
    const int readError = errno;
    ::close(in);
    if (!bCopied) {
        errno = readError;
        std::string text = SystemError("Cannot copy", source);
        ::close(fd);
        return Fail(error, text);
    }
    return CommitTemp(fd, true, temp, path, error);
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& data, std::string* error)
{
    std::string reason;
    if (ReadRegularFile(path, data, &reason))
        return true;
    return Fail(error, FileProblemText("read", path, reason));
}
