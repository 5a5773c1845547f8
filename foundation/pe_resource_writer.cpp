/*
 * Reads a PE image, lets callers replace resources in a list taken from it, and writes the image
 * again with a new resource section. Loading copies each distinct resource into m_resources, and
 * the replace methods change that list alone. Build passes the image as read and the list to
 * CResourceRebuild, which edits its own copy of the bytes: it rewrites the section in place or
 * appends a new one, then updates the image size and, last, the checksum. The static file methods
 * chain load, one replacement and save, and stop at the first step that fails.
 */
#include "foundation/pe_resource_writer.h"

#include "foundation/atomic_file.h"
#include "foundation/fail.h"
#include "foundation/little_endian.h"
#include "foundation/pe_image_editor.h"
#include "foundation/version_resource.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

constexpr uint32_t kMaxAlignment = 0x10000000;
constexpr uint32_t kSectionInitializedData = 0x00000040;
constexpr uint32_t kSectionUninitializedData = 0x00000080;
constexpr uint32_t kSectionRead = 0x40000000;
constexpr uint64_t kGroupHeaderSize = 6;
constexpr uint64_t kGroupEntrySize = 14;
constexpr uint64_t kGroupEntryId = 12;
constexpr const char* kResourceSectionName = ".rsrc";
// The name the old resource section takes once the resources have moved out of it.
constexpr const char* kFormerResourceSectionName = ".oldrsrc";

PeResourceId Numbered(uint16_t id)
{
    PeResourceId result;
    result.id = id;
    return result;
}

bool IsNumbered(const PeResourceId& id, uint16_t value)
{
    // An id that is text does not match, whatever its number field holds.
    return !id.isText && id.id == value;
}

// The image ids an icon group names; entries past the end of its data are not read.
std::vector<uint16_t> GroupImageIds(const std::string& group)
{
    std::vector<uint16_t> ids;
    if (group.size() < kGroupHeaderSize)
        return ids;
    uint16_t count = Le16At(group, 4);
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t entry = kGroupHeaderSize + i * kGroupEntrySize;
        // Entry 1 starts at 6 + 14 = 20 and needs 34 bytes, so a group of 34 bytes that claims
        // three images gives two ids.
        if (entry + kGroupEntrySize > group.size())
            break;
        ids.push_back(Le16At(group, entry + kGroupEntryId));
    }
    return ids;
}

bool IsPowerOfTwo(uint32_t value)
{
    // A power of two shares no bit with the number below it. Zero would pass that test too, so it
    // is ruled out first.
    return value != 0 && (value & (value - 1)) == 0;
}

uint64_t AlignUp(uint64_t value, uint64_t alignment)
{
    // Division makes this work for an alignment of any value but zero: 0x1234 aligned to 0x200
    // gives 0x1400. CheckHeaders rules zero out before the first call.
    return (value + alignment - 1) / alignment * alignment;
}

// The end of the span a section may take in memory: the larger of its sizes, as a section
// whose file data outgrows its virtual size still claims those addresses for a reader.
uint64_t VirtualEnd(const PeSection& section, uint32_t sectionAlignment)
{
    uint32_t size = std::max(section.virtualSize, section.rawSize);
    return uint64_t(section.virtualAddress) + AlignUp(size, sectionAlignment);
}

// The rebuild of one image: where the resources go and what that changes in the headers.
class CResourceRebuild {
public:
    CResourceRebuild(const CPeImage& image, const std::vector<PeResourceEntry>& resources)
        : m_editor(image), m_image(image), m_resources(resources)
    {
    }

    // Sets out only on success. The edits are made in m_editor, so a failure halfway leaves the
    // caller's image and output as they were.
    bool Run(std::string& out, std::string* error)
    {
        if (!CheckHeaders(error))
            return false;
        // Goes before the steps that measure the file or splice it, so that they work on the image
        // without its certificate table.
        m_editor.DropSignature();
        // The size does not depend on the address, so the section can be measured at base 0 before
        // its place is chosen.
        m_size = BuildResourceSection(m_resources, 0).size();
        int own = FindOwnSection();
        // The test of own must come first, as FitsInPlace uses it as an index.
        bool done = own >= 0 && FitsInPlace(own) ? RewriteInPlace(own, error) : MoveToEnd(own, error);
        if (!done)
            return false;
        // Both need the final section headers, and the checksum comes last because the size of
        // image is among the bytes it covers.
        UpdateSizeOfImage();
        m_editor.UpdateChecksum();
        if (m_editor.GetBytes().size() > CPeImage::kMaxFileSize)
            return Fail(error, "the program file would grow too large");
        out = m_editor.TakeBytes();
        return true;
    }

private:
    bool CheckHeaders(std::string* error)
    {
        // Without this entry, PutDirectory would write over whatever follows the directories in
        // the header.
        if (m_image.GetHeaderLayout().dataDirectoryCount <= CPeImage::kResourceDirectoryIndex)
            return Fail(error, "the program file's header has no entry for resources");
        m_fileAlignment = m_editor.GetOptional(CPeImageEditor::kFileAlignment);
        m_sectionAlignment = m_editor.GetOptional(CPeImageEditor::kSectionAlignment);
        // Later steps rely on this: AlignUp divides by both values, so neither may be zero.
        if (!IsPowerOfTwo(m_fileAlignment) || !IsPowerOfTwo(m_sectionAlignment) ||
            m_fileAlignment > m_sectionAlignment || m_sectionAlignment > kMaxAlignment)
            return Fail(error, "the program file's section alignment is not valid");
        return true;
    }

    // The section that holds the resources alone, starting with their directory: the first
    // section holding the directory's address, as a reader looks it up.
    int FindOwnSection() const
    {
        uint32_t rva = m_image.GetResourceDirectoryRva();
        const std::vector<PeSection>& sections = m_image.GetSections();
        // An address or size of zero means the image has no resources; the result is then -1 and a
        // new section is added.
        for (size_t i = 0; rva != 0 && m_image.GetResourceDirectorySize() != 0 && i < sections.size(); ++i) {
            // The first comparison keeps the subtraction from wrapping. A directory that starts
            // further into the section shares it with other data, so that section must be neither
            // rewritten nor emptied.
            if (rva >= sections[i].virtualAddress && rva - sections[i].virtualAddress < sections[i].rawSize)
                return sections[i].virtualAddress == rva ? static_cast<int>(i) : -1;
        }
        return -1;
    }

    bool FitsInPlace(int own) const
    {
        const PeSection& section = m_image.GetSections()[own];
        for (const PeSection& other : m_image.GetSections()) {
            // With the section at 0x5000, the next at 0x7000 and an alignment of 0x1000, a size of
            // 0x2000 still fits, while 0x2001 rounds up to 0x3000 and does not. The last section
            // in memory has no such limit.
            if (other.virtualAddress > section.virtualAddress &&
                other.virtualAddress - uint64_t(section.virtualAddress) < AlignUp(m_size, m_sectionAlignment))
                return false;
        }
        return true;
    }

    // Section data must not reach into the headers, nor past the end of the file.
    bool CheckSectionData(const PeSection& section, std::string* error) const
    {
        // The index one past the last header gives the end of the section table.
        uint64_t tableEnd = m_editor.GetSectionHeaderOffset(m_editor.GetSectionCount());
        if (section.rawOffset < tableEnd ||
            uint64_t(section.rawOffset) + section.rawSize > m_editor.GetBytes().size())
            return Fail(error, "the resource section's data lies outside the file");
        return true;
    }

    // New file data of the section, padded so that the data after it moves by whole file
    // alignment units, as it was aligned before.
    std::string PaddedSection(uint32_t baseRva, uint64_t oldRawSize) const
    {
        std::string data = BuildResourceSection(m_resources, baseRva);
        // With an alignment of 0x200 and an old size of 0x600, 0x650 bytes grow to 0x800 and 0x150
        // bytes shrink to 0x200. The cut is rounded down when shrinking, so the length is not
        // below the size of the data and resize drops none of it.
        uint64_t length = data.size() >= oldRawSize
            ? oldRawSize + AlignUp(data.size() - oldRawSize, m_fileAlignment)
            : oldRawSize - (oldRawSize - data.size()) / m_fileAlignment * m_fileAlignment;
        data.resize(length, '\0');
        return data;
    }

    bool RewriteInPlace(int own, std::string* error)
    {
        PeSection section = m_editor.GetSection(own);
        if (!CheckSectionData(section, error))
            return false;
        std::string data = PaddedSection(section.virtualAddress, section.rawSize);
        // Negative when the section shrinks, hence the signed arithmetic.
        AddInitializedData(int64_t(data.size()) - int64_t(section.rawSize));
        m_editor.Splice(section.rawOffset, section.rawSize, data);
        // The virtual size is the exact length of the resources, the raw size includes the
        // padding. The raw offset stays as read, since the new data starts where the old did.
        section.virtualSize = static_cast<uint32_t>(m_size);
        section.rawSize = static_cast<uint32_t>(data.size());
        m_editor.PutSection(own, section);
        m_editor.PutDirectory(CPeImage::kResourceDirectoryIndex, section.virtualAddress,
                              static_cast<uint32_t>(m_size));
        return true;
    }

    bool MoveToEnd(int own, std::string* error)
    {
        if (!CheckRoomForHeader(error))
            return false;
        // When own is -1 there is no section to give up, and any old resource data stays where it
        // is.
        if (own >= 0 && !EmptyFormerSection(own, error))
            return false;
        uint64_t virtualEnd = AlignUp(HeadersEnd(), m_sectionAlignment);
        uint64_t rawEnd = 0;
        // Reads the headers from the editor, not from m_image: emptying the old section may have
        // moved the file data behind it.
        for (size_t i = 0; i < m_editor.GetSectionCount(); ++i) {
            PeSection section = m_editor.GetSection(i);
            virtualEnd = std::max(virtualEnd, VirtualEnd(section, m_sectionAlignment));
            // A section without file data, such as the one just emptied, says nothing about where
            // data ends in the file.
            if (section.rawSize != 0)
                rawEnd = std::max<uint64_t>(rawEnd, uint64_t(section.rawOffset) + section.rawSize);
        }
        uint64_t address = AlignUp(virtualEnd, m_sectionAlignment);
        // Bytes that follow the last section's data are not overwritten; the splice at this point
        // pushes them behind the new section. The limit keeps the splice inside the file.
        rawEnd = std::min<uint64_t>(std::max(rawEnd, HeadersEnd()), m_editor.GetBytes().size());
        uint64_t rawOffset = AlignUp(rawEnd, m_fileAlignment);
        // Checked in 64 bits, before the address and the offset are cut to the 32 bits their
        // header fields hold.
        if (address + AlignUp(m_size, m_sectionAlignment) > UINT32_MAX || rawOffset > UINT32_MAX)
            return Fail(error, "the program file has no address room for its resources");
        std::string data = PaddedSection(static_cast<uint32_t>(address), 0);
        AddInitializedData(int64_t(data.size()));
        // The zeros fill the gap up to the aligned offset: from 0x1A30 to 0x1C00 they take 0x1D0
        // bytes.
        m_editor.Splice(rawEnd, 0, std::string(rawOffset - rawEnd, '\0') + data);
        PeSection added;
        added.name = kResourceSectionName;
        added.virtualSize = static_cast<uint32_t>(m_size);
        added.virtualAddress = static_cast<uint32_t>(address);
        added.rawSize = static_cast<uint32_t>(data.size());
        added.rawOffset = static_cast<uint32_t>(rawOffset);
        added.characteristics = kSectionInitializedData | kSectionRead;
        // Added after the splice, as its raw offset is already the final one.
        m_editor.AppendSection(added);
        m_editor.PutDirectory(CPeImage::kResourceDirectoryIndex, added.virtualAddress,
                              added.virtualSize);
        return true;
    }

    uint64_t HeadersEnd() const { return m_editor.GetOptional(CPeImageEditor::kSizeOfHeaders); }

    // A new section header must fit in the headers, before any section's data, over bytes
    // nothing uses.
    bool CheckRoomForHeader(std::string* error) const
    {
        uint64_t at = m_editor.GetSectionHeaderOffset(m_editor.GetSectionCount());
        uint64_t end = at + CPeImageEditor::kSectionHeaderSize;
        // Later steps depend on this test: the range of bytes looked at below is formed only when
        // it ends inside the file.
        bool room = end <= HeadersEnd() && end <= m_editor.GetBytes().size();
        for (size_t i = 0; room && i < m_editor.GetSectionCount(); ++i) {
            PeSection section = m_editor.GetSection(i);
            room = section.rawSize == 0 || section.rawOffset >= end;
        }
        if (room) {
            const std::string& bytes = m_editor.GetBytes();
            // Bytes other than zero may belong to something stored behind the table, so they count
            // as no room.
            room = std::all_of(bytes.begin() + at, bytes.begin() + end, [](char c) { return c == 0; });
        }
        if (!room)
            return Fail(error, "the program file has no room for another section header");
        return true;
    }

    // The old resource section keeps its addresses, so no other section moves in memory, but
    // gives up its file data.
    bool EmptyFormerSection(int own, std::string* error)
    {
        PeSection section = m_editor.GetSection(own);
        if (!CheckSectionData(section, error))
            return false;
        // Cutting data of an unaligned size would leave the sections after it unaligned.
        if (section.rawSize % m_fileAlignment == 0) {
            // With an unaligned size the old bytes stay in the file, and just the header stops
            // pointing at them.
            AddInitializedData(-int64_t(section.rawSize));
            m_editor.Splice(section.rawOffset, section.rawSize, "");
        }
        section.name = kFormerResourceSectionName;
        // Must come before rawSize is cleared: VirtualEnd takes the larger of the two, so the
        // section would otherwise seem to end earlier and its addresses could be given out again.
        section.virtualSize = std::max(section.virtualSize, section.rawSize);
        section.rawSize = 0;
        section.rawOffset = 0;
        section.characteristics = kSectionUninitializedData | kSectionRead;
        m_editor.PutSection(own, section);
        return true;
    }

    void AddInitializedData(int64_t delta)
    {
        uint32_t size = m_editor.GetOptional(CPeImageEditor::kSizeOfInitializedData);
        // Limits the sum instead of letting it wrap, since the header's figure need not match the
        // sections: 0x200 less 0x600 gives 0.
        int64_t updated = std::clamp<int64_t>(int64_t(size) + delta, 0, UINT32_MAX);
        m_editor.PutOptional(CPeImageEditor::kSizeOfInitializedData, static_cast<uint32_t>(updated));
    }

    void UpdateSizeOfImage()
    {
        uint64_t end = AlignUp(HeadersEnd(), m_sectionAlignment);
        for (size_t i = 0; i < m_editor.GetSectionCount(); ++i)
            end = std::max(end, VirtualEnd(m_editor.GetSection(i), m_sectionAlignment));
        // A section's own address may be unaligned, so the end is rounded once more, then held to
        // what the field can store.
        end = std::min<uint64_t>(AlignUp(end, m_sectionAlignment), UINT32_MAX);
        m_editor.PutOptional(CPeImageEditor::kSizeOfImage, static_cast<uint32_t>(end));
    }

    // The working copy. m_image stays as read, and because a section is added only at the end, an
    // index found in m_image is valid here too.
    CPeImageEditor m_editor;
    const CPeImage& m_image;
    const std::vector<PeResourceEntry>& m_resources;
    uint32_t m_fileAlignment = 0;
    uint32_t m_sectionAlignment = 0;
    // Length of the new resources without file padding. Run sets it before the placement is
    // chosen.
    uint64_t m_size = 0;
};

} // namespace

bool CPeResourceWriter::LoadFile(const std::filesystem::path& path, std::string* error)
{
    // Cleared first, so that a failed load leaves no resources of an earlier file behind.
    m_resources.clear();
    if (!m_image.LoadFile(path, error))
        return false;
    // Kept apart so that the path can be put in front of the message.
    std::string readError;
    if (ReadEntries(&readError))
        return true;
    return Fail(error, path.string() + ": " + readError);
}

bool CPeResourceWriter::Parse(std::string bytes, std::string* error)
{
    m_resources.clear();
    return m_image.Parse(std::move(bytes), error) && ReadEntries(error);
}

bool CPeResourceWriter::ReadEntries(std::string* error)
{
    using Key = std::tuple<bool, std::u16string, uint16_t, bool, std::u16string, uint16_t, uint16_t>;
    std::set<Key> seen;
    for (const PeResource& resource : m_image.GetResources()) {
        PeResourceEntry entry{resource.type, resource.name, resource.language, resource.codePage, {}};
        if (!m_image.ReadResourceData(resource, entry.data)) {
            // One unreadable resource rejects the whole file. The image is dropped along with the
            // list, so that a later Build cannot write it without its resources.
            m_image = CPeImage();
            m_resources.clear();
            return Fail(error, "resource data lies outside the file");
        }
        // A tree whose directories share subdirectories lists a resource more than once.
        if (seen.emplace(entry.type.isText, entry.type.text, entry.type.id, entry.name.isText,
                         entry.name.text, entry.name.id, entry.language).second)
            m_resources.push_back(std::move(entry));
    }
    return true;
}

// Gives the first match in list order, whatever its language, or null. The pointer leads into
// m_resources and is no longer valid once ReplaceResource has changed the list.
const PeResourceEntry* CPeResourceWriter::FindEntry(uint16_t type, uint16_t name) const
{
    for (const PeResourceEntry& entry : m_resources) {
        if (IsNumbered(entry.type, type) && IsNumbered(entry.name, name))
            return &entry;
    }
    return nullptr;
}

// The new entry goes to the end of the list, which does not matter for the file, as the section
// builder sorts. type and name are used again after the erase, so they must not refer to an entry
// of m_resources.
void CPeResourceWriter::ReplaceResource(const PeResourceId& type, const PeResourceId& name,
                                        uint16_t language, std::string data)
{
    auto same = [](const PeResourceId& a, const PeResourceId& b) {
        return a.isText == b.isText && (a.isText ? a.text == b.text : a.id == b.id);
    };
    std::erase_if(m_resources, [&](const PeResourceEntry& entry) {
        return same(entry.type, type) && same(entry.name, name);
    });
    m_resources.push_back(PeResourceEntry{type, name, language, 0, std::move(data)});
}

void CPeResourceWriter::ReplaceManifest(std::string manifest)
{
    ReplaceResource(Numbered(kTypeManifest), Numbered(kManifestId), kLanguageUsEnglish,
                    std::move(manifest));
}

bool CPeResourceWriter::ReplaceVersion(const VersionStamp& stamp, std::string* error)
{
    VersionResourceFields fields;
    fields.fixed = DefaultVersionFixedInfo();
    uint16_t language = kLanguageUsEnglish;
    CVersionResource current;
    // A missing or unreadable version resource is not an error: the defaults set above and US
    // English then stand.
    if (const PeResourceEntry* entry = FindEntry(kTypeVersion, kVersionId);
        entry && current.Parse(entry->data)) {
        language = entry->language;
        current.GetFixedInfo(fields.fixed);
        current.GetFirstTranslation(fields.language, fields.codePage);
    }
    // Just the four version numbers are overwritten; the rest of the fixed part stays as read or
    // as defaulted.
    fields.fixed.fileVersionMS = stamp.fileVersionMS;
    fields.fixed.fileVersionLS = stamp.fileVersionLS;
    fields.fixed.productVersionMS = stamp.productVersionMS;
    fields.fixed.productVersionLS = stamp.productVersionLS;
    fields.strings = stamp.strings;
    std::string data;
    // Built before the old resource is touched, so a failure leaves the list unchanged.
    if (!BuildVersionResource(fields, data, error))
        return false;
    ReplaceResource(Numbered(kTypeVersion), Numbered(kVersionId), language, std::move(data));
    return true;
}

bool CPeResourceWriter::ReplaceIconGroup(uint16_t groupId, const CIconFile& icon, std::string* error)
{
    if (icon.GetImages().empty())
        return Fail(error, "the icon holds no images");
    uint16_t language = kLanguageUsEnglish;
    if (const PeResourceEntry* group = FindEntry(kTypeGroupIcon, groupId))
        language = group->language;
    // Covers the group in every language. Groups with a text name fall under sharedImages, so
    // their icons are kept as well.
    std::set<uint16_t> oldImages;
    std::set<uint16_t> sharedImages;
    for (const PeResourceEntry& entry : m_resources) {
        if (!IsNumbered(entry.type, kTypeGroupIcon))
            continue;
        std::set<uint16_t>& into = IsNumbered(entry.name, groupId) ? oldImages : sharedImages;
        for (uint16_t id : GroupImageIds(entry.data))
            into.insert(id);
    }
    auto goes = [&](const PeResourceEntry& entry) {
        return IsNumbered(entry.type, kTypeIcon) && !entry.name.isText &&
               oldImages.count(entry.name.id) && !sharedImages.count(entry.name.id);
    };
    // Ids of icons that are about to go count as free. If group 1 shows 1, 2 and 3, group 2 shows
    // 3 and 4, and there are no other icons, a new group 1 with three images gets 1, 2 and 5.
    std::set<uint16_t> used;
    for (const PeResourceEntry& entry : m_resources) {
        if (IsNumbered(entry.type, kTypeIcon) && !entry.name.isText && !goes(entry))
            used.insert(entry.name.id);
    }
    std::vector<uint16_t> ids;
    // The counter is wider than an id, so the loop ends after 65535 instead of wrapping round. Id
    // 0 is not given out.
    for (uint32_t id = 1; id <= UINT16_MAX && ids.size() < icon.GetImages().size(); ++id) {
        if (!used.count(static_cast<uint16_t>(id)))
            ids.push_back(static_cast<uint16_t>(id));
    }
    // Checked before the first erase, so running out of ids leaves the list as it was.
    if (ids.size() < icon.GetImages().size())
        return Fail(error, "the program file has no free icon resource ids");
    std::erase_if(m_resources, goes);
    // ids[i] belongs to image i, and the group below is built from the same list. Each of these
    // ids is free by now, so the call adds an icon without removing one that stays.
    for (size_t i = 0; i < ids.size(); ++i)
        ReplaceResource(Numbered(kTypeIcon), Numbered(ids[i]), language, icon.GetImages()[i].data);
    ReplaceResource(Numbered(kTypeGroupIcon), Numbered(groupId), language,
                    icon.BuildGroupResource(ids));
    return true;
}

bool CPeResourceWriter::Build(std::string& image, std::string* error) const
{
    if (m_image.GetBytes().empty())
        return Fail(error, "no program file has been read");
    // Starts from the image as loaded each time, so Build can be called again after further
    // replacements.
    return CResourceRebuild(m_image, m_resources).Run(image, error);
}

bool CPeResourceWriter::SaveFile(const std::filesystem::path& path, std::string* error) const
{
    std::string image;
    std::string buildError;
    // The whole image is put together in memory first; the file is not touched if that fails.
    if (!Build(image, &buildError))
        return Fail(error, path.string() + ": " + buildError);
    return WriteFileAtomic(path, image, error);
}

bool CPeResourceWriter::ReplaceManifestInFile(const std::filesystem::path& executable,
                                              const std::filesystem::path& manifest,
                                              std::string* error)
{
    std::string data;
    CPeResourceWriter writer;
    // Both files are read before anything is written, and the manifest's bytes are taken over as
    // they are.
    if (!ReadFileBytes(manifest, data, error) || !writer.LoadFile(executable, error))
        return false;
    writer.ReplaceManifest(std::move(data));
    return writer.SaveFile(executable, error);
}

bool CPeResourceWriter::ReplaceVersionInFile(const std::filesystem::path& executable,
                                             const VersionStamp& stamp, std::string* error)
{
    CPeResourceWriter writer;
    // The first step that fails ends the chain, so the file is saved only after the stamp has been
    // applied.
    return writer.LoadFile(executable, error) && writer.ReplaceVersion(stamp, error) &&
           writer.SaveFile(executable, error);
}

bool CPeResourceWriter::ReplaceIconInFile(const std::filesystem::path& executable,
                                          const std::filesystem::path& iconFile, uint16_t groupId,
                                          std::string* error)
{
    CIconFile icon;
    CPeResourceWriter writer;
    // The icon is read first, so a bad icon file ends the call before the executable is opened.
    return icon.LoadFile(iconFile, error) && writer.LoadFile(executable, error) &&
           writer.ReplaceIconGroup(groupId, icon, error) && writer.SaveFile(executable, error);
}
