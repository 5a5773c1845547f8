#include "foundation/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

std::string SystemError(const std::string& what, const std::filesystem::path& path)
{
    return what + " \"" + path.string() + "\": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    std::string tmpl = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return Fail(error, SystemError("Cannot create a temporary file for", path));

    // Keep the permissions of the file being replaced; new files get the usual 0666 & ~umask.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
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
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    if (in.bad())
        return Fail(error, SystemError("Cannot read", path));
    data.swap(bytes);
    return true;
}
