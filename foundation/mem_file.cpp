#include "foundation/mem_file.h"

#include "foundation/spare_text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

CMemFile::CMemFile(size_t nGrowBytes)
    : m_nGrowBytes(std::max<size_t>(nGrowBytes, 1))
{
}

CMemFile::CMemFile(std::string bytes, size_t nGrowBytes)
    : m_data(std::move(bytes)), m_nGrowBytes(std::max<size_t>(nGrowBytes, 1))
{
}

CMemFile::~CMemFile()
{
    CSpareText::Instance().Keep(std::move(m_data));
}

size_t CMemFile::Read(void* buffer, size_t count)
{
    if (m_nPosition >= m_data.size())
        return 0;
    size_t n = std::min(count, m_data.size() - m_nPosition);
    std::memcpy(buffer, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* data, size_t count)
{
    if (count == 0)
        return;
    if (count > std::numeric_limits<size_t>::max() - m_nPosition)
        throw std::length_error("memory file position out of range");
    size_t endPos = m_nPosition + count;
    if (m_nPosition == m_data.size()) {
        // Writing at the end, as archives do, appends without first filling the new bytes.
        Reserve(endPos);
        m_data.append(static_cast<const char*>(data), count);
        m_nPosition = endPos;
        return;
    }
    if (endPos > m_data.size()) {
        Reserve(endPos);
        m_data.resize(endPos);
    }
    std::memcpy(m_data.data() + m_nPosition, data, count);
    m_nPosition = endPos;
}

bool CMemFile::Seek(int64_t offset, SeekFrom from)
{
    int64_t base = 0;
    if (from == current)
        base = static_cast<int64_t>(m_nPosition);
    else if (from == end)
        base = static_cast<int64_t>(m_data.size());
    if (offset < -base)
        return false;
    if (offset > std::numeric_limits<int64_t>::max() - base)
        return false;
    m_nPosition = static_cast<size_t>(base + offset);
    return true;
}

void CMemFile::SetLength(size_t length)
{
    if (length > m_data.size())
        Reserve(length);
    m_data.resize(length);
}

std::string CMemFile::Detach()
{
    std::string out = std::move(m_data);
    m_data.clear();
    m_nPosition = 0;
    return out;
}

// Storage grows in whole steps of the grow size, and at least by half of what it holds, so that
// a large snapshot is not copied once per step. Large storage is what a file of about that size
// dropped before, else new storage advised to take huge pages: either way filling it costs few
// page faults.
void CMemFile::Reserve(size_t needed)
{
    if (needed <= m_data.capacity())
        return;
    size_t target = std::max(needed, m_data.capacity() + m_data.capacity() / 2);
    size_t steps = (target + m_nGrowBytes - 1) / m_nGrowBytes;
    target = steps * m_nGrowBytes;
    if (target < CSpareText::kSmallest) {
        m_data.reserve(target);
        return;
    }
    std::string larger = CSpareText::Instance().Take(target);
    larger.clear();
    ReserveHugePages(larger, target);
    larger.append(m_data);
    m_data.swap(larger);
}
