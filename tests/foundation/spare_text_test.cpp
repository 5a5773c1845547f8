#include "foundation/spare_text.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

TEST(SpareText, ReserveHugePagesKeepsTheTextAndRoundsOnlyLargeRooms)
{
    constexpr size_t kHugePage = size_t{2} << 20;
    struct Case {
        size_t nBytes;
        size_t nMostRoom; // the room asked for, at most
    };
    const Case cases[] = {
        {100, 100},
        {3 * kHugePage / 2, 3 * kHugePage / 2},
        {5 * kHugePage / 2, 3 * kHugePage}, // rounded to whole huge pages of its mapping
        {6 * kHugePage, 7 * kHugePage},     // a whole number already still leaves the allocator room
    };
    for (const Case& c : cases) {
        std::string text = "kept";
        ReserveHugePages(text, c.nBytes);
        EXPECT_EQ(text, "kept");
        EXPECT_GE(text.capacity(), c.nBytes);
        EXPECT_LT(text.capacity(), c.nMostRoom + 1024) << c.nBytes;
        text.assign(c.nBytes, 'x'); // the whole room is writable
        EXPECT_EQ(text.back(), 'x');
    }
    std::string large(5 * kHugePage, 'y');
    const char* data = large.data();
    ReserveHugePages(large, kHugePage); // room enough already: left as it is
    EXPECT_EQ(large.data(), data);
}
