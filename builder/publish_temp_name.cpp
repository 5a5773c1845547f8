/*
 * Makes and recognises the marked names a server file carries while it is being replaced. The
 * makers append a mark and eight random hexadecimal digits to the full file name, extension
 * included. The recognisers take the server file name without its extension and share one check of
 * length, base name, extension, mark and digits, ignoring case.
 */
#include "builder/publish_temp_name.h"

#include <cctype>
#include <cstdio>
#include <random>

namespace {

constexpr char kTempMark[] = ".tmp-";
constexpr char kAsideMark[] = ".old-";
constexpr size_t kDigits = 8;

std::string MarkedName(const std::string& fileName, const char* mark)
{
    std::random_device device;
    char digits[kDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", unsigned(device()));
    return fileName + mark + digits;
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = char(std::tolower((unsigned char)c));
    return text;
}

// Whatever case the server gave the name: some servers store every name upper-cased.
bool IsMarkedName(const std::string& name, const std::string& serverFileName, const std::string& mark)
{
    const size_t extension = 4;  // ".ts1"
    const std::string lowered = Lowered(name);
    // The exact length is tested first, which keeps the substr, the compares and the digit loop
    // below in range: for serverFileName "abc" a temporary has 3 + 4 + 5 + 8 = 20 characters.
    if (name.size() != serverFileName.size() + extension + mark.size() + kDigits ||
        lowered.compare(0, serverFileName.size(), Lowered(serverFileName)) != 0)
        return false;
    std::string ext = lowered.substr(serverFileName.size(), extension);
    if (ext != ".ts1" && ext != ".ts2" && ext != ".ts3" && ext != ".tsx")
        return false;
    if (lowered.compare(serverFileName.size() + extension, mark.size(), mark) != 0)
        return false;
    for (size_t i = name.size() - kDigits; i < name.size(); ++i)
        if (!std::isxdigit((unsigned char)name[i]))
            return false;
    return true;
}

} // namespace

std::string PublishTempName(const std::string& fileName)
{
    return MarkedName(fileName, kTempMark);
}

bool IsPublishTempName(const std::string& name, const std::string& serverFileName)
{
    return IsMarkedName(name, serverFileName, kTempMark);
}

std::string PublishAsideName(const std::string& fileName)
{
    return MarkedName(fileName, kAsideMark);
}

bool IsPublishAsideName(const std::string& name, const std::string& serverFileName, std::string* realName)
{
    if (!IsMarkedName(name, serverFileName, kAsideMark))
        return false;
    // Cut from name, not from a lowered copy, so realName keeps the server's own spelling for the
    // rename back.
    if (realName)
        *realName = name.substr(0, serverFileName.size() + 4);
    return true;
}
