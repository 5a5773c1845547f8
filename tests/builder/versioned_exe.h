#pragma once
// Program files for the build tests: a minimal Windows program image whose version resource holds
// only the fixed file version, enough for the publish record to read a client version from a
// ".ts3", and a one-colour icon.
#include "tests/support/pe_image_bytes.h"

#include <cstdint>
#include <string>

namespace versioned_exe {

using pe_image_bytes::Bytes;

// "VS_VERSION_INFO" with the fixed part only.
inline std::string VersionResource(uint32_t fileMS, uint32_t fileLS)
{
    Bytes fixed;
    for (uint32_t v : {0xFEEF04BDu, 0x00010000u, fileMS, fileLS, fileMS, fileLS, 0x3Fu, 0u,
                       0x40004u, 1u, 0u, 0u, 0u})
        fixed.U32(v);
    return pe_image_bytes::Block("VS_VERSION_INFO", 0, fixed.data, 52);
}

} // namespace versioned_exe

// A PE32 image with one ".rsrc" section holding the version resource of a.b.c.d.
inline std::string VersionedExe(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    return pe_image_bytes::PeImage(
        versioned_exe::VersionResource((uint32_t(a) << 16) | b, (uint32_t(c) << 16) | d), false);
}

// A 16 x 16 icon of one 32-bit image, every pixel the colour given.
inline std::string MakeIcon(uint32_t colour)
{
    versioned_exe::Bytes b;
    for (uint32_t v : {0u, 1u, 1u}) // reserved, type icon, one image
        b.U16(v);
    const uint32_t imageSize = 40 + 16 * 16 * 4 + 16 * 4;
    b.data += std::string("\x10\x10\x00\x00", 4); // width, height, colours, reserved
    b.U16(1);
    b.U16(32);
    b.U32(imageSize);
    b.U32(22);
    for (uint32_t v : {40u, 16u, 32u}) // header size, width, height of image and mask
        b.U32(v);
    b.U16(1);
    b.U16(32);
    for (int i = 0; i < 6; ++i)
        b.U32(0);
    for (int i = 0; i < 16 * 16; ++i)
        b.U32(colour);
    b.data.append(16 * 4, '\0');
    return b.data;
}
