#include "builder/publish_temp_name.h"

#include <cctype>
#include <cstdio>
#include <random>

namespace {

constexpr char kMark[] = ".tmp-";
constexpr size_t kDigits = 8;

} // namespace

std::string PublishTempName(const std::string& fileName)
{
    std::random_device device;
    char digits[kDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", unsigned(device()));
    return fileName + kMark + digits;
}

bool IsPublishTempName(const std::string& name, const std::string& serverFileName)
{
    const std::string mark = kMark;
    const size_t extension = 4;  // ".ts1"
    if (name.size() != serverFileName.size() + extension + mark.size() + kDigits ||
        name.compare(0, serverFileName.size(), serverFileName) != 0)
        return false;
    std::string ext = name.substr(serverFileName.size(), extension);
    if (ext != ".ts1" && ext != ".ts2" && ext != ".ts3" && ext != ".tsx")
        return false;
    if (name.compare(serverFileName.size() + extension, mark.size(), mark) != 0)
        return false;
    for (size_t i = name.size() - kDigits; i < name.size(); ++i)
        if (!std::isxdigit((unsigned char)name[i]) || std::isupper((unsigned char)name[i]))
            return false;
    return true;
}
