/*
 * Maps a whole regular file read-only and unmaps it on destruction; the mapping stays valid
 * without the descriptor, so no descriptor is kept.
 */
#include "foundation/mapped_file.h"

#include "foundation/fail.h"
#include "foundation/regular_file.h"
#include "foundation/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>

CMappedFile::~CMappedFile()
{
    if (m_pData)
        ::munmap(m_pData, m_nSize);
}

bool CMappedFile::Open(const std::filesystem::path& path, std::string* error)
{
    std::string reason;
    CUniqueFd fd(OpenRegularFile(path, &reason));
    if (fd.Get() < 0)
        return Fail(error, FileProblemText("open", path, reason));
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return Fail(error, FileProblemText("read", path, std::strerror(errno)));
    // mmap refuses a zero length, so an empty file succeeds here with null data, which the
    // destructor skips.
    if (st.st_size == 0)
        return true;
    const auto size = static_cast<size_t>(st.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
    if (data == MAP_FAILED)
        return Fail(error, FileProblemText("map", path, std::strerror(errno)));
    // Read once from start to end.
    ::madvise(data, size, MADV_SEQUENTIAL);
    // Set only once mapping has succeeded, so a failed Open adds nothing to unmap.
    m_pData = data;
    m_nSize = size;
    return true;
}
