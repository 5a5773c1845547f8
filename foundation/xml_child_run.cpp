/*
 * Gathers up to sixteen children in a fixed array, numbers turned to decimal text in the run's own
 * buffers, until WriteTo hands them all to the document in one call.
 */
#include "foundation/xml_child_run.h"

#include <cassert>
#include <charconv>

CXmlChildRun& CXmlChildRun::Text(const char* name, std::string_view text)
{
    assert(m_nCount < kMostChildren);
    m_aChildren[m_nCount++] = XmlChildText(name, text);
    return *this;
}

CXmlChildRun& CXmlChildRun::Int(const char* name, std::int32_t value)
{
    return Text(name, Digits(value));
}

CXmlChildRun& CXmlChildRun::UInt(const char* name, std::uint32_t value)
{
    return Text(name, Digits(value));
}

CXmlChildRun& CXmlChildRun::IntAttribute(const char* name, const char* attribute,
                                         std::int32_t value)
{
    assert(m_nCount < kMostChildren);
    m_aChildren[m_nCount++] = XmlChildText(name, {}, attribute, Digits(value));
    return *this;
}

std::string_view CXmlChildRun::Digits(std::int64_t value)
{
    assert(m_nDigits < kMostChildren);
    // Each number keeps its own 12 characters, since the children refer to them until WriteTo; the
    // longest 32-bit value, -2147483648, takes 11.
    char* digits = m_aDigits[m_nDigits++];
    const auto written = std::to_chars(digits, digits + sizeof m_aDigits[0], value);
    return {digits, static_cast<size_t>(written.ptr - digits)};
}

bool CXmlChildRun::WriteTo(CXmlDocument& doc) const
{
    return doc.AddChildElements(m_aChildren, m_nCount);
}
