#pragma once
// Lists the members of a zip archive: name as stored, uncompressed size and CRC-32.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip; // libzip's archive handle

class CZipDirectoryEntry {
public:
    std::string m_strName;          // the stored member name, bytes as in the archive
    uint64_t m_nUncompressedSize = 0;
    uint32_t m_nCrc32 = 0;
};

class CZipDirectory {
public:
    CZipDirectory() = default;
    virtual ~CZipDirectory() = default;
    CZipDirectory(const CZipDirectory&) = delete;
    CZipDirectory& operator=(const CZipDirectory&) = delete;

    void Clear();

    // Replaces the list with the members matching the pattern ('*' and '?' wildcards,
    // letter case ignored, surrounding double quotes dropped; "*.*" matches every name). A
    // pattern without a folder matches the names of members at the top level, or in any
    // folder when recurse is set; one with folders matches whole member names, its wildcards
    // reaching across folders only when recurse is set. Returns 0 or the zip result
    // code (foundation/zip_result.h) of opening the archive; a member that cannot be read is
    // left out.
    int Read(const std::string& archivePath, const std::string& fileSpec, bool recurse);
    // The same for an archive held in memory.
    int ReadBuffer(std::string_view archive, const std::string& fileSpec, bool recurse);

    // The first entry whose name equals name ignoring case, or null.
    const CZipDirectoryEntry* FindEntry(std::string_view name) const;

    const std::vector<std::unique_ptr<CZipDirectoryEntry>>& GetEntries() const { return m_entries; }
    size_t GetCount() const { return m_entries.size(); }

private:
    int ReadOpened(zip* archive, const std::string& fileSpec, bool recurse);

    std::vector<std::unique_ptr<CZipDirectoryEntry>> m_entries;
};
