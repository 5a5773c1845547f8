#pragma once
// CRC-16 (most-significant bit first) and CRC-32 (reflected) over the checksum interface. Each
// polynomial's table is built once per process and shared by every object that uses it.
// CCrc32 with 0xEDB88320 through ComputeFileChecksum gives the CRC-32 that ZIP and PNG store.
#include "foundation/checksum.h"

#include <array>
#include <cstddef>
#include <cstdint>

using Crc16Table = std::array<std::uint16_t, 256>;
using Crc32Table = std::array<std::uint32_t, 256>;
// Tables for eight bytes per step: entry i of slice n is the register change of byte i followed by
// n zero bytes, so eight look-ups replace eight dependent steps. Slice 0 is the byte table.
using Crc32Slices = std::array<Crc32Table, 8>;

Crc16Table BuildCrc16Table(std::uint16_t polynomial);
Crc32Table BuildCrc32Table(std::uint32_t polynomial);
Crc32Slices BuildCrc32Slices(std::uint32_t polynomial);

// Process-wide lists of built tables, one per CRC width; a table lives until program exit.
class CCrc16TableList {
public:
    // The polynomial's table, built and appended to the list on first use.
    static const Crc16Table& GetTable(std::uint16_t polynomial);
    static std::size_t GetCount();
};

class CCrc32TableList {
public:
    static const Crc32Table& GetTable(std::uint32_t polynomial);
    static const Crc32Slices& GetSlices(std::uint32_t polynomial);
    static std::size_t GetCount();
};

// Uses the low 16 bits of the polynomial, e.g. 0x1021 or 0x8005.
class CCrc16 : public CChecksum {
public:
    explicit CCrc16(std::uint32_t polynomial);
    std::uint32_t Calculate(const void* buffer, std::size_t length, std::uint32_t initial) override;
    const Crc16Table* GetTable() const { return m_pTable; }

private:
    const Crc16Table* m_pTable;
};

// The polynomial in reflected form, e.g. 0xEDB88320. That standard one is computed by zlib, which
// is faster than the tables; the tables serve the others.
class CCrc32 : public CChecksum {
public:
    static constexpr std::uint32_t kStandardPolynomial = 0xEDB88320;

    explicit CCrc32(std::uint32_t polynomial);
    std::uint32_t Calculate(const void* buffer, std::size_t length, std::uint32_t initial) override;
    const Crc32Table* GetTable() const { return &(*m_pSlices)[0]; }

private:
    const Crc32Slices* m_pSlices;
    bool m_bStandard;
};
