/*
 * Turns typed text into a whole number or the message that refuses it. Text that does not parse is
 * refused before the range is looked at, so each failure has its own message.
 */
#include "designer/item_prop_checks.h"

#include "foundation/typed_integer.h"

std::string CItemPropChecks::RangeMessage(int32_t nMin, int32_t nMax)
{
    return "Please enter an integer between " + std::to_string(nMin) + " and " +
           std::to_string(nMax) + ".";
}

std::string CItemPropChecks::CheckInteger(const std::string& typed, int32_t* value)
{
    const std::optional<int32_t> parsed = ParseTypedInteger(typed);
    if (!parsed)
        return kIntegerMessage;
    *value = *parsed;
    return {};
}

std::string CItemPropChecks::CheckIntegerInRange(const std::string& typed, int32_t nMin,
                                                 int32_t nMax, int32_t* value)
{
    const std::optional<int32_t> parsed = ParseTypedInteger(typed);
    if (!parsed)
        return kIntegerMessage;
    // Both bounds are allowed: for 1 to 4, a typed 4 passes and 5 is refused.
    if (*parsed < nMin || *parsed > nMax)
        return RangeMessage(nMin, nMax);
    *value = *parsed;
    return {};
}
