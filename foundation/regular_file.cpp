#include "foundation/regular_file.h"

#include "foundation/fail.h"
#include "foundation/spare_text.h"
#include "foundation/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kNotRegularFileReason = "not a regular file";

int OpenRegularFile(const std::filesystem::path& path, std::string* reason)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    CUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) {
        Fail(reason, std::strerror(errno));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        Fail(reason, kNotRegularFileReason);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag is dropped so that nothing depends on it.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        Fail(reason, std::strerror(errno));
        return -1;
    }
    const int result = fd.Get();
    fd.Release();
    return result;
}

std::FILE* OpenRegularFileStream(const std::filesystem::path& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

namespace {

// Reads the regular file path over bytes: the bytes it holds are overwritten, and only room
// beyond them is filled before the read. One read of the size the file has now; a file that
// changes meanwhile is read as far as it goes, and one that grew is read to its end.
bool ReadOver(const std::filesystem::path& path, std::string& bytes, std::string* reason,
              uint64_t maxSize)
{
    CUniqueFd fd(OpenRegularFile(path, reason));
    struct stat st {};
    if (fd.Get() < 0)
        return false;
    if (::fstat(fd.Get(), &st) != 0)
        return Fail(reason, std::strerror(errno));
    if (static_cast<uint64_t>(st.st_size) > maxSize)
        return Fail(reason, "larger than " + std::to_string(maxSize) + " bytes");
    const size_t size = static_cast<size_t>(st.st_size);
    ReserveHugePages(bytes, size);
    bytes.resize(size);
    ssize_t got = ReadFull(fd.Get(), bytes.data(), size);
    if (got < 0)
        return Fail(reason, std::strerror(errno));
    bytes.resize(static_cast<size_t>(got));
    char block[8192];
    while ((got = ReadFull(fd.Get(), block, sizeof block)) > 0) {
        if (bytes.size() + static_cast<size_t>(got) > maxSize)
            return Fail(reason, "larger than " + std::to_string(maxSize) + " bytes");
        bytes.append(block, static_cast<size_t>(got));
    }
    if (got < 0)
        return Fail(reason, std::strerror(errno));
    return true;
}

} // namespace

bool ReadRegularFile(const std::filesystem::path& path, std::string& data, std::string* reason,
                     uint64_t maxSize)
{
    // An empty string lends its storage; one that holds anything keeps it until the read succeeds.
    std::string bytes;
    if (data.empty())
        bytes.swap(data);
    if (!ReadOver(path, bytes, reason, maxSize))
        return false;
    data.swap(bytes);
    return true;
}

bool ReadRegularFileOver(const std::filesystem::path& path, std::string& storage,
                         std::string* reason)
{
    return ReadOver(path, storage, reason, UINT64_MAX);
}

std::string FileProblemText(const std::string& what, const std::filesystem::path& path,
                            const std::string& reason)
{
    return "Cannot " + what + " \"" + path.string() + "\": " + reason;
}
