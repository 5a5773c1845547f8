#pragma once
// Dotted version texts such as "2.0.1.0" or "V3.1".
#include <string_view>
#include <vector>

// At most this many parts of a version text are read.
constexpr int kMaxVersionParts = 200;

// True for a non-empty text whose first character is a digit, '+', '-' or '.', whose other
// characters are digits or '.', with at most one '.' and not ending in '.'; a lone sign passes.
bool IsNumericText(std::string_view text);

// Skips one leading 'V' or 'v' and splits at every '.'; a part that is not numeric counts as 0.
// At most kMaxVersionParts parts.
std::vector<int> ParseVersionString(std::string_view text);

// 1 when a is newer, -1 when b is newer, 0 when equal; missing parts count as 0.
int CompareVersionStrings(std::string_view a, std::string_view b);
