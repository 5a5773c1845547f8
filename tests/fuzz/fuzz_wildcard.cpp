// File-name patterns come from project files and command lines: the matcher and the status-line
// shortener must take any bytes without crashing or taking long.
#include "platform/ansi_text.h"
#include "foundation/shorten_path.h"
#include "foundation/wildcard.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\n');
    std::string_view pattern = input.substr(0, split);
    std::string_view name = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    bool match = MatchWildcard(pattern, name);
    // Without wildcards a pattern matches exactly the names equal to it ignoring case (or, ending
    // in ".*", the same name without that dot part).
    if (!HasWildcards(pattern) && AnsiEqualNoCase(pattern, name) && !match)
        __builtin_trap();
    if (MatchWildcard("*", name) != true)
        __builtin_trap();
    // A file name too long for the line may come out longer than it went in; never the root.
    std::string shortened = ShortenPath(input, size % 64);
    if (!input.empty() && input.front() == '/' && (shortened.empty() || shortened.front() != '/'))
        __builtin_trap();
    return 0;
}
