#include "foundation/crc.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

// Find-or-append list of tables; nodes are never moved, so references stay valid.
template <typename Word, typename Table, Table (*Build)(Word)>
class CTableList {
public:
    const Table& GetTable(Word polynomial)
    {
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
    std::vector<std::unique_ptr<Node>> m_nodes;
};

using CCrc16Tables = CTableList<std::uint16_t, Crc16Table, BuildCrc16Table>;
using CCrc32Tables = CTableList<std::uint32_t, Crc32Table, BuildCrc32Table>;

CCrc16Tables& Crc16Tables()
{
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
    for (std::size_t i = 0; p && i < length; ++i)
        value = table[(value >> 8) ^ p[i]] ^ ((value & 0xFF) << 8);
    return m_nValue = value;
}

CCrc32::CCrc32(std::uint32_t polynomial)
    : CChecksum(Width32), m_pTable(&CCrc32TableList::GetTable(polynomial))
{
}

std::uint32_t CCrc32::Calculate(const void* buffer, std::size_t length, std::uint32_t initial)
{
    const Crc32Table& table = *m_pTable;
    std::uint32_t value = initial;
    const auto* p = static_cast<const unsigned char*>(buffer);
    for (std::size_t i = 0; p && i < length; ++i)
        value = (value >> 8) ^ table[(value ^ p[i]) & 0xFF];
    return m_nValue = value;
}
