/*
 * Reads version details from a program file's resources. Each getter loads the file anew through
 * ReadVersionResource and keeps nothing between calls. The file version comes from the fixed
 * numbers, the private build from the string table, and the product version tries the string
 * before the numbers.
 */
#include "foundation/file_version_info.h"

#include "foundation/pe_image.h"
#include "foundation/version_resource.h"

#include <cstdio>
#include <system_error>

namespace {

// The name of the version resource; the first one is taken when it is named otherwise.
constexpr uint16_t kVersionResourceId = 1;

} // namespace

bool CFileVersionInfo::ReadVersionResource(const std::filesystem::path& path,
                                           CVersionResource& resource)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return false;
    CPeImage image;
    if (!image.LoadFile(path))
        return false;
    const PeResource* entry = image.FindResource(CPeImage::kResourceTypeVersion, kVersionResourceId);
    std::string data;
    // The order matters: a missing entry must stop the chain before it is dereferenced, and Parse
    // needs the data that was just read.
    return entry && image.ReadResourceData(*entry, data) && resource.Parse(data);
}

// hasTranslation is reported apart from the result, so that a caller can tell a missing
// translation list from a missing string.
bool CFileVersionInfo::QueryFirstTranslation(const CVersionResource& resource, const char* name,
                                             bool& hasTranslation, std::string& value)
{
    uint16_t language = 0;
    uint16_t codePage = 0;
    hasTranslation = resource.GetFirstTranslation(language, codePage);
    if (!hasTranslation)
        return false;
    char table[16];
    // String tables are named by language and code page in hex: 0x0409 with code page 1200 gives
    // "040904b0", eight characters that fit the buffer with their terminator.
    std::snprintf(table, sizeof table, "%04x%04x", language, codePage);
    return resource.QueryString(table, name, value);
}

std::string CFileVersionInfo::GetFileVersion(const std::filesystem::path& path) const
{
    CVersionResource resource;
    VersionFixedInfo fixed;
    if (!ReadVersionResource(path, resource) || !resource.GetFixedInfo(fixed))
        return {};
    return FormatVersionNumbers(fixed.fileVersionMS, fixed.fileVersionLS);
}

std::string CFileVersionInfo::GetProductVersion(const std::filesystem::path& path) const
{
    CVersionResource resource;
    if (!ReadVersionResource(path, resource))
        return {};
    bool hasTranslation = false;
    std::string value;
    if (QueryFirstTranslation(resource, "ProductVersion", hasTranslation, value) && !value.empty())
        return value;
    VersionFixedInfo fixed;
    // The fixed numbers stand in only when a translation exists but its string is absent or empty;
    // without a translation the result stays empty.
    if (!hasTranslation || !resource.GetFixedInfo(fixed))
        return {};
    return FormatVersionNumbers(fixed.productVersionMS, fixed.productVersionLS);
}

std::string CFileVersionInfo::GetPrivateBuild(const std::filesystem::path& path) const
{
    CVersionResource resource;
    bool hasTranslation = false;
    std::string value;
    // The resource must be filled before it is queried, which the short circuit ensures.
    if (!ReadVersionResource(path, resource) ||
        !QueryFirstTranslation(resource, "PrivateBuild", hasTranslation, value))
        return {};
    return value;
}
