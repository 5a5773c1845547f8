/*
 * Edits a copy of a parsed image's bytes in place, finding the headers through the layout taken
 * from that image. Splice can change the length of the file; to keep stored file offsets right it
 * goes through m_offsetFields, the list of places CollectOffsetFields found at construction. The
 * layout itself is not moved, so a splice that changes the length has to lie behind the headers.
 * UpdateChecksum belongs at the end, since any other edit makes the checksum stale.
 */
#include "foundation/pe_image_editor.h"

#include <algorithm>

namespace {

constexpr uint32_t kSecurityDirectoryIndex = 4;
constexpr uint32_t kDebugDirectoryIndex = 6;
constexpr uint64_t kDebugEntrySize = 28;
constexpr uint64_t kDebugRawPointer = 24;
// Debug entries looked at, at most; real images have a handful.
constexpr uint64_t kMaxDebugEntries = 64;
constexpr uint64_t kSymbolTablePointer = 8; // in the COFF file header

} // namespace

CPeImageEditor::CPeImageEditor(const CPeImage& image)
    : m_bytes(image.GetBytes()), m_layout(image.GetHeaderLayout())
{
    CollectOffsetFields(image);
}

void CPeImageEditor::CollectOffsetFields(const CPeImage& image)
{
    // Three kinds of field hold file offsets here: the raw data offset of a section (at 20 in its
    // header), the symbol table pointer, and the raw data pointer of a debug entry.
    for (size_t i = 0; i < image.GetSections().size(); ++i)
        m_offsetFields.push_back(GetSectionHeaderOffset(i) + 20);
    m_offsetFields.push_back(m_layout.fileHeader + kSymbolTablePointer);
    uint32_t rva = 0;
    uint32_t size = 0;
    GetDirectory(kDebugDirectoryIndex, rva, size);
    // Only whole entries count: a size of 60 gives 60 / 28 = 2. An absent directory reads as size
    // 0 and ends the search below.
    uint64_t count = std::min<uint64_t>(size / kDebugEntrySize, kMaxDebugEntries);
    uint64_t offset = 0;
    if (count == 0 || !image.RvaToOffset(rva, static_cast<uint32_t>(count * kDebugEntrySize), offset))
        return;
    for (uint64_t i = 0; i < count; ++i)
        m_offsetFields.push_back(offset + i * kDebugEntrySize + kDebugRawPointer);
}

uint32_t CPeImageEditor::GetU32(uint64_t at) const
{
    // Out of range reads as 0, which callers cannot tell from a stored 0; PutU32 likewise writes
    // nothing there.
    if (at > m_bytes.size() || m_bytes.size() - at < 4)
        return 0;
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(m_bytes[at + i]);
    return value;
}

void CPeImageEditor::PutU32(uint64_t at, uint32_t value)
{
    if (at > m_bytes.size() || m_bytes.size() - at < 4)
        return;
    for (int i = 0; i < 4; ++i)
        m_bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void CPeImageEditor::GetDirectory(uint32_t index, uint32_t& rva, uint32_t& size) const
{
    rva = size = 0;
    if (index >= m_layout.dataDirectoryCount)
        return;
    rva = GetU32(m_layout.dataDirectories + 8 * uint64_t(index));
    size = GetU32(m_layout.dataDirectories + 8 * uint64_t(index) + 4);
}

void CPeImageEditor::PutDirectory(uint32_t index, uint32_t rva, uint32_t size)
{
    if (index >= m_layout.dataDirectoryCount)
        return;
    PutU32(m_layout.dataDirectories + 8 * uint64_t(index), rva);
    PutU32(m_layout.dataDirectories + 8 * uint64_t(index) + 4, size);
}

uint16_t CPeImageEditor::GetSectionCount() const
{
    // The file header starts with two 16-bit fields, the machine and then the section count, so
    // the count is the upper half: 0x00058664 means 5 sections.
    return static_cast<uint16_t>(GetU32(m_layout.fileHeader) >> 16);
}

uint64_t CPeImageEditor::GetSectionHeaderOffset(size_t index) const
{
    return m_layout.sectionTable + kSectionHeaderSize * index;
}

PeSection CPeImageEditor::GetSection(size_t index) const
{
    uint64_t header = GetSectionHeaderOffset(index);
    PeSection section;
    // substr throws for a start past the end, hence the min; such a header reads as an empty name
    // and zeros.
    std::string name = m_bytes.substr(std::min<uint64_t>(header, m_bytes.size()), 8);
    section.name = name.substr(0, name.find('\0'));
    section.virtualSize = GetU32(header + 8);
    section.virtualAddress = GetU32(header + 12);
    section.rawSize = GetU32(header + 16);
    section.rawOffset = GetU32(header + 20);
    section.characteristics = GetU32(header + 36);
    return section;
}

// Writes the whole header or nothing. The bytes from 24 to 35 are not part of PeSection and keep
// what they held.
void CPeImageEditor::PutSection(size_t index, const PeSection& section)
{
    uint64_t header = GetSectionHeaderOffset(index);
    if (header + kSectionHeaderSize > m_bytes.size())
        return;
    std::string name = section.name.substr(0, 8);
    name.resize(8, '\0');
    m_bytes.replace(header, 8, name);
    PutU32(header + 8, section.virtualSize);
    PutU32(header + 12, section.virtualAddress);
    PutU32(header + 16, section.rawSize);
    PutU32(header + 20, section.rawOffset);
    PutU32(header + 36, section.characteristics);
}

// The caller must have room for one more header behind the last one, as whatever lies there is
// overwritten. The new raw offset is not added to m_offsetFields, so it has to be the final one.
void CPeImageEditor::AppendSection(const PeSection& section)
{
    uint16_t count = GetSectionCount();
    PutSection(count, section);
    uint32_t field = GetU32(m_layout.fileHeader);
    // Keeps the machine in the lower half: 0x00058664 becomes 0x00068664.
    PutU32(m_layout.fileHeader, (field & 0xFFFF) | (uint32_t(count + 1) << 16));
}

// Replaces length bytes at start by data and moves the stored offsets that point behind the range.
// Putting 0x300 bytes in place of 0x200 at 0x400 turns a stored 0x600 into 0x700.
void CPeImageEditor::Splice(uint64_t start, uint64_t length, std::string_view data)
{
    uint64_t end = start + length;
    int64_t delta = static_cast<int64_t>(data.size()) - static_cast<int64_t>(length);
    m_bytes.replace(start, length, data);
    std::vector<uint64_t> kept;
    for (uint64_t field : m_offsetFields) {
        // A field inside the replaced range no longer exists and is dropped from the list.
        if (field >= start && field < end)
            continue;
        if (field >= end)
            field = static_cast<uint64_t>(static_cast<int64_t>(field) + delta);
        // The bytes have already moved, so the value is read at the field's new position. Zero
        // means no data, and offsets below end are left as they are.
        uint32_t value = GetU32(field);
        if (value != 0 && value >= end)
            PutU32(field, static_cast<uint32_t>(static_cast<int64_t>(value) + delta));
        kept.push_back(field);
    }
    m_offsetFields = std::move(kept);
}

// Unlike the other directories, this one holds a file offset instead of an RVA. Splice does not
// adjust it, so this has to run before a splice that changes the length.
void CPeImageEditor::DropSignature()
{
    uint32_t offset = 0;
    uint32_t size = 0;
    GetDirectory(kSecurityDirectoryIndex, offset, size);
    if (offset == 0 && size == 0)
        return;
    PutDirectory(kSecurityDirectoryIndex, 0, 0);
    // The table is the file's last part; one that overlaps section data is left in place.
    uint64_t sectionsEnd = 0;
    for (size_t i = 0; i < GetSectionCount(); ++i) {
        PeSection section = GetSection(i);
        if (section.rawSize != 0)
            sectionsEnd = std::max<uint64_t>(sectionsEnd, uint64_t(section.rawOffset) + section.rawSize);
    }
    // Cuts only a table that reaches the end of the file: with sections ending at 0x5000, a table
    // at 0x5000 of size 0x800 in a file of 0x5800 bytes leaves 0x5000.
    if (offset >= sectionsEnd && offset < m_bytes.size() && uint64_t(offset) + size >= m_bytes.size())
        m_bytes.resize(offset);
}

void CPeImageEditor::UpdateChecksum()
{
    uint64_t field = m_layout.optionalHeader + CPeImage::kChecksumField;
    // The field's old value does not matter, since its four bytes count as zero in the sum.
    PutU32(field, CPeImage::ComputeChecksum(m_bytes, field));
}
