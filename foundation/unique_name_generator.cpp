/*
 * Counts a name up until no entry in the list equals it. MakeUniqueName has SplitNumber take off
 * the number the name may already end with, then rebuilds base, prefix, number and suffix until a
 * candidate is free. In the default format a taken "Pump [3]" goes on to "Pump [4]", and a taken
 * "Pump" to "Pump [1]".
 */
#include "foundation/unique_name_generator.h"

#include "platform/ansi_text.h"

#include <algorithm>
#include <cstdio>

namespace {

// Longer digit runs are not taken as a counter, so that counting on cannot overflow.
constexpr size_t kMaxCounterDigits = 9;

bool IsTaken(std::string_view candidate, const std::vector<std::string>& taken)
{
    return std::any_of(taken.begin(), taken.end(), [candidate](const std::string& entry) {
        return AnsiEqualNoCase(entry, candidate);
    });
}

} // namespace

CUniqueNameGenerator::CUniqueNameGenerator(std::string prefix, std::string suffix, int width)
    : m_prefix(std::move(prefix)), m_suffix(std::move(suffix)), m_width(width)
{
}

std::string CUniqueNameGenerator::MakeUniqueName(std::string_view name,
                                                 const std::vector<std::string>& taken) const
{
    std::string candidate(name);
    std::string_view base = name;
    int counter = 0;
    // When this fails, base and counter keep the values set above, so the whole name is counted
    // from 0.
    SplitNumber(name, base, counter);
    while (IsTaken(candidate, taken)) {
        ++counter;
        char number[32];
        // The clamp keeps the digits within the buffer and a negative width from meaning left
        // alignment.
        std::snprintf(number, sizeof number, "%0*d", std::clamp(m_width, 0, 20), counter);
        candidate = std::string(base) + m_prefix + number + m_suffix;
    }
    return candidate;
}

bool CUniqueNameGenerator::SplitNumber(std::string_view name, std::string_view& base,
                                       int& counter) const
{
    if (name.size() < m_suffix.size() || name.substr(name.size() - m_suffix.size()) != m_suffix)
        return false;
    std::string_view rest = name.substr(0, name.size() - m_suffix.size());
    size_t digitsStart = rest.find_last_not_of("0123456789") + 1; // npos + 1 == 0
    std::string_view digits = rest.substr(digitsStart);
    if (digits.empty() || digits.size() > kMaxCounterDigits)
        return false;
    std::string_view head = rest.substr(0, digitsStart);
    // Text must remain before the prefix: " [3]" alone is not split, which would leave an empty
    // base.
    if (head.size() <= m_prefix.size() || head.substr(head.size() - m_prefix.size()) != m_prefix)
        return false;
    base = head.substr(0, head.size() - m_prefix.size());
    counter = std::stoi(std::string(digits));
    return true;
}
