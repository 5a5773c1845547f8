/*
 * Tests by fixed rules whether a name can become a file name and words the refusal, without
 * touching the disk.
 */
#include "builder/file_name_rule.h"

#include <algorithm>

bool CFileNameRule::IsAcceptable(std::string_view name)
{
    if (name == "." || name == "..")
        return false;
    if (name.find_first_of(kInvalidFileNameChars) != std::string_view::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and they
        // would count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::string CFileNameRule::RefusalMessage(std::string_view boxLabel)
{
    std::string label;
    for (char c : boxLabel)
        if (c != '&' && c != ':')
            label += c;
    return "The " + label + " becomes a file name, so it cannot hold any of the characters "
           "\\ / : * ? \" < > | or a control character, and cannot be \".\" or \"..\".";
}
