#include "screens/message_id.h"

#include <array>
#include <memory>
#include <mutex>
#include <ostream>
#include <unordered_set>
#include <vector>

namespace {

// The ids of the process, each once, in blocks that are never freed: an interned id is a pointer
// into them for as long as the process runs.
class CMessageIdPool {
public:
    static CMessageIdPool& Get()
    {
        // Never destroyed: ids held by objects that outlive static destruction stay valid.
        static CMessageIdPool* pool = new CMessageIdPool;
        return *pool;
    }

    const char* Find(std::string_view id)
    {
        std::lock_guard lock(m_mutex);
        auto found = m_ids.find(id);
        if (found != m_ids.end())
            return found->data();
        const char* entry = Store(id);
        m_ids.emplace(entry, id.size());
        return entry;
    }

private:
    static constexpr size_t kBlockBytes = 64 * 1024;

    // The id's length, its characters and a terminator; the characters' address.
    const char* Store(std::string_view id)
    {
        const size_t bytes = sizeof(uint32_t) + id.size() + 1;
        char* at = Allocate(bytes);
        const auto length = static_cast<uint32_t>(id.size());
        std::memcpy(at, &length, sizeof length);
        id.copy(at + sizeof length, id.size());
        at[bytes - 1] = '\0';
        return at + sizeof length;
    }

    char* Allocate(size_t bytes)
    {
        if (bytes > kBlockBytes / 4) {
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(bytes));
            return m_blocks.back().get();
        }
        if (m_nBlockLeft < bytes) {
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
            m_pBlockNext = m_blocks.back().get();
            m_nBlockLeft = kBlockBytes;
        }
        char* at = m_pBlockNext;
        m_pBlockNext += bytes;
        m_nBlockLeft -= bytes;
        return at;
    }

    std::mutex m_mutex;
    std::unordered_set<std::string_view> m_ids;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_pBlockNext = nullptr;
    size_t m_nBlockLeft = 0;
};

// The ids this thread interned last, by hash: tables repeat the same few ids, which are then
// found without taking the pool's lock.
class CMessageIdCache {
public:
    const char* Find(std::string_view id)
    {
        const size_t hash = std::hash<std::string_view>()(id);
        const char*& slot = m_slots[hash % m_slots.size()];
        if (slot && Matches(slot, id))
            return slot;
        slot = CMessageIdPool::Get().Find(id);
        return slot;
    }

private:
    static bool Matches(const char* entry, std::string_view id)
    {
        uint32_t length;
        std::memcpy(&length, entry - sizeof length, sizeof length);
        return length == id.size() && std::memcmp(entry, id.data(), id.size()) == 0;
    }

    std::array<const char*, 512> m_slots{};
};

} // namespace

const char* CMessageId::Intern(std::string_view id)
{
    if (id.empty())
        return kEmpty;
    // cache: the ids this thread interned last (see CMessageIdCache).
    thread_local CMessageIdCache cache;
    return cache.Find(id);
}

CMessageId& CMessageId::operator=(CMessageId&& other) noexcept
{
    m_pszId = other.m_pszId;
    if (this != &other)
        other.m_pszId = kEmpty;
    return *this;
}

std::ostream& operator<<(std::ostream& out, const CMessageId& id)
{
    return out << id.View();
}
