#pragma once
// Texts are bytes in the Windows-1252 code page (the client that reads our files is a Windows
// program). Case folding and "ignoring case" follow that code page, never the C locale.
#include <string>
#include <string_view>

char AnsiToLower(char c);
char AnsiToUpper(char c);
bool AnsiIsAlpha(char c);
bool AnsiIsUpper(char c);
bool AnsiIsLower(char c);

std::string AnsiLower(std::string_view text);
std::string AnsiUpper(std::string_view text);

// <0, 0, >0 as the texts compare after folding both to lower case.
int AnsiCompareNoCase(std::string_view a, std::string_view b);
inline bool AnsiEqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && AnsiCompareNoCase(a, b) == 0;
}
inline bool AnsiStartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && AnsiEqualNoCase(text.substr(0, prefix.size()), prefix);
}
// Position of needle in haystack from start, ignoring case; std::string::npos when absent.
size_t AnsiFindNoCase(std::string_view haystack, std::string_view needle, size_t start = 0);

// The UTF-16 code unit of a Windows-1252 byte. The five positions the code page leaves undefined
// map to the C1 control of the same value, as Windows does.
char16_t AnsiToUtf16(char c);
// The Windows-1252 byte of a UTF-16 code unit; '?' for a character the code page lacks.
char Utf16ToAnsi(char16_t unit);
// Appends the UTF-8 form of a character of the Basic Multilingual Plane.
void AppendUtf8(std::string& out, char16_t unit);
// The length of the valid UTF-8 sequence of two to four bytes at text[at] (0 when none starts
// there) and its code point in *code. Overlong forms, surrogates and code points above U+10FFFF
// are not valid.
size_t Utf8SequenceAt(std::string_view text, size_t at, char32_t* code);
// The UTF-8 form of a Windows-1252 text.
std::string AnsiToUtf8(std::string_view text);
