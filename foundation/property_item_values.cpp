/*
 * Converts between the text a property row shows or takes in and the value behind it. Colours go
 * through MakeColorRef, which keeps red in the lowest byte, the reverse of the written order.
 * Typed numbers can pass through LeadingInteger and then ClampNumber. The functions hold no state.
 */
#include "foundation/property_item_values.h"

#include "foundation/lua_string.h"
#include "foundation/qm_font.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

uint32_t CPropertyItemValues::MakeColorRef(int red, int green, int blue)
{
    return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(blue & 0xFF) << 16;
}

std::string CPropertyItemValues::FormatColor(uint32_t color)
{
    // Exactly "#", six digits and the terminating zero; 0x000000FF gives "#FF0000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

std::optional<uint32_t> CPropertyItemValues::ParseColor(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t#");
    if (first == std::string::npos)
        return std::nullopt;
    const std::string digits = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // At most six hexadecimal digits, and at least one since first was found, so stoul can neither
    // throw nor overflow.
    if (digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    const unsigned long rgb = std::stoul(digits, nullptr, 16);
    // MakeColorRef masks each part, so the higher bits left by the shifts do no harm: for FF8000,
    // rgb >> 8 is FF80 and green becomes 80.
    return MakeColorRef(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

int CPropertyItemValues::ClampNumber(long long number, int minimum, int maximum)
{
    if (minimum == 0 && maximum == 0)
        return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
    // std::clamp needs ordered bounds; with minimum 5 and maximum 3 the result is 5.
    return static_cast<int>(std::clamp<long long>(number, minimum, std::max(minimum, maximum)));
}

long long CPropertyItemValues::LeadingInteger(const std::string& text)
{
    size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string::npos)
        return 0;
    const bool negative = text[pos] == '-';
    if (text[pos] == '-' || text[pos] == '+')
        ++pos;
    long long number = 0;
    // The cap at 2^40 stops a long run of digits from overflowing, yet lies far enough beyond int
    // for ClampNumber to pin it to a bound.
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos)
        number = std::min<long long>(number * 10 + (text[pos] - '0'), 1LL << 40);
    return negative ? -number : number;
}

std::string CPropertyItemValues::FontValueText(const CQMFont& font, int pixelsPerInch)
{
    return font.m_strFaceName + "; " + std::to_string(FontHeightToPointSize(font.m_nHeight, pixelsPerInch)) + "pt";
}

std::string CPropertyItemValues::InsertedPath(const std::string& path, bool escape)
{
    return escape ? EscapeLuaString(path) : path;
}

std::string CPropertyItemValues::StripQuotes(const std::string& text)
{
    const size_t first = text.find_first_not_of('"');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of('"') - first + 1);
}
