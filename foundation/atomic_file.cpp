#include "foundation/atomic_file.h"

#include "foundation/fail.h"
#include "foundation/kernel_copy.h"
#include "foundation/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemError(const std::string& what, const std::filesystem::path& path)
{
    return what + " \"" + path.string() + "\": " + std::strerror(errno);
}

// A new temporary file beside path, with the permissions of the file it is to replace (new files
// get the usual 0666 & ~umask); its name goes to tmpl. -1 when it cannot be created.
int CreateTempBeside(const std::filesystem::path& path, std::string& tmpl)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    tmpl = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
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
// path; removes it on any failure.
bool CommitTemp(int fd, bool bWritten, const std::string& tmpl, const std::filesystem::path& path,
                std::string* error)
{
    bool ok = bWritten && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        std::string text = SystemError("Cannot write", path);
        ::unlink(tmpl.c_str());
        return Fail(error, text);
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        std::string text = SystemError("Cannot replace", path);
        ::unlink(tmpl.c_str());
        return Fail(error, text);
    }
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

constexpr size_t kHugePage = size_t{2} << 20;

// A buffer of several megabytes asks for huge pages before it is first touched: filling it then
// takes one page fault per 2 MB instead of one per 4 KB, the larger part of reading a big
// project into memory that the process has not used before. Only a hint; refused, nothing changes.
void AdviseHugePages(char* buffer, size_t size)
{
    const auto start = reinterpret_cast<uintptr_t>(buffer);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error)
{
    std::string tmpl;
    int fd = CreateTempBeside(path, tmpl);
    if (fd < 0)
        return Fail(error, SystemError("Cannot create a temporary file for", path));
    return CommitTemp(fd, WriteAll(fd, data), tmpl, path, error);
}

bool CopyFileAtomic(const std::filesystem::path& source, const std::filesystem::path& path,
                    std::string* error)
{
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Fail(error, SystemError("Cannot open", source));
    struct stat st {};
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            errno = EISDIR;
        std::string text = SystemError("Cannot read", source);
        ::close(in);
        return Fail(error, text);
    }
    std::string tmpl;
    int fd = CreateTempBeside(path, tmpl);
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
        ::unlink(tmpl.c_str());
        return Fail(error, text);
    }
    return CommitTemp(fd, true, tmpl, path, error);
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& data, std::string* error)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        errno = EISDIR;
        return Fail(error, SystemError("Cannot read", path));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, SystemError("Cannot open", path));
    // One read of the whole file; the size is taken from the open stream so a file that
    // changes meanwhile is read as far as it goes.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::string bytes;
    if (size > 0) {
        bytes.reserve(static_cast<size_t>(size));
        AdviseHugePages(bytes.data(), static_cast<size_t>(size));
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    if (in.bad())
        return Fail(error, SystemError("Cannot read", path));
    data.swap(bytes);
    return true;
}
