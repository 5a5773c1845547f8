#include "foundation/pointer_index_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

const void* Address(uintptr_t value)
{
    return reinterpret_cast<const void*>(value);
}

} // namespace

// The flat table must answer as a node map would, through its growth steps and for keys that
// land on the same home slot (addresses that differ only in bits the hash drops or in high bits).
TEST(PointerIndexMap, AgreesWithANodeMapOnEveryKeyPattern)
{
    struct Pattern {
        const char* name;
        uintptr_t base;
        uintptr_t step;
        int count;
    };
    const Pattern patterns[] = {
        {"packed objects", 0x10000, 8, 5000},
        {"page-aligned", 0x7f0000000000, 4096, 3000},
        {"low bits only", 0x20000, 1, 7},
        {"high bits only", 0x1000, uintptr_t{1} << 40, 20},
        {"one key", 0x4242, 8, 1},
    };
    for (const Pattern& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        CPointerIndexMap map;
        std::unordered_map<const void*, uint32_t> reference;
        uint32_t next = 1;
        for (int i = 0; i < pattern.count; ++i) {
            const void* key = Address(pattern.base + pattern.step * i);
            ASSERT_EQ(map.Find(key), 0u);
            map.Add(key, next);
            reference[key] = next++;
        }
        EXPECT_EQ(map.Size(), reference.size());
        for (const auto& [key, index] : reference)
            ASSERT_EQ(map.Find(key), index);
        EXPECT_EQ(map.Find(Address(pattern.base - 8)), 0u);
        EXPECT_EQ(map.Find(Address(pattern.base + pattern.step * pattern.count)), 0u);
    }
    EXPECT_EQ(CPointerIndexMap().Find(Address(0x1000)), 0u);
}

// FindOrAdd is Find followed, on a miss, by Add: the same answers and the same table, through
// growth and repeated keys.
TEST(PointerIndexMap, FindOrAddAgreesWithFindThenAdd)
{
    struct Pattern {
        const char* name;
        uintptr_t step;
        int count;
        int repeatEvery;   // every that many keys, one seen before is asked again
    };
    const Pattern patterns[] = {
        {"packed, no repeats", 8, 5000, 0},
        {"page-aligned, repeats", 4096, 3000, 3},
        {"high bits, repeats", uintptr_t{1} << 40, 20, 2},
    };
    for (const Pattern& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        CPointerIndexMap probed;
        CPointerIndexMap reference;
        uint32_t next = 1;
        std::vector<const void*> seen;
        for (int i = 0; i < pattern.count; ++i) {
            const void* key = Address(0x10000 + pattern.step * i);
            if (pattern.repeatEvery && i % pattern.repeatEvery == 0 && !seen.empty())
                key = seen[seen.size() / 2];
            uint32_t expected = reference.Find(key);
            if (!expected)
                reference.Add(key, next);
            ASSERT_EQ(probed.FindOrAdd(key, next), expected);
            if (!expected) {
                seen.push_back(key);
                ++next;
            }
        }
        EXPECT_EQ(probed.Size(), reference.Size());
        for (const void* key : seen)
            ASSERT_EQ(probed.Find(key), reference.Find(key));
    }
}

// A map takes over the table an earlier map of the thread left behind: it must start empty
// whether the earlier one was larger or smaller, and a larger one must not be taken by a map
// that stays small.
TEST(PointerIndexMap, ATableLeftByAnEarlierMapStartsEmpty)
{
    const int sizes[] = {20000, 3000, 20000, 10, 70000, 9000};
    for (int round = 0; round < static_cast<int>(std::size(sizes)); ++round) {
        SCOPED_TRACE(round);
        CPointerIndexMap map;
        const uintptr_t base = 0x100000 * (round + 1);
        for (int i = 0; i < sizes[round]; ++i)
            ASSERT_EQ(map.FindOrAdd(Address(base + 8 * i), i + 1), 0u);
        EXPECT_EQ(map.Size(), static_cast<size_t>(sizes[round]));
        // The earlier rounds' keys are unknown here; the round's own keys are found.
        for (uintptr_t earlier = 0x100000; earlier < base; earlier += 0x100000)
            EXPECT_EQ(map.Find(Address(earlier)), 0u);
        EXPECT_EQ(map.Find(Address(base + 8 * sizes[round])), 0u);
        for (int i = 0; i < sizes[round]; i += 97)
            ASSERT_EQ(map.Find(Address(base + 8 * i)), static_cast<uint32_t>(i + 1));
    }
}
