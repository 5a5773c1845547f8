#pragma once
// Fields of a record written as one run of children (CXmlDocument::AddChildElements) instead of
// one edit each: the same text as the XMLWrite* helpers in that order (decimal numbers, flags as
// "1" and "0", a string up to its first NUL), for writers that save thousands of records. Names
// and strings are used where they lie: they must outlive WriteTo.
#include "foundation/xml_document.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class CXmlChildRun {
public:
    static constexpr size_t kMostChildren = 16;

    CXmlChildRun& Text(const char* name, std::string_view text);
    CXmlChildRun& Int(const char* name, std::int32_t value);
    CXmlChildRun& UInt(const char* name, std::uint32_t value);
    CXmlChildRun& Bool(const char* name, bool value) { return Text(name, value ? "1" : "0"); }
    // With one attribute, as CXmlDocument::AddChildElementWithAttribute writes it.
    CXmlChildRun& IntAttribute(const char* name, const char* attribute, std::int32_t value);

    size_t Count() const { return m_nCount; }
    // Adds the children after the child position, which ends on the last of them.
    bool WriteTo(CXmlDocument& doc) const;

private:
    std::string_view Digits(std::int64_t value);

    XmlChildText m_aChildren[kMostChildren];
    char m_aDigits[kMostChildren][12];
    size_t m_nCount = 0;
    size_t m_nDigits = 0;
};
