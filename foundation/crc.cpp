/*
 * Computes CRC-16 and CRC-32 from lookup tables that are built on first use of a polynomial and
 * then shared through two process-wide lists. A checksum object fetches its table once, at
 * construction, and keeps a pointer to it, so calculating takes no lock. Both calculations return
 * the raw register without a final inversion, so a result passed back as the initial value
 * continues over the next block.
 */
#include "foundation/crc.h"

#include "foundation/little_endian.h"

#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <zlib.h>

namespace {

// Find-or-append list of tables; nodes are never moved, so references stay valid.
template <typename Word, typename Table, Table (*Build)(Word)>
class CTableList {
public:
    const Table& GetTable(Word polynomial)
    {
        // Held during the build as well, so two threads asking for a new polynomial cannot both
        // append it.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& node : m_nodes) {
            if (node->polynomial == polynomial)
                return node->table;
        }
        m_nodes.push_back(std::make_unique<Node>(Node{Build(polynomial), polynomial}));
        return m_nodes.back()->table;
    }

    std::size_t GetCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nodes.size();
    }

private:
    struct Node {
        Table table;
        Word polynomial;
    };
    std::mutex m_mutex;
    // Owning pointers keep each node at its address when the vector grows; checksum objects point
    // into these tables.
    std::vector<std::unique_ptr<Node>> m_nodes;
};

using CCrc16Tables = CTableList<std::uint16_t, Crc16Table, BuildCrc16Table>;
using CCrc32Tables = CTableList<std::uint32_t, Crc32Slices, BuildCrc32Slices>;

CCrc16Tables& Crc16Tables()
{
    // Built on first call, which makes it usable from other static initializers, and the language
    // makes that initialization thread-safe.
    static CCrc16Tables list;
    return list;
}

CCrc32Tables& Crc32Tables()
{
    static CCrc32Tables list;
    return list;
}

} // namespace

Crc16Table BuildCrc16Table(std::uint16_t polynomial)
{
    Crc16Table table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = 0;
        std::uint32_t c = i << 8;
        for (int bit = 0; bit < 8; ++bit) {
            // Only bit 15 decides; bits shifted above it are dropped by the cast below. For i = 1
            // and 0x1021, the set bit reaches 0x8000 in the last round, so table[1] is 0x1021.
            r = ((r ^ c) & 0x8000) ? (r << 1) ^ polynomial : r << 1;
            c <<= 1;
        }
        table[i] = static_cast<std::uint16_t>(r);
    }
    return table;
}

Crc32Table BuildCrc32Table(std::uint32_t polynomial)
{
    Crc32Table table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ polynomial : c >> 1;
        table[i] = c;
    }
    return table;
}

Crc32Slices BuildCrc32Slices(std::uint32_t polynomial)
{
    Crc32Slices slices{};
    slices[0] = BuildCrc32Table(polynomial);
    const Crc32Table& bytes = slices[0];
    for (std::size_t n = 1; n < slices.size(); ++n) {
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint32_t previous = slices[n - 1][i];
            // Feeds one more zero byte through the byte table, so slice n must follow slice n - 1.
            slices[n][i] = (previous >> 8) ^ bytes[previous & 0xFF];
        }
    }
    return slices;
}

const Crc16Table& CCrc16TableList::GetTable(std::uint16_t polynomial)
{
    return Crc16Tables().GetTable(polynomial);
}

std::size_t CCrc16TableList::GetCount()
{
    return Crc16Tables().GetCount();
}

const Crc32Table& CCrc32TableList::GetTable(std::uint32_t polynomial)
{
    // Builds all eight slices on first use, even if only the byte table is wanted.
    return GetSlices(polynomial)[0];
}

const Crc32Slices& CCrc32TableList::GetSlices(std::uint32_t polynomial)
{
    return Crc32Tables().GetTable(polynomial);
}

std::size_t CCrc32TableList::GetCount()
{
    return Crc32Tables().GetCount();
}

CCrc16::CCrc16(std::uint32_t polynomial)
    : CChecksum(Width16), m_pTable(&CCrc16TableList::GetTable(static_cast<std::uint16_t>(polynomial)))
{
}

std::uint32_t CCrc16::Calculate(const void* buffer, std::size_t length, std::uint32_t initial)
{
    const Crc16Table& table = *m_pTable;
    std::uint32_t value = initial & 0xFFFF;
    const auto* p = static_cast<const unsigned char*>(buffer);
    // The value never exceeds 16 bits, so the index stays below 256. A null buffer skips the loop
    // and returns the masked initial value.
    for (std::size_t i = 0; p && i < length; ++i)
        value = table[(value >> 8) ^ p[i]] ^ ((value & 0xFF) << 8);
    return m_nValue = value;
}

CCrc32::CCrc32(std::uint32_t polynomial)
    : CChecksum(Width32), m_pSlices(&CCrc32TableList::GetSlices(polynomial)),
      m_bStandard(polynomial == kStandardPolynomial)
{
}

std::uint32_t CCrc32::Calculate(const void* buffer, std::size_t length, std::uint32_t initial)
{
    const Crc32Slices& t = *m_pSlices;
    std::uint32_t value = initial;
    const auto* p = static_cast<const unsigned char*>(buffer);
    // Must precede the zlib call, which answers a null buffer with its own start value instead of
    // continuing from the given one.
    if (!p)
        return m_nValue = value;
    // zlib's crc32() inverts the register before and after; inverting around it leaves the plain
    // register update, which is what this class computes.
    if (m_bStandard)
        return m_nValue = ~static_cast<std::uint32_t>(crc32_z(~value & 0xFFFFFFFFu, p, length));
    for (; length >= 8; p += 8, length -= 8) {
        // The first four bytes absorb the whole register, so the next four are looked up unmixed.
        // The first byte has seven more behind it and hence uses slice 7.
        const std::uint32_t low = LoadLe32(p) ^ value;
        const std::uint32_t high = LoadLe32(p + 4);
        value = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^
                t[4][low >> 24] ^ t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^
                t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    // Takes the remaining zero to seven bytes: a length of 19 leaves three after two rounds of
    // eight.
    for (; length > 0; ++p, --length)
        value = (value >> 8) ^ t[0][(value ^ *p) & 0xFF];
    return m_nValue = value;
}
