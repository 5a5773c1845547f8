#pragma once
// Compresses a memory buffer into a zip archive with one member, held in memory (CMemoryZip) or
// written straight to a file (CMemoryZipInput). A failure of the compression itself is shown in
// an "Error" message box (through the notifier) and returned as a zip result code.
#include <cstddef>
#include <string>

// Builds, in memory, an archive whose one member (named memberName) holds the data; 0 or a zip
// result code. Nothing is shown.
int ZipOneMember(const void* pSource, size_t nLength, const std::string& memberName,
                 std::string& archive);

class CMemoryZip {
public:
    static constexpr const char* kMemberName = "My Compressed Data";
    static constexpr int kLevel = 5;

    CMemoryZip() = default;
    virtual ~CMemoryZip() = default;

    // Compresses the source into the result, an archive holding the member "My Compressed Data".
    // Returns 0 on success (and at once, leaving the result as it was, for length 0), -1 for a
    // null source, else a zip result code (foundation/zip_result.h).
    int Compress(const void* pSource, size_t nLength);

    // Writes the whole result to the file, atomically. False when the result is empty or the
    // file cannot be written; nothing is shown.
    bool WriteToFile(const std::string& path) const;

    const std::string& GetResult() const { return m_strResult; }

private:
    std::string m_strResult;
    const void* m_pSource = nullptr;
    size_t m_nSourceLength = 0;
};

class CMemoryZipInput {
public:
    static constexpr int kLevel = 9;

    CMemoryZipInput() = default;
    virtual ~CMemoryZipInput() = default;

    // Writes an archive holding the source as its one member to the file, atomically (an existing
    // file is replaced). Returns -1 for a null source, 0 for length 0 (nothing written), else 0 on
    // success or a zip result code.
    int Zip(const void* pSource, size_t nLength, const std::string& archiveName,
            const std::string& memberName);

private:
    const void* m_pSource = nullptr;
    size_t m_nSourceLength = 0;
    std::string m_strArchiveName;
};
