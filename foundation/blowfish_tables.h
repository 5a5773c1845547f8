#pragma once
// The initial Blowfish subkeys: the fractional hexadecimal digits of pi, 32 bits a word.
#include <cstdint>

extern const std::uint32_t kBlowfishInitP[18];
// S0 = words 0-255, S1 = 256-511, S2 = 512-767, S3 = 768-1023.
extern const std::uint32_t kBlowfishInitS[1024];
