#pragma once
// A growable file held in memory: the medium of undo snapshots, record copies and any binary
// form built before it is written out. Bytes, a position, seek, read, write and length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CMemFile {
public:
    enum SeekFrom { begin, current, end };

    // nGrowBytes is the step in which the storage grows (at least 1).
    explicit CMemFile(size_t nGrowBytes = 1024);
    // A file that starts with these bytes, positioned at its start.
    explicit CMemFile(std::string bytes, size_t nGrowBytes = 1024);
    CMemFile(const CMemFile&) = default;
    CMemFile(CMemFile&&) = default;
    CMemFile& operator=(const CMemFile&) = default;
    CMemFile& operator=(CMemFile&&) = default;
    // Large storage is left for the next large file (see CSpareText).
    ~CMemFile();

    // Copies up to count bytes from the position on; returns how many were copied.
    size_t Read(void* buffer, size_t count);
    // Writes at the position, overwriting and extending as needed; a gap left by a seek past
    // the end reads as zero bytes.
    void Write(const void* data, size_t count);
    void Write(std::string_view data) { Write(data.data(), data.size()); }

    // Moves the position; false (position unchanged) when it would fall before the start.
    // Positions past the end are allowed: the next write extends the file up to them.
    bool Seek(int64_t offset, SeekFrom from);
    void SeekToBegin() { m_nPosition = 0; }
    void SeekToEnd() { m_nPosition = m_data.size(); }
    size_t GetPosition() const { return m_nPosition; }

    size_t GetLength() const { return m_data.size(); }
    // Cuts or zero-extends the file; the position is kept (it may then lie past the end).
    void SetLength(size_t length);

    // The whole content, independent of the position.
    const std::string& GetData() const { return m_data; }
    // Hands the content over and leaves the file empty.
    std::string Detach();

private:
    void Reserve(size_t needed);

    std::string m_data;
    size_t m_nPosition = 0;
    size_t m_nGrowBytes;
};
