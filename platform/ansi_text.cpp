/*
 * Folds, compares and searches single-byte texts and converts between them and Unicode. The case
 * functions share two 256-entry tables, built on first use and constant afterwards. The
 * conversions share kHighControls, read by index in one direction and searched in the other, while
 * bytes outside its range equal their Unicode number. AnsiToUtf8 chains AnsiToUtf16 and AppendUtf8
 * for each non-ASCII byte.
 */
#include "platform/ansi_text.h"

#include <array>

namespace {

struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
    CaseTables()
    {
        // Every byte starts as its own counterpart, so one without a case folds to itself.
        // AnsiIsUpper and AnsiIsLower rely on this: a byte has a case exactly when a table changes
        // it.
        for (int i = 0; i < 256; ++i)
            lower[i] = upper[i] = static_cast<unsigned char>(i);
        auto pair = [this](int up, int low) {
            lower[up] = static_cast<unsigned char>(low);
            upper[low] = static_cast<unsigned char>(up);
        };
        for (int c = 'A'; c <= 'Z'; ++c)
            pair(c, c + 32);
        // Adding 32 takes 0xC0 to 0xE0 and 0xDE to 0xFE. Without the exception 0xD7 would be
        // paired with 0xF7, the division sign.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) // multiplication sign has no case
                pair(c, c + 32);
        pair(0x8A, 0x9A); // S caron
        pair(0x8C, 0x9C); // OE ligature
        pair(0x8E, 0x9E); // Z caron
        pair(0x9F, 0xFF); // Y diaeresis
    }
};

const CaseTables& Tables()
{
    // A local static is built once even when threads race, and is ready for callers that run
    // during static initialization.
    static const CaseTables tables;
    return tables;
}

// Where char is signed, bytes from 0x80 up are negative and would index before the tables.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Unicode characters of the Windows-1252 positions 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char AnsiToLower(char c) { return static_cast<char>(Tables().lower[U(c)]); }
char AnsiToUpper(char c) { return static_cast<char>(Tables().upper[U(c)]); }
bool AnsiIsUpper(char c) { return Tables().lower[U(c)] != U(c); }
bool AnsiIsLower(char c) { return Tables().upper[U(c)] != U(c); }

bool AnsiIsAlpha(char c)
{
    // Letters with a case, plus the caseless letters of the code page (sharp s, feminine and
    // masculine ordinals).
    return AnsiIsUpper(c) || AnsiIsLower(c) || U(c) == 0xDF || U(c) == 0xAA || U(c) == 0xBA;
}

std::string AnsiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = AnsiToLower(c);
    return out;
}

std::string AnsiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = AnsiToUpper(c);
    return out;
}

int AnsiCompareNoCase(std::string_view a, std::string_view b)
{
    const auto& lower = Tables().lower; // once: event and name lookups compare often
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned table values make bytes from 0x80 up sort after ASCII. Folding to lower case
        // puts "A" (97 once folded) after "_" (95).
        int ca = lower[U(a[i])];
        int cb = lower[U(b[i])];
        if (ca != cb)
            return ca - cb;
    }
    if (a.size() == b.size())
        return 0;
    // With an equal common part the shorter text comes first: "ab" before "ABC".
    return a.size() < b.size() ? -1 : 1;
}

size_t AnsiFindNoCase(std::string_view haystack, std::string_view needle, size_t start)
{
    if (needle.size() > haystack.size())
        return std::string::npos;
    // An empty needle is found at start itself, as long as start is not past the end.
    for (size_t i = start; i + needle.size() <= haystack.size(); ++i)
        if (AnsiCompareNoCase(haystack.substr(i, needle.size()), needle) == 0)
            return i;
    return std::string::npos;
}

char16_t AnsiToUtf16(char c)
{
    unsigned char byte = U(c);
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

void AppendUtf8(std::string& out, char16_t unit)
{
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        // The euro sign 0x20AC gives 0xE2, 0x82, 0xAC: the top 4 bits, then 6 and 6.
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

static bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The caller must pass a position inside the text. An ASCII byte also gives 0, and *code is
// written only on success.
size_t Utf8SequenceAt(std::string_view text, size_t at, char32_t* code)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    char32_t value = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only values beyond
    // 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    }
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    // Indexed by length. 0xE0 0x80 0x80 decodes to 0, below the 0x800 that three bytes require,
    // and is refused.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *code = value;
    return length;
}

std::string AnsiToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Runs of ASCII go in whole: a script is mostly ASCII, and it may be megabytes long.
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80)
            ++end;
        out.append(text.data() + at, end - at);
        // The increment steps past the converted byte, so each round moves forward and the loop
        // ends.
        if (end < text.size())
            AppendUtf8(out, AnsiToUtf16(text[end++]));
        at = end;
    }
    return out;
}

char Utf16ToAnsi(char16_t unit)
{
    // Units 0x80 to 0x9F are left to the search: 0x81 is in the table and returns itself, while
    // 0x80 is not and gives '?'.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}
