#pragma once
// File-name wildcards as the file jobs and folder searches understand them: '*' matches any run of
// characters (none included), '?' exactly one, and letters match without regard to case
// (Windows-1252 folding), as names do on the file systems our projects come from.
#include <string_view>

// True when text holds '*' or '?'.
bool HasWildcards(std::string_view text);

// True when name matches pattern as a whole. A pattern ending in ".*" also matches a name without
// that dot (so "*.*" lists every file and "read*.*" finds "readme"), as users of those file systems expect.
bool MatchWildcard(std::string_view pattern, std::string_view name);
