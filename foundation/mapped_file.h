#pragma once
// A regular file's bytes mapped read-only into memory while the object lives: they are read
// without a copy of their own on the heap, and the pages read can be given back as the reading
// goes on (see CArchive::SetReleaseBytesRead).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

class CMappedFile {
public:
    CMappedFile() = default;
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    // Maps the regular file path, once per object (an empty file maps as no bytes). False with
    // *error (the file and the system's reason) when it cannot be opened or mapped.
    bool Open(const std::filesystem::path& path, std::string* error = nullptr);
    std::string_view GetBytes() const { return {static_cast<const char*>(m_pData), m_nSize}; }

private:
    void* m_pData = nullptr;
    size_t m_nSize = 0;
};
