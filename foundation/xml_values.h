#pragma once
// Typed fields of records: each field is one child element of the record's element, its value the
// element's text. Writers add the child after the child position, so writes come out in call
// order; readers search from the first child, so the order in a file does not matter and a
// missing element leaves the caller's value as it was.
#include "foundation/xml_document.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An element name as the readers and writers take it: a literal or a string, used where it lies
// (callers mostly pass literals, which would otherwise be copied into a string per value).
class CXmlName {
public:
    CXmlName(const char* name) : m_pszName(name) {}
    CXmlName(const std::string& name) : m_pszName(name.c_str()) {}
    const char* c_str() const { return m_pszName; }

private:
    const char* m_pszName;
};

bool XMLWriteInt(CXmlDocument& doc, CXmlName name, int value);
bool XMLWriteLong(CXmlDocument& doc, CXmlName name, long value);
bool XMLWriteUInt(CXmlDocument& doc, CXmlName name, unsigned int value);
bool XMLWriteDWord(CXmlDocument& doc, CXmlName name, std::uint32_t value);
bool XMLWriteByte(CXmlDocument& doc, CXmlName name, std::uint8_t value);
bool XMLWriteBool(CXmlDocument& doc, CXmlName name, bool value);
bool XMLWriteString(CXmlDocument& doc, CXmlName name, const std::string& value);

// Decimal texts are read as 32-bit values with wrap-around: "%u" values above 2147483647 read
// back unchanged, "" reads as 0 and "12abc" as 12.
bool XMLReadInt(CXmlDocument& doc, CXmlName name, int& value);
bool XMLReadLong(CXmlDocument& doc, CXmlName name, long& value);
bool XMLReadUInt(CXmlDocument& doc, CXmlName name, unsigned int& value);
bool XMLReadDWord(CXmlDocument& doc, CXmlName name, std::uint32_t& value);
bool XMLReadByte(CXmlDocument& doc, CXmlName name, std::uint8_t& value);
bool XMLReadBool(CXmlDocument& doc, CXmlName name, bool& value);
bool XMLReadString(CXmlDocument& doc, CXmlName name, std::string& value);

// A colour value has red in the low byte and blue in the third. Format 'h' writes six hexadecimal
// digits red, green, blue with format="hex"; any other writes the value in decimal, format="dec".
bool XMLWriteColor(CXmlDocument& doc, CXmlName name, std::uint32_t color, char format);
// The text and format attribute XMLWriteColor writes, for a writer that adds several children in
// one edit (CXmlDocument::AddChildElements).
class XmlColorText {
public:
    XmlColorText() = default;
    XmlColorText(std::uint32_t color, char format);
    const char* Text() const { return m_szText; }
    const char* Format() const { return m_pszFormat; }
    XmlChildText Child(const char* name) const { return {name, m_szText, "format", m_pszFormat}; }

private:
    char m_szText[16] = {};
    const char* m_pszFormat = "";
};
bool XMLReadColor(CXmlDocument& doc, CXmlName name, std::uint32_t* pColor);

// The value of the element at the child position, converted as the readers above convert it: for
// a record read in one walk over its children.
std::uint32_t XMLChildDecimal(const CXmlDocument& doc);
std::uint32_t XMLChildColor(const CXmlDocument& doc);
// XMLChildDecimal as XMLReadInt and XMLReadBool take it.
inline std::int32_t XMLChildInt(const CXmlDocument& doc)
{
    return static_cast<std::int32_t>(XMLChildDecimal(doc));
}
inline bool XMLChildBool(const CXmlDocument& doc)
{
    return XMLChildDecimal(doc) != 0;
}
// A decimal text read as the readers above read one (leading white space, an optional sign,
// digits, the rest ignored), for values held elsewhere than in a field's text: attributes.
std::uint32_t XMLDecimalValue(std::string_view text);

// Stays on the child position when it already has that name; else finds the first such child.
bool XMLGoToElem(CXmlDocument& doc, CXmlName name);

// How many children a loop of FindChildElement(name) from the child position would meet (any
// name when name is null), so that a reader can size its list once; the position is kept.
size_t XMLCountChildren(CXmlDocument& doc, const char* name);

bool XMLWriteStringList(CXmlDocument& doc, const std::vector<std::string>* pList,
                        CXmlName listName, CXmlName itemName);
bool XMLReadStringList(CXmlDocument& doc, std::vector<std::string>* pList,
                       CXmlName listName, CXmlName itemName);
