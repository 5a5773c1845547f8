#pragma once
// Golden bytes in tests: hex literals to bytes and back.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

// Bytes from hex digits; anything that is not a hex digit (spaces, line breaks) is skipped.
inline std::string HexToBytes(std::string_view hex)
{
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    std::string bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

// Lower-case hex digits, no separators.
inline std::string BytesToHex(std::string_view bytes)
{
    std::string hex;
    char digits[3];
    for (char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}
