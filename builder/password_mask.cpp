/*
 * Swaps the password for a fixed "****", so the mask does not show its length.
 */
#include "builder/password_mask.h"

#include "foundation/string_helper.h"

std::string MaskPassword(std::string_view text, std::string_view password)
{
    if (password.empty())
        return std::string(text);
    return CStringHelper::Replace(text, password, "****", true);
}
