#pragma once
#include <string_view>

// True when the whole text matches the whole pattern, ignoring case (Windows-1252): '*' matches
// any run of characters, '?' one character, "[...]" one character of a class of characters and
// ranges x-y (a leading '-' ranges from 0; no negation; a class left open matches any character).
bool WildcardMatch(std::string_view text, std::string_view pattern);
