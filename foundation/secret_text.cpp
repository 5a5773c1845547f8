#include "foundation/secret_text.h"

#include <string.h>

CSecretText::CSecretText(CSecretText&& other) noexcept
{
    *this = std::move(other);
}

CSecretText& CSecretText::operator=(CSecretText&& other) noexcept
{
    if (this != &other) {
        Assign(other.m_strText);
        other.Clear();
    }
    return *this;
}

void CSecretText::Assign(std::string_view text)
{
    Clear();
    // Reserved first, so that growing never leaves a copy in a freed buffer.
    m_strText.reserve(text.size());
    m_strText.assign(text);
}

void CSecretText::Clear() noexcept
{
    Wipe(m_strText);
}

void CSecretText::Wipe(std::string& text) noexcept
{
    // The whole buffer, not only the text: a shorter secret may have followed a longer one.
    const size_t capacity = text.capacity();
    text.resize(capacity);
    explicit_bzero(text.data(), capacity);
    text.clear();
}
