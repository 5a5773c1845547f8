/*
 * Fills the version record from a program file's version resource and moves texts in and out of
 * its fixed-size fields. ReadVersionInfo takes the fixed numbers first, then looks up the strings
 * under the first translation, walking kVersionStampTexts, whose member pointers tie each resource
 * name to its field. Either early return keeps what was filled up to then.
 */
#include "builder/version_stamp_block.h"

#include "foundation/file_version_info.h"
#include "foundation/version_resource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

const VersionStampText kVersionStampTexts[10] = {
    {"Comments", &VersionStampBlock::comments},
    {"CompanyName", &VersionStampBlock::companyName},
    {"FileDescription", &VersionStampBlock::fileDescription},
    {"InternalName", &VersionStampBlock::internalName},
    {"LegalCopyright", &VersionStampBlock::legalCopyright},
    {"LegalTrademarks", &VersionStampBlock::legalTrademarks},
    {"OriginalFilename", &VersionStampBlock::originalFilename},
    {"PrivateBuild", &VersionStampBlock::privateBuild},
    {"ProductName", &VersionStampBlock::productName},
    {"SpecialBuild", &VersionStampBlock::specialBuild},
};

namespace {

// One "%d" of a scanf: optional blanks and sign, then digits; false when there are none. Values
// beyond 32 bits saturate rather than overflow.
bool ScanNumber(std::string_view text, std::size_t& at, int64_t& value)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    std::size_t start = at;
    value = 0;
    // The cap of 2^32 keeps the next multiplication by ten well inside 64 bits, however many
    // digits follow.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), int64_t(1) << 32);
    if (negative)
        value = -value;
    return at > start;
}

// "%d.%d.%d.%d": parts after the first one missing count 0.
void ScanVersion(std::string_view text, uint32_t& ms, uint32_t& ls)
{
    uint32_t parts[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The test itself steps over the dot. Another separator ends the scan, so "1, 2, 3, 4"
        // gives 1.0.0.0.
        if (i > 0 && (at >= text.size() || text[at++] != '.'))
            break;
        int64_t value = 0;
        if (!ScanNumber(text, at, value))
            break;
        // Only the low 16 bits fit a part: 65537 becomes 1, and a number capped at 2^32 becomes 0.
        parts[i] = static_cast<uint32_t>(value) & 0xFFFF;
    }
    ms = parts[0] << 16 | parts[1];
    ls = parts[2] << 16 | parts[3];
}

} // namespace

bool SetVersionStampText(char (&field)[VersionStampBlock::kTextSize], std::string_view text)
{
    // Clearing the whole field first removes the tail of a longer earlier text and supplies the
    // terminating zero, as at most 254 bytes are copied.
    std::memset(field, 0, sizeof field);
    std::size_t size = std::min(text.size(), sizeof field - 1);
    std::memcpy(field, text.data(), size);
    return size == text.size();
}

std::string GetVersionStampText(const char (&field)[VersionStampBlock::kTextSize])
{
    // The bounded length keeps the read inside a field that has no terminating zero.
    return std::string(field, strnlen(field, sizeof field));
}

void ReadVersionInfo(const std::filesystem::path& path, VersionStampBlock& block)
{
    CVersionResource resource;
    VersionFixedInfo fixed;
    if (!CFileVersionInfo::ReadVersionResource(path, resource) || !resource.GetFixedInfo(fixed))
        return;
    block.fileVersionMS = fixed.fileVersionMS;
    block.fileVersionLS = fixed.fileVersionLS;
    uint16_t language = 0;
    uint16_t codePage = 0;
    if (!resource.GetFirstTranslation(language, codePage))
        return;
    char table[16];
    // String tables are named by language and code page, four hex digits each: 0x0409 and 1252
    // give "040904e4".
    std::snprintf(table, sizeof table, "%04x%04x", language, codePage);
    std::string value;
    if (resource.QueryString(table, "ProductVersion", value)) {
        ScanVersion(value, block.productVersionMS, block.productVersionLS);
    } else {
        block.productVersionMS = fixed.productVersionMS;
        block.productVersionLS = fixed.productVersionLS;
    }
    for (const VersionStampText& text : kVersionStampTexts) {
        // The result of the copy is ignored, so an overlong text is cut without notice.
        if (resource.QueryString(table, text.name, value))
            SetVersionStampText(block.*text.field, value);
    }
}
