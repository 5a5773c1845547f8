#pragma once
// Little-endian numbers in byte buffers, whatever the host's byte order. Inline, as the file
// readers and writers call them for every field and the checksums for every word.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline uint32_t ReadLe16(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
inline uint32_t ReadLe32(const uint8_t* p)
{
    return ReadLe16(p) | ReadLe16(p + 2) << 16;
}
// The same value as ReadLe32; compilers turn this into one load on little-endian hosts, which
// the checksum loops rely on.
inline uint32_t LoadLe32(const unsigned char* p)
{
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = (word >> 24) | ((word >> 8) & 0xFF00) | ((word << 8) & 0xFF0000) | (word << 24);
    return word;
}

// The value at a byte offset of a buffer held in a string; the caller makes sure it is inside.
inline uint16_t Le16At(std::string_view bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
}
inline uint32_t Le32At(std::string_view bytes, size_t at)
{
    return Le16At(bytes, at) | (static_cast<uint32_t>(Le16At(bytes, at + 2)) << 16);
}

inline void AppendLe16(std::string& out, uint32_t value)
{
    out.push_back(char(value & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
}
inline void AppendLe32(std::string& out, uint32_t value)
{
    AppendLe16(out, value & 0xFFFF);
    AppendLe16(out, value >> 16);
}
