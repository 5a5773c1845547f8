#pragma once
// Text replacement, with or without regard to case (Windows-1252), and replacement of
// delimited spans.
#include <string>
#include <string_view>

class CStringHelper {
public:
    virtual ~CStringHelper() = default;

    // A copy of text with every occurrence of search replaced, found left to right without
    // overlaps; the inserted text is never searched again. An empty search text changes nothing.
    static std::string Replace(std::string_view text, std::string_view search,
                               std::string_view replacement, bool caseSensitive);
    static void ReplaceInPlace(std::string& text, std::string_view search,
                               std::string_view replacement, bool caseSensitive);
    // pattern is "start*end": every span from a start marker to the next end marker (searched
    // from the start marker, with case) is replaced. Stops at a start marker with no end after
    // it. A pattern without '*' or with an empty end marker changes nothing.
    static std::string ReplaceBetween(std::string_view text, std::string_view pattern,
                                      std::string_view replacement);
};
