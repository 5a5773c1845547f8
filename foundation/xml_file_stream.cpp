#include "foundation/xml_file_stream.h"

#include "foundation/unique_fd.h"
#include "foundation/xml_document.h"

#include <zlib.h>

#include <cerrno>

namespace {

// The file is written in pieces of about this size, from a buffer that stays in the cache.
constexpr size_t kFlushAt = 256 * 1024;
// A background sync is asked for after about this much more has been written: a device flush has
// a fixed cost, so a small file is left to the closing fsync alone.
constexpr size_t kSyncAheadEvery = 1024 * 1024;

unsigned long Crc(unsigned long crc, std::string_view text)
{
    return crc32_z(crc, reinterpret_cast<const Bytef*>(text.data()), text.size());
}

} // namespace

CXmlFileStream::CXmlFileStream(int fd, CXmlDocument& doc) : m_fd(fd), m_doc(doc), m_syncAhead(fd)
{
    m_strBuffer.reserve(kFlushAt);
    m_doc.SetTextOutlet(this);
}

CXmlFileStream::~CXmlFileStream()
{
    m_doc.SetTextOutlet(nullptr);
}

void CXmlFileStream::WriteDocumentUpTo(size_t nEnd)
{
    std::string_view passed;
    if (Pass(nEnd, passed))
        Put(passed);
}

void CXmlFileStream::PassDocumentUpTo(size_t nEnd)
{
    std::string_view passed;
    Pass(nEnd, passed);
}

bool CXmlFileStream::Pass(size_t nEnd, std::string_view& passed)
{
    const std::string& text = m_doc.GetDocumentText();
    if (nEnd < m_nPassed || nEnd > text.size()) {
        m_nError = m_nError ? m_nError : EINVAL;
        return false;
    }
    passed = std::string_view(text).substr(m_nPassed, nEnd - m_nPassed);
    m_nPassedCrc = Crc(m_nPassedCrc, passed);
    m_nPassed = nEnd;
    return true;
}

void CXmlFileStream::Put(std::string_view bytes)
{
    if (m_nError)
        return;
    m_nWritten += bytes.size();
    if (m_nWritten > CXmlDocument::kLargestText) {
        m_nError = EFBIG;
        return;
    }
    // A piece larger than the buffer goes to the file from where it is, rather than through a
    // copy of it.
    if (m_strBuffer.size() + bytes.size() > kFlushAt) {
        Flush();
        if (bytes.size() >= kFlushAt) {
            WriteOut(bytes);
            return;
        }
    }
    m_strBuffer += bytes;
}

bool CXmlFileStream::Finish()
{
    const std::string_view text = m_doc.GetDocumentText();
    if (!m_nError && (text.size() < m_nPassed || Crc(0, text.substr(0, m_nPassed)) != m_nPassedCrc))
        m_nError = EINVAL;
    WriteDocumentUpTo(text.size());
    Flush();
    if (!m_syncAhead.Finish() && !m_nError)
        m_nError = errno;
    errno = m_nError;
    return !m_nError;
}

void CXmlFileStream::Flush()
{
    WriteOut(m_strBuffer);
    m_strBuffer.clear();
}

void CXmlFileStream::WriteOut(std::string_view bytes)
{
    if (m_nError || bytes.empty())
        return;
    errno = 0;
    if (!WriteAll(m_fd, bytes)) {
        m_nError = errno ? errno : EIO;
        return;
    }
    m_nUnsynced += bytes.size();
    if (m_nUnsynced >= kSyncAheadEvery) {
        m_syncAhead.Request();
        m_nUnsynced = 0;
    }
}
