#pragma once
// Builds a minimal Windows program image in memory whose only content is a version resource, for
// tests of code that reads version information from program files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Little-endian bytes.
struct PeTestBytes {
    std::string data;
    void U16(uint32_t v)
    {
        data.push_back(char(v & 0xFF));
        data.push_back(char((v >> 8) & 0xFF));
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Text16(const std::string& text) // Windows-1252 bytes below 0x80 only
    {
        for (char c : text)
            U16(static_cast<unsigned char>(c));
        U16(0);
    }
    void Align4() { data.resize((data.size() + 3) & ~size_t(3), '\0'); }
};

// One block of a version resource: length, value length, type, key, value, children.
inline std::string VersionTestBlock(const std::string& key, uint16_t type, const std::string& value,
                         uint16_t valueLength, const std::vector<std::string>& children = {})
{
    PeTestBytes b;
    b.U32(0); // length and value length, patched below
    b.U16(type);
    b.Text16(key);
    b.Align4();
    b.data += value;
    for (const std::string& child : children) {
        b.Align4();
        b.data += child;
    }
    b.data[0] = char(b.data.size() & 0xFF);
    b.data[1] = char(b.data.size() >> 8);
    b.data[2] = char(valueLength & 0xFF);
    b.data[3] = char(valueLength >> 8);
    return b.data;
}

struct TestVersion {
    uint32_t fileMS = 0, fileLS = 0, productMS = 0, productLS = 0;
    // Strings of the one translation, 0x0409 / 1200.
    std::vector<std::pair<std::string, std::string>> strings;
};

inline std::string TestVersionResource(const TestVersion& version)
{
    PeTestBytes fixed;
    for (uint32_t v : {0xFEEF04BDu, 0x00010000u, version.fileMS, version.fileLS, version.productMS,
                       version.productLS, 0x3Fu, 0u, 0x40004u, 1u, 0u, 0u, 0u})
        fixed.U32(v);
    std::vector<std::string> entries;
    for (const auto& [name, text] : version.strings) {
        PeTestBytes value;
        value.Text16(text);
        entries.push_back(VersionTestBlock(name, 1, value.data, static_cast<uint16_t>(text.size() + 1)));
    }
    PeTestBytes translation;
    translation.U16(0x0409);
    translation.U16(0x04B0);
    return VersionTestBlock("VS_VERSION_INFO", 0, fixed.data, 52,
                 {VersionTestBlock("StringFileInfo", 1, "", 0, {VersionTestBlock("040904b0", 1, "", 0, entries)}),
                  VersionTestBlock("VarFileInfo", 1, "", 0, {VersionTestBlock("Translation", 0, translation.data, 4)})});
}

// A 32-bit program image with one ".rsrc" section. With an empty resource the section holds an
// empty resource directory: a program without version information.
inline std::string TestProgramImage(const std::string& versionResource)
{
    constexpr uint32_t kRsrcRva = 0x1000;
    constexpr uint32_t kRsrcFile = 0x200;
    PeTestBytes rsrc;
    auto directory = [&](uint32_t entries, uint32_t id, uint32_t target) {
        rsrc.U32(0), rsrc.U32(0), rsrc.U32(0);
        rsrc.U16(0);
        rsrc.U16(entries);
        if (entries)
            rsrc.U32(id), rsrc.U32(target);
    };
    if (versionResource.empty()) {
        directory(0, 0, 0);
    } else {
        directory(1, 16, 0x80000000u | 24); // type 16 (version)
        directory(1, 1, 0x80000000u | 48);  // name 1
        directory(1, 0x409, 72);            // language, then the data entry at 72
        rsrc.U32(kRsrcRva + 88), rsrc.U32(static_cast<uint32_t>(versionResource.size()));
        rsrc.U32(0), rsrc.U32(0);
        rsrc.data += versionResource;
    }
    const uint32_t rawSize = static_cast<uint32_t>((rsrc.data.size() + 0x1FF) & ~size_t(0x1FF));

    PeTestBytes b;
    b.U16(0x5A4D); // "MZ"
    b.data.resize(0x3C, '\0');
    b.U32(0x40); // offset of the PE header
    b.U32(0x00004550);
    b.U16(0x14C); // i386
    b.U16(1);     // one section
    b.data.resize(0x40 + 4 + 16, '\0');
    b.U16(224); // optional header size
    b.U16(0x0102);
    const size_t optional = b.data.size();
    b.U16(0x10B); // PE32
    b.data.resize(optional + 224, '\0');
    const size_t countField = optional + 92;
    PeTestBytes patch;
    patch.U32(16);
    b.data.replace(countField, 4, patch.data);
    patch.data.clear();
    patch.U32(kRsrcRva);
    patch.U32(static_cast<uint32_t>(rsrc.data.size()));
    b.data.replace(countField + 4 + 16, 8, patch.data); // resource directory entry
    b.data += std::string(".rsrc\0\0\0", 8);
    b.U32(static_cast<uint32_t>(rsrc.data.size()));
    b.U32(kRsrcRva);
    b.U32(rawSize);
    b.U32(kRsrcFile);
    b.data.resize(b.data.size() + 12, '\0');
    b.U32(0x40000040);
    b.data.resize(kRsrcFile, '\0');
    b.data += rsrc.data;
    b.data.resize(kRsrcFile + rawSize, '\0');
    return b.data;
}
