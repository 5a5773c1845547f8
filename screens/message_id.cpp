#include "screens/message_id.h"

#include <cstring>
#include <ostream>

CMessageId& CMessageId::operator=(const CMessageId& other)
{
    if (this != &other)
        Assign(other.View());
    return *this;
}

CMessageId& CMessageId::operator=(CMessageId&& other) noexcept
{
    if (this != &other)
        Take(other);
    return *this;
}

void CMessageId::Assign(std::string_view id)
{
    m_nLength = static_cast<uint32_t>(id.size());
    if (id.size() <= kMostKeptInside) {
        m_pLong.reset();
        id.copy(m_szInside, id.size());
        m_szInside[id.size()] = '\0';
        return;
    }
    m_pLong = std::make_unique_for_overwrite<char[]>(id.size() + 1);
    id.copy(m_pLong.get(), id.size());
    m_pLong[id.size()] = '\0';
}

void CMessageId::Take(CMessageId& other) noexcept
{
    m_pLong = std::move(other.m_pLong);
    m_nLength = other.m_nLength;
    std::memcpy(m_szInside, other.m_szInside, sizeof m_szInside);
    other.m_nLength = 0;
    other.m_szInside[0] = '\0';
}

std::ostream& operator<<(std::ostream& out, const CMessageId& id)
{
    return out << id.View();
}
