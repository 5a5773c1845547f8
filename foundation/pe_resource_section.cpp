/*
 * Turns a list of resources into the bytes of a resource section. BuildResourceSection sorts the
 * entries into nested maps, which settles the directory order and drops duplicates, and
 * CSectionLayout then goes over the maps twice. Place adds up the regions and sets a cursor at the
 * start of each; Write fills a buffer of that size, moving the cursors on. Both passes must count
 * the same sizes in the same order, or one region would run into the next.
 */
#include "foundation/pe_resource_section.h"

#include <map>
#include <tuple>

namespace {

constexpr uint32_t kDirectoryHeaderSize = 16;
constexpr uint32_t kDirectoryEntrySize = 8;
constexpr uint32_t kDataEntrySize = 16;
constexpr uint32_t kDataAlignment = 8;

// Names sort before numbers; names by their code units, numbers by value.
struct IdLess {
    bool operator()(const PeResourceId& a, const PeResourceId& b) const
    {
        // The flag is negated because false sorts before true, which puts text ids first.
        return std::make_tuple(!a.isText, a.text, a.id) < std::make_tuple(!b.isText, b.text, b.id);
    }
};

using LanguageMap = std::map<uint16_t, const PeResourceEntry*>;
using NameMap = std::map<PeResourceId, LanguageMap, IdLess>;
using TypeMap = std::map<PeResourceId, NameMap, IdLess>;

uint32_t AlignUpPowerOfTwo(uint32_t value, uint32_t alignment)
{
    // Holds only for an alignment that is a power of two: 13 aligned to 8 gives 20 & ~7 = 16.
    return (value + alignment - 1) & ~(alignment - 1);
}

void PutU16(std::string& out, uint32_t at, uint32_t value)
{
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& out, uint32_t at, uint32_t value)
{
    PutU16(out, at, value & 0xFFFF);
    PutU16(out, at + 2, value >> 16);
}

uint32_t DirectorySize(size_t entries)
{
    return kDirectoryHeaderSize + kDirectoryEntrySize * static_cast<uint32_t>(entries);
}

// Places every part of the tree, then writes it: directories first (types, names, languages),
// then the data entries, the names and the data.
class CSectionLayout {
public:
    // Keeps a reference to the maps, which in turn point at the caller's entries, so both must
    // outlive the call to Write.
    CSectionLayout(const TypeMap& types, uint32_t baseRva) : m_types(types), m_baseRva(baseRva) {}

    std::string Write()
    {
        // Place has to come first: it sets m_size and the cursors. The zero fill also supplies the
        // header fields and padding that are not written later.
        Place();
        m_out.assign(m_size, '\0');
        uint32_t nameDirectory = DirectorySize(m_types.size());
        uint32_t typeEntry = kDirectoryHeaderSize;
        WriteHeader(0, m_types);
        for (const auto& [type, names] : m_types) {
            // Offsets in the tree count from the start of the section; the high bit marks a target
            // that is another directory.
            WriteEntry(typeEntry, type, CPeImage::kResourceHighBit | nameDirectory);
            typeEntry += kDirectoryEntrySize;
            WriteNames(nameDirectory, names);
            nameDirectory += DirectorySize(names.size());
        }
        // The buffer is given away and the cursors are used up, so an object serves for one Write.
        return std::move(m_out);
    }

private:
    // Example with one numbered type, name and language and 10 bytes of data: three directories of
    // 24 bytes end at 72, the data entry at 88, there are no names, and the data padded to 16
    // bytes ends at 104.
    void Place()
    {
        m_size = DirectorySize(m_types.size());
        for (const auto& [type, names] : m_types) {
            m_size += DirectorySize(names.size());
            for (const auto& [name, languages] : names)
                m_languageDirectories += DirectorySize(languages.size());
        }
        m_languageNext = m_size;
        m_size += m_languageDirectories;
        m_dataEntryNext = m_size;
        m_stringNext = m_size + kDataEntrySize * CountLeaves();
        m_size = m_stringNext;
        for (const auto& [type, names] : m_types) {
            m_size += TextSize(type);
            for (const auto& [name, languages] : names)
                m_size += TextSize(name);
        }
        m_size = AlignUpPowerOfTwo(m_size, kDataAlignment);
        m_dataNext = m_size;
        for (const auto& [type, names] : m_types)
            for (const auto& [name, languages] : names)
                for (const auto& [language, entry] : languages)
                    m_size += AlignUpPowerOfTwo(static_cast<uint32_t>(entry->data.size()),
                                                kDataAlignment);
    }

    uint32_t CountLeaves() const
    {
        uint32_t count = 0;
        for (const auto& [type, names] : m_types)
            for (const auto& [name, languages] : names)
                count += static_cast<uint32_t>(languages.size());
        return count;
    }

    static uint32_t TextSize(const PeResourceId& id)
    {
        // A 16-bit length and then the code units, without a terminator: four units take 10 bytes.
        // Numbers are stored in the directory entry itself.
        return id.isText ? 2 + 2 * static_cast<uint32_t>(id.text.size()) : 0;
    }

    template <typename Map>
    void WriteHeader(uint32_t at, const Map& entries)
    {
        uint32_t named = 0;
        for (const auto& [id, value] : entries)
            named += id.isText ? 1 : 0;
        PutU16(m_out, at + 12, named);
        PutU16(m_out, at + 14, static_cast<uint32_t>(entries.size()) - named);
    }

    void WriteEntry(uint32_t at, const PeResourceId& id, uint32_t target)
    {
        // A name shared by several directories is written once for each, just as Place counted it.
        PutU32(m_out, at, id.isText ? (CPeImage::kResourceHighBit | WriteText(id.text)) : id.id);
        PutU32(m_out, at + 4, target);
    }

    uint32_t WriteText(const std::u16string& text)
    {
        uint32_t at = m_stringNext;
        PutU16(m_out, at, static_cast<uint32_t>(text.size()));
        for (size_t i = 0; i < text.size(); ++i)
            PutU16(m_out, at + 2 + 2 * static_cast<uint32_t>(i), text[i]);
        m_stringNext += 2 + 2 * static_cast<uint32_t>(text.size());
        return at;
    }

    void WriteNames(uint32_t at, const NameMap& names)
    {
        WriteHeader(at, names);
        uint32_t entry = at + kDirectoryHeaderSize;
        for (const auto& [name, languages] : names) {
            uint32_t directory = m_languageNext;
            m_languageNext += DirectorySize(languages.size());
            WriteEntry(entry, name, CPeImage::kResourceHighBit | directory);
            entry += kDirectoryEntrySize;
            WriteLanguages(directory, languages);
        }
    }

    void WriteLanguages(uint32_t at, const LanguageMap& languages)
    {
        // Languages are numbers, so the count of named entries at offset 12 stays zero.
        PutU16(m_out, at + 14, static_cast<uint32_t>(languages.size()));
        uint32_t entry = at + kDirectoryHeaderSize;
        for (const auto& [language, resource] : languages) {
            PutU32(m_out, entry, language);
            // Without the high bit the target is a data entry. It must be stored before WriteData
            // moves the cursor on.
            PutU32(m_out, entry + 4, m_dataEntryNext);
            WriteData(*resource);
            entry += kDirectoryEntrySize;
        }
    }

    void WriteData(const PeResourceEntry& resource)
    {
        uint32_t size = static_cast<uint32_t>(resource.data.size());
        // Unlike the offsets in the tree, this is an address in the image, hence the base.
        PutU32(m_out, m_dataEntryNext, m_baseRva + m_dataNext);
        PutU32(m_out, m_dataEntryNext + 4, size);
        PutU32(m_out, m_dataEntryNext + 8, resource.codePage);
        m_dataEntryNext += kDataEntrySize;
        // Replaces as many bytes as it inserts, so the buffer keeps its length and the later
        // offsets stay right.
        m_out.replace(m_dataNext, size, resource.data);
        m_dataNext += AlignUpPowerOfTwo(size, kDataAlignment);
    }

    const TypeMap& m_types;
    uint32_t m_baseRva;
    std::string m_out;
    uint32_t m_size = 0;
    uint32_t m_languageDirectories = 0;
    uint32_t m_languageNext = 0;
    uint32_t m_dataEntryNext = 0;
    uint32_t m_stringNext = 0;
    uint32_t m_dataNext = 0;
};

} // namespace

std::string BuildResourceSection(const std::vector<PeResourceEntry>& entries, uint32_t baseRva)
{
    TypeMap types;
    // emplace keeps the first entry of a language and ignores later ones. An empty list still
    // gives a root directory of 16 bytes.
    for (const PeResourceEntry& entry : entries)
        types[entry.type][entry.name].emplace(entry.language, &entry);
    return CSectionLayout(types, baseRva).Write();
}
