#include "builder/long_listing.h"

#include "builder/reply_lines.h"

#include <cstdlib>

std::vector<SListedFile> ParseLongListing(const std::string& listing)
{
    std::vector<SListedFile> files;
    for (const std::string_view line : ReplyLines(listing)) {
        size_t pos = 0;
        std::vector<std::string> fields;
        while (fields.size() < 8 && pos < line.size()) {
            size_t first = line.find_first_not_of(' ', pos);
            if (first == std::string::npos)
                break;
            size_t last = line.find(' ', first);
            if (last == std::string::npos)
                break;
            fields.emplace_back(line.substr(first, last - first));
            pos = last + 1;
        }
        if (fields.size() < 8 || fields[0].empty() || fields[0][0] != '-' || pos >= line.size())
            continue;
        SListedFile file;
        file.name = std::string(line.substr(pos));
        file.size = std::strtoull(fields[4].c_str(), nullptr, 10);
        files.push_back(std::move(file));
    }
    return files;
}
