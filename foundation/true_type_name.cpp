/*
 * Walks the big-endian tables of a TrueType font to its family name and returns the bytes
 * unconverted. The parsing asks a ReadAt callback for bytes at absolute offsets, so a file and a
 * memory block share it and differ only in how they read. A failed read ends the search with
 * "Unknown".
 */
#include "foundation/true_type_name.h"

#include "foundation/regular_file.h"
#include "foundation/unique_fd.h"

#include <cstdint>
#include <functional>

namespace {

const char kUnknown[] = "Unknown";

// Reads count bytes at offset into out; false when they are not all there.
using ReadAt = std::function<bool(uint64_t offset, size_t count, std::string& out)>;

bool ReadBigEndian(const ReadAt& read, uint64_t offset, size_t bytes, uint32_t& value)
{
    std::string raw;
    if (!read(offset, bytes, raw))
        return false;
    value = 0;
    // The first byte ends up highest: 01 02 gives 0x0102, 258. Callers ask for 2 or 4 bytes, which
    // fit in value.
    for (unsigned char c : raw)
        value = value << 8 | c;
    return true;
}

// Offset of the "name" table, from the table directory after the 12-byte offset table.
bool FindNameTable(const ReadAt& read, uint32_t& tableOffset)
{
    uint32_t tableCount = 0;
    if (!ReadBigEndian(read, 4, 2, tableCount))
        return false;
    for (uint32_t i = 0; i < tableCount; ++i) {
        std::string tag;
        // Directory records are 16 bytes long, so the one at index 2 starts at 12 + 32 = 44, and
        // its table offset is read at 52.
        uint64_t record = 12 + uint64_t{i} * 16;
        if (!read(record, 4, tag))
            return false;
        if (tag == "name")
            return ReadBigEndian(read, record + 8, 4, tableOffset);
    }
    return false;
}

std::string ReadFamilyName(const ReadAt& read)
{
    uint32_t table = 0;
    uint32_t recordCount = 0;
    uint32_t storage = 0;
    if (!FindNameTable(read, table) || !ReadBigEndian(read, uint64_t{table} + 2, 2, recordCount) ||
        !ReadBigEndian(read, uint64_t{table} + 4, 2, storage))
        return kUnknown;
    for (uint32_t i = 0; i < recordCount; ++i) {
        // platform, encoding, language, name id, length, offset: six 16-bit values.
        uint32_t fields[6];
        // The table's header takes 6 bytes and a record 12, so record 1 starts at table + 18. The
        // sum is 64-bit because a table offset taken from the font may lie close to the 32-bit
        // limit.
        uint64_t record = uint64_t{table} + 6 + uint64_t{i} * 12;
        for (int f = 0; f < 6; ++f) {
            if (!ReadBigEndian(read, record + 2 * f, 2, fields[f]))
                return kUnknown;
        }
        if (fields[0] != 1 || fields[1] != 0 || fields[2] != 0 || fields[3] != 1)
            continue;
        std::string name;
        // The name's offset counts from the storage area, which itself counts from the table:
        // table 1000, storage 30 and offset 5 read at 1035.
        if (!read(uint64_t{table} + storage + fields[5], fields[4], name))
            return kUnknown;
        return name;
    }
    return kUnknown;
}

} // namespace

std::string ReadTrueTypeFamilyName(const std::string& path)
{
    CUniqueFd file(OpenRegularFile(path));
    if (file.Get() < 0)
        return kUnknown;
    return ReadFamilyName([&file](uint64_t offset, size_t count, std::string& out) {
        out.assign(count, '\0');
        return ReadFullAt(file.Get(), out.data(), count, offset);
    });
}

std::string ReadTrueTypeFamilyNameFromData(std::string_view data)
{
    return ReadFamilyName([data](uint64_t offset, size_t count, std::string& out) {
        // The first test keeps the subtraction from wrapping below zero, and comparing count with
        // what remains avoids a sum that could overflow.
        if (offset > data.size() || count > data.size() - offset)
            return false;
        out.assign(data.substr(offset, count));
        return true;
    });
}
