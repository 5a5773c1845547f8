/*
 * Builds the resource bytes from the inside out: each string becomes a finished block, the entries
 * go into one table block, and that table and the translation pair end up in the root block behind
 * the fixed part. Every level goes through Block, which embeds children as completed bytes, so the
 * calls must run leaf first. A failure at any level ends the chain, and error then names the block
 * that grew too long.
 */
#include "foundation/version_resource_builder.h"

#include "platform/ansi_text.h"
#include "foundation/little_endian.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr uint32_t kFixedStructVersion = 0x00010000;
constexpr uint32_t kFileFlagsMask = 0x3F;
constexpr uint32_t kOsNtWindows32 = 0x00040004;
constexpr uint32_t kFileTypeApp = 1;
constexpr uint16_t kTypeBinary = 0;
constexpr uint16_t kTypeText = 1;
constexpr size_t kMaxBlockLength = 0xFFFF;

// Aligns relative to the start of out. Block also places each child on a 4-byte boundary, so the
// padding inside a child stays correct once it is embedded in its parent.
void Pad4(std::string& out)
{
    while (out.size() % 4)
        out.push_back('\0');
}

// UTF-16 little-endian of a Windows-1252 text up to its first NUL, with a terminating NUL.
std::string Utf16Text(std::string_view text)
{
    std::string out;
    for (char c : text.substr(0, text.find('\0')))
        AppendLe16(out, AnsiToUtf16(c));
    AppendLe16(out, 0);
    return out;
}

// One block: header, key, value and children, each part starting on a 4-byte boundary. The
// length counts everything but the padding after the last part.
bool Block(std::string_view key, uint16_t type, const std::string& value, uint16_t valueLength,
           const std::vector<std::string>& children, std::string& block, std::string* error)
{
    block.clear();
    // Placeholder for the length, which is known only after the children are in; the two bytes are
    // overwritten at the end.
    AppendLe16(block, 0);
    AppendLe16(block, valueLength);
    AppendLe16(block, type);
    block += Utf16Text(key);
    // For "Translation" the header and key take 6 + 24 = 30 bytes, padding brings that to 32, and
    // the 4-byte value makes the length 36.
    if (!value.empty()) {
        Pad4(block);
        block += value;
    }
    for (const std::string& child : children) {
        Pad4(block);
        block += child;
    }
    // Checked before the length is split into two bytes, low byte first, so the stored number is
    // never cut short.
    if (block.size() > kMaxBlockLength) {
        if (error)
            *error = "the version information \"" + std::string(key) + "\" is too long";
        return false;
    }
    block[0] = static_cast<char>(block.size() & 0xFF);
    block[1] = static_cast<char>(block.size() >> 8);
    return true;
}

std::string FixedInfo(const VersionFixedInfo& fixed)
{
    std::string out;
    // Thirteen 32-bit values, 52 bytes in all; the two closing zeros are the file date.
    for (uint32_t value : {CVersionResource::kFixedSignature, kFixedStructVersion,
                           fixed.fileVersionMS, fixed.fileVersionLS, fixed.productVersionMS,
                           fixed.productVersionLS, fixed.fileFlagsMask, fixed.fileFlags,
                           fixed.fileOS, fixed.fileType, fixed.fileSubtype, 0u, 0u})
        AppendLe32(out, value);
    return out;
}

bool StringTable(const VersionResourceFields& fields, std::string& table, std::string* error)
{
    std::vector<std::string> entries;
    for (const auto& [name, text] : fields.strings) {
        std::string value = Utf16Text(text);
        std::string entry;
        // A text value's length is counted in 16-bit units with the NUL, so "1.0" gives 4, while
        // binary values count bytes. A text too long for the cast also exceeds the block limit, so
        // Block refuses it.
        if (!Block(name, kTypeText, value, static_cast<uint16_t>(value.size() / 2), {}, entry, error))
            return false;
        entries.push_back(std::move(entry));
    }
    char key[16];
    // Language 0x0409 with code page 1200 gives "040904b0".
    std::snprintf(key, sizeof key, "%04x%04x", fields.language, fields.codePage);
    std::string strings;
    // The order matters: the second call copies strings, which the first one fills.
    return Block(key, kTypeText, "", 0, entries, strings, error) &&
           Block("StringFileInfo", kTypeText, "", 0, {strings}, table, error);
}

} // namespace

VersionFixedInfo DefaultVersionFixedInfo()
{
    VersionFixedInfo fixed;
    fixed.fileFlagsMask = kFileFlagsMask;
    fixed.fileOS = kOsNtWindows32;
    fixed.fileType = kFileTypeApp;
    return fixed;
}

bool BuildVersionResource(const VersionResourceFields& fields, std::string& data,
                          std::string* error)
{
    std::string stringInfo;
    if (!StringTable(fields, stringInfo, error))
        return false;
    std::string pair;
    AppendLe16(pair, fields.language);
    AppendLe16(pair, fields.codePage);
    std::string translation;
    std::string varInfo;
    std::string fixed = FixedInfo(fields.fixed);
    // Only the last call writes data, so a failure in an inner block leaves the caller's string as
    // it was.
    return Block("Translation", kTypeBinary, pair, 4, {}, translation, error) &&
           Block("VarFileInfo", kTypeText, "", 0, {translation}, varInfo, error) &&
           Block("VS_VERSION_INFO", kTypeBinary, fixed, static_cast<uint16_t>(fixed.size()),
                 {stringInfo, varInfo}, data, error);
}
