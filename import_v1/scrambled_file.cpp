/*
 * Wraps a POSIX descriptor so that data is descrambled after each read and scrambled before each
 * write. Open or the descriptor constructor sets up the scrambler, and one scrambler then serves
 * both directions, switched on each call. Seek moves the descriptor first and then aligns the
 * scrambler with the resulting position. Failures end in Fail, which records the reason.
 */
#include "import_v1/scrambled_file.h"

#include "foundation/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int OpenMode(unsigned flags)
{
    // modeReadWrite is tested first, so it wins when modeWrite is set as well.
    int mode = (flags & CScrambledFile::modeReadWrite) ? O_RDWR
               : (flags & CScrambledFile::modeWrite)   ? O_WRONLY
                                                       : O_RDONLY;
    if (flags & CScrambledFile::modeCreate)
        mode |= O_CREAT | O_TRUNC;
    return mode | O_CLOEXEC;
}

} // namespace

CScrambledFile::CScrambledFile(int descriptor, const std::string& key, bool chaining)
    : m_descriptor(descriptor)
{
    SetUp(key, chaining);
}

CScrambledFile::~CScrambledFile()
{
    Close();
}

// The text stays until another failure replaces it or Open clears it; a later success does not
// erase it.
bool CScrambledFile::Fail(const std::string& what)
{
    m_strError = what;
    return false;
}

bool CScrambledFile::SetUp(const std::string& key, bool chaining)
{
    m_scrambler = std::make_unique<CStreamScrambler>(std::string(), 1, chaining ? 1 : 0);
    if (!m_scrambler->SetKey(key))
        return Fail("The scrambling key is empty.");
    return true;
}

bool CScrambledFile::Open(const std::string& path, const std::string& key, unsigned flags,
                          bool chaining)
{
    Close();
    m_strError.clear();
    // Both refusals come before ::open, so a rejected call with modeCreate cannot empty an
    // existing file.
    if ((flags & modeReadWrite) && chaining)
        return Fail("Error decrypting file.");
    if (key.empty())
        return Fail("The scrambling key is empty.");
    m_descriptor = ::open(path.c_str(), OpenMode(flags), 0666);
    if (m_descriptor < 0)
        return Fail(std::strerror(errno));
    return SetUp(key, chaining);
}

void CScrambledFile::Close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    // The reset to -1 makes a second Close, such as the destructor's, do nothing.
    m_descriptor = -1;
}

size_t CScrambledFile::Read(void* buffer, size_t count)
{
    if (!IsOpen() || !m_scrambler) {
        Fail("The file is not open.");
        return 0;
    }
    const ssize_t got = ReadRetrying(m_descriptor, buffer, count);
    if (got < 0) {
        Fail(std::strerror(errno));
        return 0;
    }
    m_scrambler->SetDirection(1);
    // Only the bytes that arrived are processed: if 100 are asked for and 40 come, the other 60
    // stay untouched.
    m_scrambler->Process(static_cast<uint8_t*>(buffer), static_cast<size_t>(got));
    return static_cast<size_t>(got);
}

bool CScrambledFile::Write(void* buffer, size_t count)
{
    if (!IsOpen() || !m_scrambler)
        return Fail("The file is not open.");
    m_scrambler->SetDirection(0);
    // Scrambling happens once, before the loop, so a partial write resumes with bytes already
    // scrambled. After a failure the buffer stays scrambled and no longer holds the caller's plain
    // bytes.
    m_scrambler->Process(static_cast<uint8_t*>(buffer), count);
    const char* bytes = static_cast<const char*>(buffer);
    while (count > 0) {
        ssize_t written = ::write(m_descriptor, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes is reported as EIO, since retrying it could loop forever.
        if (written <= 0)
            return Fail(std::strerror(written < 0 ? errno : EIO));
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

int64_t CScrambledFile::Seek(int64_t offset, SeekPosition from)
{
    if (!IsOpen() || !m_scrambler) {
        Fail("The file is not open.");
        return -1;
    }
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    off_t position = ::lseek(m_descriptor, offset, whence);
    if (position < 0) {
        Fail(std::strerror(errno));
        return -1;
    }
    // Uses the absolute position from lseek, not the offset: -10 from the end of a 100-byte file
    // aligns to 90.
    m_scrambler->SetPosition(static_cast<uint64_t>(position));
    return position;
}

bool CScrambledFile::SeekToBegin()
{
    // Seek alone leaves the chaining bytes as they are, so the reset is needed to start over from
    // the first byte.
    if (m_scrambler)
        m_scrambler->Reset();
    return Seek(0, begin) == 0;
}

int64_t CScrambledFile::SeekToEnd()
{
    return Seek(0, end);
}
