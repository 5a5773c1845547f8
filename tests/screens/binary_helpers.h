#pragma once
// Binary forms in tests: a record's bytes as hex and hex literals back to bytes.
#include "foundation/archive.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

// "01 00 'ab'" style literals are not used: golden bytes are plain hex digits, spaces ignored.
inline std::string HexToBytes(std::string_view hex)
{
    std::string bytes;
    std::string digits;
    for (char c : hex) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    }
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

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

// The record's binary form.
template <class T> std::string StoreBytes(T& record)
{
    std::string out;
    CArchive ar(out);
    record.Serialize(ar);
    return out;
}

// Reads the record from bytes; true when the archive stayed sound.
template <class T> bool LoadBytes(T& record, std::string_view bytes)
{
    CArchive ar(bytes);
    record.Serialize(ar);
    return ar.IsOk();
}
