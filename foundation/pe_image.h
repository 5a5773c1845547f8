#pragma once
// Reads the structure of a Windows PE file (PE32 and PE32+): headers, section table and the
// resource directory tree. Every offset is checked against the file, so truncated or hostile
// files give an error, never a read outside the data.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct PeSection {
    std::string name; // up to 8 bytes, NULs removed
    uint32_t virtualSize = 0;
    uint32_t virtualAddress = 0;
    uint32_t rawSize = 0;
    uint32_t rawOffset = 0;
    uint32_t characteristics = 0;
};

// A resource type or name: a number, or a text (UTF-16 code units as stored).
struct PeResourceId {
    bool isText = false;
    uint16_t id = 0;
    std::u16string text;
};

// One leaf of the resource tree (type, name, language) and where its data lies.
struct PeResource {
    PeResourceId type;
    PeResourceId name;
    uint16_t language = 0;
    uint32_t dataRva = 0;
    uint32_t dataSize = 0;
    uint32_t codePage = 0;
};

// Where the headers lie in the file (file offsets), for code that rewrites them.
struct PeHeaderLayout {
    uint64_t fileHeader = 0; // the COFF file header after "PE\0\0"
    uint64_t optionalHeader = 0;
    uint16_t optionalHeaderSize = 0;
    uint64_t sectionTable = 0;
    uint64_t dataDirectories = 0;    // the first data directory entry
    uint32_t dataDirectoryCount = 0; // entries both declared and inside the optional header
};

class CPeImage {
public:
    static constexpr uint16_t kResourceTypeVersion = 16;
    static constexpr uint32_t kResourceDirectoryIndex = 2;
    // Set in a resource directory entry's name field when it holds the offset of a name, and in
    // its target when that is the offset of a subdirectory.
    static constexpr uint32_t kResourceHighBit = 0x80000000u;
    // The checksum field's place in the optional header (PE32 and PE32+ alike).
    static constexpr uint64_t kChecksumField = 64;
    // Larger files are refused rather than read into memory.
    static constexpr uint64_t kMaxFileSize = 256u * 1024 * 1024;

    CPeImage() = default;
    virtual ~CPeImage() = default;

    bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    // Parses an image held in memory; on failure the image is empty.
    bool Parse(std::string bytes, std::string* error = nullptr);

    bool IsPe32Plus() const { return m_pe32Plus; }
    const PeHeaderLayout& GetHeaderLayout() const { return m_layout; }
    const std::string& GetBytes() const { return m_bytes; }
    const std::vector<PeSection>& GetSections() const { return m_sections; }
    uint32_t GetResourceDirectoryRva() const { return m_resourceRva; }
    uint32_t GetResourceDirectorySize() const { return m_resourceSize; }
    // Every leaf of the resource tree, in directory order.
    const std::vector<PeResource>& GetResources() const { return m_resources; }

    // The first resource of the type, preferring the numeric name preferredId when present.
    const PeResource* FindResource(uint16_t type, uint16_t preferredId) const;
    // The file offset of size bytes at rva, when they lie in one section's file data.
    bool RvaToOffset(uint32_t rva, uint32_t size, uint64_t& offset) const;
    // A copy of the resource's data; false when it lies outside the file.
    bool ReadResourceData(const PeResource& resource, std::string& data) const;

    // The checksum of the optional header as stored, and as the file's bytes give it.
    uint32_t GetStoredChecksum() const;
    uint32_t ComputeChecksum() const;
    // The PE checksum of an image: the sum of its 16-bit little-endian words with the carries
    // folded back in, the four bytes at checksumOffset counted as zero, plus the image's length.
    static uint32_t ComputeChecksum(std::string_view image, uint64_t checksumOffset);

private:
    bool ParseHeaders(std::string& error);
    bool ParseSections(uint64_t tableOffset, uint16_t count, std::string& error);
    bool ParseResources(std::string& error);
    bool ParseResourceDirectory(uint32_t offset, int level, PeResource& path, int& budget,
                                std::string& error);
    bool ReadResourceId(uint32_t nameField, PeResourceId& id, std::string& error) const;
    bool ReadResourceLeaf(uint32_t offset, PeResource& leaf, std::string& error);
    void Clear();

    std::string m_bytes;
    bool m_pe32Plus = false;
    PeHeaderLayout m_layout;
    std::vector<PeSection> m_sections;
    uint32_t m_resourceRva = 0;
    uint32_t m_resourceSize = 0;
    uint64_t m_resourceBase = 0;  // file offset of the resource directory
    uint64_t m_resourceLimit = 0; // bytes available from there in its section
    std::vector<PeResource> m_resources;
};
