#pragma once
// Reading the INI forms of the version-1.0 records: whole sections as key and value pairs, and
// the section names of a file. Files are read with the private-profile rules of CIniText.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace v1 {

// A section is read as the platform hands it over: its entries joined by zero bytes in a buffer
// of this many characters; entries that no longer fit are left out.
constexpr std::size_t kMaxIniSectionChars = 32000;
// Limits of one entry's key and value; longer ones are cut.
constexpr std::size_t kMaxIniKeyChars = 199;
constexpr std::size_t kMaxIniValueChars = 5999;

// Splits "key=value": the key is the text before the first '=', the value the rest with every
// further '=' dropped ("a=b=c" gives "a" and "bc"); key and value are cut to their limits.
void SplitIniEntry(std::string_view entry, std::string& key, std::string& value);

// The entries of the section as they fit in kMaxIniSectionChars, each "key=value" as the file
// holds it; false when the path is empty or the file is missing or cannot be read.
bool ReadIniSectionEntries(std::vector<std::string>& entries, const std::string& path,
                           std::string_view section);

// Empties *list and appends the key and the value of every non-empty entry of the section, two
// texts per entry. False (list untouched) when the path or the section name is empty, the file
// cannot be read or list is null; true also for an empty or missing section.
bool ReadIniSection(std::vector<std::string>* list, const std::string& path,
                    const std::string& section);

// Empties *list and appends every section name (at most kMaxIniSectionChars characters in all,
// counting a zero byte after each). False when the path is empty, the file cannot be read or
// list is null.
bool ReadIniSectionNames(std::vector<std::string>* list, const std::string& path);

} // namespace v1
