#pragma once
// Which index each object already written to an archive has: one flat open-addressed table of
// pointer and index pairs. A snapshot of a large project writes tens of thousands of objects,
// each looked up once; a node per entry would cost an allocation each and a free at the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

class CPointerIndexMap {
public:
    CPointerIndexMap() = default;
    CPointerIndexMap(const CPointerIndexMap&) = delete;
    CPointerIndexMap& operator=(const CPointerIndexMap&) = delete;
    ~CPointerIndexMap() { Spare().Keep(std::move(m_pSlots), Capacity()); }

    // The index stored for key, or 0 when there is none (indices start at 1).
    uint32_t Find(const void* key) const
    {
        if (m_nCount == 0)
            return 0;
        for (size_t slot = Home(key);; slot = (slot + 1) & m_nMask) {
            if (m_pSlots[slot].key == key)
                return m_pSlots[slot].index;
            if (!m_pSlots[slot].key)
                return 0;
        }
    }

    // Stores index (at least 1) for a key not stored yet.
    void Add(const void* key, uint32_t index) { FindOrAdd(key, index); }

    // One probe where Find and then Add would take two: the index stored for key, or 0 when
    // there was none and index (at least 1) is now stored for it. The table grows when three
    // quarters full: a build's copy of a large project stores hundreds of thousands of objects,
    // and a sparser table would raise the build's peak memory for little speed.
    uint32_t FindOrAdd(const void* key, uint32_t index)
    {
        if ((m_nCount + 1) * 4 > Capacity() * 3)
            Grow();
        size_t slot = Home(key);
        for (; m_pSlots[slot].key; slot = (slot + 1) & m_nMask) {
            if (m_pSlots[slot].key == key)
                return m_pSlots[slot].index;
        }
        m_pSlots[slot] = {key, index};
        ++m_nCount;
        return 0;
    }

    size_t Size() const { return m_nCount; }

private:
    struct Slot {
        const void* key = nullptr;
        uint32_t index = 0;
    };

    size_t Capacity() const { return m_pSlots ? m_nMask + 1 : 0; }

    // Objects are at least 8-byte aligned: the low bits carry nothing, the multiply spreads the
    // rest over the high bits the table uses.
    size_t Home(const void* key) const
    {
        const uint64_t mixed = (reinterpret_cast<uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> 32) & m_nMask;
    }

    void Grow()
    {
        const size_t oldCapacity = Capacity();
        std::unique_ptr<Slot[]> old = std::move(m_pSlots);
        size_t capacity = oldCapacity ? oldCapacity * 2 : kFirstCapacity;
        m_pSlots = Spare().Take(capacity);
        if (!m_pSlots)
            m_pSlots = std::make_unique<Slot[]>(capacity);
        m_nMask = capacity - 1;
        m_nCount = 0;
        for (size_t i = 0; i < oldCapacity; ++i) {
            if (old[i].key)
                Add(old[i].key, old[i].index);
        }
    }

    // The table of the last large map of the thread, for the next one: a snapshot writes as many
    // objects as the one before, and a table used before costs no page fault (on some machines
    // a fresh page costs more than filling it). Up to kMaxSpareBytes, so that a thread that once
    // wrote a large archive holds little.
    class CSpareSlots {
    public:
        // A cleared table of at least capacity slots (capacity is updated), when the spare is no
        // more than kMaxSpareRatio times that: a small archive does not clear a large table.
        std::unique_ptr<Slot[]> Take(size_t& capacity)
        {
            if (m_nCapacity < capacity || m_nCapacity > capacity * kMaxSpareRatio)
                return nullptr;
            capacity = m_nCapacity;
            m_nCapacity = 0;
            std::fill_n(m_pSlots.get(), capacity, Slot{});
            return std::move(m_pSlots);
        }
        void Keep(std::unique_ptr<Slot[]> slots, size_t capacity)
        {
            if (capacity > m_nCapacity && capacity * sizeof(Slot) <= kMaxSpareBytes) {
                m_pSlots = std::move(slots);
                m_nCapacity = capacity;
            }
        }

    private:
        static constexpr size_t kMaxSpareBytes = 8 * 1024 * 1024;
        static constexpr size_t kMaxSpareRatio = 8;
        std::unique_ptr<Slot[]> m_pSlots;
        size_t m_nCapacity = 0;
    };
    static CSpareSlots& Spare()
    {
        // cache: the spare table described above, one per thread.
        thread_local CSpareSlots spare;
        return spare;
    }

    static constexpr size_t kFirstCapacity = 256;
    std::unique_ptr<Slot[]> m_pSlots;
    size_t m_nMask = 0;
    size_t m_nCount = 0;
};
