/*
 * Builds a small PE32 image as a string of bytes, from the inside out: the version resource first,
 * then the resource section around it, then the headers that point at that section, so sizes are
 * known before they are written. Numbers go in low byte first. Several offsets are fixed
 * constants, so a part that changes size moves those after it and their offsets must follow.
 */
#pragma once
// A minimal Windows program image whose version resource holds only the fixed file version:
// enough for the publish record to read a client version from a ".ts3".
#include <cstdint>
#include <string>

namespace versioned_exe {

struct Bytes {
    std::string data;
    void U16(uint32_t v) { data.push_back(char(v & 0xFF)), data.push_back(char((v >> 8) & 0xFF)); }
    void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    void PadTo(size_t size) { data.resize(size, '\0'); }
    void PutU32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data[at + i] = char((v >> (8 * i)) & 0xFF);
    }
};

// "VS_VERSION_INFO" with the fixed part only.
inline std::string VersionResource(uint32_t fileMS, uint32_t fileLS)
{
    Bytes b;
    b.U16(0);
    b.U16(52);
    b.U16(0);
    for (char c : std::string("VS_VERSION_INFO"))
        b.U16(static_cast<unsigned char>(c));
    b.U16(0);
    while (b.data.size() % 4)
        b.data.push_back('\0');
    for (uint32_t v : {0xFEEF04BDu, 0x00010000u, fileMS, fileLS, fileMS, fileLS, 0x3Fu, 0u,
                       0x40004u, 1u, 0u, 0u, 0u})
        b.U32(v);
    // The length field was written as 0 and is filled in now that the total is known: 40 bytes of
    // padded header and 52 of fixed data make 92.
    b.data[0] = char(b.data.size() & 0xFF);
    b.data[1] = char(b.data.size() >> 8);
    return b.data;
}

} // namespace versioned_exe

// A PE32 image with one ".rsrc" section holding the version resource of a.b.c.d.
inline std::string VersionedExe(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    using versioned_exe::Bytes;
    constexpr uint32_t kRsrcRva = 0x1000;
    constexpr uint32_t kRsrcFile = 0x200;
    const std::string version = versioned_exe::VersionResource((uint32_t(a) << 16) | b,
                                                               (uint32_t(c) << 16) | d);
    Bytes rsrc;
    // Writes a directory with one entry, 16 + 8 = 24 bytes, so the three levels start at 0, 24 and
    // 48 and the data entry at 72. The high bit of a target marks a further directory; without it
    // the target is a data entry.
    auto directory = [&](uint32_t id, uint32_t target) {
        for (uint32_t v : {0u, 0u, 0u})
            rsrc.U32(v);
        rsrc.U16(0);
        rsrc.U16(1);
        rsrc.U32(id);
        rsrc.U32(target);
    };
    directory(16, 0x80000000u | 24);
    directory(1, 0x80000000u | 48);
    directory(0x409, 72);
    // This is an address in the loaded image, not an offset in the section; the version data
    // starts at 72 + 16 = 88.
    rsrc.U32(kRsrcRva + 88);
    rsrc.U32(static_cast<uint32_t>(version.size()));
    rsrc.U32(0);
    rsrc.U32(0);
    rsrc.data += version;

    constexpr uint16_t kOptionalSize = 224;
    Bytes pe;
    pe.U16(0x5A4D);
    pe.PadTo(0x3C);
    pe.U32(0x40);
    pe.PadTo(0x40);
    pe.U32(0x00004550);
    pe.U16(0x14C);
    pe.U16(1);
    pe.PadTo(0x40 + 4 + 16);
    pe.U16(kOptionalSize);
    pe.U16(0x0102);
    size_t optional = pe.data.size();
    pe.U16(0x10B);
    pe.PadTo(optional + kOptionalSize);
    size_t countField = optional + 92;
    pe.PutU32(countField, 16);
    pe.PutU32(countField + 4 + 16, kRsrcRva);
    pe.PutU32(countField + 4 + 20, static_cast<uint32_t>(rsrc.data.size()));
    pe.data += std::string(".rsrc\0\0\0", 8);
    pe.U32(static_cast<uint32_t>(rsrc.data.size()));
    pe.U32(kRsrcRva);
    // Rounds up to a multiple of 512: 88 + 92 = 180 bytes become 512, which makes the whole file
    // 1024 bytes long.
    uint32_t rawSize = static_cast<uint32_t>((rsrc.data.size() + 0x1FF) & ~size_t(0x1FF));
    pe.U32(rawSize);
    pe.U32(kRsrcFile);
    pe.PadTo(pe.data.size() + 12);
    pe.U32(0x40000040);
    pe.PadTo(kRsrcFile);
    pe.data += rsrc.data;
    pe.PadTo(kRsrcFile + rawSize);
    return pe.data;
}
