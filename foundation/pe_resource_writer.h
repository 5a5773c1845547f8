#pragma once
// Replaces resources of a Windows PE file (PE32 and PE32+): the manifest, the version resource
// and an icon group with its icons. The resource section is rebuilt from the whole resource list
// and the headers are fixed to match (section sizes, size of image, resource directory entry,
// checksum). The file is read through CPeImage, so hostile or truncated input gives an error,
// never a read outside the data.
#include "foundation/icon_file.h"
#include "foundation/pe_image.h"
#include "foundation/pe_resource_section.h"
#include "foundation/version_resource_builder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What a version resource is stamped with. The fixed part's flags, the translation and the
// resource's language are kept from the version resource being replaced.
struct VersionStamp {
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;
    uint32_t productVersionMS = 0;
    uint32_t productVersionLS = 0;
    VersionStrings strings; // the whole string table, in this order
};

class CPeResourceWriter {
public:
    static constexpr uint16_t kTypeIcon = 3;
    static constexpr uint16_t kTypeGroupIcon = 14;
    static constexpr uint16_t kTypeVersion = 16;
    static constexpr uint16_t kTypeManifest = 24;
    static constexpr uint16_t kManifestId = 1;
    static constexpr uint16_t kVersionId = 1;
    static constexpr uint16_t kLanguageUsEnglish = 0x0409;

    CPeResourceWriter() = default;
    virtual ~CPeResourceWriter() = default;

    bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    // Takes an image held in memory; false with *error when it is no PE file or one of its
    // resources lies outside it.
    bool Parse(std::string bytes, std::string* error = nullptr);

    // The resources as they will be written, in directory order of the file read.
    const std::vector<PeResourceEntry>& GetResources() const { return m_resources; }

    // Every language of (type, name) gives way to one entry in the language given.
    void ReplaceResource(const PeResourceId& type, const PeResourceId& name, uint16_t language,
                         std::string data);
    // The manifest (type 24, name 1) in US English, in place of any manifest of that name.
    void ReplaceManifest(std::string manifest);
    // The version resource (type 16, name 1) built from the stamp.
    bool ReplaceVersion(const VersionStamp& stamp, std::string* error = nullptr);
    // The icon group groupId with the icon's images; the images of the old group go unless
    // another group shows them too.
    bool ReplaceIconGroup(uint16_t groupId, const CIconFile& icon, std::string* error = nullptr);

    // The image with its resource section rebuilt. The section is rewritten where it stands when
    // the new one fits before the next section's address; otherwise the resources move to a new
    // last section and the old one keeps its addresses without file data, so no other section
    // moves in memory. A signature is dropped: it no longer matches the file.
    bool Build(std::string& image, std::string* error = nullptr) const;
    // Build, written through a temporary file and a rename; the file is unchanged on failure.
    bool SaveFile(const std::filesystem::path& path, std::string* error = nullptr) const;

    // One replacement on a file, read and written in place.
    static bool ReplaceManifestInFile(const std::filesystem::path& executable,
                                      const std::filesystem::path& manifest,
                                      std::string* error = nullptr);
    static bool ReplaceVersionInFile(const std::filesystem::path& executable,
                                     const VersionStamp& stamp, std::string* error = nullptr);
    static bool ReplaceIconInFile(const std::filesystem::path& executable,
                                  const std::filesystem::path& iconFile, uint16_t groupId,
                                  std::string* error = nullptr);

private:
    bool ReadEntries(std::string* error);
    const PeResourceEntry* FindEntry(uint16_t type, uint16_t name) const;

    CPeImage m_image;
    std::vector<PeResourceEntry> m_resources;
};
