/*
 * Builds small PE images in memory and reads their version data back through three layers.
 * CPeImage finds sections and resources, CVersionResource parses the version block, and
 * CFileVersionInfo combines them for a file on disk. The builders vary one detail at a time, so a
 * case differs from a valid image in a known place. Later cases cut images short or corrupt
 * offsets, where parsing must end with an error text and not read outside the data.
 */
#include "foundation/file_version_info.h"
#include "foundation/pe_image.h"
#include "foundation/version_resource.h"
#include "tests/support/pe_image_bytes.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>


#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using pe_image_bytes::Block;
using pe_image_bytes::Bytes;
using pe_image_bytes::PeImage;

std::string StringEntry(const std::string& name, const std::string& text)
{
    Bytes value;
    value.Text16(text);
    return Block(name, 1, value.data, static_cast<uint16_t>(text.size() + 1));
}

struct VersionSpec {
    uint32_t fileMS = 0x00010002, fileLS = 0x00030004;
    uint32_t productMS = 0x00050006, productLS = 0x00070008;
    bool translation = true;
    std::string tableKey = "040904b0";
    std::vector<std::pair<std::string, std::string>> strings = {{"ProductVersion", "5.6 beta"}};
};

// Nests the blocks as a version resource does: the root holds the fixed part, StringFileInfo holds
// one table of strings, and VarFileInfo the translation list.
std::string VersionResource(const VersionSpec& desc)
{
    Bytes fixed;
    // Thirteen 32-bit values make the 52 bytes passed as the root's value length. Each version
    // takes two of them, high parts first: 0x00010002 and 0x00030004 read as 1.2.3.4.
    for (uint32_t v : {0xFEEF04BDu, 0x00010000u, desc.fileMS, desc.fileLS, desc.productMS,
                       desc.productLS, 0x3Fu, 0u, 0x40004u, 1u, 0u, 0u, 0u})
        fixed.U32(v);
    std::vector<std::string> entries;
    for (const auto& [name, text] : desc.strings)
        entries.push_back(StringEntry(name, text));
    std::vector<std::string> children = {
        Block("StringFileInfo", 1, "", 0, {Block(desc.tableKey, 1, "", 0, entries)})};
    // The language and code page pair is always 0409 and 04B0, whatever tableKey says. That lets a
    // case supply a string table which the translation does not lead to.
    if (desc.translation) {
        Bytes translation;
        translation.U16(0x0409);
        translation.U16(0x04B0);
        children.push_back(Block("VarFileInfo", 1, "", 0,
                                 {Block("Translation", 0, translation.data, 4)}));
    }
    return Block("VS_VERSION_INFO", 0, fixed.data, 52, children);
}

class PeImageTest : public ::testing::Test {
protected:
    // Replaces a file of the same name. Binary mode keeps the bytes unchanged, and the temporary
    // stream is closed at the end of its statement, so the file is complete when the path is
    // returned.
    fs::path Write(const std::string& name, const std::string& bytes)
    {
        fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    CScratchFolder m_scratch{"pe"};
    const fs::path m_dir = m_scratch.Path();
    // One reader serves all files of a test, several of them written in turn to the same path, so
    // an answer kept from the previous content would fail.
    CFileVersionInfo m_info;
};

} // namespace

TEST_F(PeImageTest, ReadsVersionsOfPe32AndPe32Plus)
{
    for (bool pe32Plus : {false, true}) {
        fs::path path = Write("app.exe", PeImage(VersionResource({}), pe32Plus));
        EXPECT_EQ(m_info.GetFileVersion(path), "1.2.3.4") << pe32Plus;
        EXPECT_EQ(m_info.GetProductVersion(path), "5.6 beta") << pe32Plus;
        EXPECT_EQ(m_info.GetPrivateBuild(path), "") << pe32Plus;
    }
}

TEST_F(PeImageTest, ProductVersionFallsBackToTheFixedPart)
{
    struct Case {
        const char* what;
        VersionSpec desc;
        const char* product;
    };
    // Another string is present, so the fallback is caused by the missing ProductVersion and not
    // by an empty table.
    VersionSpec noString;
    noString.strings = {{"PrivateBuild", "nightly"}};
    VersionSpec emptyString;
    emptyString.strings = {{"ProductVersion", ""}};
    // Without a translation list the product version is empty, not the fixed one; the file version
    // still comes from the fixed part.
    VersionSpec noTranslation;
    noTranslation.translation = false;
    VersionSpec upperTable;
    upperTable.tableKey = "040904B0";
    // The translation names 040904B0, so a table under 0407 is not used and the fixed product
    // version is given.
    VersionSpec otherTable;
    otherTable.tableKey = "040704b0";
    VersionSpec bigParts;
    // Each half is an unsigned 16-bit number: 0xFFFF0000 gives 65535.0 and 0x0001FFFF gives
    // 1.65535.
    bigParts.productMS = 0xFFFF0000;
    bigParts.productLS = 0x0001FFFF;
    bigParts.strings = {};
    const Case cases[] = {
        {"no ProductVersion string", noString, "5.6.7.8"},
        {"empty ProductVersion string", emptyString, "5.6.7.8"},
        {"no translation list", noTranslation, ""},
        {"table key in capitals", upperTable, "5.6 beta"},
        {"table of another language", otherTable, "5.6.7.8"},
        {"16-bit parts", bigParts, "65535.0.1.65535"},
    };
    for (const Case& c : cases) {
        fs::path path = Write("app.exe", PeImage(VersionResource(c.desc), false));
        EXPECT_EQ(m_info.GetProductVersion(path), c.product) << c.what;
        EXPECT_EQ(m_info.GetFileVersion(path), "1.2.3.4") << c.what;
    }
    fs::path path = Write("app.exe", PeImage(VersionResource(noString), false));
    EXPECT_EQ(m_info.GetPrivateBuild(path), "nightly");
}

TEST_F(PeImageTest, StringsBecomeWindows1252)
{
    VersionSpec desc;
    // "Caf\u00e9 \u20ac5 \u4e2d": e-acute and the euro sign have places in the code page, the
    // last character has none.
    std::string value;
    // Units are stored low byte first, so 0x20AC becomes AC 20. Nine units and the terminator make
    // the length of 10 passed below.
    for (uint16_t unit : {0x43, 0x61, 0x66, 0xE9, 0x20, 0x20AC, 0x35, 0x20, 0x4E2D}) {
        value.push_back(char(unit & 0xFF));
        value.push_back(char(unit >> 8));
    }
    value += std::string(2, '\0');
    std::string entry = Block("ProductVersion", 1, value, 10);
    // The root has no value here, which is why GetFixedInfo must return false although the strings
    // can be read.
    std::string resource = Block(
        "VS_VERSION_INFO", 0, "", 0,
        {Block("StringFileInfo", 1, "", 0, {Block("040904b0", 1, "", 0, {entry})})});
    CVersionResource parsed;
    ASSERT_TRUE(parsed.Parse(resource));
    std::string text;
    // Both the table key and the string name are found regardless of case; the block spells them
    // "040904b0" and "ProductVersion".
    ASSERT_TRUE(parsed.QueryString("040904B0", "productversion", text));
    // The euro sign becomes 0x80 and the character without a place becomes a question mark. The
    // literal is split because the 5 would otherwise be read as part of the hex escape.
    EXPECT_EQ(text, "Caf\xE9 \x80" "5 ?");
    VersionFixedInfo fixed;
    EXPECT_FALSE(parsed.GetFixedInfo(fixed));
}

TEST_F(PeImageTest, FilesWithoutVersionGiveEmptyTexts)
{
    // The optional header starts at 0x58, and in PE32 its data directories start 96 bytes in. At 8
    // bytes each, the third one, for resources, lies at 16.
    std::string noResource = PeImage(VersionResource({}), false);
    // Zero the resource directory entry of the optional header.
    noResource.replace(0x58 + 96 + 16, 8, std::string(8, '\0'));
    std::string badSignature = PeImage(VersionResource({}), false);
    // 0x40 is where the image's PE signature starts, so this spoils its first letter.
    badSignature[0x40] = 'X';
    // The image itself is valid here; only the name of the root block is wrong.
    std::string notVersionRoot = PeImage(Block("SOMETHING_ELSE", 0, "", 0), false);
    const std::pair<const char*, std::string> files[] = {
        {"text.exe", "plain text, not a program"},
        {"empty.exe", ""},
        {"nores.exe", noResource},
        {"nope.exe", badSignature},
        {"other.exe", notVersionRoot},
    };
    for (const auto& [name, bytes] : files) {
        fs::path path = Write(name, bytes);
        EXPECT_EQ(m_info.GetFileVersion(path), "") << name;
        EXPECT_EQ(m_info.GetProductVersion(path), "") << name;
    }
    // A missing file and a folder are treated like a file without version data: an empty text, no
    // exception.
    EXPECT_EQ(m_info.GetFileVersion(m_dir / "missing.exe"), "");
    EXPECT_EQ(m_info.GetFileVersion(m_dir), "");
}

TEST(PeImage, ListsSectionsAndResources)
{
    CPeImage image;
    std::string error;
    ASSERT_TRUE(image.Parse(PeImage(VersionResource({}), true), &error)) << error;
    EXPECT_TRUE(image.IsPe32Plus());
    ASSERT_EQ(image.GetSections().size(), 1u);
    EXPECT_EQ(image.GetSections()[0].name, ".rsrc");
    ASSERT_EQ(image.GetResources().size(), 1u);
    const PeResource& resource = image.GetResources()[0];
    EXPECT_EQ(resource.type.id, 16);
    EXPECT_EQ(resource.name.id, 1);
    EXPECT_EQ(resource.language, 0x409);
    // The only version resource has the name 1, yet asking for 7 returns it: the type must match,
    // the name is only a preference. Type 3 is absent, so that gives null.
    EXPECT_EQ(image.FindResource(CPeImage::kResourceTypeVersion, 7), &resource);
    EXPECT_EQ(image.FindResource(3, 1), nullptr);
}

TEST(PeImage, TruncatedImagesFailOrAgreeWithTheWhole)
{
    std::string whole = PeImage(VersionResource({}), false);
    // Tries every proper prefix of the image. A cut may be refused, with an error text, or
    // accepted if what was lost does not matter; it must never produce a different version.
    for (size_t length = 0; length < whole.size(); ++length) {
        CPeImage image;
        std::string error;
        if (!image.Parse(whole.substr(0, length), &error)) {
            EXPECT_FALSE(error.empty()) << length;
            continue;
        }
        const PeResource* entry = image.FindResource(CPeImage::kResourceTypeVersion, 1);
        std::string data;
        CVersionResource resource;
        VersionFixedInfo fixed;
        // Each step runs only if the one before succeeded. A prefix that parses but has no
        // readable version passes without a comparison.
        if (entry && image.ReadResourceData(*entry, data) && resource.Parse(data) &&
            resource.GetFixedInfo(fixed)) {
            EXPECT_EQ(FormatVersionNumbers(fixed.fileVersionMS, fixed.fileVersionLS), "1.2.3.4")
                << length;
        }
    }
}

TEST(PeImage, HostileHeadersAndTreesAreRefused)
{
    std::string base = PeImage(VersionResource({}), false);
    // File offset of the resource section, whose first bytes are the root directory: a 16-byte
    // header, then entries with the name at +0 and the target at +4.
    constexpr size_t kRsrc = 0x200;
    // Returns a copy of the valid image with one 32-bit field overwritten, so each case has a
    // single cause.
    auto with = [&](size_t at, uint32_t value) {
        Bytes b{base};
        b.PutU32(at, value);
        return b.data;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // The high bit of an entry's target marks a subdirectory and the rest is its offset, so
    // 0x80000000 leads back to the root itself. At 0x44 two 16-bit fields share the value:
    // 0xFFFF0001 sets the section count to 65535.
    const Case cases[] = {
        {"header offset past the end", with(0x3C, 0xFFFFFFF0u), "PE signature"},
        {"section count past the end", with(0x44, 0xFFFF0001u), "section table"},
        {"resource directory loops to itself", with(kRsrc + 20, 0x80000000u), "resource tree"},
        {"directory entry outside the section", with(kRsrc + 20, 0x80FFFFF0u), "truncated"},
        {"resource name outside the section", with(kRsrc + 16, 0x8000FFF0u), "resource name"},
        {"resource directory outside the file", with(0x58 + 96 + 16, 0x7FFF0000u), "outside"},
    };
    for (const Case& c : cases) {
        CPeImage image;
        std::string error;
        EXPECT_FALSE(image.Parse(c.bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        // A failed parse must not leave resources behind that were found before the error.
        EXPECT_TRUE(image.GetResources().empty()) << c.what;
    }
}

TEST(PeImage, SharedSubdirectoriesAreWalkedOnlyUpToABound)
{
    // Two directories of 20000 entries each, every entry pointing at the second one: walked in
    // full, this would visit 400 million entries.
    constexpr uint32_t kEntries = 20000;
    std::string base = PeImage(VersionResource({}), false);
    Bytes rsrc;
    // Offset of the second directory: a 16-byte header and 20000 entries of 8 bytes put it at
    // 160016.
    uint32_t second = 16 + 8 * kEntries;
    for (uint32_t d = 0; d < 2; ++d) {
        for (uint32_t v : {0u, 0u, 0u})
            rsrc.U32(v);
        rsrc.U16(0);
        rsrc.U16(kEntries);
        // The second directory's entries point at itself too, so the walk would also go ever
        // deeper without a limit.
        for (uint32_t i = 0; i < kEntries; ++i) {
            rsrc.U32(i);
            rsrc.U32(0x80000000u | second);
        }
    }
    std::string image = base.substr(0, 0x200) + rsrc.data;
    Bytes b{image};
    size_t section = 0x58 + 224;
    // The section's virtual size, its raw size and the size in the data directory must all grow to
    // 320032 bytes; with the old sizes, the new entries would lie outside the section.
    b.PutU32(section + 8, static_cast<uint32_t>(rsrc.data.size()));
    b.PutU32(section + 16, static_cast<uint32_t>(rsrc.data.size()));
    b.PutU32(0x58 + 96 + 20, static_cast<uint32_t>(rsrc.data.size()));
    CPeImage parsed;
    std::string error;
    EXPECT_FALSE(parsed.Parse(b.data, &error));
    EXPECT_NE(error.find("resource"), std::string::npos) << error;
}
