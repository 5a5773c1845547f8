#pragma once
// A whole number as an author types it into a box.
#include <cstdint>
#include <optional>
#include <string>

// The number, with an optional sign, between blanks and tabs; none for anything else or for a
// number outside 32 bits.
std::optional<int32_t> ParseTypedInteger(const std::string& typed);
