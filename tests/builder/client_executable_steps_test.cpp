/*
 * Checks the steps that turn the runtime program into the finished client: writing the privilege
 * manifest, stamping version texts and icon, and compressing. The fixture copies the runtime to a
 * fresh executable for each test; a step changes that file in place, and the helpers load it again
 * from disk to see what was stored. Where the cross toolchain is installed, its resource compiler
 * and objdump read the result as a second opinion. Tests with a table of cases reuse one
 * executable, so they clear the builder's messages between cases.
 */
#include "tests/support/test_paths.h"
#include "builder/client_executable_steps.h"
#include "builder/version_stamp_block.h"
#include "foundation/pe_image.h"
#include "project/rv_resource_stamp_data.h"
#include "tests/builder/build_step_fixture.h"
#include "tests/builder/external_tool.h"
#include "tests/builder/versioned_exe.h"
#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Must stay above kRuntime, which is built from it when the program starts.
const std::string kDataFolder = TestSourceDir() + "/data/Data";
const std::string kRuntime = kDataFolder + "/rtdata.dat";

// The cross toolchain's resource compiler and objdump, an implementation independent of ours.
bool DecompilerInstalled()
{
    return !FindTool("i686-w64-mingw32-windres").empty() && !FindTool("i686-w64-mingw32-objdump").empty();
}

constexpr char kNoDecompiler[] = "i686-w64-mingw32-windres or i686-w64-mingw32-objdump is not installed";

// The decompiled resources of a program file by the cross toolchain's resource compiler (callers
// check DecompilerInstalled first). The toolchain's objdump must read the file's headers and
// resource directory too.
std::string Decompile(const std::string& path)
{
    std::string windres = FindTool("i686-w64-mingw32-windres");
    std::string objdump = FindTool("i686-w64-mingw32-objdump");
    // A damaged header or resource directory shows up here, before the resources themselves are
    // converted. The checks are EXPECTs because ASSERT cannot be used in a function that returns a
    // string.
    ExternalToolRun dump = RunTool(objdump, {"-x", path});
    EXPECT_TRUE(dump.Succeeded()) << dump.output;
    EXPECT_NE(dump.output.find("The .rsrc Resource Directory section"), std::string::npos)
        << dump.output;
    // Turns the program's resources back into resource script text, in which a quote inside a
    // string appears doubled.
    ExternalToolRun run = RunTool(windres, {"-i", path, "-O", "rc"});
    EXPECT_TRUE(run.Succeeded()) << run.output;
    return run.output;
}

// Gives each test its own copy of the runtime, so no test sees another's changes and the source
// file is never written to.
class ClientExecutableStepsTest : public BuildStepTest {
protected:
    void SetUp() override
    {
        BuildStepTest::SetUp();
        // The folder and file names contain spaces, so a step that splits or fails to quote a path
        // will show.
        std::filesystem::create_directories(P("out dir"));
        std::filesystem::copy_file(kRuntime, Exe());
    }
    std::string Exe() const { return P("out dir/My Client.exe"); }

    // Finds the first resource with a numeric type and numeric name, whatever its language;
    // entries named by text are skipped. The pointer leads into the image's own list and is good
    // only while that image lives. Null means there is none.
    const PeResource* FindResource(const CPeImage& image, uint16_t type, uint16_t id)
    {
        for (const PeResource& resource : image.GetResources())
            if (!resource.type.isText && resource.type.id == type && !resource.name.isText &&
                resource.name.id == id)
                return &resource;
        return nullptr;
    }
    // Loads the executable anew on every call, so the answer reflects what is on disk. The
    // optional count tells whether a step replaced a resource or added a second one beside it. A
    // missing resource fails the test and gives an empty string.
    std::string ResourceData(uint16_t type, uint16_t id, size_t* pCount = nullptr)
    {
        CPeImage image;
        EXPECT_TRUE(image.LoadFile(Exe()));
        size_t count = 0;
        for (const PeResource& resource : image.GetResources())
            count += resource.type.id == type && resource.name.id == id;
        if (pCount)
            *pCount = count;
        std::string data;
        const PeResource* resource = FindResource(image, type, id);
        // The null check comes first, so a missing resource is reported as a failure and not
        // dereferenced.
        EXPECT_TRUE(resource && image.ReadResourceData(*resource, data));
        return data;
    }
    VersionStampBlock ReadBack()
    {
        // Zeroed first, so that fields the read does not fill hold known bytes. Two tests compare
        // whole blocks byte by byte and depend on this.
        VersionStampBlock block{};
        ReadVersionInfo(Exe(), block);
        return block;
    }
    // A record with stamping on. The company name carries quotes and an ampersand to test
    // escaping. The original filename and comments are set to texts that must not reach the file.
    CRVResourceStampData StampRecord()
    {
        CRVResourceStampData record;
        record.SetStampExecutable(1);
        record.SetCompanyName("Acme \"Tools\" & Co");
        record.SetFileDescription("Acme Updater");
        record.SetInternalName("acmeupd");
        record.SetCopyright("(c) 2026 Acme");
        record.SetTrademarks("Acme(TM)");
        record.SetProductName("Acme Suite");
        record.SetPrivateBuild("0123456789abcdef0123456789abcdef");
        record.SetSpecialBuild("Nightly");
        record.SetOriginalFilename("ignored.exe");
        record.SetComments("ignored");
        record.SetProductVersion("2.5");
        return record;
    }

    // The second argument says whether stamping failures are reduced to warnings; here they stay
    // errors.
    CClientExecutableSteps m_steps{m_builder, false};
};

} // namespace

TEST_F(ClientExecutableStepsTest, EachPrivilegeLevelWritesItsManifest)
{
    const char* levels[] = {"asInvoker", "highestAvailable", "requireAdministrator"};
    // The build names the folder as the program folder and "\data\".
    const std::string dataFolder = TestSourceDir() + "/data\\data\\";
    // The three levels go into the same executable one after another, so the second and third
    // rounds also prove that a manifest is replaced.
    for (int32_t level = 0; level < 3; ++level) {
        // The folder is spelled with backslashes and a small "data" where the disk has "Data", so
        // the step must resolve both to find the manifest file.
        EXPECT_EQ(m_steps.WriteManifest(level, Exe(), dataFolder), 0);
        EXPECT_TRUE(m_builder.Numbered().empty());
        size_t count = 0;
        // Type 24 is the Windows manifest resource type. Exactly one with name 1 may exist after
        // each round.
        std::string manifest = ResourceData(24, 1, &count);
        EXPECT_EQ(count, 1u);
        std::ifstream file(kDataFolder + "/" + CClientExecutableSteps::kManifestFiles[level],
                           std::ios::binary);
        // The stored manifest must equal the data file byte for byte, with no conversion of line
        // ends or encoding.
        EXPECT_EQ(manifest, std::string(std::istreambuf_iterator<char>(file), {}));
        EXPECT_NE(manifest.find(std::string("level=\"") + levels[level] + "\""), std::string::npos);
        if (DecompilerInstalled()) {
            std::string rc = Decompile(Exe());
            // The same attribute as above, with its quotes doubled as script text requires:
            // level=""asInvoker"".
            EXPECT_NE(rc.find(std::string("level=\"\"") + levels[level] + "\"\""), std::string::npos)
                << rc;
        }
    }
    // The checks above ran whatever the tools; the cross-check is missing without them.
    if (!DecompilerInstalled())
        RV_MISSING_TOOL() << kNoDecompiler;
}

TEST_F(ClientExecutableStepsTest, AnUnknownLevelOrAMissingManifestOnlyWarns)
{
    const std::string before = Read("out dir/My Client.exe");
    // Levels 3 and -1 lie just outside the valid range 0 to 2; the last case has a valid level but
    // a folder without manifest files.
    const std::pair<int32_t, std::string> cases[] = {{3, kDataFolder}, {-1, kDataFolder}, {0, P("")}};
    for (const auto& [level, folder] : cases) {
        m_builder.m_aLines.clear();
        EXPECT_EQ(m_steps.WriteManifest(level, Exe(), folder), 0);
        EXPECT_EQ(m_builder.Numbered(),
                  std::vector<std::string>{
                      "Warning 7260: Warning: Failed to write permissions manifest to update."});
        // The file must be untouched, since the build carries on with it after the warning.
        EXPECT_EQ(Read("out dir/My Client.exe"), before);
    }
}

TEST_F(ClientExecutableStepsTest, StampsVersionTextsAndIcon)
{
    Write("icon.ico", MakeIcon(0xFF00FF00));
    CRVResourceStampData record = StampRecord();
    record.SetUseCustomIcon(1);
    // Stored as a path; the icon file itself is read when the stamping runs.
    record.SetIconFile(P("icon.ico"));
    EXPECT_EQ(m_steps.StampResources(Exe(), record), 0);
    EXPECT_TRUE(m_builder.Numbered().empty());

    VersionStampBlock block = ReadBack();
    EXPECT_EQ(block.fileVersionMS, 3u << 16); // the runtime's own file version is kept
    EXPECT_EQ(block.fileVersionLS, 0u);
    // A version half holds two 16-bit parts, the first in the upper bits: "2.5" gives 2 * 65536 +
    // 5 = 131077, and the absent third and fourth parts count as 0.
    EXPECT_EQ(block.productVersionMS, 2u << 16 | 5);
    EXPECT_EQ(block.productVersionLS, 0u);
    // Expected texts by their name in the version resource. Comments and OriginalFilename differ
    // from the record: the first is a fixed text and the second is the runtime's own.
    const std::pair<const char*, std::string> texts[] = {
        {"Comments", "Created with Ravolin"}, {"CompanyName", "Acme \"Tools\" & Co"},
        {"FileDescription", "Acme Updater"},  {"InternalName", "acmeupd"},
        {"LegalCopyright", "(c) 2026 Acme"},  {"LegalTrademarks", "Acme(TM)"},
        {"OriginalFilename", "rtdata.dat"},   {"PrivateBuild", "0123456789abcdef0123456789abcdef"},
        {"ProductName", "Acme Suite"},        {"SpecialBuild", "Nightly"},
    };
    // The table pairs each name with a pointer to the block's member, so the right field is
    // reached by name and not by position.
    for (const VersionStampText& text : kVersionStampTexts) {
        for (const auto& [name, value] : texts) {
            if (std::string(name) == text.name) {
                EXPECT_EQ(GetVersionStampText(block.*text.field), value) << name;
            }
        }
    }

    // The icon group 115 now shows the one image of the icon file.
    std::string group = ResourceData(14, 115);
    // An icon group is a 6-byte header and 14 bytes for each image, so 20 bytes mean one image.
    // Stopping here on a mismatch protects the indexing below.
    ASSERT_EQ(group.size(), 6u + 14u);
    EXPECT_EQ(group[4], 1);
    // The image's resource id is the last two bytes of its entry, at 6 + 12 = 18, low byte first.
    // The casts keep a byte of 0x80 or more from turning negative.
    uint16_t imageId = static_cast<uint8_t>(group[18]) | static_cast<uint8_t>(group[19]) << 8;
    // In an icon file with one image, the picture follows a 6-byte header and a 16-byte entry, so
    // it starts at byte 22. The resource holds the picture alone.
    EXPECT_EQ(ResourceData(3, imageId), MakeIcon(0xFF00FF00).substr(22));

    if (!DecompilerInstalled())
        RV_MISSING_TOOL() << kNoDecompiler;
    std::string rc = Decompile(Exe());
    for (const char* expected :
         {"VALUE \"CompanyName\", \"Acme \"\"Tools\"\" & Co\"", "VALUE \"ProductVersion\", \"2.5.0.0\"",
          "VALUE \"FileVersion\", \"3.0.0.0\"", "VALUE \"Comments\", \"Created with Ravolin\"",
          "VALUE \"OriginalFilename\", \"rtdata.dat\"", "VALUE \"SpecialBuild\", \"Nightly\"",
          "PRODUCTVERSION 2, 5, 0, 0", "FILEVERSION 3, 0, 0, 0", "Has 1 elements",
          "VALUE \"Translation\", 0x409, 1200"})
        EXPECT_NE(rc.find(expected), std::string::npos) << expected << "\n" << rc;
}

TEST_F(ClientExecutableStepsTest, ProductVersionPartsAreReadAndCutWithAWarning)
{
    struct Case {
        const char* text;
        uint32_t ms;
        uint32_t ls;
        size_t warnings;
    };
    // A part keeps its low 16 bits and warns when it does not fit: 70000 - 65536 = 4464, and -1
    // becomes 65535. A number too long to hold also ends as 65535 with a warning. Parts after the
    // fourth are dropped silently. Reading stops at the first character that is no digit, so "7b"
    // is 7, while "x" and an empty part are 0. The plain 65535 just fits and gives no warning.
    const Case cases[] = {
        {"2.5", 2u << 16 | 5, 0, 0},
        {"1.2.3.4.5", 1u << 16 | 2, 3u << 16 | 4, 0},
        {"70000.1.2.3", 4464u << 16 | 1, 2u << 16 | 3, 1},
        {"1..3", 1u << 16, 3u << 16, 0},
        {"", 0, 0, 0},
        {"7b.x.-1.65535", 7u << 16, 0xFFFFu << 16 | 0xFFFF, 1},
        {"99999999999999999999.0", 0xFFFFu << 16, 0, 1},
    };
    for (const Case& c : cases) {
        m_builder.m_aLines.clear();
        CRVResourceStampData record = StampRecord();
        record.SetProductVersion(c.text);
        // Each round stamps over the previous one's version, so a part left unwritten would keep
        // an old value and fail below.
        EXPECT_EQ(m_steps.StampResources(Exe(), record), 0) << c.text;
        EXPECT_EQ(m_builder.Numbered().size(), c.warnings) << c.text;
        for (const std::string& line : m_builder.Numbered())
            EXPECT_EQ(line.rfind("Warning 7402: Product version part ", 0), 0u) << line;
        VersionStampBlock block = ReadBack();
        EXPECT_EQ(block.productVersionMS, c.ms) << c.text;
        EXPECT_EQ(block.productVersionLS, c.ls) << c.text;
    }
}

TEST_F(ClientExecutableStepsTest, ATextLongerThanItsFieldIsCutWithAWarning)
{
    CRVResourceStampData record = StampRecord();
    // One text is over the limit of 254 and the other exactly on it, so just the first may be cut
    // and warned about.
    record.SetCompanyName(std::string(300, 'c'));
    record.SetSpecialBuild(std::string(254, 's'));
    EXPECT_EQ(m_steps.StampResources(Exe(), record), 0);
    EXPECT_EQ(m_builder.Numbered(),
              std::vector<std::string>{"Warning 7402: Version text CompanyName is longer than 254 "
                                       "characters; only its first 254 characters are stamped."});
    VersionStampBlock block = ReadBack();
    EXPECT_EQ(GetVersionStampText(block.companyName), std::string(254, 'c'));
    EXPECT_EQ(GetVersionStampText(block.specialBuild), std::string(254, 's'));
}

TEST_F(ClientExecutableStepsTest, WithStampingOffOnlyThePrivateBuildChanges)
{
    // The runtime's own values, taken before anything is stamped.
    VersionStampBlock before = ReadBack();
    CRVResourceStampData record = StampRecord();
    record.SetStampExecutable(0);
    EXPECT_EQ(m_steps.StampResources(Exe(), record), 0);
    VersionStampBlock after = ReadBack();
    EXPECT_EQ(GetVersionStampText(after.privateBuild), "0123456789abcdef0123456789abcdef");
    // Clears the one field that may change, so that the rest can be compared in one go. This
    // relies on the runtime's own private build being empty.
    SetVersionStampText(after.privateBuild, "");
    // Compares every byte of the block, version numbers included, so a field added to it later is
    // covered without a change here.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&after), sizeof after),
              std::string(reinterpret_cast<const char*>(&before), sizeof before));
    // Shows that the block really was read: two empty blocks would also have compared equal.
    EXPECT_EQ(GetVersionStampText(after.companyName), "Quillmere");
}

TEST_F(ClientExecutableStepsTest, StampingFailuresStopTheBuildUnlessSuppressed)
{
    struct Case {
        bool brokenExe;
        bool suppress;
        int32_t result;
        const char* prefix;
    };
    // Two faults, each with and without suppression. A broken executable fails at once; an intact
    // one fails only on the missing icon file.
    const Case cases[] = {
        {true, false, 4100, "Error 4100: Failed to resource stamp runtime engine (1) "},
        {true, true, 0, "Warning 7401: Failed to resource stamp runtime engine. (1) "},
        {false, false, 4100, "Error 4100: Failed to resource stamp runtime engine (1) "},
        {false, true, 0, "Warning 7401: Failed to resource stamp runtime engine. (1) "},
    };
    for (const Case& c : cases) {
        m_builder.m_aLines.clear();
        // SetUp or the previous case has already put a file here, and copy_file refuses to replace
        // one unless told to.
        std::filesystem::copy_file(kRuntime, Exe(), std::filesystem::copy_options::overwrite_existing);
        if (c.brokenExe)
            Write("out dir/My Client.exe", "MZ but no program");
        CRVResourceStampData record = StampRecord();
        record.SetUseCustomIcon(1);
        record.SetIconFile(P("no such icon.ico"));
        CClientExecutableSteps steps(m_builder, c.suppress);
        EXPECT_EQ(steps.StampResources(Exe(), record), c.result);
        std::vector<std::string> lines = m_builder.Numbered();
        // With suppression, the work goes on after the first failure, so a broken executable
        // brings a second warning when the icon fails too. Without it the first error ends the
        // step.
        ASSERT_EQ(lines.size(), c.brokenExe && c.suppress ? 2u : 1u);
        for (const std::string& line : lines)
            EXPECT_EQ(line.rfind(c.prefix, 0), 0u) << line;
        if (!c.brokenExe) {
            // The version texts are stamped before the icon, so they are in the file even when the
            // icon's failure makes the step return an error.
            EXPECT_EQ(GetVersionStampText(ReadBack().productName), "Acme Suite");
        }
    }
}

TEST_F(ClientExecutableStepsTest, ReadingAFileWithoutTranslationsFillsOnlyTheFileVersion)
{
    Write("fixed.exe", VersionedExe(1, 2, 3, 4));
    VersionStampBlock block{};
    ReadVersionInfo(P("fixed.exe"), block);
    VersionStampBlock expected{};
    expected.fileVersionMS = 1u << 16 | 2;
    expected.fileVersionLS = 3u << 16 | 4;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block), sizeof block),
              std::string(reinterpret_cast<const char*>(&expected), sizeof expected));
}

TEST_F(ClientExecutableStepsTest, CompressionRunsTheCompressorOnTheExecutable)
{
    // A stand-in compressor that records its arguments, one per line, then exits with $EXIT.
    Write("tools/upx.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\nexit $(cat \"$0.code\")\n");
    // A newly written file is not executable, and the compressor is started as a program of its
    // own.
    std::filesystem::permissions(P("tools/upx.exe"), std::filesystem::perms::owner_all);
    // The folder is given in capitals and with a backslash, yet the result must be the path as it
    // stands on disk.
    EXPECT_EQ(CClientExecutableSteps::FindUpx(P("TOOLS\\")), P("tools/upx.exe"));

    // The script reads its exit status from this file beside it, so one script serves both the
    // success and the failure case.
    Write("tools/upx.exe.code", "0");
    EXPECT_EQ(m_steps.CompressWithUpx(Exe(), P("tools/upx.exe")), 0);
    // One argument is recorded per line, so a path split at its spaces would show as extra lines.
    EXPECT_EQ(Read("tools/upx.exe.args"), "--best\n" + Exe() + "\n");
    EXPECT_TRUE(m_builder.Numbered().empty());

    Write("tools/upx.exe.code", "3");
    EXPECT_EQ(m_steps.CompressWithUpx(Exe(), P("tools/upx.exe")), 4201);
    // The number in brackets is the exit status the script was told to return.
    EXPECT_EQ(m_builder.Numbered(),
              std::vector<std::string>{"Error 4201: Error UPX compression failed - 0 (3)"});
}

TEST_F(ClientExecutableStepsTest, AMissingCompressorStopsTheBuild)
{
    std::string upx = CClientExecutableSteps::FindUpx(P(""));
    // FindUpx may settle on a copy installed on the machine, so its answer is checked just where
    // there is none. It then still names a file in the given folder, although nothing exists
    // there.
    if (FindTool("upx").empty()) {
        EXPECT_EQ(upx, P("upx.exe"));
    }
    // Passes the missing path directly instead of the result of FindUpx, so the outcome does not
    // depend on what is installed.
    EXPECT_EQ(m_steps.CompressWithUpx(Exe(), P("upx.exe")), 4200);
    EXPECT_EQ(m_builder.Numbered(),
              std::vector<std::string>{"Error 4200: Error UPX executable not found"});
}
