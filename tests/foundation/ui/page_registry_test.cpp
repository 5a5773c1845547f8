#include "foundation/ui/page_registry.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Registry = CPageRegistry<std::pair<int, int>, std::string>;

std::vector<std::string> InOrder(const Registry& registry)
{
    std::vector<std::string> entries;
    for (const auto& [key, entry] : registry.Entries())
        entries.push_back(entry);
    return entries;
}

} // namespace

// Pages come out in key order whatever order they were registered in; a page registered again
// under its key takes the earlier one's place; a key nobody registered finds nothing.
TEST(PageRegistry, KeyOrderReplaceOnRegisteringAgainAndUnknownKeys)
{
    Registry registry;
    registry.Register({1, 2}, "sheet 1, third");
    registry.Register({0, 5}, "sheet 0");
    registry.Register({1, 0}, "sheet 1, first");
    registry.Register({1, 1}, "sheet 1, second");
    EXPECT_EQ(InOrder(registry),
              (std::vector<std::string>{"sheet 0", "sheet 1, first", "sheet 1, second", "sheet 1, third"}));

    registry.Register({1, 1}, "sheet 1, second again");
    EXPECT_EQ(InOrder(registry),
              (std::vector<std::string>{"sheet 0", "sheet 1, first", "sheet 1, second again", "sheet 1, third"}));

    ASSERT_NE(registry.Find({0, 5}), nullptr);
    EXPECT_EQ(*registry.Find({0, 5}), "sheet 0");
    EXPECT_EQ(registry.Find({0, 1}), nullptr);
    EXPECT_EQ(registry.Find({2, 5}), nullptr);

    registry.Clear();
    EXPECT_TRUE(registry.Entries().empty());
    EXPECT_EQ(registry.Find({1, 0}), nullptr);
}
