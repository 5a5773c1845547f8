#include "foundation/shared_text.h"

#include <ostream>

CSharedText::CSharedText(std::string text)
{
    if (!text.empty())
        m_pText = std::make_shared<std::string>(std::move(text));
}

// Held as not const: Edit changes it in place once no other holder shares it.
CSharedText::CSharedText(std::shared_ptr<const std::string> text)
    : m_pText(std::const_pointer_cast<std::string>(std::move(text)))
{
}

const std::string& CSharedText::Empty()
{
    static const std::string empty;
    return empty;
}

std::string& CSharedText::Edit()
{
    if (!m_pText)
        m_pText = std::make_shared<std::string>();
    else if (m_pText.use_count() > 1)
        m_pText = std::make_shared<std::string>(*m_pText);
    return *m_pText;
}

std::ostream& operator<<(std::ostream& out, const CSharedText& text)
{
    return out << text.Get();
}
