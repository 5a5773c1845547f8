#pragma once
// ASCII character classes and digit values that do not depend on the C locale, for the parsers
// of stored and typed texts. Inline, as the parsers call them once per character.

// '0' to '9'.
constexpr bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Space, tab, line feed, vertical tab, form feed and carriage return (isspace in the C locale).
constexpr bool IsAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of a hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
