/*
 * Turns a server's folder listing into names and sizes, one line at a time. Each line goes to the
 * Unix reader first and to the DOS reader only if the first does not know the form. A reader
 * answers with no value for "not my form", Other for an entry to leave out and File for one to
 * keep, and fills in the file only in that last case.
 */
#include "builder/long_listing.h"

#include "builder/reply_lines.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

enum class EEntry { File, Other };

// The first count blank-separated fields of line; pos then points past them.
std::vector<std::string_view> Fields(std::string_view line, size_t count, size_t& pos)
{
    // A field counts only when a blank follows it, so "total 12" yields just "total". The name,
    // last on its line, is never taken as a field unless it contains blanks and fields are still
    // wanted.
    std::vector<std::string_view> fields;
    pos = 0;
    while (fields.size() < count && pos < line.size()) {
        const size_t first = line.find_first_not_of(' ', pos);
        if (first == std::string_view::npos)
            break;
        const size_t last = line.find(' ', first);
        if (last == std::string_view::npos)
            break;
        fields.push_back(line.substr(first, last - first));
        pos = last + 1;
    }
    return fields;
}

bool AllDigits(std::string_view text)
{
    // Checked before strtoull, which would accept a sign and read "12x" as 12. The unsigned char
    // parameter keeps bytes above 0x7F valid for isdigit.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "-rw-r--r--  1 owner group 2048 Dec 18 01:30 name"
std::optional<EEntry> ReadUnixLine(std::string_view line, SListedFile& file)
{
    size_t pos = 0;
    const std::vector<std::string_view> fields = Fields(line, 8, pos);
    if (fields.size() == 1 && fields[0] == "total")
        return EEntry::Other;
    // Eight fields come before the name and the fifth is the size. In the example above, fields[4]
    // is "2048" and pos stands at "name", which may itself contain blanks.
    if (fields.size() < 8 || fields[0].size() < 10 || pos >= line.size() || !AllDigits(fields[4]))
        return std::nullopt;
    if (fields[0][0] != '-')
        return EEntry::Other;
    file.name = std::string(line.substr(pos));
    file.size = std::strtoull(std::string(fields[4]).c_str(), nullptr, 10);
    return EEntry::File;
}

// "12-18-26  10:15AM  8033 name" or "12-18-2026  10:15  <DIR>  name"
std::optional<EEntry> ReadDosLine(std::string_view line, SListedFile& file)
{
    size_t pos = 0;
    const std::vector<std::string_view> fields = Fields(line, 3, pos);
    // The length test comes first so that indexes 2 and 5 exist. Both "12-18-26" and "12-18-2026"
    // have their dashes there.
    if (fields.size() < 3 || (fields[0].size() != 8 && fields[0].size() != 10) || fields[0][2] != '-' ||
        fields[0][5] != '-' || fields[1].size() < 5 || fields[1][2] != ':')
        return std::nullopt;
    const size_t name = line.find_first_not_of(' ', pos);
    if (name == std::string_view::npos)
        return std::nullopt;
    // Must precede the digit test, which would reject "<DIR>" as an unknown form.
    if (fields[2] == "<DIR>")
        return EEntry::Other;
    if (!AllDigits(fields[2]))
        return std::nullopt;
    file.name = std::string(line.substr(name));
    file.size = std::strtoull(std::string(fields[2]).c_str(), nullptr, 10);
    return EEntry::File;
}

} // namespace

std::vector<SListedFile> ParseLongListing(const std::string& listing)
{
    std::vector<SListedFile> files;
    for (const std::string_view line : ReplyLines(listing)) {
        SListedFile file;
        std::optional<EEntry> entry = ReadUnixLine(line, file);
        if (!entry)
            entry = ReadDosLine(line, file);
        if (entry == EEntry::File)
            files.push_back(std::move(file));
    }
    return files;
}
