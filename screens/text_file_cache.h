#pragma once
// The texts of files read lately, each kept with the size and time of change its file had then:
// a screen laid out again (each preview of it, each undo that reads it anew) takes a file's text
// from here while the file still has that size and time, rather than reading it again. Holds up
// to kMaxBytes of text, dropping the least recently used first. Any thread may use it.
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>

class CTextFileCache {
public:
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    // The one cache of the program.
    static CTextFileCache& Shared();

    // The text kept for the file at that size and time; null when there is none.
    std::shared_ptr<const std::string> Find(const std::filesystem::path& file, uintmax_t size,
                                            std::filesystem::file_time_type time);
    // Keeps the text read from the file at that size and time, in place of an older one of it.
    void Keep(const std::filesystem::path& file, uintmax_t size, std::filesystem::file_time_type time,
              std::shared_ptr<const std::string> text);

private:
    struct SEntry {
        std::filesystem::path m_File;
        uintmax_t m_nSize = 0;
        std::filesystem::file_time_type m_Time;
        std::shared_ptr<const std::string> m_pText;
    };

    std::mutex m_Lock;
    std::list<SEntry> m_Entries; // most recently used first
    size_t m_nBytes = 0;
};
