/*
 * Strips blanks and tabs, insists on decimal digits after an optional sign, and only then
 * converts.
 */
#include "foundation/typed_integer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

std::optional<int32_t> ParseTypedInteger(const std::string& typed)
{
    const size_t begin = typed.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::nullopt;
    const size_t end = typed.find_last_not_of(" \t") + 1;
    const std::string core = typed.substr(begin, end - begin);
    const size_t digits = (core[0] == '-' || core[0] == '+') ? 1 : 0;
    if (digits >= core.size() || core.find_first_not_of("0123456789", digits) != std::string::npos)
        return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(core.c_str(), nullptr, 10);
    // A value beyond 64 bits shows only in errno, which is why it is cleared first; 2147483648
    // converts and fails the range test instead.
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}
