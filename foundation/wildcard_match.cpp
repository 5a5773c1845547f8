#include "foundation/wildcard_match.h"

#include "platform/ansi_text.h"

namespace {

unsigned char Upper(char c)
{
    return static_cast<unsigned char>(AnsiToUpper(c));
}

// Index just past the ']' that closes the class whose members start at p; the pattern's end
// when the class is left open.
size_t SkipClass(std::string_view pattern, size_t p)
{
    size_t close = pattern.find(']', p);
    return close == std::string_view::npos ? pattern.size() : close + 1;
}

// Matches c against the class whose members start at p (just after '['). On a match sets next
// to the pattern index after the class.
bool MatchClass(std::string_view pattern, size_t p, unsigned char c, size_t& next)
{
    unsigned char previous = 0;
    while (p < pattern.size()) {
        char member = pattern[p];
        if (member == ']')
            return false;
        if (member == '-') {
            if (p + 1 >= pattern.size() || pattern[p + 1] == ']')
                return false;
            unsigned char last = Upper(pattern[p + 1]);
            if (previous <= c && c <= last) {
                next = SkipClass(pattern, p + 2);
                return true;
            }
            previous = last;
            p += 2;
            continue;
        }
        previous = Upper(member);
        if (previous == c) {
            next = SkipClass(pattern, p + 1);
            return true;
        }
        ++p;
    }
    // A class left open matches whatever character it consumed.
    next = pattern.size();
    return true;
}

// Matches one text character against the single-character element at p ('?', a class or a
// literal); on a match sets next to the index after the element.
bool MatchOne(std::string_view pattern, size_t p, char c, size_t& next)
{
    switch (pattern[p]) {
    case '?':
        next = p + 1;
        return true;
    case '[':
        return MatchClass(pattern, p + 1, Upper(c), next);
    default:
        next = p + 1;
        return Upper(pattern[p]) == Upper(c);
    }
}

} // namespace

bool WildcardMatch(std::string_view text, std::string_view pattern)
{
    // Every element but '*' consumes exactly one character, so backtracking to the last '*'
    // alone finds every match, in time bounded by text length times pattern length.
    constexpr size_t kNone = std::string_view::npos;
    size_t t = 0;
    size_t p = 0;
    size_t starPattern = kNone;
    size_t starText = 0;
    while (t < text.size()) {
        size_t next = 0;
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starText = t;
        } else if (p < pattern.size() && MatchOne(pattern, p, text[t], next)) {
            p = next;
            ++t;
        } else if (starPattern != kNone) {
            p = starPattern;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}
