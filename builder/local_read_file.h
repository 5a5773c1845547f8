#pragma once
// A local file opened for reading in blocks, closed on every path. Only regular files open: a
// folder, a device or a pipe (which could block or never end) gives an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

class CLocalReadFile {
public:
    explicit CLocalReadFile(const std::string& path);
    ~CLocalReadFile();
    CLocalReadFile(const CLocalReadFile&) = delete;
    CLocalReadFile& operator=(const CLocalReadFile&) = delete;

    // 0 when open, otherwise the errno value of the failure.
    int GetError() const { return m_error; }
    uint64_t GetSize() const { return m_size; }
    // Bytes read (0 at the end), or -1 with errno set.
    ssize_t Read(char* buffer, size_t length);

private:
    int m_fd;
    int m_error = 0;
    uint64_t m_size = 0;
};
