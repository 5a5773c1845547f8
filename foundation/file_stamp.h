#pragma once
// What tells that a file changed behind the program's back: its size and modification time as
// they were when the program last read or wrote it.
#include <cstdint>
#include <filesystem>

struct stat;

struct SFileStamp {
    bool bKnown = false;
    uint64_t nSize = 0;
    int64_t nModifiedNs = 0;

    // The stamp of the file now; not known when there is no such file.
    static SFileStamp Of(const std::filesystem::path& path);
    // The stamp a status read with stat() gives.
    static SFileStamp Of(const struct stat& status);
    bool operator==(const SFileStamp&) const = default;
};
