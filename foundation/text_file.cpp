#include "foundation/text_file.h"

#include "foundation/regular_file.h"
#include "foundation/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kBlockSize = 8192;

} // namespace

int CTextFile::Load(const std::filesystem::path& path)
{
    m_text.clear();
    m_strReason.clear();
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
    if (::stat(path.c_str(), &status) != 0) {
        m_strReason = std::strerror(errno);
        return kNoStatus;
    }
    // Only regular files: a folder cannot be read and a device or a FIFO may never end.
    CUniqueFd file(OpenRegularFile(path, &m_strReason));
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0)
        return kCannotOpen;
    if (status.st_size > kMaxSize)
        return TooLarge();
    char block[kBlockSize];
    size_t total = 0;
    for (;;) {
        ssize_t got = ReadFull(file.Get(), block, kBlockSize);
        if (got < 0) {
            m_strReason = std::strerror(errno);
            return kCannotOpen;
        }
        if (got == 0)
            return kLoaded;
        // A file that grows past the limit while it is read is refused like a larger one.
        total += static_cast<size_t>(got);
        if (total > static_cast<size_t>(kMaxSize))
            return TooLarge();
        m_text.append(block, ::strnlen(block, static_cast<size_t>(got)));
    }
}

int CTextFile::TooLarge()
{
    m_strReason = "larger than " + std::to_string(kMaxSize) + " bytes";
    return kTooLarge;
}

void CTextFile::SplitLines()
{
    if (m_text.empty())
        m_lines.Split("", "\r\n", false);
    else
        m_lines.Split(m_text, "\r\n", true);
}
