#pragma once
// The file-status record of one path: times, size, attribute byte and the name as written.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

struct CFileStatus {
    std::time_t m_ctime = 0; // creation (the write time when the file system keeps none)
    std::time_t m_mtime = 0; // last write
    std::time_t m_atime = 0; // last access (the write time when none)
    // 32 bits wide as the record has always been; files of 4 GiB and more read 0xFFFFFFFF.
    uint32_t m_size = 0;
    uint8_t m_attribute = 0; // the low seven attribute bits (foundation/file_info.h)
    std::string m_szFullName;
};

// Fills status for path (the first match when it holds wildcards) and returns true; a path that
// does not exist, or ends in a separator, leaves an empty full name and returns false.
bool GetFileStatus(std::string_view path, CFileStatus& status);
