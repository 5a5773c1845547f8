#pragma once
// Byte sums and CRCs of buffers, open files and whole files. The register starts at 0xFFFFFFFF,
// Continue carries it on, and the file and stream results are its bitwise complement.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

class CChecksum {
public:
    enum : std::uint32_t { Width8 = 1, Width16 = 2, Width32 = 3 };

    virtual ~CChecksum() = default;

    // Starts from initial, feeds the bytes, and returns and stores the new register value.
    virtual std::uint32_t Calculate(const void* buffer, std::size_t length, std::uint32_t initial) = 0;
    // Calculate from the current register value (not complemented).
    virtual std::uint32_t Continue(const void* buffer, std::size_t length);
    // The complemented checksum of the whole file, starting from the current register value.
    // Throws std::filesystem::filesystem_error when the file cannot be opened or read.
    virtual std::uint32_t ComputeFileChecksum(const std::filesystem::path& path);
    // Reads at most maximum bytes from the current position in blocks of blockSize and returns
    // the complemented register. Throws std::system_error when a read fails.
    virtual std::uint32_t ComputeStreamChecksum(std::FILE* file, std::uint64_t maximum,
                                                std::uint32_t blockSize);

    std::uint32_t GetWidthKind() const { return m_nWidthKind; }

protected:
    explicit CChecksum(std::uint32_t widthKind) : m_nWidthKind(widthKind) {}

    std::uint32_t m_nValue = 0xFFFFFFFF;
    std::uint32_t m_nWidthKind;
};

// Each byte added modulo 2^8.
class CChecksum8 : public CChecksum {
public:
    CChecksum8() : CChecksum(Width8) {}
    std::uint32_t Calculate(const void* buffer, std::size_t length, std::uint32_t initial) override;
};

// Each byte added modulo 2^16.
class CChecksum16 : public CChecksum {
public:
    CChecksum16() : CChecksum(Width16) {}
    std::uint32_t Calculate(const void* buffer, std::size_t length, std::uint32_t initial) override;
};

// Each byte added modulo 2^32.
class CChecksum32 : public CChecksum {
public:
    CChecksum32() : CChecksum(Width32) {}
    std::uint32_t Calculate(const void* buffer, std::size_t length, std::uint32_t initial) override;
};
