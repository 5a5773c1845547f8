#pragma once
// Little-endian 32-bit fields of the editor's binary blocks.
#include <cstdint>
#include <string>
#include <string_view>

inline void AppendLe32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The field at offset; the caller has checked that four bytes are there.
inline uint32_t ReadLe32(std::string_view bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    return value;
}
