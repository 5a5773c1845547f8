#pragma once
// Little-endian bytes for the tests that make Windows program images: the byte writer, a block of
// a version resource, and a program image with one ".rsrc" section holding a version resource.
#include <cstdint>
#include <string>
#include <vector>

namespace pe_image_bytes {

// Little-endian byte writer for building images.
struct Bytes {
    std::string data;
    void U16(uint32_t v) { data.push_back(char(v & 0xFF)), data.push_back(char((v >> 8) & 0xFF)); }
    void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    void Text16(const std::string& s)
    {
        for (char c : s)
            U16(static_cast<unsigned char>(c));
        U16(0);
    }
    void Pad4()
    {
        while (data.size() % 4)
            data.push_back('\0');
    }
    void PadTo(size_t size) { data.resize(size, '\0'); }
    void PutU32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data[at + i] = char((v >> (8 * i)) & 0xFF);
    }
};

// One block of a version resource: header, key, value, children.
inline std::string Block(const std::string& key, uint16_t type, const std::string& value,
                         uint16_t valueLength, const std::vector<std::string>& children = {})
{
    Bytes b;
    b.U16(0);
    b.U16(valueLength);
    b.U16(type);
    b.Text16(key);
    b.Pad4();
    b.data += value;
    b.Pad4();
    for (const std::string& child : children) {
        b.data += child;
        b.Pad4();
    }
    b.data[0] = char(b.data.size() & 0xFF);
    b.data[1] = char(b.data.size() >> 8);
    return b.data;
}

// A program image with one ".rsrc" section holding the given version resource (type 16, name 1,
// language 0x409).
inline std::string PeImage(const std::string& version, bool pe32Plus)
{
    constexpr uint32_t kRsrcRva = 0x1000;
    constexpr uint32_t kRsrcFile = 0x200;
    Bytes rsrc;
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
    rsrc.U32(kRsrcRva + 88);
    rsrc.U32(static_cast<uint32_t>(version.size()));
    rsrc.U32(0);
    rsrc.U32(0);
    rsrc.data += version;

    uint16_t optionalSize = pe32Plus ? 240 : 224;
    Bytes b;
    b.U16(0x5A4D);
    b.PadTo(0x3C);
    b.U32(0x40);
    b.PadTo(0x40);
    b.U32(0x00004550);
    b.U16(pe32Plus ? 0x8664 : 0x14C);
    b.U16(1);
    b.PadTo(0x40 + 4 + 16);
    b.U16(optionalSize);
    b.U16(0x0102);
    size_t optional = b.data.size();
    b.U16(pe32Plus ? 0x20B : 0x10B);
    b.PadTo(optional + optionalSize);
    size_t countField = optional + (pe32Plus ? 108 : 92);
    b.PutU32(countField, 16);
    b.PutU32(countField + 4 + 16, kRsrcRva);
    b.PutU32(countField + 4 + 20, static_cast<uint32_t>(rsrc.data.size()));
    b.data += std::string(".rsrc\0\0\0", 8);
    b.U32(static_cast<uint32_t>(rsrc.data.size()));
    b.U32(kRsrcRva);
    uint32_t rawSize = static_cast<uint32_t>((rsrc.data.size() + 0x1FF) & ~size_t(0x1FF));
    b.U32(rawSize);
    b.U32(kRsrcFile);
    b.PadTo(b.data.size() + 12);
    b.U32(0x40000040);
    b.PadTo(kRsrcFile);
    b.data += rsrc.data;
    b.PadTo(kRsrcFile + rawSize);
    return b.data;
}

} // namespace pe_image_bytes
