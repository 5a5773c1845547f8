#pragma once
// The version record a build stamps into the client executable: the four version words and ten
// texts of the executable's version resource, in the fixed layout of 2,568 bytes that the build
// exchanges with its resource replacer (little-endian words, Windows-1252 texts of at most 254
// bytes, each zero-terminated and zero-filled). The caller zero-fills it (value-initialise).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#pragma pack(push, 1)
struct VersionStampBlock {
    static constexpr std::size_t kTextSize = 255; // 254 bytes and the terminating zero

    uint32_t fileVersionMS;    // major << 16 | minor
    uint32_t fileVersionLS;    // build << 16 | revision
    uint32_t productVersionMS;
    uint32_t productVersionLS;
    char comments[kTextSize];
    char internalName[kTextSize];
    char productName[kTextSize];
    char companyName[kTextSize];
    char legalCopyright[kTextSize];
    char fileDescription[kTextSize];
    char legalTrademarks[kTextSize];
    char privateBuild[kTextSize];
    char originalFilename[kTextSize];
    char specialBuild[kTextSize];
    char reserved[2];
};
#pragma pack(pop)
static_assert(sizeof(VersionStampBlock) == 2568);

// The texts of the block with their names in a version resource, in the order a version resource
// lists them.
struct VersionStampText {
    const char* name;
    char (VersionStampBlock::*field)[VersionStampBlock::kTextSize];
};
extern const VersionStampText kVersionStampTexts[10];

// Copies text into a text field, zero-filled. False when the text is longer than 254 bytes: then
// its first 254 bytes are kept.
bool SetVersionStampText(char (&field)[VersionStampBlock::kTextSize], std::string_view text);
std::string GetVersionStampText(const char (&field)[VersionStampBlock::kTextSize]);

// Fills the block from the version resource of the program file at path: the fixed file version;
// with a translation list, the product version (the first translation's "ProductVersion" read as
// up to four numbers, missing ones 0; the fixed product version when it has none) and the ten
// texts of the first translation. Whatever the file lacks stays as it was.
void ReadVersionInfo(const std::filesystem::path& path, VersionStampBlock& block);

