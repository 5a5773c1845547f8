#pragma once
// Little-endian numbers written over bytes of a file image built by hand.
#include <cstddef>
#include <cstdint>
#include <string>

inline void PutU16(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

inline void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    PutU16(bytes, at, value & 0xFFFF);
    PutU16(bytes, at + 2, value >> 16);
}
