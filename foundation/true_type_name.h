#pragma once
// The family name a TrueType file gives itself: the first name record for the Macintosh platform,
// Roman encoding, language 0, name id 1, its bytes as they stand.
#include <string>
#include <string_view>

// "Unknown" when the file cannot be read or holds no such record.
std::string ReadTrueTypeFamilyName(const std::string& path);
// The same for font data held in memory.
std::string ReadTrueTypeFamilyNameFromData(std::string_view data);
