/*
 * Converts numbers, flags, colours, strings and string lists to child elements of an XML document
 * and back. The single-value writers format their value into a small buffer or take the string's
 * own characters, then hand the text to the document. The readers move the document's child
 * position to the first child with the name and convert its text from there, so a successful read
 * leaves the position on that child. Decimal reads go through one wrapping 32-bit parser, while
 * hexadecimal colours use a saturating one. The list functions step into the list element and must
 * step out again, or later calls would work inside the list.
 */
#include "foundation/xml_values.h"

#include "platform/ansi_text.h"
#include "platform/ascii_char.h"

#include <charconv>
#include <string_view>

namespace {

bool WriteText(CXmlDocument& doc, CXmlName name, const char* text)
{
    return doc.AddElement(name.c_str(), text, false, true);
}

bool WriteText(CXmlDocument& doc, CXmlName name, const std::string& text)
{
    return WriteText(doc, name, text.c_str());
}

// Decimal digits in place of std::to_string's string, as printf's "%d" or "%u" writes them.
template <typename T>
bool WriteNumber(CXmlDocument& doc, CXmlName name, T value)
{
    // The longest 32-bit text, "-2147483648", has 11 characters. std::to_chars writes no
    // terminator, so one byte is held back for it.
    char digits[24];
    *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
    return WriteText(doc, name, digits);
}

// Finds the first child of the current element with that name; the child position stays on it.
bool FindFirstChild(CXmlDocument& doc, CXmlName name)
{
    return doc.FindFirstChildElement(name.c_str());
}

bool ReadText(CXmlDocument& doc, CXmlName name, std::string& text)
{
    if (!FindFirstChild(doc, name))
        return false;
    doc.GetChildText(text);
    return true;
}

// Where a number's digits start, as strtol reads it: after leading white space and a sign.
size_t SkipSpaceAndSign(std::string_view text, bool& bNegative)
{
    size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    bNegative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    return i;
}

// strtol in base 16 with a 32-bit long: saturates at the ends of its range.
std::int32_t HexValue(std::string_view text)
{
    bool bNegative = false;
    size_t i = SkipSpaceAndSign(text, bNegative);
    // The prefix is skipped when a hexadecimal digit follows it: "0x1f" gives 31, while "0x" alone
    // stops at the x and gives 0.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        HexDigitValue(text[i + 2]) >= 0)
        i += 2;
    std::int64_t magnitude = 0;
    bool bOverflow = false;
    for (; i < text.size() && HexDigitValue(text[i]) >= 0; ++i) {
        magnitude = magnitude * 16 + HexDigitValue(text[i]);
        // Clamping after each digit keeps the next multiplication by 16 far inside 64 bits,
        // however long the text is. Exactly 0x80000000 is not flagged here: with a minus sign it
        // is INT32_MIN, without one it is cut to INT32_MAX below.
        if (magnitude > 0x80000000LL) {
            bOverflow = true;
            magnitude = 0x80000000LL;
        }
    }
    if (bNegative)
        return bOverflow ? INT32_MIN : static_cast<std::int32_t>(-magnitude);
    if (bOverflow || magnitude > INT32_MAX)
        return INT32_MAX;
    return static_cast<std::int32_t>(magnitude);
}

template <typename T>
bool ReadDecimal(CXmlDocument& doc, CXmlName name, T& value)
{
    if (!FindFirstChild(doc, name))
        return false;
    // A narrower T keeps the low bits: for a byte, "300" reads as 44.
    value = static_cast<T>(XMLChildDecimal(doc));
    return true;
}

} // namespace

std::uint32_t XMLDecimalValue(std::string_view text)
{
    bool bNegative = false;
    size_t i = SkipSpaceAndSign(text, bNegative);
    std::uint32_t value = 0;
    // Unsigned arithmetic makes overflow well defined, modulo 2^32: "4294967297" gives 1.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    // "-1" becomes 4294967295, which the signed readers turn back into -1 by their cast.
    return bNegative ? 0u - value : value;
}

std::uint32_t XMLChildDecimal(const CXmlDocument& doc)
{
    std::string scratch;
    return XMLDecimalValue(doc.GetChildTextView(scratch));
}

std::uint32_t XMLChildColor(const CXmlDocument& doc)
{
    // The view may point into this string, so it has to live until the text is converted. The
    // attribute gets a scratch string of its own, so that fetching it cannot overwrite the text.
    std::string scratch;
    const std::string_view text = doc.GetChildTextView(scratch);
    std::string formatScratch;
    if (!AnsiEqualNoCase(doc.GetChildAttributeView("format", formatScratch), "hex"))
        return XMLDecimalValue(text);
    // The text is red, green, blue but the value has red lowest, so the outer bytes change places:
    // "ff8000" becomes 0x0080ff. Bits above the third byte are dropped.
    auto v = static_cast<std::uint32_t>(HexValue(text));
    return (v >> 16 & 0xFFu) | (v & 0xFF00u) | (v & 0xFFu) << 16;
}

bool XMLWriteInt(CXmlDocument& doc, CXmlName name, int value)
{
    return WriteNumber(doc, name, value);
}

// Stored values are 32-bit, as every file written so far holds them.
bool XMLWriteLong(CXmlDocument& doc, CXmlName name, long value)
{
    return WriteNumber(doc, name, static_cast<std::int32_t>(value));
}

bool XMLWriteUInt(CXmlDocument& doc, CXmlName name, unsigned int value)
{
    return WriteNumber(doc, name, value);
}

bool XMLWriteDWord(CXmlDocument& doc, CXmlName name, std::uint32_t value)
{
    return WriteNumber(doc, name, value);
}

bool XMLWriteByte(CXmlDocument& doc, CXmlName name, std::uint8_t value)
{
    return WriteNumber(doc, name, static_cast<unsigned>(value));
}

bool XMLWriteBool(CXmlDocument& doc, CXmlName name, bool value)
{
    return WriteText(doc, name, value ? "1" : "0");
}

bool XMLWriteString(CXmlDocument& doc, CXmlName name, const std::string& value)
{
    return WriteText(doc, name, value);
}

bool XMLReadInt(CXmlDocument& doc, CXmlName name, int& value)
{
    std::uint32_t raw = 0;
    if (!ReadDecimal(doc, name, raw))
        return false;
    value = static_cast<std::int32_t>(raw);
    return true;
}

bool XMLReadLong(CXmlDocument& doc, CXmlName name, long& value)
{
    std::uint32_t raw = 0;
    if (!ReadDecimal(doc, name, raw))
        return false;
    // The step through 32 signed bits matters where long has 64: "-5" arrives as 4294967291 and
    // would otherwise stay that large positive number.
    value = static_cast<std::int32_t>(raw);
    return true;
}

bool XMLReadUInt(CXmlDocument& doc, CXmlName name, unsigned int& value)
{
    return ReadDecimal(doc, name, value);
}

bool XMLReadDWord(CXmlDocument& doc, CXmlName name, std::uint32_t& value)
{
    return ReadDecimal(doc, name, value);
}

bool XMLReadByte(CXmlDocument& doc, CXmlName name, std::uint8_t& value)
{
    return ReadDecimal(doc, name, value);
}

bool XMLReadBool(CXmlDocument& doc, CXmlName name, bool& value)
{
    std::uint32_t raw = 0;
    if (!ReadDecimal(doc, name, raw))
        return false;
    // Any number but zero counts as true. A word such as "true" has no digits, parses as 0 and so
    // reads as false.
    value = raw != 0;
    return true;
}

bool XMLReadString(CXmlDocument& doc, CXmlName name, std::string& value)
{
    return ReadText(doc, name, value);
}

XmlColorText::XmlColorText(std::uint32_t color, char format)
{
    // Every style writes fifteen colours: digits written here rather than through printf.
    const bool bHex = format == 'h';
    if (bHex) {
        // The reverse of the swap in XMLChildColor: 0x0080ff becomes 0xff8000.
        const unsigned rgb = (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
        constexpr char kHexDigits[] = "0123456789abcdef";
        // The shift runs 20, 16, down to 0, one digit each from the highest, so leading zeros are
        // kept and the text has six digits.
        for (int i = 0; i < 6; ++i)
            m_szText[i] = kHexDigits[rgb >> (20 - 4 * i) & 0xFu];
        m_szText[6] = '\0';
    } else {
        *std::to_chars(m_szText, m_szText + sizeof m_szText - 1, color).ptr = '\0';
    }
    m_pszFormat = bHex ? "hex" : "dec";
}

bool XMLWriteColor(CXmlDocument& doc, CXmlName name, std::uint32_t color, char format)
{
    // Text() points into this object, so it must stay alive through the call below.
    const XmlColorText text(color, format);
    return doc.AddChildElementWithAttribute(name.c_str(), text.Text(), "format", text.Format());
}

bool XMLReadColor(CXmlDocument& doc, CXmlName name, std::uint32_t* pColor)
{
    if (!pColor || !FindFirstChild(doc, name))
        return false;
    *pColor = XMLChildColor(doc);
    return true;
}

bool XMLGoToElem(CXmlDocument& doc, CXmlName name)
{
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    // A zero child index means that no child is selected, so there is no name to compare. Staying
    // put matters when names repeat, because a search would go back to the first such child.
    if (iChild && doc.GetChildElementNameView() == name.c_str())
        return true;
    return FindFirstChild(doc, name);
}

size_t XMLCountChildren(CXmlDocument& doc, const char* name)
{
    return doc.CountChildElements(name);
}

bool XMLWriteStringList(CXmlDocument& doc, const std::vector<std::string>* pList,
                        CXmlName listName, CXmlName itemName)
{
    // A null list writes nothing and returns false; an empty one still writes its empty list
    // element.
    if (!pList || !doc.AddElement(listName.c_str(), nullptr, false, true))
        return false;
    doc.IntoElement();
    for (const std::string& item : *pList)
        WriteText(doc, itemName, item);
    // Back to the record's element, so that the next value is written beside the list and not
    // inside it.
    doc.OutOfElement();
    return true;
}

bool XMLReadStringList(CXmlDocument& doc, std::vector<std::string>* pList,
                       CXmlName listName, CXmlName itemName)
{
    if (!pList)
        return false;
    // Cleared before the search, so a missing list element leaves an empty vector, unlike the
    // single-value readers, which keep the old value.
    pList->clear();
    if (!FindFirstChild(doc, listName))
        return false;
    doc.IntoElement();
    // Each call moves on from the child position to the next child of that name, so children with
    // other names are passed over.
    while (doc.FindChildElement(itemName.c_str()))
        pList->push_back(doc.GetChildText());
    doc.OutOfElement();
    return true;
}
