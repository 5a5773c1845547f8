/*
 * Steps an index through stored bytes and wraps it at their end.
 */
#include "import_v1/cyclic_key_buffer.h"

bool CCyclicKeyBuffer::Init(const uint8_t* bytes, uint32_t length)
{
    if (!m_bytes.empty())
        return false;
    m_bytes.assign(bytes, bytes + length);
    m_nPosition = 0;
    return true;
}

uint8_t CCyclicKeyBuffer::Next()
{
    if (m_bytes.empty())
        return 0;
    uint8_t byte = m_bytes[m_nPosition];
    if (++m_nPosition == m_bytes.size())
        m_nPosition = 0;
    return byte;
}

uint64_t CCyclicKeyBuffer::SetPosition(uint64_t p)
{
    if (m_bytes.empty())
        return 0;
    // With 5 bytes, p = 12 sets position 2 and returns 2, the number of whole rounds.
    m_nPosition = static_cast<uint32_t>(p % m_bytes.size());
    return p / m_bytes.size();
}
