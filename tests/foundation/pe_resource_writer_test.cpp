/*
 * Checks that replacing the manifest, version or icon resources of a Windows program file leaves
 * an image that still parses, keeps its other contents and is accepted by outside tools. The tests
 * work either on a scratch copy of a real runtime program or on a small image assembled byte by
 * byte, whose layout is known exactly. After an edit the result is loaded again through CPeImage,
 * its resources are compared with what was put in, and ExpectSoundHeaders recomputes the header
 * values from the section table. The remaining tests feed damaged, truncated or unsuitable input
 * and require an error text, with the target file left unchanged.
 */
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "foundation/child_process.h"
#include "foundation/file_version_info.h"
#include "foundation/icon_file.h"
#include "foundation/pe_image.h"
#include "foundation/pe_resource_writer.h"
#include "foundation/version_resource.h"

#include "little_endian_bytes.h"

#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>


#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Read in place by tests that only need its bytes; tests that save work on the fixture's copy, so
// the shared data file is never written.
const fs::path kRuntime = fs::path(TestSourceDir()) / "data" / "Data" / "rtdata.dat";
// Name of the runtime's icon group. The first test asserts that exactly one such group exists,
// which the icon tests build on.
constexpr uint16_t kIconGroup = 115;

// Reads four bytes, lowest first, by starting at the highest and shifting left: 07 00 03 00 gives
// 0x00030007. There is no bounds check, so the caller must make sure that at + 3 lies inside the
// string.
uint32_t U32(const std::string& bytes, uint64_t at)
{
    // The cast to unsigned char below matters: a plain char of 0x80 or more could be sign-extended
    // and set all the higher bits.
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

PeResourceId Id(uint16_t id)
{
    PeResourceId result;
    result.id = id;
    return result;
}

PeResourceId Name(const std::u16string& text)
{
    PeResourceId result;
    result.isText = true;
    result.text = text;
    return result;
}

// An icon file of square images of the sizes given; each image's bytes are a pattern of its
// size, long enough to tell them apart.
std::string IconFile(const std::vector<std::pair<uint8_t, size_t>>& images)
{
    // Room for the 6-byte header and one 16-byte directory entry per image comes first, because
    // the entries are patched in place while image data is appended behind them.
    std::string out(6 + 16 * images.size(), '\0');
    // Type 1 marks an icon file, as opposed to a cursor file.
    PutU16(out, 2, 1);
    PutU16(out, 4, static_cast<uint32_t>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        auto [side, length] = images[i];
        uint64_t entry = 6 + 16 * i;
        // Width and height are one byte each, and the format uses 0 for 256 pixels, so a side of 0
        // in the tests is a valid large image.
        out[entry] = out[entry + 1] = char(side);
        PutU16(out, entry + 4, 1);
        PutU16(out, entry + 6, 32);
        PutU32(out, entry + 8, static_cast<uint32_t>(length));
        // The current end of the string is where this image's data is about to be appended, so the
        // offset must be stored before the loop below. With images of 1128 and 4264 bytes the
        // offsets are 6 + 32 = 38 and 38 + 1128 = 1166.
        PutU32(out, entry + 12, static_cast<uint32_t>(out.size()));
        for (size_t b = 0; b < length; ++b)
            out.push_back(char('a' + (side + b) % 26));
    }
    return out;
}

// The section of that name, or null.
const PeSection* Section(const CPeImage& image, const std::string& name)
{
    for (const PeSection& section : image.GetSections()) {
        if (section.name == name)
            return &section;
    }
    return nullptr;
}

// Matches numeric types and names and ignores the language, so one resource stored in two
// languages yields two results. The pointers refer to entries held by the image, which must
// outlive them.
std::vector<const PeResource*> Resources(const CPeImage& image, uint16_t type, uint16_t name)
{
    std::vector<const PeResource*> found;
    for (const PeResource& resource : image.GetResources()) {
        if (!resource.type.isText && resource.type.id == type && !resource.name.isText &&
            resource.name.id == name)
            found.push_back(&resource);
    }
    return found;
}

// A failed read is recorded as a test failure, but the test goes on with whatever was read.
std::string Data(const CPeImage& image, const PeResource& resource)
{
    std::string data;
    EXPECT_TRUE(image.ReadResourceData(resource, data));
    return data;
}

// Headers any rebuilt image must satisfy: a matching checksum, aligned section data inside the
// file, and a size of image covering every section.
void ExpectSoundHeaders(const CPeImage& image, const std::string& what)
{
    EXPECT_EQ(image.GetStoredChecksum(), image.ComputeChecksum()) << what;
    // The offsets 32, 36 and 56 used below (section alignment, file alignment, size of image) are
    // the same in PE32 and PE32+, so no case distinction is needed.
    uint64_t optional = image.GetHeaderLayout().optionalHeader;
    const std::string& bytes = image.GetBytes();
    uint32_t sectionAlignment = U32(bytes, optional + 32);
    uint32_t fileAlignment = U32(bytes, optional + 36);
    uint64_t end = 0;
    for (const PeSection& section : image.GetSections()) {
        EXPECT_EQ(section.rawOffset % fileAlignment, 0u) << what << " " << section.name;
        // Widened to 64 bits so that an offset and size near 4 GB cannot wrap around and pass the
        // check.
        EXPECT_LE(uint64_t(section.rawOffset) + section.rawSize, bytes.size()) << what;
        // A section counts with the larger of its memory and file sizes, the same span a reader
        // uses when it looks up an address.
        uint32_t size = std::max(section.virtualSize, section.rawSize);
        // Rounds the section's end up to the section alignment: at 0x3000 with size 0x200 and
        // alignment 0x1000 it ends at 0x4000. Taking the maximum makes the result independent of
        // section order.
        end = std::max<uint64_t>(end, section.virtualAddress +
                                          (size + sectionAlignment - 1) / sectionAlignment * sectionAlignment);
    }
    // Equality, not a lower bound: a size of image that is too large fails as well.
    EXPECT_EQ(U32(bytes, optional + 56), end) << what;
}

// The exit code of a program run from an argument vector, its output in *output; -1 when it
// cannot be started (not installed).
int RunTool(const std::vector<std::string>& argv, std::string* output = nullptr)
{
    CChildProcess child;
    std::string text;
    // Both output streams append to the same text, so a failure message shows a tool's errors
    // along with its normal output.
    auto sink = [&](std::string_view piece) { text += piece; };
    child.SetOutputSinks(sink, sink);
    // On this path *output is left untouched; a caller that reuses one string still sees the text
    // of the previous tool.
    if (child.Start(argv, "") != 0)
        return -1;
    child.Wait(nullptr);
    if (output)
        *output = text;
    return child.GetExitCode();
}

// A program image with .text, .rsrc and .reloc in this order, a debug directory in .text and a
// COFF symbol table after the sections, whose places the writer must keep track of.
struct GeneratedImage {
    // The file offsets below follow from each other: .text starts where the headers end, and .rsrc
    // starts 0x200 bytes of .text later, at 0x600. Make joins the parts in that order, so changing
    // one value means changing the others.
    static constexpr uint32_t kHeaders = 0x400;
    static constexpr uint32_t kText = 0x400;
    static constexpr uint32_t kRsrc = 0x600;
    // Offset inside .text, so the debug directory has the address 0x1100 and the file offset
    // 0x500.
    static constexpr uint32_t kDebugInText = 0x100;
    static constexpr uint32_t kRelocRva = 0x3000;
    static constexpr uint32_t kRelocSize = 0x20;
    // Exactly 32 characters, matching kRelocSize, so the whole string lies within the section's
    // memory size.
    inline static const std::string kRelocData = std::string("RELOCATIONS-0123456789abcdefghij");
    inline static const std::string kTrailer = std::string("SYMBOLS-AND-STRINGS.DEBUG-DATA-HERE");

    // Type 24 is a manifest and type 16 a version resource. The manifest appears in two languages
    // so that a replacement has something to merge, and the version resource must stay second
    // because a test picks it by index. The named BLOB entry has its own language and code page to
    // show that both survive a rebuild.
    static std::vector<PeResourceEntry> Resources()
    {
        VersionResourceFields fields;
        fields.fixed = DefaultVersionFixedInfo();
        fields.fixed.fileVersionMS = 0x00010002;
        fields.strings = {{"ProductName", "Generated"}};
        std::string version;
        BuildVersionResource(fields, version);
        return {
            {Id(24), Id(1), 0, 0, "<assembly old/>"},
            {Id(16), Id(1), 0x409, 0, version},
            {Name(u"BLOB"), Name(u"FIRST"), 0x407, 1252, std::string(300, 'x')},
            {Id(24), Id(1), 0x407, 0, "<assembly german/>"},
        };
    }

    // Builds the resource section first, since its size decides where .reloc and the trailer land,
    // then fills the headers and finally joins the parts. Both formats use the same layout and
    // differ in machine type, magic number and optional header size.
    static std::string Make(bool pe32Plus)
    {
        std::string rsrc = BuildResourceSection(Resources(), 0x2000);
        // Rounds up to the file alignment of 0x200: 0x201 bytes become 0x400, while 0x400 stays as
        // it is.
        uint32_t rsrcRaw = (static_cast<uint32_t>(rsrc.size()) + 0x1FF) & ~0x1FFu;
        uint32_t relocRaw = kRsrc + rsrcRaw;
        uint32_t trailer = relocRaw + 0x200;
        // The fixed part is 112 or 96 bytes, followed by 16 data directories of 8 bytes: 112 + 128
        // = 240 and 96 + 128 = 224.
        uint16_t optionalSize = pe32Plus ? 240 : 224;
        std::string b(kHeaders, '\0');
        b[0] = 'M';
        b[1] = 'Z';
        // The DOS header's pointer to the PE signature. The file header follows at 0x84 and, being
        // 20 bytes long, puts the optional header at 0x98.
        PutU32(b, 0x3C, 0x80);
        PutU32(b, 0x80, 0x4550);
        PutU16(b, 0x84, pe32Plus ? 0x8664 : 0x14C);
        PutU16(b, 0x86, 3);
        // File offset of the COFF symbol table. It is not an address, so it goes stale if the data
        // before it grows and the writer does not adjust it.
        PutU32(b, 0x84 + 8, trailer);
        PutU16(b, 0x84 + 16, optionalSize);
        PutU16(b, 0x84 + 18, 0x0102);
        uint64_t optional = 0x98;
        PutU16(b, optional, pe32Plus ? 0x20B : 0x10B);
        PutU32(b, optional + 32, 0x1000);
        PutU32(b, optional + 36, 0x200);
        PutU32(b, optional + 56, 0x4000);
        PutU32(b, optional + 60, kHeaders);
        uint64_t directories = optional + (pe32Plus ? 112 : 96);
        // The number of directories sits just before the first one in both formats. Entries are 8
        // bytes, so +16 is the resource directory, +40 the relocations and +48 the debug
        // directory.
        PutU32(b, directories - 4, 16);
        PutU32(b, directories + 16, 0x2000);
        PutU32(b, directories + 20, static_cast<uint32_t>(rsrc.size()));
        PutU32(b, directories + 40, kRelocRva);
        PutU32(b, directories + 44, kRelocSize);
        PutU32(b, directories + 48, 0x1000 + kDebugInText);
        // The size of a single debug directory entry.
        PutU32(b, directories + 52, 28);
        uint64_t table = optional + optionalSize;
        auto section = [&](int i, const char* name, uint32_t vsize, uint32_t rva, uint32_t raw,
                           uint32_t offset, uint32_t flags) {
            uint64_t at = table + 40 * i;
            // Replaces as many bytes as the name has, so the header block keeps its length; the
            // rest of the 8-byte name field stays zero.
            b.replace(at, std::string(name).size(), name);
            PutU32(b, at + 8, vsize);
            PutU32(b, at + 12, rva);
            PutU32(b, at + 16, raw);
            PutU32(b, at + 20, offset);
            PutU32(b, at + 36, flags);
        };
        section(0, ".text", 0x200, 0x1000, 0x200, kText, 0x60000020);
        section(1, ".rsrc", static_cast<uint32_t>(rsrc.size()), 0x2000, rsrcRaw, kRsrc, 0x40000040);
        section(2, ".reloc", kRelocSize, kRelocRva, 0x200, relocRaw, 0x42000040);
        std::string text(0x200, '\x90');
        // The debug entry's file pointer, aimed nine bytes into the trailer. Like the symbol table
        // pointer it is a file offset stored inside section data, so the writer has to find and
        // shift it when the trailer moves.
        PutU32(text, kDebugInText + 24, trailer + 9);
        // Padding comes after the headers are written, because the resource directory and the
        // section's memory size must record the unpadded length.
        rsrc.resize(rsrcRaw, '\0');
        std::string reloc = kRelocData;
        reloc.resize(0x200, '\0');
        // The order and lengths must match the file offsets declared above: 0x400, 0x600, relocRaw
        // and trailer.
        return b + text + rsrc + reloc + kTrailer;
    }
};

// Gives each test its own scratch folder holding a fresh copy of the runtime as client.exe, so
// edits of one test cannot reach another.
class PeResourceWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_exe = m_dir / "client.exe";
        fs::copy_file(kRuntime, m_exe);
    }

    fs::path Write(const std::string& name, const std::string& bytes)
    {
        fs::path path = m_dir / name;
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    CPeImage Load(const fs::path& path)
    {
        CPeImage image;
        std::string error;
        EXPECT_TRUE(image.LoadFile(path, &error)) << error;
        return image;
    }

    // objdump and osslsigncode, where installed, must still take the file: objdump lists its
    // resources, and a signature made with a throw-away certificate verifies.
    void ExpectToolsAccept(const fs::path& path)
    {
        std::string output;
        int code = RunTool({"i686-w64-mingw32-objdump", "-p", path.string()}, &output);
        if (code < 0)
            RV_MISSING_TOOL() << "i686-w64-mingw32-objdump is not installed";
        EXPECT_EQ(code, 0) << output;
        EXPECT_NE(output.find("Resource Directory"), std::string::npos) << output;
        fs::path key = m_dir / "key.pem";
        fs::path cert = m_dir / "cert.pem";
        // The key and certificate are made once per scratch folder. A test that has already
        // created them under these names shares them with this check.
        if (!fs::exists(cert) &&
            RunTool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key.string(),
                 "-out", cert.string(), "-days", "2", "-subj", "/CN=Ravolin test"}) != 0)
            RV_MISSING_TOOL() << "openssl is not installed";
        fs::path signedFile = m_dir / "signed.exe";
        // Removes the result of an earlier call, so the verification below cannot pass on an old
        // file. Removing a file that does not exist is no error.
        fs::remove(signedFile);
        code = RunTool({"osslsigncode", "sign", "-certs", cert.string(), "-key", key.string(), "-in",
                    path.string(), "-out", signedFile.string()}, &output);
        if (code < 0)
            RV_MISSING_TOOL() << "osslsigncode is not installed";
        ASSERT_EQ(code, 0) << output;
        // The certificate is self-signed, so it also serves as the authority to verify against.
        EXPECT_EQ(RunTool({"osslsigncode", "verify", "-in", signedFile.string(), "-CAfile", cert.string()},
                      &output), 0) << output;
    }

    // Must be declared before m_dir, which is initialised from it; members are initialised in
    // order of declaration.
    CScratchFolder m_scratch{"pe_writer"};
    const fs::path m_dir = m_scratch.Path();
    fs::path m_exe;
};

} // namespace

TEST_F(PeResourceWriterTest, RuntimeCarriesTheResourcesTheBuildReplaces)
{
    CPeImage image = Load(kRuntime);
    EXPECT_FALSE(image.IsPe32Plus());
    // These counts are the starting conditions of the tests below, which expect exactly one
    // manifest, version resource and icon group after an edit as well.
    EXPECT_EQ(Resources(image, 24, 1).size(), 1u);
    EXPECT_EQ(Resources(image, 16, 1).size(), 1u);
    ASSERT_EQ(Resources(image, 14, kIconGroup).size(), 1u);
    EXPECT_FALSE(Data(image, *Resources(image, 14, kIconGroup)[0]).empty());
    // Shows that the checksum calculation agrees with a file the writer has not touched, before
    // other tests use it to judge rebuilt files.
    EXPECT_EQ(image.GetStoredChecksum(), image.ComputeChecksum());
    // The runtime's resource section is followed by another, as the writer must handle.
    ASSERT_NE(Section(image, ".rsrc"), &image.GetSections().back());
}

TEST_F(PeResourceWriterTest, ManifestIsReplacedInEveryLanguage)
{
    fs::path manifest = Write("requireadmin.bin", "<assembly>requireAdministrator</assembly>");
    std::string error;
    ASSERT_TRUE(CPeResourceWriter::ReplaceManifestInFile(m_exe, manifest, &error)) << error;
    CPeImage image = Load(m_exe);
    std::vector<const PeResource*> manifests = Resources(image, 24, 1);
    ASSERT_EQ(manifests.size(), 1u);
    EXPECT_EQ(manifests[0]->language, 0x409);
    EXPECT_EQ(Data(image, *manifests[0]), "<assembly>requireAdministrator</assembly>");
    CFileVersionInfo info;
    // The version resource and the icon group were not part of the edit, so they must read as
    // before.
    EXPECT_EQ(info.GetFileVersion(m_exe), "3.0.0.0");
    EXPECT_EQ(Resources(image, 14, kIconGroup).size(), 1u);
    ExpectSoundHeaders(image, "manifest");
    ExpectToolsAccept(m_exe);
}

TEST_F(PeResourceWriterTest, VersionResourceIsBuiltFromTheStamp)
{
    VersionStamp stamp;
    // Each half holds two 16-bit numbers: 0x00030000 and 0x00000007 read as 3.0 and 0.7, together
    // 3.0.0.7.
    stamp.fileVersionMS = 0x00030000;
    stamp.fileVersionLS = 0x00000007;
    stamp.productVersionMS = 0x00020005;
    stamp.productVersionLS = 0;
    // The strings cover a long value, an empty one and bytes above 0x7F, which have to survive the
    // conversion to the resource's UTF-16 text and back.
    std::string longText(254, 'L');
    stamp.strings = {
        {"Comments", "Created with Ravolin"}, {"CompanyName", "Caf\xE9 \x80 Ltd"},
        {"FileDescription", longText},        {"InternalName", ""},
        {"PrivateBuild", "SIGNATURE-1234"},    {"ProductVersion", "2.5.0.0"},
    };
    std::string error;
    ASSERT_TRUE(CPeResourceWriter::ReplaceVersionInFile(m_exe, stamp, &error)) << error;

    CFileVersionInfo info;
    EXPECT_EQ(info.GetFileVersion(m_exe), "3.0.0.7");
    EXPECT_EQ(info.GetProductVersion(m_exe), "2.5.0.0");
    EXPECT_EQ(info.GetPrivateBuild(m_exe), "SIGNATURE-1234");
    CVersionResource resource;
    ASSERT_TRUE(CFileVersionInfo::ReadVersionResource(m_exe, resource));
    uint16_t language = 0;
    uint16_t codePage = 0;
    ASSERT_TRUE(resource.GetFirstTranslation(language, codePage));
    EXPECT_EQ(language, 0x409);
    EXPECT_EQ(codePage, 1200);
    // The table key 040904b0 is the language 0x0409 followed by the code page 0x04B0, which is
    // 1200. The empty InternalName must be found too, not reported as absent.
    for (const auto& [name, value] : stamp.strings) {
        std::string read;
        EXPECT_TRUE(resource.QueryString("040904b0", name, read)) << name;
        EXPECT_EQ(read, value) << name;
    }
    // Strings the stamp does not name are gone; the fixed part keeps the runtime's flags.
    std::string original;
    EXPECT_FALSE(resource.QueryString("040904b0", "OriginalFilename", original));
    VersionFixedInfo fixed;
    ASSERT_TRUE(resource.GetFixedInfo(fixed));
    EXPECT_EQ(fixed.productVersionMS, 0x00020005u);
    // The stamp sets neither of these: 0x40004 is Windows NT with the 32-bit API, and 1 is an
    // application.
    EXPECT_EQ(fixed.fileOS, 0x40004u);
    EXPECT_EQ(fixed.fileType, 1u);
    CPeImage image = Load(m_exe);
    EXPECT_EQ(Resources(image, 16, 1).size(), 1u);
    ExpectSoundHeaders(image, "version");
    ExpectToolsAccept(m_exe);
}

TEST_F(PeResourceWriterTest, IconGroupIsReplacedWithItsImages)
{
    // Sizes that fit the old resource section, and sizes that make it move to the end.
    const std::vector<std::vector<std::pair<uint8_t, size_t>>> icons = {
        {{16, 200}},
        {{16, 1128}, {32, 4264}, {48, 9640}},
        {{0, 120000}, {32, 4264}},
    };
    // The rounds edit the same file one after another, so each starts from the icons of the round
    // before and also proves that those are removed.
    for (const auto& images : icons) {
        fs::path ico = Write("custom.ico", IconFile(images));
        std::string error;
        ASSERT_TRUE(CPeResourceWriter::ReplaceIconInFile(m_exe, ico, kIconGroup, &error)) << error;
        CPeImage image = Load(m_exe);
        std::string what = std::to_string(images.size()) + " images";
        std::vector<const PeResource*> groups = Resources(image, 14, kIconGroup);
        ASSERT_EQ(groups.size(), 1u) << what;
        std::string group = Data(image, *groups[0]);
        // In a resource the group has a 6-byte header and 14 bytes per image. An entry ends in a
        // 2-byte resource id, where the icon file has a 4-byte offset.
        ASSERT_EQ(group.size(), 6 + 14 * images.size()) << what;
        CIconFile expected;
        ASSERT_TRUE(expected.Parse(IconFile(images)));
        // Counts the images of the whole file, not just those the group refers to, so an orphan
        // left from the previous round is noticed.
        size_t icons = 0;
        for (const PeResource& resource : image.GetResources())
            icons += !resource.type.isText && resource.type.id == 3;
        EXPECT_EQ(icons, images.size()) << what << ": the old images stayed";
        for (size_t i = 0; i < images.size(); ++i) {
            // The id is stored at offset 12 of the entry, low byte first. It leads to the type 3
            // resource holding the image's bytes.
            uint16_t id = static_cast<uint16_t>(group[6 + 14 * i + 12] | (group[6 + 14 * i + 13] << 8));
            std::vector<const PeResource*> icon = Resources(image, 3, id);
            ASSERT_EQ(icon.size(), 1u) << what;
            EXPECT_EQ(Data(image, *icon[0]), expected.GetImages()[i].data) << what;
            EXPECT_EQ(U32(group, 6 + 14 * i + 8), images[i].second) << what;
            EXPECT_EQ(static_cast<uint8_t>(group[6 + 14 * i]), images[i].first) << what;
        }
        EXPECT_EQ(Resources(image, 24, 1).size(), 1u) << what;
        CFileVersionInfo info;
        EXPECT_EQ(info.GetProductVersion(m_exe), "3.0.0.0") << what;
        ExpectSoundHeaders(image, what);
    }
    CPeImage image = Load(m_exe);
    // By the last round the resources have moved: the old section keeps its place in the table
    // under another name but carries no file data, so the file does not hold the old resources
    // twice.
    ASSERT_NE(Section(image, ".oldrsrc"), nullptr);
    EXPECT_EQ(Section(image, ".oldrsrc")->rawSize, 0u);
    EXPECT_EQ(image.GetSections().back().name, ".rsrc");
    ExpectToolsAccept(m_exe);
}

// Runs four cases, both formats with a manifest that fits the old section's place and one that
// does not, and follows the addresses and file offsets that a rebuild can disturb.
TEST_F(PeResourceWriterTest, SectionsAfterTheResourcesKeepTheirAddressesAndData)
{
    for (bool pe32Plus : {false, true}) {
        for (size_t manifestSize : {size_t(40), size_t(30000)}) {
            std::string what = std::string(pe32Plus ? "PE32+" : "PE32") + " manifest of " +
                               std::to_string(manifestSize);
            std::string original = GeneratedImage::Make(pe32Plus);
            CPeResourceWriter writer;
            std::string error;
            ASSERT_TRUE(writer.Parse(original, &error)) << what << ": " << error;
            std::string manifest(manifestSize, 'm');
            writer.ReplaceManifest(manifest);
            std::string rebuilt;
            ASSERT_TRUE(writer.Build(rebuilt, &error)) << what << ": " << error;

            CPeImage image;
            ASSERT_TRUE(image.Parse(rebuilt, &error)) << what << ": " << error;
            ExpectSoundHeaders(image, what);
            // .rsrc starts at 0x2000 and .reloc at 0x3000, so the resources have 0x1000 bytes
            // before they would run into the next section. The 30000-byte manifest exceeds that
            // and needs a fourth section at 0x4000, the first aligned address after .reloc.
            bool moved = manifestSize > 0x1000;
            EXPECT_EQ(image.GetSections().size(), moved ? 4u : 3u) << what;
            const PeSection* rsrc = Section(image, ".rsrc");
            ASSERT_NE(rsrc, nullptr) << what;
            EXPECT_EQ(rsrc->virtualAddress, moved ? 0x4000u : 0x2000u) << what;
            EXPECT_EQ(image.GetResourceDirectoryRva(), rsrc->virtualAddress) << what;

            const PeSection* reloc = Section(image, ".reloc");
            ASSERT_NE(reloc, nullptr) << what;
            // The address must stay fixed, since other parts of a program refer to it. The file
            // offset may change, so the data is looked up through rawOffset.
            EXPECT_EQ(reloc->virtualAddress, GeneratedImage::kRelocRva) << what;
            EXPECT_EQ(rebuilt.substr(reloc->rawOffset, GeneratedImage::kRelocData.size()),
                      GeneratedImage::kRelocData) << what;
            uint64_t fileHeader = image.GetHeaderLayout().fileHeader;
            uint32_t symbols = U32(rebuilt, fileHeader + 8);
            // Taking everything from the symbol pointer to the end checks both the pointer and
            // that nothing was added after the trailer.
            EXPECT_EQ(rebuilt.substr(symbols), GeneratedImage::kTrailer) << what;
            uint64_t debug = 0;
            ASSERT_TRUE(image.RvaToOffset(0x1000 + GeneratedImage::kDebugInText, 28, debug));
            // The debug entry is found by its address, and its file pointer must still be nine
            // bytes into the trailer, wherever that now begins.
            EXPECT_EQ(U32(rebuilt, debug + 24), symbols + 9) << what;

            std::vector<const PeResource*> manifests = Resources(image, 24, 1);
            ASSERT_EQ(manifests.size(), 1u) << what;
            EXPECT_EQ(manifests[0]->language, 0x409) << what;
            EXPECT_EQ(Data(image, *manifests[0]), manifest) << what;
            // The two manifests became one; the others are as they were.
            ASSERT_EQ(image.GetResources().size(), 3u) << what;
            for (const PeResourceEntry& entry : GeneratedImage::Resources()) {
                if (entry.type.isText) {
                    // A PE directory lists named entries before numbered ones, so the only
                    // resource with a text type comes first.
                    const PeResource& named = image.GetResources()[0];
                    EXPECT_EQ(named.type.text, entry.type.text) << what;
                    EXPECT_EQ(named.name.text, entry.name.text) << what;
                    EXPECT_EQ(named.language, entry.language) << what;
                    EXPECT_EQ(named.codePage, entry.codePage) << what;
                    EXPECT_EQ(Data(image, named), entry.data) << what;
                }
            }
            EXPECT_EQ(Data(image, *Resources(image, 16, 1)[0]), GeneratedImage::Resources()[1].data);
        }
    }
}

TEST_F(PeResourceWriterTest, RestampingSignedFileDropsTheSignature)
{
    fs::path key = m_dir / "key.pem";
    fs::path cert = m_dir / "cert.pem";
    fs::path signedFile = m_dir / "first-signed.exe";
    // Signing is tried only if the certificate could be made, and a nonzero result of either tool
    // ends up in the same branch.
    if (RunTool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key.string(),
             "-out", cert.string(), "-days", "2", "-subj", "/CN=Ravolin test"}) != 0 ||
        RunTool({"osslsigncode", "sign", "-certs", cert.string(), "-key", key.string(), "-in",
             m_exe.string(), "-out", signedFile.string()}) != 0)
        RV_MISSING_TOOL() << "openssl or osslsigncode is not installed";
    CPeResourceWriter writer;
    std::string error;
    ASSERT_TRUE(writer.LoadFile(signedFile, &error)) << error;
    writer.ReplaceManifest("<assembly/>");
    ASSERT_TRUE(writer.SaveFile(signedFile, &error)) << error;
    CPeImage image = Load(signedFile);
    // The security directory is the fifth entry, index 4, of 8 bytes each. Both its file offset
    // and its size must be cleared.
    uint64_t security = image.GetHeaderLayout().dataDirectories + 8 * 4;
    EXPECT_EQ(U32(image.GetBytes(), security), 0u);
    EXPECT_EQ(U32(image.GetBytes(), security + 4), 0u);
    const PeSection& last = image.GetSections().back();
    // A signature is stored after the section data, so a file that ends exactly with its last
    // section no longer contains it.
    EXPECT_EQ(image.GetBytes().size(), uint64_t(last.rawOffset) + last.rawSize);
    ExpectSoundHeaders(image, "re-stamped");
    ExpectToolsAccept(signedFile);
}

TEST_F(PeResourceWriterTest, HostileImagesGiveErrors)
{
    std::string runtime;
    {
        std::ifstream in(kRuntime, std::ios::binary);
        runtime.assign(std::istreambuf_iterator<char>(in), {});
    }
    CPeImage parsed;
    ASSERT_TRUE(parsed.Parse(runtime));
    uint64_t optional = parsed.GetHeaderLayout().optionalHeader;
    uint64_t directories = parsed.GetHeaderLayout().dataDirectories;
    uint64_t tableEnd = parsed.GetHeaderLayout().sectionTable + 40 * parsed.GetSections().size();
    // Changes one 32-bit field in a fresh copy of the runtime, so each case differs from a working
    // file in a single place.
    auto with = [&](uint64_t at, uint32_t value) {
        std::string bytes = runtime;
        PutU32(bytes, at, value);
        return bytes;
    };
    // The first resource's data entry: its address and size as stored.
    const PeResource& first = parsed.GetResources()[0];
    // A data entry begins with address and size, so these eight bytes are searched for in the file
    // to find it. The size field is then at dataEntry + 4.
    std::string pair(8, '\0');
    PutU32(pair, 0, first.dataRva);
    PutU32(pair, 4, first.dataSize);
    uint64_t dataEntry = runtime.find(pair);
    ASSERT_NE(dataEntry, std::string::npos);
    std::string noRoom = runtime;
    // One nonzero byte within the 40 bytes after the table is enough to show that the next header
    // slot is occupied.
    noRoom[tableEnd + 3] = 'X';
    struct Case {
        const char* what;
        std::string bytes;
        bool parses;
        const char* error;
    };
    // The parses field tells which stage must refuse: broken resource data stops Parse, whereas
    // bad alignments, a missing directory entry or a full header area are reported by Build. A
    // directory count of 2 leaves out the resource entry, which has index 2.
    const Case cases[] = {
        {"file alignment 0", with(optional + 36, 0), true, "alignment"},
        {"file alignment 3", with(optional + 36, 3), true, "alignment"},
        {"file alignment above section alignment", with(optional + 36, 0x2000), true, "alignment"},
        {"no resource directory entry", with(optional + 92, 2), true, "no entry for resources"},
        {"header bytes in use after the section table", noRoom, true, "no room"},
        {"resource data outside the file", with(dataEntry + 4, 0x7FFFFFF0), false, "resource data lies outside"},
        {"resource directory outside the file", with(directories + 16, 0x7FFF0000), false, "outside"},
    };
    for (const Case& c : cases) {
        CPeResourceWriter writer;
        std::string error;
        bool parses = writer.Parse(c.bytes, &error);
        EXPECT_EQ(parses, c.parses) << c.what << ": " << error;
        if (!parses) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
            // Without a parsed image there is nothing to build, so the case ends once the error
            // text is checked.
            continue;
        }
        // A manifest too large for the old section forces the move that needs a header.
        writer.ReplaceManifest(std::string(40000, 'm'));
        std::string image;
        bool built = writer.Build(image, &error);
        EXPECT_FALSE(built) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(PeResourceWriterTest, TruncatedRuntimeNeverBuildsFromMissingBytes)
{
    std::string runtime;
    std::ifstream in(kRuntime, std::ios::binary);
    runtime.assign(std::istreambuf_iterator<char>(in), {});
    // The step is odd, so the cuts fall at every alignment and not just on field boundaries. For
    // each length there are three accepted outcomes: Parse refuses with a message, Build refuses
    // with a message, or the built image parses again.
    for (size_t length = 0; length < runtime.size(); length += 61) {
        CPeResourceWriter writer;
        std::string error;
        if (!writer.Parse(runtime.substr(0, length), &error)) {
            EXPECT_FALSE(error.empty()) << length;
            continue;
        }
        writer.ReplaceManifest("<assembly/>");
        std::string image;
        if (!writer.Build(image, &error)) {
            EXPECT_FALSE(error.empty()) << length;
            continue;
        }
        CPeImage rebuilt;
        EXPECT_TRUE(rebuilt.Parse(image, &error)) << length << ": " << error;
    }
}

TEST_F(PeResourceWriterTest, FailedSaveLeavesTheFileAlone)
{
    // The bytes are compared at the end of the test, after several failing calls, two of which
    // name this file as their target.
    std::string before;
    {
        std::ifstream in(m_exe, std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string error;
    EXPECT_FALSE(CPeResourceWriter::ReplaceIconInFile(m_exe, m_dir / "missing.ico", kIconGroup, &error));
    EXPECT_NE(error.find("missing.ico"), std::string::npos) << error;
    fs::path bad = Write("bad.ico", "not an icon");
    EXPECT_FALSE(CPeResourceWriter::ReplaceIconInFile(m_exe, bad, kIconGroup, &error));
    EXPECT_NE(error.find("not an icon file"), std::string::npos) << error;
    fs::path text = Write("text.exe", "plain text");
    // The .ico is used as manifest text here; the error must come from the target, which is not a
    // program.
    EXPECT_FALSE(CPeResourceWriter::ReplaceManifestInFile(text, bad, &error));
    EXPECT_NE(error.find("no DOS header"), std::string::npos) << error;

    CPeResourceWriter writer;
    ASSERT_TRUE(writer.LoadFile(m_exe, &error)) << error;
    EXPECT_FALSE(writer.SaveFile(m_dir / "no" / "such" / "folder.exe", &error));
    EXPECT_FALSE(error.empty());
    // A writer that has loaded nothing must refuse before it touches the existing target.
    CPeResourceWriter empty;
    EXPECT_FALSE(empty.SaveFile(m_exe, &error));
    EXPECT_NE(error.find("no program file"), std::string::npos) << error;
    std::string after;
    std::ifstream in(m_exe, std::ios::binary);
    after.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(after, before);
    // The folder holds client.exe, bad.ico and text.exe. A temporary file left behind by a failed
    // save would make it four.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 3);
}

TEST_F(PeResourceWriterTest, MovedResourcesStayClearOfSectionsWithLargeFileData)
{
    // .reloc declares 0x3000 bytes of file data against 0x20 of memory: a reader takes the
    // larger span, so resources placed by the smaller one would be found inside .reloc.
    std::string original = GeneratedImage::Make(false);
    // Parsed only to locate the section table; the change has to be made before the writer reads
    // the bytes.
    CPeImage parsed;
    ASSERT_TRUE(parsed.Parse(original));
    // The third header, .reloc, starts 80 bytes into the table, and its file data size is at
    // offset 16.
    PutU32(original, parsed.GetHeaderLayout().sectionTable + 2 * 40 + 16, 0x3000);
    CPeResourceWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Parse(original, &error)) << error;
    writer.ReplaceManifest(std::string(30000, 'm'));
    std::string rebuilt;
    ASSERT_TRUE(writer.Build(rebuilt, &error)) << error;
    CPeImage image;
    ASSERT_TRUE(image.Parse(rebuilt, &error)) << error;
    // 0x3000 plus the declared 0x3000 gives 0x6000. Going by the memory size of 0x20 would have
    // given 0x4000, inside the span a reader assigns to .reloc.
    EXPECT_EQ(image.GetResourceDirectoryRva(), 0x6000u);
    std::vector<const PeResource*> manifests = Resources(image, 24, 1);
    ASSERT_EQ(manifests.size(), 1u);
    EXPECT_EQ(Data(image, *manifests[0]), std::string(30000, 'm'));
}
