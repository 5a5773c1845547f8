#pragma once
// The record of one file or folder found on disk.
//
// Paths may be given in the stored form (backslashes) or the native one; they are turned into
// native paths on the way in, and records hold native paths.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Attribute bits, with the values the records have always carried. On Linux: read-only = no write
// permission bit, hidden = name begins with a dot, folder, reparse point = symbolic link, normal =
// none of the others. System and archive have no meaning here and are never set.
inline constexpr uint32_t kFileAttributeReadOnly = 0x01;
inline constexpr uint32_t kFileAttributeHidden = 0x02;
inline constexpr uint32_t kFileAttributeSystem = 0x04;
inline constexpr uint32_t kFileAttributeDirectory = 0x10;
inline constexpr uint32_t kFileAttributeNormal = 0x80;
inline constexpr uint32_t kFileAttributeReparsePoint = 0x400;
inline constexpr uint32_t kNoFileAttributes = 0xFFFFFFFF;

// One folder entry as the file system reports it; times are seconds since 1970 (UTC), 0 = none.
// A symbolic link is described as a link (never as a folder, so searches do not walk out of the
// tree through it); its size, times and read-only bit are its target's when the target exists.
struct CFindData {
    std::string m_strName;
    uint32_t m_dwAttributes = kNoFileAttributes;
    uint64_t m_nSize = 0;
    std::time_t m_tCreated = 0;
    std::time_t m_tAccessed = 0;
    std::time_t m_tWritten = 0;
};

// Describes the entry at the native path; false when it does not exist.
bool ReadFindData(const std::string& path, CFindData& data);

// The entries of a native folder whose names match pattern (wildcards, see foundation/wildcard.h),
// "." and ".." left out, ordered by name ignoring case. folder is a prefix: empty (the current
// folder) or ending in '/'. A pattern without wildcards is looked up directly. False when nothing
// could be read there.
bool FindEntries(const std::string& folder, std::string_view pattern, std::vector<CFindData>& found);

// A file time as a record time: the local calendar fields of t with the day kept within 1 to 31,
// the month within 1 to 12 and the year within 1900 to 2037, back as a time; 0 when a conversion
// fails or t is 0 (none).
std::time_t FileTimeToLocalCTime(std::time_t t);

class CFileInfo {
public:
    // Looks up the first match of a path or wildcard pattern and fills the record from it; when
    // nothing matches the record stays as it was (an empty record keeps an empty path).
    void FindFile(std::string_view pattern, uint32_t dwTag = 0);
    // path = folder + found name; attributes, size, times and tag from the find result.
    void SetFromFindData(const CFindData& data, const std::string& folder, uint32_t dwTag);

    // The parts of the path as the C library splits it: drive ("C:" or empty), folder with
    // leading and trailing separator, name without extension, extension with its dot.
    std::string GetDrive() const;
    std::string GetDirectory() const;
    std::string GetFileTitle() const;
    std::string GetExtension() const;

    bool IsDirectory() const
    {
        return m_dwAttributes != kNoFileAttributes && (m_dwAttributes & kFileAttributeDirectory);
    }

    uint32_t m_dwTag = 0;
    std::string m_strPath;
    uint32_t m_dwAttributes = kNoFileAttributes;
    uint64_t m_nSize = 0;
    std::time_t m_tCreated = 0;
    std::time_t m_tAccessed = 0;
    std::time_t m_tWritten = 0;
};
