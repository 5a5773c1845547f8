// The typed numbers of the item properties dialogs and the Edit Field dialog's enabling rules.
#include "designer/item_prop_checks.h"
#include "foundation/typed_integer.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

// Checks that typed text becomes an int32_t or is refused with the message the dialogs show, and
// that the Edit Field's button text and mask follow one flag and one small number.
TEST(ItemPropChecks, TypedIntegers)
{
    // Outer spaces and a leading sign are accepted. 2147483648, one past the int32_t maximum,
    // gives nullopt instead of wrapping round.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"4", 4}, {" 12 ", 12}, {"-3", -3}, {"+7", 7}, {"500", 500}, {"2147483647", 2147483647},
        {"", std::nullopt}, {"  ", std::nullopt}, {"-", std::nullopt}, {"1.5", std::nullopt},
        {"2x", std::nullopt}, {"2147483648", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(ParseTypedInteger(typed), expected) << typed;
}

TEST(ItemPropChecks, MessagesOfRefusedNumbers)
{
    int32_t value = 9;
    EXPECT_EQ(CItemPropChecks::CheckInteger("abc", &value), "Please enter an integer.");
    EXPECT_EQ(value, 9);
    EXPECT_EQ(CItemPropChecks::CheckInteger("500", &value), "");
    EXPECT_EQ(value, 500);

    const std::pair<const char*, const char*> columns[] = {
        {"0", "Please enter an integer between 1 and 4."},
        {"5", "Please enter an integer between 1 and 4."},
        {"", "Please enter an integer."},
        {"1", ""},
        {"4", ""},
    };
    for (const auto& [typed, message] : columns) {
        // 9 lies outside 1 to 4, so finding it afterwards means nothing was written, which must be
        // so exactly when a message came back.
        value = 9;
        EXPECT_EQ(CItemPropChecks::CheckIntegerInRange(typed, 1, 4, &value), message) << typed;
        EXPECT_EQ(value == 9, *message != '\0') << typed;
    }
}

TEST(ItemPropChecks, EditFieldEnabling)
{
    EXPECT_TRUE(CItemPropChecks::IsButtonTextEnabled(true));
    EXPECT_FALSE(CItemPropChecks::IsButtonTextEnabled(false));
    EXPECT_FALSE(CItemPropChecks::IsMaskEnabled(0));
    EXPECT_FALSE(CItemPropChecks::IsMaskEnabled(1));
    EXPECT_TRUE(CItemPropChecks::IsMaskEnabled(2));
}
