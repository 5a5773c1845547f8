#pragma once
// Version numbers and strings from the version resource of a Windows program file.
#include <filesystem>
#include <string>

class CVersionResource;

class CFileVersionInfo {
public:
    virtual ~CFileVersionInfo() = default;

    // The fixed file version as "%d.%d.%d.%d"; empty when the file is missing or has no version
    // resource.
    std::string GetFileVersion(const std::filesystem::path& path) const;
    // The "ProductVersion" string of the first translation; the fixed product version when that
    // string is absent or empty; empty without a version resource or a translation list.
    std::string GetProductVersion(const std::filesystem::path& path) const;
    // The "PrivateBuild" string of the first translation, or empty.
    std::string GetPrivateBuild(const std::filesystem::path& path) const;

    // The version resource (type 16, id 1) of a PE file; false when the file has none.
    static bool ReadVersionResource(const std::filesystem::path& path, CVersionResource& resource);

private:
    static bool QueryFirstTranslation(const CVersionResource& resource, const char* name,
                                      bool& hasTranslation, std::string& value);
};
