/*
 * Matches in one forward pass that remembers only the latest star, with a second try for patterns
 * ending in ".*".
 */
#include "foundation/wildcard.h"

#include "platform/ansi_text.h"

bool HasWildcards(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

namespace {

// Greedy matcher with one back-track point: linear in practice and never exponential, whatever
// the number of stars.
bool MatchPlain(std::string_view pattern, std::string_view name)
{
    size_t p = 0, n = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first takes nothing; starN marks where its run ends so that it can grow
            // later.
            starP = p++;
            starN = n;
            continue;
        }
        if (p < pattern.size() &&
            (pattern[p] == '?' || AnsiToLower(pattern[p]) == AnsiToLower(name[n]))) {
            ++p;
            ++n;
            continue;
        }
        if (starP == std::string_view::npos)
            return false;
        // Lets the star take one more character and retries: "a*bc" on "abbc" fails at the second
        // b, then matches with the star holding the first.
        p = starP + 1;
        n = ++starN;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name)
{
    if (MatchPlain(pattern, name))
        return true;
    // "read*.*" on "readme" is retried as "read*"; a name with a dot has already had its final
    // result.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return MatchPlain(pattern.substr(0, pattern.size() - 2), name);
    return false;
}
