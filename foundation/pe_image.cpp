/*
 * Parses a PE file held in m_bytes into a header layout, a section list and a flat list of
 * resource leaves. Parse runs ParseHeaders, which ends in ParseSections, and then ParseResources,
 * which needs the sections to turn the directory's RVA into a file offset. From there the tree is
 * walked recursively, with its offsets counted from m_resourceBase and bounded by m_resourceLimit.
 * A failure at any step empties the image again. Resource data is not looked at while parsing;
 * ReadResourceData finds it on request.
 */
#include "foundation/pe_image.h"

#include "foundation/atomic_file.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr uint32_t kPeSignature = 0x00004550; // "PE\0\0"
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint16_t kMagicPe32Plus = 0x20B;
constexpr uint64_t kPeFileHeaderSize = 20;
constexpr uint64_t kSectionHeaderSize = 40;
constexpr int kResourceLevels = 3; // type, name, language
// Resource entries visited at most: a tree whose directories point back at each other is
// walked no further than this.
constexpr int kMaxResourceEntries = 65536;

bool ReadU16(const std::string& bytes, uint64_t offset, uint16_t& value)
{
    // Comparing offset first keeps the subtraction from wrapping below zero.
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return false;
    auto byte = [&](uint64_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(bytes[offset + i])); };
    value = static_cast<uint16_t>(byte(0) | (byte(1) << 8));
    return true;
}

// Leaves value as it was when the four bytes are not all there, so callers that ignore the result
// rely on the value they set beforehand.
bool ReadU32(const std::string& bytes, uint64_t offset, uint32_t& value)
{
    uint16_t low = 0;
    uint16_t high = 0;
    if (!ReadU16(bytes, offset, low) || !ReadU16(bytes, offset + 2, high))
        return false;
    value = low | (static_cast<uint32_t>(high) << 16);
    return true;
}

} // namespace

bool CPeImage::LoadFile(const std::filesystem::path& path, std::string* error)
{
    // Cleared before the first check, so a load that fails early does not leave the previous
    // file's data behind.
    Clear();
    std::error_code code;
    uint64_t size = std::filesystem::file_size(path, code);
    if (code) {
        if (error)
            *error = "Cannot read " + path.string() + ": " + code.message();
        return false;
    }
    if (size > kMaxFileSize) {
        if (error)
            *error = path.string() + " is too large to be read as a program file";
        return false;
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    std::string parseError;
    if (Parse(std::move(bytes), &parseError))
        return true;
    if (error)
        *error = path.string() + ": " + parseError;
    return false;
}

bool CPeImage::Parse(std::string bytes, std::string* error)
{
    Clear();
    m_bytes = std::move(bytes);
    std::string message;
    if (ParseHeaders(message) && ParseResources(message))
        return true;
    // The parse steps fill members as they go, so a failure half way has to be wiped here.
    Clear();
    if (error)
        *error = message;
    return false;
}

void CPeImage::Clear()
{
    m_bytes.clear();
    m_pe32Plus = false;
    m_layout = PeHeaderLayout();
    m_sections.clear();
    m_resourceRva = m_resourceSize = 0;
    m_resourceBase = m_resourceLimit = 0;
    m_resources.clear();
}

bool CPeImage::ParseHeaders(std::string& error)
{
    uint16_t mz = 0;
    uint32_t ntOffset = 0;
    // 0x5A4D is "MZ" read as a little-endian word; the field at 0x3C holds the file offset of the
    // PE signature.
    if (!ReadU16(m_bytes, 0, mz) || mz != 0x5A4D || !ReadU32(m_bytes, 0x3C, ntOffset)) {
        error = "not a program file (no DOS header)";
        return false;
    }
    uint32_t signature = 0;
    if (!ReadU32(m_bytes, ntOffset, signature) || signature != kPeSignature) {
        error = "not a PE file (no PE signature)";
        return false;
    }
    uint64_t fileHeader = uint64_t(ntOffset) + 4;
    uint16_t sectionCount = 0;
    uint16_t optionalSize = 0;
    uint16_t magic = 0;
    uint64_t optional = fileHeader + kPeFileHeaderSize;
    if (!ReadU16(m_bytes, fileHeader + 2, sectionCount) ||
        !ReadU16(m_bytes, fileHeader + 16, optionalSize) || !ReadU16(m_bytes, optional, magic)) {
        error = "truncated PE header";
        return false;
    }
    if (magic != kMagicPe32 && magic != kMagicPe32Plus) {
        error = "unknown optional header kind";
        return false;
    }
    m_pe32Plus = magic == kMagicPe32Plus;
    // PE32+ widens four stack and heap sizes from 4 to 8 bytes, which moves the directory count
    // from 92 to 108. The directories follow it, so the resource entry lies at 96 + 16 = 112 in
    // PE32 and at 128 in PE32+.
    uint64_t countField = m_pe32Plus ? 108 : 92;
    uint64_t directories = countField + 4;
    uint32_t directoryCount = 0;
    uint64_t resourceEntry = directories + 8 * kResourceDirectoryIndex;
    m_layout.fileHeader = fileHeader;
    m_layout.optionalHeader = optional;
    m_layout.optionalHeaderSize = optionalSize;
    m_layout.sectionTable = optional + optionalSize;
    m_layout.dataDirectories = optional + directories;
    if (optionalSize >= countField + 4 && ReadU32(m_bytes, optional + countField, directoryCount)) {
        // The declared count is not taken at its word: a PE32 optional header of 224 bytes has
        // room for (224 - 96) / 8 = 16 entries, so a larger count is cut to 16.
        uint64_t fitting = optionalSize > directories ? (optionalSize - directories) / 8 : 0;
        m_layout.dataDirectoryCount = static_cast<uint32_t>(std::min<uint64_t>(directoryCount, fitting));
    }
    // Without a resource entry the RVA and size stay 0, which ParseResources takes as a file
    // without resources, not as an error.
    if (m_layout.dataDirectoryCount > kResourceDirectoryIndex) {
        if (!ReadU32(m_bytes, optional + resourceEntry, m_resourceRva) ||
            !ReadU32(m_bytes, optional + resourceEntry + 4, m_resourceSize)) {
            error = "truncated optional header";
            return false;
        }
    }
    // The section table starts where the declared optional header size ends, not at a fixed
    // distance.
    return ParseSections(optional + optionalSize, sectionCount, error);
}

bool CPeImage::ParseSections(uint64_t tableOffset, uint16_t count, std::string& error)
{
    // Once the whole table is known to fit, the reads in the loop cannot fail and their results
    // are ignored.
    if (tableOffset + count * kSectionHeaderSize > m_bytes.size()) {
        error = "truncated section table";
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        uint64_t header = tableOffset + i * kSectionHeaderSize;
        PeSection section;
        std::string name = m_bytes.substr(header, 8);
        // A name that fills its 8 bytes has no NUL; find then gives npos and substr keeps the
        // whole name.
        section.name = name.substr(0, name.find('\0'));
        ReadU32(m_bytes, header + 8, section.virtualSize);
        ReadU32(m_bytes, header + 12, section.virtualAddress);
        ReadU32(m_bytes, header + 16, section.rawSize);
        ReadU32(m_bytes, header + 20, section.rawOffset);
        ReadU32(m_bytes, header + 36, section.characteristics);
        m_sections.push_back(std::move(section));
    }
    return true;
}

// Looks for a section whose file data covers the whole range. With a section at RVA 0x1000 and
// file offset 0x400, RVA 0x1010 gives 0x410. The sums are made in 64 bits, so a huge size cannot
// wrap around and pass.
bool CPeImage::RvaToOffset(uint32_t rva, uint32_t size, uint64_t& offset) const
{
    for (const PeSection& section : m_sections) {
        if (rva < section.virtualAddress)
            continue;
        uint64_t within = rva - section.virtualAddress;
        // Measured against rawSize, not virtualSize: the part of a section that exists only in
        // memory has no file offset.
        if (within + size > section.rawSize)
            continue;
        offset = uint64_t(section.rawOffset) + within;
        // The first section that covers the range decides, even when its data runs past the end of
        // the file; later sections are not tried.
        return offset + size <= m_bytes.size();
    }
    return false;
}

bool CPeImage::ParseResources(std::string& error)
{
    if (m_resourceRva == 0 || m_resourceSize == 0)
        return true;
    for (const PeSection& section : m_sections) {
        if (m_resourceRva < section.virtualAddress ||
            m_resourceRva - section.virtualAddress >= section.rawSize)
            continue;
        m_resourceBase = uint64_t(section.rawOffset) + (m_resourceRva - section.virtualAddress);
        // A section may claim more data than the file holds, so its end is cut to the file's
        // before the limit is taken from it.
        uint64_t sectionEnd = uint64_t(section.rawOffset) + section.rawSize;
        if (sectionEnd > m_bytes.size())
            sectionEnd = m_bytes.size();
        if (m_resourceBase >= sectionEnd)
            break;
        // The tree may reach to the end of the section's data; the declared directory size is only
        // tested for zero.
        m_resourceLimit = sectionEnd - m_resourceBase;
        PeResource path;
        int budget = kMaxResourceEntries;
        return ParseResourceDirectory(0, 0, path, budget, error);
    }
    error = "resource directory lies outside the file";
    return false;
}

// Visits the entries of one directory, depth first. The one path object is shared by the whole
// walk: each level overwrites its own part, and ReadResourceLeaf stores a copy once type, name and
// language are set. The budget is shared in the same way, so it bounds the whole tree and not a
// single directory.
bool CPeImage::ParseResourceDirectory(uint32_t offset, int level, PeResource& path, int& budget,
                                      std::string& error)
{
    uint16_t named = 0;
    uint16_t numbered = 0;
    if (uint64_t(offset) + 16 > m_resourceLimit ||
        !ReadU16(m_bytes, m_resourceBase + offset + 12, named) ||
        !ReadU16(m_bytes, m_resourceBase + offset + 14, numbered)) {
        error = "truncated resource directory";
        return false;
    }
    uint32_t count = uint32_t(named) + numbered;
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t entry = uint64_t(offset) + 16 + 8 * uint64_t(i);
        uint32_t nameField = 0;
        uint32_t target = 0;
        if (entry + 8 > m_resourceLimit || !ReadU32(m_bytes, m_resourceBase + entry, nameField) ||
            !ReadU32(m_bytes, m_resourceBase + entry + 4, target)) {
            error = "truncated resource directory entry";
            return false;
        }
        // The depth check alone is not enough: 1000 entries that all point back to the root would
        // still give 1000 * 1000 * 1000 visits over three levels.
        if (--budget < 0) {
            error = "too many resource entries";
            return false;
        }
        // A fresh id for each entry, so no text is left over from the entry before.
        PeResourceId id;
        if (!ReadResourceId(nameField, id, error))
            return false;
        bool isDirectory = (target & kResourceHighBit) != 0;
        // Levels 0 and 1 must lead to directories and level 2 to a leaf. This also keeps the
        // recursion at three levels when offsets form a loop.
        if (isDirectory != (level + 1 < kResourceLevels)) {
            error = "malformed resource tree";
            return false;
        }
        if (level == 0)
            path.type = id;
        else if (level == 1)
            path.name = id;
        else
            path.language = id.id;
        // The target is an offset from the start of the resource directory, with the high bit only
        // a marker that has to be masked off.
        bool ok = isDirectory
            ? ParseResourceDirectory(target & ~kResourceHighBit, level + 1, path, budget, error)
            : ReadResourceLeaf(target, path, error);
        if (!ok)
            return false;
    }
    return true;
}

bool CPeImage::ReadResourceId(uint32_t nameField, PeResourceId& id, std::string& error) const
{
    if ((nameField & kResourceHighBit) == 0) {
        id.id = static_cast<uint16_t>(nameField & 0xFFFF);
        return true;
    }
    uint64_t at = nameField & ~kResourceHighBit;
    uint16_t length = 0;
    // The length counts UTF-16 units, not bytes, hence the doubling. The whole text is checked
    // here, so the reads in the loop cannot fail.
    if (at + 2 > m_resourceLimit || !ReadU16(m_bytes, m_resourceBase + at, length) ||
        at + 2 + 2 * uint64_t(length) > m_resourceLimit) {
        error = "resource name lies outside the resources";
        return false;
    }
    id.isText = true;
    for (uint16_t i = 0; i < length; ++i) {
        uint16_t unit = 0;
        ReadU16(m_bytes, m_resourceBase + at + 2 + 2 * uint64_t(i), unit);
        id.text.push_back(static_cast<char16_t>(unit));
    }
    return true;
}

// The entry itself lies at an offset within the resources, but the data it names is given by RVA.
// That RVA is stored unchecked, so parsing succeeds even if the data lies outside the file.
bool CPeImage::ReadResourceLeaf(uint32_t offset, PeResource& leaf, std::string& error)
{
    uint64_t at = m_resourceBase + offset;
    if (uint64_t(offset) + 16 > m_resourceLimit || !ReadU32(m_bytes, at, leaf.dataRva) ||
        !ReadU32(m_bytes, at + 4, leaf.dataSize) || !ReadU32(m_bytes, at + 8, leaf.codePage)) {
        error = "truncated resource data entry";
        return false;
    }
    m_resources.push_back(leaf);
    return true;
}

// The pointer leads into m_resources and is good only until the image is parsed or loaded again.
// With several languages under one name, the first in directory order is returned; null means the
// type has no resource.
const PeResource* CPeImage::FindResource(uint16_t type, uint16_t preferredId) const
{
    const PeResource* first = nullptr;
    for (const PeResource& resource : m_resources) {
        if (resource.type.isText || resource.type.id != type)
            continue;
        if (!resource.name.isText && resource.name.id == preferredId)
            return &resource;
        if (!first)
            first = &resource;
    }
    return first;
}

bool CPeImage::ReadResourceData(const PeResource& resource, std::string& data) const
{
    uint64_t offset = 0;
    if (!RvaToOffset(resource.dataRva, resource.dataSize, offset))
        return false;
    data = m_bytes.substr(offset, resource.dataSize);
    return true;
}

uint32_t CPeImage::GetStoredChecksum() const
{
    // Stays 0 when the field lies outside the file, as in an empty image.
    uint32_t value = 0;
    ReadU32(m_bytes, m_layout.optionalHeader + kChecksumField, value);
    return value;
}

uint32_t CPeImage::ComputeChecksum() const
{
    return ComputeChecksum(m_bytes, m_layout.optionalHeader + kChecksumField);
}

uint32_t CPeImage::ComputeChecksum(std::string_view image, uint64_t checksumOffset)
{
    // Bytes past the end count as zero too, so an image of odd length gets its last byte paired
    // with 0.
    auto byte = [&](uint64_t at) -> uint32_t {
        bool inField = at >= checksumOffset && at - checksumOffset < 4;
        return at < image.size() && !inField ? static_cast<unsigned char>(image[at]) : 0;
    };
    uint64_t sum = 0;
    for (uint64_t at = 0; at < image.size(); at += 2) {
        sum += byte(at) | (byte(at + 1) << 8);
        // Folding at each step keeps the sum within 16 bits: 0xFFFF + 0x0002 = 0x10001 becomes
        // 0x0001 + 1 = 0x0002.
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return static_cast<uint32_t>(sum + image.size());
}
