#pragma once
// The texts and numbers of the program's property-grid rows: colours as "#RRGGBB" and COLORREF
// values (0x00BBGGRR), bounded whole numbers, the "face; size" text of a font row, and names
// without the quotes of their Lua literal.
#include <cstdint>
#include <optional>
#include <string>

class CQMFont;

class CPropertyItemValues {
public:
    static uint32_t MakeColorRef(int red, int green, int blue);
    // "#RRGGBB" in upper case.
    static std::string FormatColor(uint32_t color);
    // A typed colour: blanks and "#" before it and blanks after it are dropped, the rest read as
    // six hexadecimal digits RRGGBB (fewer digits: leading zeros). Nothing for any other text.
    static std::optional<uint32_t> ParseColor(const std::string& text);

    // The number within [minimum, maximum]; both 0 means no bounds.
    static int ClampNumber(long long number, int minimum, int maximum);
    // The whole number a text begins with (after blanks, with its sign); 0 when it begins with
    // none.
    static long long LeadingInteger(const std::string& text);

    // A chosen file or folder path as the text row inserts it: the body of a Lua string literal
    // when the row escapes paths, else as chosen.
    static std::string InsertedPath(const std::string& path, bool escape);

    // The text without the double quotes at its start and its end ("\"Main\"" -> "Main").
    static std::string StripQuotes(const std::string& text);

    // "Face; 12pt": the face name and the point size of the height at the screen's resolution.
    static std::string FontValueText(const CQMFont& font, int pixelsPerInch);
};
