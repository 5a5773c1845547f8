/*
 * Compares dotted versions number by number rather than as text, so "1.10" is newer than "1.9".
 * Each text is split into parts, a part that fails the numeric test becomes 0, and the shorter
 * list is filled with zeros, which makes "2.0" equal to "2.0.0".
 */
#include "foundation/version_string.h"

#include "platform/ascii_char.h"
#include "foundation/tokenizer.h"

#include <algorithm>
#include <climits>

namespace {

// The leading signed decimal number of a numeric part, held within int.
int PartValue(std::string_view part)
{
    // Reads the first character unchecked, so part must not be empty; the caller's IsNumericText
    // test guarantees that.
    bool negative = part[0] == '-';
    size_t i = (part[0] == '-' || part[0] == '+') ? 1 : 0;
    long long value = 0;
    // Clamping after every digit keeps the next multiplication within long long: "99999999999"
    // stays at 2147483647 however many digits follow.
    for (; i < part.size() && IsAsciiDigit(part[i]); ++i)
        value = std::min<long long>(value * 10 + (part[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

} // namespace

bool IsNumericText(std::string_view text)
{
    if (text.empty() || text.back() == '.')
        return false;
    char first = text[0];
    if (!IsAsciiDigit(first) && first != '+' && first != '-' && first != '.')
        return false;
    // The loop starts at the second character, so a leading point is counted here; ".5" passes and
    // ".5.1" does not.
    int points = first == '.' ? 1 : 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '.')
            ++points;
        else if (!IsAsciiDigit(text[i]))
            return false;
    }
    return points <= 1;
}

std::vector<int> ParseVersionString(std::string_view text)
{
    if (!text.empty() && (text[0] == 'V' || text[0] == 'v'))
        text.remove_prefix(1);
    CTokenizer parts(text, ".", true);
    std::vector<int> values;
    for (const std::string& part : parts.GetItems()) {
        if (static_cast<int>(values.size()) == kMaxVersionParts)
            break;
        values.push_back(IsNumericText(part) ? PartValue(part) : 0);
    }
    return values;
}

int CompareVersionStrings(std::string_view a, std::string_view b)
{
    std::vector<int> left = ParseVersionString(a);
    std::vector<int> right = ParseVersionString(b);
    size_t count = std::max(left.size(), right.size());
    left.resize(count, 0);
    right.resize(count, 0);
    for (size_t i = 0; i < count; ++i) {
        if (left[i] != right[i])
            return left[i] > right[i] ? 1 : -1;
    }
    return 0;
}
