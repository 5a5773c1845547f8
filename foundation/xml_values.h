#pragma once
// Typed fields of records: each field is one child element of the record's element, its value the
// element's text. Writers add the child after the child position, so writes come out in call
// order; readers search from the first child, so the order in a file does not matter and a
// missing element leaves the caller's value as it was.
#include "foundation/xml_document.h"

#include <cstdint>
#include <string>
#include <vector>

bool XMLWriteInt(CXmlDocument& doc, const std::string& name, int value);
bool XMLWriteLong(CXmlDocument& doc, const std::string& name, long value);
bool XMLWriteUInt(CXmlDocument& doc, const std::string& name, unsigned int value);
bool XMLWriteDWord(CXmlDocument& doc, const std::string& name, std::uint32_t value);
bool XMLWriteByte(CXmlDocument& doc, const std::string& name, std::uint8_t value);
bool XMLWriteBool(CXmlDocument& doc, const std::string& name, bool value);
bool XMLWriteString(CXmlDocument& doc, const std::string& name, const std::string& value);

// Decimal texts are read as 32-bit values with wrap-around: "%u" values above 2147483647 read
// back unchanged, "" reads as 0 and "12abc" as 12.
bool XMLReadInt(CXmlDocument& doc, const std::string& name, int& value);
bool XMLReadLong(CXmlDocument& doc, const std::string& name, long& value);
bool XMLReadUInt(CXmlDocument& doc, const std::string& name, unsigned int& value);
bool XMLReadDWord(CXmlDocument& doc, const std::string& name, std::uint32_t& value);
bool XMLReadByte(CXmlDocument& doc, const std::string& name, std::uint8_t& value);
bool XMLReadBool(CXmlDocument& doc, const std::string& name, bool& value);
bool XMLReadString(CXmlDocument& doc, const std::string& name, std::string& value);

// A colour value has red in the low byte and blue in the third. Format 'h' writes six hexadecimal
// digits red, green, blue with format="hex"; any other writes the value in decimal, format="dec".
bool XMLWriteColor(CXmlDocument& doc, const std::string& name, std::uint32_t color, char format);
bool XMLReadColor(CXmlDocument& doc, const std::string& name, std::uint32_t* pColor);

// The value of the element at the child position, converted as the readers above convert it: for
// a record read in one walk over its children.
std::uint32_t XMLChildDecimal(const CXmlDocument& doc);
std::uint32_t XMLChildColor(const CXmlDocument& doc);

// Stays on the child position when it already has that name; else finds the first such child.
bool XMLGoToElem(CXmlDocument& doc, const std::string& name);

bool XMLWriteStringList(CXmlDocument& doc, const std::vector<std::string>* pList,
                        const std::string& listName, const std::string& itemName);
bool XMLReadStringList(CXmlDocument& doc, std::vector<std::string>* pList,
                       const std::string& listName, const std::string& itemName);
