/*
 * Reads a version resource, a tree of blocks that each hold a key, a value and child blocks, and
 * answers queries from it. Parse builds the whole tree through the recursive ParseBlock and must
 * succeed before the queries can find anything. The queries then walk down by key with FindChild,
 * ignoring case, and decode the value bytes they reach. Offsets are aligned to 4 bytes from the
 * start of the data.
 */
#include "foundation/version_resource.h"

#include "platform/ansi_text.h"
#include "foundation/little_endian.h"

#include <algorithm>

namespace {

constexpr size_t kBlockHeaderSize = 6; // length, value length, type
constexpr size_t kFixedInfoSize = 52;
constexpr int kMaxDepth = 8;

size_t AlignUp4(size_t offset)
{
    return (offset + 3) & ~size_t(3);
}

// UTF-16 little-endian text from offset up to a NUL or limit, as Windows-1252; end is set past
// the NUL (or to limit).
std::string ReadText(std::string_view data, size_t offset, size_t limit, size_t& end)
{
    std::string text;
    for (end = offset; end + 2 <= limit; end += 2) {
        char16_t unit = Le16At(data, end);
        if (unit == 0) {
            end += 2;
            return text;
        }
        text.push_back(Utf16ToAnsi(unit));
    }
    end = limit;
    return text;
}

// Parses the block at offset; false when its header does not fit. Children that do not fit
// are left out.
bool ParseBlock(std::string_view data, size_t offset, size_t limit, int depth, VersionBlock& block)
{
    if (offset + kBlockHeaderSize > limit)
        return false;
    size_t length = Le16At(data, offset);
    // A length below the header size is refused also because the loop over the children steps by
    // it: a length of 0 would never move on.
    if (length < kBlockHeaderSize || offset + length > limit)
        return false;
    size_t end = offset + length;
    size_t valueLength = Le16At(data, offset + 2);
    block.type = Le16At(data, offset + 4);
    size_t keyEnd = 0;
    block.key = ReadText(data, offset + kBlockHeaderSize, end, keyEnd);
    // Aligning can step past the end of a block that stops right after its key.
    size_t valueStart = std::min(AlignUp4(keyEnd), end);
    size_t available = end - valueStart;
    // Text values count 16-bit characters, binary ones bytes.
    size_t valueBytes = std::min(block.type == 1 ? valueLength * 2 : valueLength, available);
    // Some writers count a text value in bytes; it is read up to its NUL, so a text block keeps
    // the rest of its bytes.
    size_t kept = block.type == 1 && valueLength > 0 ? available : valueBytes;
    block.value = std::string(data.substr(valueStart, kept));
    // Children follow the declared value, not the bytes kept: a text value of 3 characters at 12
    // ends at 18, so the first child is at 20.
    size_t child = AlignUp4(valueStart + valueBytes);
    // Bounds the recursion on nested data; the deepest block keeps its value but gets no children.
    if (depth >= kMaxDepth)
        return true;
    while (child + kBlockHeaderSize <= end) {
        VersionBlock next;
        // Without a valid length the next sibling cannot be located, so the rest are dropped too.
        if (!ParseBlock(data, child, end, depth + 1, next))
            break;
        child = AlignUp4(child + Le16At(data, child));
        block.children.push_back(std::move(next));
    }
    return true;
}

const VersionBlock* FindChild(const VersionBlock& parent, std::string_view key)
{
    for (const VersionBlock& child : parent.children) {
        if (AnsiEqualNoCase(child.key, key))
            return &child;
    }
    return nullptr;
}

} // namespace

bool CVersionResource::Parse(std::string_view data)
{
    m_root = VersionBlock();
    m_parsed = ParseBlock(data, 0, data.size(), 0, m_root) && m_root.key == "VS_VERSION_INFO";
    // An empty root makes the queries that do not test m_parsed find no child and return false.
    if (!m_parsed)
        m_root = VersionBlock();
    return m_parsed;
}

bool CVersionResource::GetFixedInfo(VersionFixedInfo& info) const
{
    const std::string& value = m_root.value;
    // The size test covers every fixed offset read below.
    if (!m_parsed || value.size() < kFixedInfoSize || Le32At(value, 0) != kFixedSignature)
        return false;
    info.fileVersionMS = Le32At(value, 8);
    info.fileVersionLS = Le32At(value, 12);
    info.productVersionMS = Le32At(value, 16);
    info.productVersionLS = Le32At(value, 20);
    info.fileFlagsMask = Le32At(value, 24);
    info.fileFlags = Le32At(value, 28);
    info.fileOS = Le32At(value, 32);
    info.fileType = Le32At(value, 36);
    info.fileSubtype = Le32At(value, 40);
    return true;
}

bool CVersionResource::GetFirstTranslation(uint16_t& language, uint16_t& codePage) const
{
    const VersionBlock* varInfo = FindChild(m_root, "VarFileInfo");
    const VersionBlock* translation = varInfo ? FindChild(*varInfo, "Translation") : nullptr;
    if (!translation || translation->value.size() < 4)
        return false;
    // Only the first pair is read: bytes 09 04 E4 04 give language 0x0409 and code page 0x04E4.
    language = Le16At(translation->value, 0);
    codePage = Le16At(translation->value, 2);
    return true;
}

bool CVersionResource::QueryString(std::string_view table, std::string_view name,
                                   std::string& value) const
{
    const VersionBlock* stringInfo = FindChild(m_root, "StringFileInfo");
    const VersionBlock* strings = stringInfo ? FindChild(*stringInfo, table) : nullptr;
    const VersionBlock* entry = strings ? FindChild(*strings, name) : nullptr;
    if (!entry)
        return false;
    size_t end = 0;
    // Stops at the NUL, which drops whatever ParseBlock kept beyond the text.
    value = ReadText(entry->value, 0, entry->value.size() & ~size_t(1), end);
    return true;
}

std::string FormatVersionNumbers(uint32_t ms, uint32_t ls)
{
    return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." +
           std::to_string(ls >> 16) + "." + std::to_string(ls & 0xFFFF);
}
