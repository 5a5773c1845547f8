#pragma once
// Edits the bytes of a parsed PE image: header fields, section headers, and splices of the file
// that keep every file offset stored in the image pointing at the same bytes (section data, the
// COFF symbol table, debug data).
#include "foundation/pe_image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPeImageEditor {
public:
    static constexpr uint64_t kSectionHeaderSize = 40;
    // Fields of the optional header, at the same place in PE32 and PE32+.
    static constexpr uint64_t kSizeOfInitializedData = 8;
    static constexpr uint64_t kSectionAlignment = 32;
    static constexpr uint64_t kFileAlignment = 36;
    static constexpr uint64_t kSizeOfImage = 56;
    static constexpr uint64_t kSizeOfHeaders = 60;

    explicit CPeImageEditor(const CPeImage& image);
    virtual ~CPeImageEditor() = default;

    const std::string& GetBytes() const { return m_bytes; }
    std::string TakeBytes() { return std::move(m_bytes); }

    // Little-endian values at a file offset; reading past the end gives 0.
    uint32_t GetU32(uint64_t at) const;
    void PutU32(uint64_t at, uint32_t value);
    uint32_t GetOptional(uint64_t field) const { return GetU32(m_layout.optionalHeader + field); }
    void PutOptional(uint64_t field, uint32_t value) { PutU32(m_layout.optionalHeader + field, value); }
    void GetDirectory(uint32_t index, uint32_t& rva, uint32_t& size) const;
    void PutDirectory(uint32_t index, uint32_t rva, uint32_t size);

    uint16_t GetSectionCount() const;
    uint64_t GetSectionHeaderOffset(size_t index) const;
    PeSection GetSection(size_t index) const;
    void PutSection(size_t index, const PeSection& section);
    // Writes a header after the last one and counts it; the caller has checked for room.
    void AppendSection(const PeSection& section);

    // Replaces length bytes at start by data. Stored offsets pointing at or past the end of the
    // replaced bytes move with them; those pointing into them are left alone.
    void Splice(uint64_t start, uint64_t length, std::string_view data);
    // Removes the signature (certificate table): it no longer matches once the file changes.
    void DropSignature();
    void UpdateChecksum();

private:
    void CollectOffsetFields(const CPeImage& image);

    std::string m_bytes;
    PeHeaderLayout m_layout;
    std::vector<uint64_t> m_offsetFields; // where a file offset is stored
};
